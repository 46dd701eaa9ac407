#include "graphics/terrain/TheaterMap.h"

#include "app/NotBuiltYet.h"

void TheaterMapSetup(const char*) { NotBuiltYet("TMap::Setup"); }
void TheaterMapCleanup() { NotBuiltYet("TMap::Cleanup"); }
