/*
 * Loads, checks, applies and saves a pilot's options, and bends them to a game's rules. A load
 * lays the file's bytes over an encoded set of defaults, decodes the result, corrects levels out
 * of range and only then hands the options to the other subsystems through the registered hooks. A
 * save goes the other way: the hooks first put the controller bindings into the record, which is
 * then encoded and written. The hook table sits behind a mutex and the avionics flag is atomic,
 * while the options themselves have no lock here.
 */
#include "app/PlayerOptions.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "app/DisplayOptions.h"
#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "app/Rules.h"
#include "app/log/StaticInit.h"
#include "platform/DebugOutput.h"
#include "platform/files/FileSystem.h"

PlayerOptionsClass gPlayerOptions CALIX_STATIC_INIT(kInitPlayerOptions);

namespace {

std::atomic<bool> gRealisticAvionics{false};
std::mutex gHooksLock;
PlayerOptionsHooks gHooks;

// Returns a copy, so the hooks run after the mutex is released and may themselves call
// SetPlayerOptionsHooks without a deadlock.
PlayerOptionsHooks Hooks() {
  std::lock_guard lock(gHooksLock);
  return gHooks;
}

// The fields each older size lacks: a file shorter than `below` gets the defaults of [from, below).
struct MissingFields {
  size_t below, from;
};
// For a 400-byte file the entries with `below` 432, 436, 456 and 484 apply, so offsets 400 to 483
// get defaults. Fields before 224 are in no entry.
constexpr MissingFields kMissing[] = {{264, 224}, {392, 264}, {400, 392}, {432, 400}, {436, 432}, {456, 436}, {484, 456}};

const char* Named(const char* pilot) { return pilot != nullptr ? pilot : ""; }

std::string PilotFile(const char* folder, const char* pilot, const char* extension) {
  return gFolders.data + folder + platform::fs::SafeFileNameComponent(Named(pilot)) + extension;
}

// The first of the pilot's files that opens: its bytes (at most the record), its size and its path.
bool ReadOptionsFile(const char* pilot, std::vector<uint8_t>& bytes, uint64_t& size, std::string& path) {
  // Reading stops at the record's size while `size` tells the file's full length; LoadOptions
  // compares the two to find a file that is too long.
  const size_t limit = PlayerOptionsClass::kRecordSize;
  // The first file that opens ends the search, even if LoadOptions then refuses its contents;
  // `path` is left naming it for the warnings.
  path = PilotFile("\\config\\", pilot, ".pop2");
  if (platform::fs::ReadFileStart(path, limit, bytes, size)) return true;
  platform::DebugOutputF("Couldn't open %s's player options (new format)\n", Named(pilot));
  path = PilotFile("\\config\\", pilot, ".pop");
  if (platform::fs::ReadFileStart(path, limit, bytes, size)) return true;
  platform::DebugOutputF("Couldn't open %s's player options (old format)\n", Named(pilot));
  path = gFolders.data + "\\Config\\default.pop2";
  if (platform::fs::ReadFileStart(path, limit, bytes, size)) return true;
  platform::DebugOutput("Couldn't open default player options\n");
  return false;
}

// The sizes the record was ever stored with: the older ones lack the fields at their end. A file
// of any other size was cut short (or written by no version of the program).
constexpr uint64_t kStoredSizes[] = {224, 264, 392, 400, 432, 436, 456, PlayerOptionsClass::kRecordSize};

bool IsStoredSize(uint64_t size) {
  return std::find(std::begin(kStoredSizes), std::end(kStoredSizes), size) != std::end(kStoredSizes);
}

void WarnOptions(const std::string& path, const std::string& what) {
  LogDataFileProblem(LogCat::general, true, "%s: %s", platform::fs::NativePath(path).c_str(), what.c_str());
}

// A level outside the values it has gets its default, named with the file.
void HoldLevel(const std::string& path, const char* field, int32_t& level, int32_t low, int32_t high,
               int32_t fallback) {
  // Both bounds are allowed values.
  if (level >= low && level <= high) return;
  WarnOptions(path, std::string(field) + " is " + std::to_string(level) + " (expected " + std::to_string(low) +
                        " to " + std::to_string(high) + "); " + std::to_string(fallback) + " is used");
  level = fallback;
}

template <class T>
void AtLeast(T& value, T minimum) {
  value = std::max(value, minimum);
}

template <class T>
void AtMost(T& value, T maximum) {
  value = std::min(value, maximum);
}

}  // namespace

