#pragma once
class Installation;

// The sample theater's cell grid "Campaign\Save\Vortan4.thr": 128 x 128 cells of varied cover and
// relief, a coast to the west, a river from north to south, an east-west road that crosses it on
// a bridge, a north-south road meeting it, and a railway beside the east-west road.
void WriteSampleCells(const Installation& data);
