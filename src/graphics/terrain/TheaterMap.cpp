/*
 * Forwards the theater map's set-up and clean-up to the shared TheMap.
 */
#include "graphics/terrain/TheaterMap.h"

#include "graphics/terrain/TMap.h"

void TheaterMapSetup(const char* terrainFolder) { TheMap.Setup(terrainFolder); }
void TheaterMapCleanup() { TheMap.Cleanup(); }
