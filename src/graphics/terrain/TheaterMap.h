#pragma once
// The theater map (Theater.map and the terrain levels of a theater's terrain folder).

// Loads the map of a terrain folder; its clean-up releases it.
void TheaterMapSetup(const char* terrainFolder);
void TheaterMapCleanup();
