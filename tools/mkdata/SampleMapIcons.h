#pragma once
// The campaign map's icons in the sample menus: for each of the eight team colours the eight icon
// resource files (IDs 50200-50264) with one image of every entity kind, and the route markers
// (images 10501-10522). The main screen's lists load them, so the campaign screens and the
// tactical engagement editor find them alike. The history map's four team icons (50204, 50212,
// 50220, 50228) are records of the icon files of the same IDs.
#include "Installation.h"

void WriteSampleMapIcons(const Installation& data);