bool IsRealisticAvionics() { return gRealisticAvionics.load(std::memory_order_relaxed); }

void SetRealisticAvionics(bool on) { gRealisticAvionics.store(on, std::memory_order_relaxed); }

void SetPlayerOptionsHooks(const PlayerOptionsHooks& hooks) {
  std::lock_guard lock(gHooksLock);
  gHooks = hooks;
}
PlayerOptionsHooks CurrentPlayerOptionsHooks() {
  std::lock_guard lock(gHooksLock);
  return gHooks;
}

PlayerOptionsClass::PlayerOptionsClass() {
  // Without this, SetDefaults would save and put back the member's initial 0 as the landing and
  // taxi level instead of its default 3.
  platform::SetFieldDefaults(*this);  // the one field SetDefaults keeps starts at its default too
  SetDefaults();
}

void PlayerOptionsClass::SetDefaults() {
  const int32_t landingTaxiLevel = LandingTaxiLevel;  // a pilot's choice the defaults keep
  platform::SetFieldDefaults(*this);
  LandingTaxiLevel = landingTaxiLevel;
  FillMissing(0);
  Apply();
  if (const auto hook = Hooks().applyTextures) hook(*this);
}

// Works by whole blocks: a size inside a block resets that block from its start. With 450 bytes,
// 450 < 456 resets 436 to 455, so the fields the file did hold from 436 on are dropped too, and
// 450 < 484 resets the rest.
void PlayerOptionsClass::FillMissing(size_t size) {
  for (const MissingFields& missing : kMissing) {
    if (size < missing.below) platform::SetFieldDefaults(*this, missing.from, missing.below);
  }
}

void PlayerOptionsClass::Apply() const {
  if (const auto hook = Hooks().apply) hook(*this);
}

// Every default is set before the file is laid over them, so a file of any length leaves no
// field as it was before the load.
int PlayerOptionsClass::LoadOptions(const char* pilot) {
  std::vector<uint8_t> bytes;
  uint64_t size = 0;
  std::string path;
  if (!ReadOptionsFile(pilot, bytes, size, path)) {
    SetDefaults();
    return 0;
  }
  // Fewer bytes than the file's size means the file exceeds the record, so nothing of it is used.
  if (bytes.size() < size) {
    platform::DebugOutputF("Failed to read %s's player options\n", Named(pilot));
    WarnOptions(path, std::to_string(size) + " bytes, more than the " + std::to_string(kRecordSize) +
                          " of the player options: every option takes its default");
    SetDefaults();
    return 0;
  }
  if (!IsStoredSize(size)) {
    WarnOptions(path, std::to_string(size) + " bytes, which is no size the player options are stored with (224, "
                "264, 392, 400, 432, 436, 456 or 484): the file is cut short; the options it lacks take their defaults");
  }
  uint8_t image[kRecordSize];
  // Resets the landing and taxi level as well, unlike SetDefaults, so a file too short to hold it
  // yields 3 and not the previous pilot's choice.
  platform::SetFieldDefaults(*this);
  Encode(image);
  // An empty vector may have a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (!bytes.empty()) std::memcpy(image, bytes.data(), bytes.size());
  Decode(image);
  if (bytes.size() < kRecordSize) FillMissing(bytes.size());
  // Has to come before ApplyLoaded, so that no hook sees a level out of range.
  CheckLevels(path);
  ApplyLoaded();
  return 1;
}

