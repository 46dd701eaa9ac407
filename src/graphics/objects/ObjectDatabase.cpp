#include "graphics/objects/ObjectDatabase.h"

#include "app/NotBuiltYet.h"
#include "graphics/objects/ObjectParent.h"

void ObjectDatabaseCleanup() {
  ObjectParent::CleanupLibrary();
  NotBuiltYet("TMap::Cleanup");
}
