/*
 * Forwards set-up and cleanup of the object library to ObjectParent's static functions.
 */
#include "graphics/objects/ObjectDatabase.h"

#include "graphics/objects/ObjectParent.h"

void ObjectDatabaseSetup(const char* baseName) { ObjectParent::SetupLibrary(baseName); }
void ObjectDatabaseCleanup() { ObjectParent::CleanupLibrary(); }
