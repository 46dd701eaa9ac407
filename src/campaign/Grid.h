#pragma once
// Campaign grid cells and sim coordinates: the game layer's cells (GridCell.h), which every game
// entity shares with the campaign.
#include "vortlib/GridCell.h"
