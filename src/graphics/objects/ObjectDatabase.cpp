#include "graphics/objects/ObjectDatabase.h"

#include "app/NotBuiltYet.h"

void ObjectDatabaseCleanup() { NotBuiltYet("ObjectDatabaseCleanup"); }
