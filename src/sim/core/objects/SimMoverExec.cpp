// SimMoverClass: the step every cycle runs on both kinds of machine, its debug labels and a
// remote copy's gun smoke.
#include <cstdio>
#include <cstring>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "campaign/CampaignSimServices.h"
#include "platform/Rand.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimMover.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

// A different label text has to wait this long after the last one sent.
constexpr uint32_t kLabelResendMs = 5000;
constexpr float kPuffDelayMs = 500.0f;
constexpr float kTrailLifeMs = 20000.0f;
constexpr uint32_t kGroundSmokeIntervalMs = 1000;
constexpr int kSmokeTrail = 11;
constexpr int kSmokePuff = 61;
constexpr int32_t kNameAndIdLabels = 0x800000;  // bit 23
constexpr int32_t kThreatLabels = 0x400;        // bit 10

const char* ClassNameOf(const VuEntity* entity) {
  // Class names are looked up by type less 100, so type 105 asks for name 5. The empty string
  // replaces a missing name because callers pass the result to a %s format.
  const char* name = GetClassName(entity->Type() - 100);
  return name != nullptr ? name : "";
}

}  // namespace

// Labels come first, so they are handled even for an exploding mover, whose animation is skipped.
// The result is true on every path.
bool SimMoverClass::Exec() {
  UpdateDebugLabels();
  if (VortanEntity* link = GetCampaignObject(); link != nullptr) CampBaseTakeCampaignTime(link);
  if (!IsExploding()) PushAnimation();
  DrawRemoteGunSmoke();
  return true;
}

// Sends a text only when it differs from the last one sent and the wait is over. A text refused
// during the wait is not queued; it goes out only if the caller offers it again. Switching the
// option off forgets the last text and the timer, so the same label can be sent afresh later.
void SimMoverClass::SendRemoteLabel(const char* text) {
  if (!g_bSetRemoteLabel) {
    labelText_[0] = '\0';
    labelTimer_ = 0;
    return;
  }
  const uint32_t now = gSimElapsedMs.load();
  // After a send at 10000 ms a new text is refused until 15000 ms. An unchanged text is refused
  // even after that.
  if (static_cast<int32_t>(now - labelTimer_) < 0 || std::strncmp(text, labelText_, kLabelSize) == 0) return;
  simhook::SendLabel(this, text);
  std::snprintf(labelText_, sizeof labelText_, "%s", text);
  labelTimer_ = now + kLabelResendMs;
}

// The label already on the drawable is read and sent before the blocks below replace it, so a text
// set in this call can reach the other machines on a later call at the earliest. The threat text
// comes last and overwrites the name and id.
void SimMoverClass::UpdateDebugLabels() {
  SimDrawable* drawable = Drawable();
  if (g_nShowDebugLabels == 0 || drawable == nullptr) return;
  // A remote copy shows what its owner sends.
  if (!IsLocal() && g_bSetRemoteLabel) return;
  const char* label = drawable->Label();
  // labelText_ holds the last text sent, so a label still waiting to go out is logged on each
  // call.
  if (std::strncmp(label, labelText_, kLabelSize) != 0 && TheLogFile.Passes(LogCat::labels, LogLevel::trace)) {
    LogPrint(LogCat::labels, LogLevel::trace, "Game-Time: %ul  %s", gSimElapsedMs.load(), label);
  }
  if (label[0] != '\0') {
    SendRemoteLabel(label);
    simhook::SetLabel(this);
  }
  char text[kLabelSize];
  if ((g_nShowDebugLabels & kNameAndIdLabels) != 0) {
    int written = std::snprintf(text, sizeof text, "%s %lu", ClassNameOf(this), static_cast<unsigned long>(Id().num));
    // snprintf returns the length it needed, not the length it stored. Appending only when that is
    // below kLabelSize keeps the write position inside the buffer and the remaining size from
    // wrapping.
    if (gCommsMgr != nullptr && gCommsMgr->Online() && written > 0 && written < kLabelSize) {
      const uint32_t owner = OwnerId().creator;
      std::snprintf(text + written, sizeof text - static_cast<size_t>(written), " IP:%d.%d.%d.%d",
                    static_cast<int>(owner >> 24 & 0xFF), static_cast<int>(owner >> 16 & 0xFF),
                    static_cast<int>(owner >> 8 & 0xFF), static_cast<int>(owner & 0xFF));
    }
    drawable->SetLabel(text);
  }
  if ((g_nShowDebugLabels & kThreatLabels) != 0 && IsLocal()) {
    const uint32_t now = gSimElapsedMs.load();
    // With a message rate of 500 a track counts as recent for 1500 ms. The unsigned differences
    // below stay right across a clock wrap.
    const uint32_t recent = static_cast<uint32_t>(g_nGroundGunFireMsgRate) + 1000;
    const bool tracers = now - lastTracerTrackTime_ < recent;
    const bool shells = now - lastShellTrackTime_ < recent;
    if (tracers) {
      std::snprintf(text, sizeof text, "%s Threaten by tracers%s", ClassNameOf(this), shells ? " and shells" : "");
      drawable->SetLabel(text);
    } else if (shells) {
      std::snprintf(text, sizeof text, "%s Threaten by shells", ClassNameOf(this));
      drawable->SetLabel(text);
    }
  }
}

