#pragma once
// The 3D object database of the theater at shut-down.

// Opens the object library of a theater: the object header file "<base>.HDR" and its .LOD and .TEX
// beside it (the theater set-up names the base, "<3D data folder>\\RudazEre").
void ObjectDatabaseSetup(const char* baseName);
// Releases the object library (when a theater changes and at shut-down).
void ObjectDatabaseCleanup();
