#include "graphics/objects/ObjectDatabase.h"

#include "app/NotBuiltYet.h"

void ObjectDatabaseSetup(const char*) { NotBuiltYet("ObjectParent::SetupLibrary"); }
void ObjectDatabaseCleanup() { NotBuiltYet("ObjectDatabaseCleanup"); }
