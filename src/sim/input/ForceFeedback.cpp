/*
 * Builds the effects described in feedback.ini on one haptic device, then starts, retunes and
 * stops them by number. Creation fills a single file-wide record with the device and its effects,
 * and the later calls look their effect up there, so nothing plays before creation. An effect's
 * number is its index in the list, which is why one that could not be made still keeps an empty
 * entry. Playing writes the caller's value into the stored parameters, sends them to the device
 * and then starts the effect.
 */
#include "sim/input/ForceFeedback.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ConfigVars.h"
#include "app/GlobalSettings.h"
#include "platform/DebugOutput.h"
#include "platform/desktop/Haptic.h"
#include "platform/files/FileSystem.h"
#include "platform/files/ProfileText.h"
#include "sim/input/DeviceSlots.h"
#include "sim/input/FeedbackIni.h"

namespace {

constexpr int kAutoCenterEffect = 2, kRumbleEffect = 3, kRumbleHighEffect = 4;
constexpr size_t kMaxIniBytes = 1 << 20;

struct Effect {
  int id = -1;  // none
  bool periodic = false;
  bool hasDirection = false;
  platform::HapticEffect parameters;
};

struct ForceFeedback {
  std::unique_ptr<platform::HapticDevice> owned;
  // The device in use: what `owned` holds, or one lent by the caller, which must then stay alive
  // until the effects are released. Null after a release.
  platform::HapticDevice* device = nullptr;
  std::vector<Effect> effects;
};

ForceFeedback gFeedback;

// Gives nothing when the read fails. The text is handed on with its length, so the file needs no
// terminating zero.
std::optional<platform::ProfileText> ReadIni() {
  std::vector<uint8_t> bytes;
  uint64_t size = 0;
  if (!platform::fs::ReadFileStart(gFolders.data + "\\config\\feedback.ini", kMaxIniBytes, bytes, size)) {
    return std::nullopt;
  }
  return platform::ProfileText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

const char* EnumFailure(platform::HapticType type) {
  switch (type) {
    case platform::HapticType::constant: return "EnumEffects(Constant Force) failed\n";
    case platform::HapticType::ramp: return "EnumEffects(Ramp Force) failed\n";
    case platform::HapticType::periodic: return "EnumEffects(Periodic Force) failed\n";
    case platform::HapticType::spring: return "EnumEffects(Spring) failed\n";
    case platform::HapticType::custom: return "EnumEffects(Costum Force) failed\n";
  }
  return "";
}

// The device's waveform for the effect: the one the file names, else the device's first.
bool PickWaveform(const platform::HapticDevice& device, FeedbackEffectData& data) {
  const std::vector<platform::HapticWaveform> offered = device.Waveforms();
  // A device without waveforms cannot make a periodic effect, and front() on an empty list would
  // be undefined.
  if (offered.empty()) return false;
  if (!data.waveformGiven) {
    data.effect.waveform = offered.front();
    return true;
  }
  // A waveform named by the file is taken as it stands or not at all: there is no falling back to
  // the first one, and the effect is left out.
  for (platform::HapticWaveform w : offered) {
    if (w == data.effect.waveform) return true;
  }
  return false;
}

// Any failure comes back as an Effect with id -1 instead of an error, so the caller can store it
// and the numbers after it do not shift.
Effect MakeEffect(platform::HapticDevice& device, const platform::ProfileText& ini, int n) {
  Effect made;
  std::optional<FeedbackEffectData> data = ReadFeedbackEffect(ini, n, device.Axes());
  if (!data || data->type == FeedbackType::none) return made;
  const platform::HapticType type = data->effect.type;
  // PickWaveform may fill in the waveform in `data`, so this has to run before the parameters are
  // copied into the effect below.
  const bool offered = type == platform::HapticType::periodic ? PickWaveform(device, *data) : device.Supports(type);
  if (!offered) {
    platform::DebugOutput(EnumFailure(type));
    return made;
  }
  made.periodic = type == platform::HapticType::periodic;
  made.hasDirection = data->hasDirection;
  made.parameters = data->effect;
  made.id = device.Create(made.parameters);
  return made;
}

// Effect n when force feedback is on and the number has an effect.
Effect* Playable(int n) {
  // Testing the device here as well as the flag lets callers use gFeedback.device without a test
  // of their own once they have an effect. The pointer returned is into the list and holds only
  // until the effects are released or made again.
  if (!gInputDevices.forceFeedbackActive || gFeedback.device == nullptr) return nullptr;
  if (n < 0 || n >= static_cast<int>(gFeedback.effects.size())) return nullptr;
  Effect& effect = gFeedback.effects[static_cast<size_t>(n)];
  return effect.id >= 0 ? &effect : nullptr;
}

// Sends the whole stored parameter set, so values written by an earlier play stay in force until
// they are overwritten.
bool Change(Effect& effect, const char* failure) {
  if (gFeedback.device->Change(effect.id, effect.parameters)) return true;
  platform::DebugOutput(failure);
  return false;
}

platform::HapticDevice* ForceFeedbackJoystick() {
  JoystickSlot* slot = gInputDevices.Joystick(gInputDevices.forceFeedbackDevice);
  if (slot == nullptr || slot->device == nullptr) return nullptr;
  gFeedback.owned = platform::HapticDevice::Open(*slot->device);
  return gFeedback.owned.get();
}

}  // namespace

bool JoystickCreateEffects() {
  // The release must come first: opening the device replaces gFeedback.owned, which would destroy
  // the old device while gFeedback.device still pointed to it.
  JoystickReleaseEffects();
  return JoystickCreateEffects(ForceFeedbackJoystick());
}

bool JoystickCreateEffects(platform::HapticDevice* device) {
  // Read before anything is changed, so a missing file leaves the current device and effects of
  // this overload's caller as they were.
  const std::optional<platform::ProfileText> ini = ReadIni();
  if (!ini) {
    platform::DebugOutput("Unable to open force feedback data file");
    return false;
  }
  // Ids belong to the device that made them, so the old effects are released on the old device
  // before the new one is stored.
  for (Effect& effect : gFeedback.effects) {
    if (effect.id >= 0 && gFeedback.device != nullptr) gFeedback.device->Release(effect.id);
  }
  gFeedback.effects.clear();
  gFeedback.device = device;
  if (device == nullptr) return true;
  // A file without a count gives no effects. One entry is added per number even when the effect
  // fails: if effect 1 cannot be made, effect 2 is still found at index 2.
  const int count = FeedbackEffectCount(*ini).value_or(0);
  for (int n = 0; n < count; ++n) gFeedback.effects.push_back(MakeEffect(*device, *ini, n));
  return true;
}

bool JoystickPlayEffect(int n, int value) {
  Effect* effect = Playable(n);
  if (effect == nullptr) return false;
  platform::HapticEffect& p = effect->parameters;
  // The three adjustments are not exclusive: effect 3 with a direction is changed twice, once for
  // the direction and once for the rumble. A refused change ends the call before the start.
  if (effect->hasDirection) {
    p.polar = true;
    // A value of 90 degrees is sent as 9000.
    p.direction = {value * 100, 0};
    if (!Change(*effect, "SetParameters(Bounce effect) failed\n")) return false;
  }
  if (n == kRumbleEffect || n == kRumbleHighEffect) {
    // These settings replace what the file gave on each play; only the period follows the caller's
    // value.
    p.magnitude = 2000;
    p.offset = 0;
    p.phase = 0;
    p.period = value;
    if (!Change(*effect, "SetParameters(Runway Rumble) failed\n")) return false;
  }
  if (n == kAutoCenterEffect) {
    const platform::HapticCondition spring{0, value, value, value, value, 100};
    // Replaces the conditions instead of adding to them, so repeated calls leave exactly two equal
    // ones.
    p.conditions.assign(2, spring);
    if (!Change(*effect, "SetParameters(Auto Center) failed\n")) return false;
  }
  if (!gFeedback.device->Start(effect->id)) {
    platform::DebugOutputF("Start Effect %d Failed\n", n);
    return false;
  }
  platform::DebugOutputF("Started effect %d\n", n);
  return true;
}

bool JoystickStopEffect(int n) {
  Effect* effect = Playable(n);
  return effect != nullptr && gFeedback.device->Stop(effect->id);
}

void JoystickStopAllEffects() {
  for (int n = 0; n < static_cast<int>(gFeedback.effects.size()); ++n) {
    // The number spared comes from the configuration; one outside the list, such as -1, spares
    // none. Entries without an effect are passed over by Playable.
    if (n != g_nFFEffectAutoCenter) JoystickStopEffect(n);
  }
}

// Effects go first, while their device still exists, then the pointer, then the owned device. A
// second call finds an empty list and a null device and does nothing.
void JoystickReleaseEffects() {
  if (gFeedback.device != nullptr) {
    for (const Effect& effect : gFeedback.effects) {
      if (effect.id >= 0) gFeedback.device->Release(effect.id);
    }
  }
  gFeedback.effects.clear();
  gFeedback.device = nullptr;
  gFeedback.owned.reset();
}

bool JoystickSetAutoCenter(bool on) { return gFeedback.device != nullptr && gFeedback.device->SetAutoCenter(on); }

// Counts entries whose effect could not be made too, so a number below this may still fail to
// play.
int JoystickEffectCount() { return static_cast<int>(gFeedback.effects.size()); }
