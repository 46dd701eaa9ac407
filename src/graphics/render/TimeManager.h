#pragma once
// The display side's clock: the game time in milliseconds, the time of day, the day of the year
// and the year, and the time-of-day callbacks that whatever depends on the time of day (lighting,
// terrain and texture palettes) registers, run slowly and spread out as the time of day moves.
//
// Registering and releasing callbacks work; keeping the clock and running the callbacks come
// with the renderers: until then the callbacks are kept and not run, and the times stay 0.
#include <array>
#include <cstdint>

class TimeManager {
 public:
  using Callback = void (*)(void* argument);
  static constexpr int kSlots = 256;

  void Setup(int year, int startDay);
  void Cleanup();
  void SetTime(uint32_t milliseconds);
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
  bool setUp_ = false;
};

extern TimeManager TheTimeManager;
