#pragma once
// The miscellaneous key commands (time compression, pause, freeze, speed factor, end flight,
// ejection, invincibility, screen shots, field of view, night vision, smoke, volume, bubble size,
// debug labels, calibration, brakes and aircraft switches), registered with the input's command
// table at start-up, and the program-wide values they own.
struct MiscKeyState {
  float speedFactor = 1.0f;    // 1 to 32, read by the flight model
  bool motionFreeze = false;
  bool endFlight = false;
  bool smoke = false;
  bool autoFlight = false;           // AutoSIM's automatic flight, following the compression keys
  bool autoFlightAutopilot = false;  // AutoSIM's automatic-flight autopilot
  int savedMasterVolume = 0;         // the master volume the volume keys left
  // The player options' autopilot setting (0 the toggle; 1 and 2 keep the autopilot off on the
  // ground; 2 the right switch with realistic avionics). The options record has no field yet.
  int autopilotSetting = 0;
  bool profilerLoaded = false, profilerSampling = false;
};
extern MiscKeyState gMiscKeys;

void RegisterMiscKeyCommands();
