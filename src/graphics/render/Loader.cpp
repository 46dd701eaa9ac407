#include "graphics/render/Loader.h"

#include "app/NotBuiltYet.h"

void LoaderStart() { NotBuiltYet("LoaderStart"); }
void LoaderCancelRequests() { NotBuiltYet("LoaderCancelRequests"); }
void LoaderStop() { NotBuiltYet("LoaderStop"); }
