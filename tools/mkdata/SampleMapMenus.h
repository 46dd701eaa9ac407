#pragma once
// The campaign map's pop-up menus of the sample menus: the map background (86000), objectives
// (18199), the squadrons at an airbase (18216), ground units (18200), flights (18710), the
// player's items (18712), task forces (18197), packages (18348) and waypoints (18198, whose tactic
// and action items the program adds from the texts written here), one script each, with their
// texts.
#include <string>

#include "Installation.h"

void WriteSampleMapMenus(const Installation& data);
// The scripts' lines of art\pop_scf.lst, after the menus of the same IDs they replace.
std::string SampleMapMenuScripts();
// The texts' line of strings.lst.
std::string SampleMapMenuStrings();
