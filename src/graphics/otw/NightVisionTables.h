#pragma once
// Which colour tables the drawables draw with: the normal ones, or the green night-vision ones
// (the effect sprites' green atlases and textures, the overcast's green fog tiles). The renderers
// select the green tables at the start of a night-vision or sensor frame.
void SelectNightVisionTables(bool on);
bool NightVisionTablesSelected();
