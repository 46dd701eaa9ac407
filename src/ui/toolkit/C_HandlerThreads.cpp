// The handler's control, timer and output threads and its lock.
//
// Each thread has a run flag: 1 running, 0 asked to stop, -1 its loop has ended. A stop sets 0,
// wakes the thread (the control and output threads wait on an event, the timer thread on a
// condition), polls every millisecond until the loop has written -1 and joins it, so a stop never
// waits out an interval. Stopping a thread that was never started does nothing.
#include <algorithm>
#include <chrono>

#include "app/ConfigVars.h"
#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "campaign/CommitRunUp.h"
#include "graphics/device/DXContext.h"
#include "graphics/device/DisplayDevice.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/terrain/TerrainTextures.h"
#include "platform/Time.h"
#include "platform/video/VideoDisplay.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/joindata/GameClock.h"

namespace {
constexpr uint32_t kLostDeviceStep = 100;
}

void C_Handler::EnterCritical() { EnterNamedCriticalSection(critical_); }

void C_Handler::LeaveCritical() { LeaveNamedCriticalSection(critical_); }

void C_Handler::StartThread(ThreadState& state, const char* name, void (C_Handler::*loop)()) {
  state.event.Reset();
  state.run.store(1);
  state.thread = platform::Thread(name, [this, loop] { (this->*loop)(); });
}

void C_Handler::StopThread(ThreadState& state) {
  if (!state.thread.Joinable()) return;
  {
    std::lock_guard lock(timerMutex_);
    if (state.run.load() > 0) state.run.store(0);
  }
  state.event.Set();
  timerWake_.notify_all();
  while (state.run.load() != -1) platform::Sleep(1);
  state.thread.Join();
}

void C_Handler::StartControlThread(uint32_t interval) {
  if (control_.thread.Joinable()) return;
  control_.interval = interval;
  StartThread(control_, "UI control", &C_Handler::ControlLoop);
}

void C_Handler::StartOutputThread() {
  if (output_.thread.Joinable()) return;
  output_.interval = kOutputInterval;
  StartThread(output_, "UI output", &C_Handler::OutputLoop);
}

void C_Handler::StartTimerThread(uint32_t interval) {
  if (timer_.thread.Joinable()) return;
  timer_.interval = interval;
  StartThread(timer_, "UI timer", &C_Handler::TimerLoop);
}

void C_Handler::StopControlThread() { StopThread(control_); }
void C_Handler::StopOutputThread() { StopThread(output_); }
void C_Handler::StopTimerThread() { StopThread(timer_); }

void C_Handler::SuspendTimer() {
  std::lock_guard lock(timerMutex_);
  ++timerSuspended_;
}

void C_Handler::ResumeTimer() {
  {
    std::lock_guard lock(timerMutex_);
    if (timerSuspended_ > 0) --timerSuspended_;
  }
  timerWake_.notify_all();
}

uint32_t C_Handler::TimerTickInterval(uint32_t interval, int32_t compression, bool committed, int32_t maxRefresh) {
  if (committed) return interval * 2;
  const int32_t divisor = std::min(compression < 2 ? 1 : compression, std::max(1, maxRefresh));
  return interval / static_cast<uint32_t>(divisor);
}

void C_Handler::ControlLoop() {
  while (control_.run.load() > 0) {
    control_.event.Wait(control_.interval);
    if (control_.run.load() < 1) break;
    platform::PostMessage(appWindow_, ToolkitMessage::kControlTick);
    EnterCritical();
    CheckTimers();
    LeaveCritical();
    TheLogFile.FlushIfDue();
  }
  control_.run.store(-1);
}

void C_Handler::CheckTimers() {
  EnterCritical();
  for (WindowEntry& entry : windows_) {
    if (Shown(entry) && entry.window->CheckTimers() != 0) entry.window->RefreshTimers();
  }
  LeaveCritical();
  // Drawing follows within this tick instead of the output thread's next time-out.
  if ((flags_.load() & (kWindowDirty | kDrawPending)) != 0) output_.event.Set();
}

void C_Handler::TimerLoop() {
  std::unique_lock lock(timerMutex_);
  while (timer_.run.load() > 0) {
    // A suspended timer posts nothing until it is resumed.
    timerWake_.wait(lock, [this] { return timerSuspended_ == 0 || timer_.run.load() <= 0; });
    if (timer_.run.load() <= 0) break;
    platform::PostMessage(appWindow_, ToolkitMessage::kTimerTick);
    const uint32_t sleep =
        TimerTickInterval(timer_.interval, gTimeCompression.load(), gCommittedToFly.load(), g_nMaxUIRefresh);
    timerWake_.wait_for(lock, std::chrono::milliseconds(sleep), [this] { return timer_.run.load() <= 0; });
  }
  timer_.run.store(-1);
}

int C_Handler::TestDevice() {
  DisplayDevice* device = front_ != nullptr ? front_->Device() : nullptr;
  if (device == nullptr || device->Context() == nullptr) return 0;
  if (g_bBackgroundProcessing) return device->WaitUntilUsable();
  // Wait for the device to come back, but not past a request to stop.
  const auto& display = device->Context()->DirectDraw();
  if (display == nullptr || !platform::video::Failed(display->TestCooperativeLevel())) return 0;
  while (output_.run.load() > 0 && platform::video::Failed(display->TestCooperativeLevel())) {
    platform::Sleep(kLostDeviceStep);
  }
  return 1;
}

void C_Handler::RestoreDisplay() {
  if (front_ != nullptr) front_->RestoreAll();
  gTerrainTextures.RestoreAll();
  gFarTextures.RestoreAll();
  EnterCritical();
  rectCount_ = 0;
  RefreshRect(screen_);
  LeaveCritical();
}

void C_Handler::OutputLoop() {
  while (output_.run.load() > 0) {
    output_.event.Wait(kOutputInterval);
    if (output_.run.load() < 1) break;
    const int lost = TestDevice();
    bool restore = false;
    bool draw = false;
    if (g_bBackgroundProcessing) {
      restore = lost == 0 && lastDeviceState_ == 1;
      draw = lost == 0 && lastDeviceState_ == 0;
    } else {
      restore = lost != 0;
      draw = lost == 0;
    }
    if (restore) RestoreDisplay();
    if (draw) {
      EnterCritical();
      if ((flags_.load() & kWindowDirty) != 0) Update();
      if ((flags_.load() & kScreenRectsWaiting) != 0) CopyToPrimary();
      LeaveCritical();
    }
    lastDeviceState_ = lost;
  }
  output_.run.store(-1);
}