// A remote copy whose owner fires its gun draws gun smoke: an aircraft every cycle, anything else
// once a second.
void SimMoverClass::DrawRemoteGunSmoke() {
  if (IsLocal() || remoteState == nullptr) return;
  RemoteState& state = *remoteState;
  if (!IsSetFlag(SimFlag::firing)) {
    if (state.trail != nullptr) {
      // The pointer is cleared after the fade because null marks the start of a burst: the next
      // shot then begins a new trail, and the old one is not faded twice.
      simhook::FadeTrail(state.trail);
      state.trail = nullptr;
    }
    return;
  }
  // Tested after the firing check, so a trail that is already running still gets faded when the
  // firing ends.
  if ((state.flags & RemoteState::kTrailAllowed) == 0) return;
  const uint32_t now = gSimElapsedMs.load();
  if (!IsAirplane()) {
    // Zero means no smoke yet, so the first puff is not delayed. After a puff at 10000 ms the next
    // is due at 11000 ms, even if a new burst began in between.
    if (lastSmokeTime_ != 0 && now - lastSmokeTime_ < kGroundSmokeIntervalMs) return;
    lastSmokeTime_ = now;
  }
  const auto x = static_cast<float>(XPos()), y = static_cast<float>(YPos()), z = static_cast<float>(ZPos());
  // The first puff of a burst is placed one frame of travel ahead plus the gun offset: 600 per
  // second with a 0.05 s frame puts it 30 further on. Later puffs use the mover's own position.
  if (state.trail == nullptr) {
    state.nextPuffTime = static_cast<float>(now) + kPuffDelayMs;
    state.trailEndTime = static_cast<float>(now) + kTrailLifeMs;
    state.trail = simhook::StartTrail(kSmokeTrail, x, y, z);
    const float frame = gMajorFrameSec;
    simhook::AddEffect(kSmokePuff, x + XDelta() * frame + state.offset[0], y + YDelta() * frame + state.offset[1],
                       z + ZDelta() * frame + state.offset[2], XDelta(), YDelta(), ZDelta());
    return;
  }
  simhook::AddTrailPoint(state.trail, x, y, z);
  // A ground gun's smoke drifts a little slower or faster than the vehicle.
  const float factor = IsAirplane() ? 1.0f : static_cast<float>(900 + platform::Rand() % 200) / 1000.0f;
  // For a non-negative Rand the ground factor runs from 0.900 to 1.099.
  simhook::AddEffect(kSmokePuff, x, y, z, XDelta() * factor, YDelta() * factor, ZDelta() * factor);
}
