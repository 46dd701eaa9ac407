#pragma once
// The entity library's clocks in milliseconds: real time and game time (real time scaled by the
// time compression), advanced by the sim loop and read everywhere.
#include <atomic>
#include <cstdint>

using VU_TIME = uint32_t;

extern std::atomic<VU_TIME>& vuxRealTime;
extern std::atomic<VU_TIME>& vuxGameTime;
