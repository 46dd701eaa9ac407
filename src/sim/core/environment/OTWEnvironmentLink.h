#pragma once
// The simulation's time of day and cloud grid as the out-the-window renderer reads them
// (graphics/otw/OTWEnvironment.h): registered by the time of day that was set up last, released
// by its clean-up.
class TimeOfDayClass;

void RegisterOTWEnvironment(TimeOfDayClass* source);
void ReleaseOTWEnvironment(const TimeOfDayClass* source);
