#include "vu/VuMainThread.h"

VuMainThread* gMainThread = nullptr;
