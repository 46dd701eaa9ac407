#pragma once
// What the texture code reads of the time of day: the light colour, the light level (ambient plus
// diffuse; below 0.5 is night for the terrain palettes) and the night-vision switch. The time of
// day belongs to the simulation, which registers its reader here; until it does, the light is
// the day's white at full level, without night vision.
struct TimeOfDayLight {
  float red = 1.0f, green = 1.0f, blue = 1.0f;
  float ambient = 0.3f, diffuse = 0.7f;
  bool nightVision = false;

  float Level() const { return ambient + diffuse; }
};

using TimeOfDayReader = TimeOfDayLight (*)();

// None puts the default back.
void SetTimeOfDayReader(TimeOfDayReader reader);
TimeOfDayLight CurrentTimeOfDayLight();
