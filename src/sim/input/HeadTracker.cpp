/*
 * Turns head poses read from a socket into view angles and positions and keeps the latest for the
 * views to fetch. Start opens the socket, each read either converts the newest pose or counts a
 * miss, and the getters return stored values without touching the socket. A pause only clears a
 * flag, so the port stays open and is still read. The tracking flag and the manual panel hold are
 * atomic; the rest is plain state that must not be read and written from different threads at
 * once.
 */
#include "sim/input/HeadTracker.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <numbers>
#include <optional>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "platform/net/HeadTrackerSocket.h"

namespace {

constexpr int kLostAfterReads = 100;
constexpr double kDegreesToRadians = std::numbers::pi / 180.0;
constexpr double kPitchLow = -2.3561945, kPitchHigh = 0.7853982;
constexpr int kHalfTurnUnits = 16383;

struct HeadTracker {
  std::unique_ptr<platform::net::HeadTrackerSocket> socket;
  bool on = false;
  bool transmitting = false;
  int readsWithoutFrame = 0;
  std::atomic<bool> tracking{false};
  HeadTrackerValues last;
  int yawTrigger = 0, pitchTrigger = 0;
};

HeadTracker gTracker;
std::atomic<bool> gManualPanelHold{false};

void Lose() { gTracker.tracking = false; }

void Take(const platform::net::HeadPose& pose) {
  HeadTrackerValues& v = gTracker.last;
  v.yaw = static_cast<float>(-pose.yaw * kDegreesToRadians);
  // The limits are in radians, so the clamp follows the conversion: a pitch of 60 degrees becomes
  // 1.047 and is held at 0.785.
  v.pitch = static_cast<float>(std::clamp(pose.pitch * kDegreesToRadians, kPitchLow, kPitchHigh));
  v.roll = static_cast<float>(-pose.roll * kDegreesToRadians);
  // Positions are scaled but not clamped: 45 gives 1.5.
  v.x = static_cast<float>(pose.x / kHeadTrackerRange);
  v.y = static_cast<float>(-pose.y / kHeadTrackerRange);
  v.z = static_cast<float>(pose.z / kHeadTrackerRange);
  gTracker.readsWithoutFrame = 0;
  // A single pose is enough to regain the tracking after a loss.
  gTracker.tracking = true;
}

}  // namespace

void HeadTrackerStart(platform::WindowHandle) {
  gTracker.on = false;
  // The old socket is closed first, so a restart on the same port does not meet its own open
  // socket.
  gTracker.socket.reset();
  const int port = g_nHeadTrackerPort;
  // The range test also guards the cast below, where 65537 would wrap to port 1.
  if (port <= 0 || port > 65535) {
    // No tracker is the usual set-up: a notice, not a warning.
    LogPrint(LogCat::general, LogLevel::notice, "Head tracker: no port set (g_nHeadTrackerPort %d)", port);
    return;
  }
  auto socket = std::make_unique<platform::net::HeadTrackerSocket>(static_cast<uint16_t>(port));
  if (!socket->Open()) {
    LogPrint(LogCat::general, LogLevel::warn, "TrackIR NPClient_Init failed. Is TrackIR software loaded?");
    return;
  }
  // Stored only once it is open, so a non-null socket means an open port; resume and read rely on
  // that.
  gTracker.socket = std::move(socket);
  gTracker.transmitting = true;
  gTracker.readsWithoutFrame = 0;
  gTracker.on = true;
  gTracker.tracking = true;
  // The setting is used as a fraction and the result truncated: 0.25 gives 4095.75, stored as
  // 4095.
  gTracker.yawTrigger = static_cast<int>(g_fTrackIR2DYawTriggerPercent * kHalfTurnUnits);
  gTracker.pitchTrigger = static_cast<int>(g_fTrackIR2DPitchTriggerPercent * kHalfTurnUnits);
}

void HeadTrackerStopDataAndShowCursor() { gTracker.transmitting = false; }

// Without a socket the tracker stays paused.
void HeadTrackerResume() { gTracker.transmitting = gTracker.socket != nullptr; }

void HeadTrackerShutdown() {
  gTracker.transmitting = false;
  gTracker.socket.reset();
  gTracker.on = false;
  Lose();
}

bool HeadTrackerOn() { return gTracker.on; }

void HeadTrackerRead() {
  if (gTracker.socket == nullptr) return;
  // Poses that come while paused are taken off the port and not used.
  const std::optional<platform::net::HeadPose> pose = gTracker.socket->Newest();
  if (pose && gTracker.transmitting) {
    Take(*pose);
    return;
  }
  // The 101st miss in a row loses the tracking, and the last values stay readable. Reads during a
  // pause count as misses too, so a long pause also ends in a loss.
  if (++gTracker.readsWithoutFrame > kLostAfterReads) Lose();
}

void HeadTrackerAngles(float* yaw, float* pitch) {
  if (yaw != nullptr) *yaw = gTracker.last.yaw;
  if (pitch != nullptr) *pitch = gTracker.last.pitch;
}

HeadTrackerValues HeadTrackerLast() { return gTracker.last; }

bool HeadTrackerDataValid() { return gTracker.tracking; }

int HeadTrackerYawTrigger() { return gTracker.yawTrigger; }
int HeadTrackerPitchTrigger() { return gTracker.pitchTrigger; }

bool HeadTrackerManualPanelHold() { return gManualPanelHold.load(); }
void SetHeadTrackerManualPanelHold(bool on) { gManualPanelHold.store(on); }
