/*
 * Answers the grid's size from the campaign's theater dimensions.
 */
#include "campaign/TheaterCells.h"

#include "campaign/Campaign.h"

int GridWidth() { return TheCampaign.TheaterSizeX; }
int GridHeight() { return TheCampaign.TheaterSizeY; }
