#pragma once
// The sky's art in terrdata\objects: the sun (sun5.apl), the moon (moon.gif: a 64 x 64 disc in
// indices 1 to 47, each index's brightness in its palette entry's first byte), the textured star
// (star_small.apl) and the overcast layer seen from above and below (OVClayerT.apl, OVClayerB.apl).
class Installation;

void WriteSampleSkyArt(const Installation& data);
