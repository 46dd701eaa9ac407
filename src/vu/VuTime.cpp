#include "vu/VuTime.h"

std::atomic<VU_TIME> vuxRealTime{0};
std::atomic<VU_TIME> vuxGameTime{0};
