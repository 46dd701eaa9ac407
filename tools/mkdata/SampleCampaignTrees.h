#pragma once
// The campaign screen's order-of-battle window (17003) and air tasking order window (15100) of the
// sample menus, with the images and texts they name.
#include "Installation.h"

void WriteSampleCampaignTrees(const Installation& data);
