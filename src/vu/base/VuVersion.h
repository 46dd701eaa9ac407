#pragma once
// The library's version text, "R%5d.%2d.%02d.%s.%d_" from the build number, 1, the minor
// version, the build tag and 1: the name of the global group and of the player pool.
const char* VuVersionText();
