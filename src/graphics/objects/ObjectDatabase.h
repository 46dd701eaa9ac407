#pragma once
// The 3D object database of the theater.

// Releases the object database and the terrain map at shut-down.
void ObjectDatabaseCleanup();
