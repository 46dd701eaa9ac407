#pragma once
// The arrows beside a clock control (instant action, dogfight, tactical engagement, flight and
// waypoint windows): user number 0 of the arrow names the clock of the same window, user number 1
// the step. The step goes to the clock's field with the keyboard focus, else to the seconds; a
// field stepped past its range wraps and carries one into the next field up (seconds into
// minutes, minutes into hours, hours into the day); the day wraps within its own range.
#include <cstdint>

class C_Base;
class C_Clock;

// Events 82 (release) and 99 (the mouse repeat).
void ClockArrowCB(int32_t id, int16_t event, C_Base* control);
// The step itself, on the field with its control ID (C_Clock::kSeconds ... kDay).
void StepClockField(C_Clock* clock, int32_t field, int32_t step);
