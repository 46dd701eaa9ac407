#pragma once
// The overcast's 76 fog tiles in terrdata\objects: "FogTileT01.APL".."FogTileT19.APL" (tops),
// "FogTileB01.APL".. (bottoms) and the green "FogTileGT01.GIF".., "FogTileGB01.GIF".., 64 x 64.
// A texel's palette alpha is the layer's cover there: for codes 1 to 15 the corners of the mask
// (1 at x min, y min; 2 at x min, y max; 4 at x max, y min; 8 at x max, y max; rows run from
// x max down, columns from y min) blended across the cell, for 16 to 19 a thin fringe along one
// side (x min, y min, x max, y max).
class Installation;

void WriteSampleFogTiles(const Installation& data);
