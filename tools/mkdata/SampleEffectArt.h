#pragma once
// The effect sprites' art in terrdata\objects: the 14 atlases "bom0001.gif".."bom0007.gif" and
// their green versions "bom0016.gif".."bom0022.gif" (4 x 4 cells of 32 x 32 fire, smoke and
// debris frames, palette entries 151 to 255 the bright ones), the 13 effect textures
// "sfx01.APL".."sfx13.APL" (soft puffs, flames and sparks with alpha) and their green versions
// "sfxg01.GIF".."sfxg13.GIF".
class Installation;

void WriteSampleEffectArt(const Installation& data);
