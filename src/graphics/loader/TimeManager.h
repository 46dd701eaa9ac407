#pragma once
// The display side's clock: the game time in milliseconds, the time of day, the day of the year
// and the year, and the time-of-day callbacks that whatever depends on the time of day (lighting,
// terrain and texture palettes) registers, run slowly and spread out as the time of day moves.
//
// SetTime serves one slot of the 256-slot callback table per 234 ms of game time, in turn, so a
// registered callback runs about once a minute (256 x 234 ms); a jump of the clock by a minute or
// more (or back) runs every slot once, from slot 0. CallAll runs them all at once (for a sudden
// change of the light, such as the night-vision switch).
//
// Days: day `startDay` of `year` is time 0; the day of the year (0-based) and the year follow the
// game time with the Gregorian leap years. The time is a 32-bit millisecond count (49.7 days).
//
// Cost: SetTime is a few divisions plus the callbacks it runs; registering and releasing walk the
// table. There is no lock: the display thread owns the clock.
#include <array>
#include <cstdint>

class TimeManager {
 public:
  using Callback = void (*)(void* argument);
  static constexpr int kSlots = 256;

  void Setup(int year, int startDay);
  void Cleanup();
  void SetTime(uint32_t milliseconds);
  static bool IsLeapYear(int year);
  // Puts (callback, argument) in the first free slot; when all are taken, logs the overflow.
  void RegisterTimeUpdateCB(Callback callback, void* argument);
  // Empties the first slot holding exactly (callback, argument); with `compact` the later
  // entries move down into the empty slots, in order.
  void ReleaseTimeUpdateCB(Callback callback, void* argument, bool compact = false);
  void CallAll();

  bool IsSetup() const { return setUp_; }
  // Slots in use, for tests and clean-up reports.
  int RegisteredCount() const;
  bool IsRegistered(Callback callback, void* argument) const { return SlotOf(callback, argument) >= 0; }
  // The slot holding (callback, argument), or -1.
  int SlotOf(Callback callback, void* argument) const;

  uint32_t deltaTime = 0, currentTime = 0, timeOfDay = 0;
  int startDay = 0, dayOfYear = 0, year = 0;
  uint32_t lastCallbackTime = 0;
  int nextSlot = 0;
  int overflowCount = 0;

 private:
  struct Slot {
    Callback callback = nullptr;
    void* argument = nullptr;
  };
  std::array<Slot, kSlots> slots_{};
  int setupYear_ = 0;  // the year of time 0
  bool setUp_ = false;
};

extern TimeManager TheTimeManager;
