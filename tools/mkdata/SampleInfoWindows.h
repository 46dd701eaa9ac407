#pragma once
// The campaign's information windows in the sample menus: the squadron window (13600), the pilot
// roster (6319), the ground unit window (13500) and the reconnaissance windows (18000, 18351),
// their texts, the squadron patches 70001-70051 and the pilot portraits 60001-60110.
#include <string>

#include "Installation.h"

void WriteSampleInfoWindows(const Installation& data);
std::string SampleInfoWindowsScripts();
