#pragma once
// The scrambler lives with the program's low services, where the comms manager's pilot records
// reach it too.
#include "app/FileScrambler.h"
