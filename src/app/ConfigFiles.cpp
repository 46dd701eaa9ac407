#include "app/ConfigFiles.h"

#include "app/NotBuiltYet.h"

void ReadConfigFiles() { NotBuiltYet("ReadConfigFiles"); }
