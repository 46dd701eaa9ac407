#pragma once
// HsiData: the numbers of the horizontal situation indicator, computed once per update for the
// current navigation mode (NAV, ILS/NAV, ILS/TACAN, TACAN) and read by the HSI object, the digit
// counters of the distance and the desired course, the shared flight data and the autopilot. One
// per 2D cockpit manager; its desired course and heading persist across panel changes.
//
// The knobs: StepUp / StepDown (the key commands) and IncState / DecState (the same thing by the
// state index) turn the desired course (knob 0) or the desired heading (knob 1) by 5 degrees, a
// result of 360 or more becoming 0 and one below 0 becoming 360; the knob's picture counter runs
// 0..7 and wraps.
//
// Cost: a few trigonometric calls per update. Thread: the sim loop's.
#include <cstdint>

class NavigationSystem;
class SimVehicleClass;

class HsiData {
 public:
  enum Knob : int { kCourseKnob = 0, kHeadingKnob = 1 };
  enum Value : int {
    kCourseDeviation = 0, kDesiredCourse = 1, kDistanceToBeacon = 2, kBearingToBeacon = 3, kCurrentHeading = 4,
    kDesiredHeading = 5, kDeviationLimit = 6, kHalfDeviationLimit = 7, kValues = 11
  };
  enum Flag : int { kToFrom = 0, kRangeWarning = 1, kCourseWarning = 2, kInitialised = 3, kLastMode = 4, kFlags = 5 };
  enum ToFrom : int { kNoToFrom = 0, kTo = 1, kFrom = 2 };
  static constexpr int kStates = 2;
  static constexpr int kKnobSteps = 8;
  static constexpr float kKnobDegrees = 5.0f;
  // The engagement whose desired course starts at 340.
  static constexpr const char* kInstrumentLandingMission = "10 Instrument Landing";

  // Every value 0 but the deviation scale (10 and 5) and the desired course (340 in the
  // instrument-landing training engagement); both knobs on step 7; no mode seen yet.
  HsiData();

  float GetValue(int n) const;
  int GetState(int n) const;
  int GetFlag(int n) const;

  // k 0 the course knob, k 1 the heading knob; any other k is ignored.
  void IncState(int k);
  void DecState(int k);
  // The key commands' names for the same turns.
  void StepUp(int knob) { IncState(knob); }
  void StepDown(int knob) { DecState(knob); }

  // The update for the navigation system's current instrument mode; frozen by fault 26.
  void Execute();

  // The pieces of the update, open for the tests and the display frame.
  void UpdateBeacon(float ownX, float ownY, float beaconX, float beaconY);
  void UpdateCourseDeviation(float course);
  void UpdateToFrom(bool noSignal);
  // Whether a beacon at `distance` (nm) of a station of `range` (nm) is received, redrawn every
  // 5000 ms of the sim clock.
  bool InRange(float distance, float range);

  // Writable for the tests and the shared-data reader.
  void SetValue(int n, float value);
  void SetFlag(int n, int value);
  float HeldHeading() const { return heldHeading_; }
  // The clock and the dice the reception test uses (the sim clock and the game's generator by
  // default; a test may put in its own).
  using ClockFn = int64_t (*)();
  using DiceFn = float (*)();
  void SetReceptionSources(ClockFn clock, DiceFn dice);

 private:
  void Initialise(int mode);
  void ExecNav(SimVehicleClass* vehicle);
  void ExecTacan(SimVehicleClass* vehicle, NavigationSystem& nav);
  void ExecIlsNav(SimVehicleClass* vehicle, NavigationSystem& nav);
  void ExecIlsTacan(SimVehicleClass* vehicle, NavigationSystem& nav);
  static float TunedRange(NavigationSystem& nav);

  float heldHeading_ = 0.0f;
  int states_[kStates] = {7, 7};
  float values_[kValues] = {};
  int flags_[kFlags] = {0, 0, 0, 0, 4};
  int64_t nextRangeTest_ = 0;
  int inRange_ = 0;
  ClockFn clock_ = nullptr;
  DiceFn dice_ = nullptr;
};
