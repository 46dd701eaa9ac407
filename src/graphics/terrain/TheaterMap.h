#pragma once
// The theater map's set-up and clean-up as the theater's 3D world set-up calls them (TMap.h).

// Loads the map of a terrain folder (TMap::Setup); its clean-up releases it (TMap::Cleanup).
void TheaterMapSetup(const char* terrainFolder);
void TheaterMapCleanup();
