#pragma once
// What the aircraft asks of the layers above it when the player takes or leaves one, when it
// wakes and sleeps and when it fires: the out-the-window driver's viewed object, the cockpit's
// buttons and displays, the flight recorder, the force-feedback gun effect and the joystick
// bindings of the brake and trim inputs. The program registers them once at start-up
// (SetAircraftHooks); an unset hook does the least (nothing, the answer named beside it) and
// reports its owner's function once as not built yet.
class SimBaseClass;
class VuEntity;

struct AircraftHooks {
  // The out-the-window driver takes the player's aircraft as its viewed object, or lets it go.
  void (*setViewObject)(SimBaseClass* aircraft) = nullptr;   // OTWDriverClass::SetViewObject
  void (*dropViewObject)(SimBaseClass* aircraft) = nullptr;
  // The cockpit: one up-front controls button pressed by id, then every cockpit button reset.
  void (*pressIcpButton)(int id) = nullptr;                  // ICPClass button
  void (*resetCockpitButtons)() = nullptr;                   // CockpitManager button reset
  // The HUD, the two cockpit displays and the four MFDs take the player's new aircraft.
  void (*takePlayerAircraft)(SimBaseClass* aircraft) = nullptr;
  // The flight recorder's new player entity.
  void (*recordPlayerEntity)(SimBaseClass* aircraft) = nullptr;  // ACMI player entity
  // The player's force-feedback gun effect (on while the gun fires).
  void (*gunEffect)(bool on) = nullptr;
  // Whether the input of the index (0, 1 brakes, 2, 3 trims) follows a joystick axis (unset false).
  bool (*inputOnJoystick)(int input) = nullptr;
  // The input of the index set to a value.
  void (*setInputValue)(int input, int value) = nullptr;
  // The pilot name of the player's logbook (unset ""), the kind of the instant-action game (0 air
  // to air, 1 air to ground; unset 0) and the global difficulty level (unset 0).
  const char* (*pilotName)() = nullptr;
  // The display removes the aircraft's drawable and makes one of the visual id instead.
  void (*replaceDrawable)(SimBaseClass* aircraft, int visualId) = nullptr;
  int (*instantActionKind)() = nullptr;
  int (*difficultyLevel)() = nullptr;
  // The mission evaluation's landing score takes the player's runway touch-down score.
  void (*landingScore)(float score) = nullptr;
};

void SetAircraftHooks(const AircraftHooks& hooks);
const AircraftHooks& CurrentAircraftHooks();

namespace aircrafthook {
void SetViewObject(SimBaseClass* aircraft);
void DropViewObject(SimBaseClass* aircraft);
void PressIcpButton(int id);
void ResetCockpitButtons();
void TakePlayerAircraft(SimBaseClass* aircraft);
void RecordPlayerEntity(SimBaseClass* aircraft);
void GunEffect(bool on);
bool InputOnJoystick(int input);
void SetInputValue(int input, int value);
const char* PilotName();
void ReplaceDrawable(SimBaseClass* aircraft, int visualId);
int InstantActionKind();
int DifficultyLevel();
void LandingScore(float score);
}  // namespace aircrafthook
