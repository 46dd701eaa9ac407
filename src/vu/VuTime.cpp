#include "vu/VuTime.h"