void PlayerOptionsClass::CheckLevels(const std::string& path) {
  HoldLevel(path, "the weapon effects level", WeaponEffects, 0, 2, 2);
  HoldLevel(path, "the avionics level", AvionicsLevel, 0, 3, 3);
  HoldLevel(path, "the simulation level", SimulationLevel, 0, 2, 2);
  HoldLevel(path, "the padlock level", PadlockLevel, 0, 2, 1);
  HoldLevel(path, "the cockpit panel level", CockpitPanelLevel, 0, 3, 2);
}

// Uses one copy of the hooks throughout, so a change of hooks meanwhile cannot mix two sets within
// a load.
void PlayerOptionsClass::ApplyLoaded() const {
  gDisplayOptions.Load("display");
  const PlayerOptionsHooks hooks = Hooks();
  if (hooks.loaded != nullptr) hooks.loaded(*this);
  Apply();
  SetRealisticAvionics(AvionicsLevel == 3);
  if (hooks.applyTextures != nullptr) hooks.applyTextures(*this);
}

int PlayerOptionsClass::SaveOptions(const char* pilot) {
  const PlayerOptionsHooks hooks = Hooks();
  // Must run before Encode, or the file would keep the old bindings.
  if (hooks.takeControllerBindings != nullptr) hooks.takeControllerBindings(*this);
  uint8_t image[kRecordSize];
  Encode(image);
  // On failure the function returns before the saved hook, the display options and the avionics
  // flag are touched; the bindings taken above stay in the record.
  if (!platform::fs::ReplaceFile(PilotFile("\\config\\", pilot, ".pop2"), image, sizeof image)) {
    platform::DebugOutput("Couldn't save player options");
    return 0;
  }
  if (hooks.saved != nullptr) hooks.saved(Named(pilot));
  gDisplayOptions.Save();
  SetRealisticAvionics(AvionicsLevel == 3);
  if (hooks.applyTextures != nullptr) hooks.applyTextures(*this);
  return 1;
}

void PlayerOptionsClass::ComplyWithRules(const RulesClass& rules) {
  // Clears just the ruled bits that the rules do not grant. If the rules grant 0x3, the mask is
  // 0x27f & ~0x3 = 0x27c, and options of 0x105 become 0x101: bit 0x4 is withheld, while 0x100 lies
  // outside the ruled bits and stays.
  SimFlags &= ~(kRuledSimFlags & ~rules.SimFlags);
  DisplayFlags &= ~(kRuledDisplayFlags & ~static_cast<uint32_t>(rules.GeneralFlags));
  AtMost(ObjectScale, rules.MaxObjectScale);
  AtLeast(FlightModel, rules.MinFlightModel);
  AtLeast(WeaponEffects, rules.MinWeaponEffects);
  AtLeast(AvionicsLevel, rules.MinAvionics);
  AtLeast(SimulationLevel, rules.MinSimulation);
  AtMost(LandingTaxiLevel, rules.MaxLandingTaxi);
  AtLeast(PadlockLevel, rules.MinPadlock);
}

// Applies the rules to a copy, leaving this object unchanged, and compares the encoded records.
// Fields kept only for the session are not encoded and so cannot affect the answer.
bool PlayerOptionsClass::InCompliance(const RulesClass& rules) const {
  PlayerOptionsClass complied = *this;
  complied.ComplyWithRules(rules);
  uint8_t before[kRecordSize], after[kRecordSize];
  Encode(before);
  complied.Encode(after);
  return std::memcmp(before, after, kRecordSize) == 0;
}

// The caller's buffer must have room for kRecordSize bytes; the same holds for what Decode reads.
void PlayerOptionsClass::Encode(uint8_t* bytes) const {
  platform::ByteWriter out(bytes, kRecordSize);
  platform::EncodeFields(*this, out);
}

void PlayerOptionsClass::Decode(const uint8_t* bytes) { platform::DecodeFields(*this, bytes, kRecordSize); }
