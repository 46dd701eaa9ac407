#pragma once
// The 3D object database of the theater at shut-down.

// Releases the object library (ObjectParent::CleanupLibrary) and the terrain map.
void ObjectDatabaseCleanup();
