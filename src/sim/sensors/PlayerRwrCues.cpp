// PlayerRwrClass: the contacts' cues by their radars' modes and the new-threat repeats.
#include <algorithm>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/sensors/PlayerRwr.h"
#include "sim/sensors/RadarData.h"
#include "sound/Sfx.h"
#include "vortlib/classtable/ClassData.h"

namespace {

constexpr uint32_t kDefaultRepeatMs = 6000;
constexpr int kSearchSymbol = 17;
constexpr int kRepeats = 3;
constexpr int kMaxPlays = 4;

const RadarDataType* DataSetOf(const RadarDataRecord* classData) {
  return classData != nullptr ? RadarDataSet(classData->RDRDataInd) : nullptr;
}

// The per-mode value, or the fallback where the data set has none (0).
int OrOwn(int value, int own) { return value != 0 ? value : own; }

}  // namespace

// The radar's mode first picks the repeat interval, then the sound. The early returns leave kNew
// and kCueNow set, so a contact kept silent here is still due on a later call, for example once
// its radar locks or the search display is switched on.
void PlayerRwrClass::PlayContactSound(Contact& contact) {
  if (!g_bRWR || contact.object == nullptr) return;
  const uint32_t now = gSimElapsedMs.load();
  const RadarDataRecord* classData = EmitterRadar(contact.object);
  const RadarDataType* r = DataSetOf(classData);
  const auto* sim = AsSimBase(contact.object);
  // The cycle time is in seconds, the interval in milliseconds: a cycle of 6 s gives 6000. The
  // data set's sweep times below are taken as milliseconds without scaling.
  const auto sweepMs = static_cast<uint32_t>(sim != nullptr ? sim->GetRadarCycleTime() * 1000.0f : 0.0f);
  const bool locked = (contact.flags & kLocked) != 0;
  uint32_t repeat = sim != nullptr && sweepMs != 0 ? sweepMs : kDefaultRepeatMs;
  const int mode = EmitterMode(contact.object);
  switch (mode) {
    // A lock gives 0, so a selected contact is due again as soon as the clock has moved on by 1
    // ms.
    case 1: repeat = locked ? 0 : (sim != nullptr ? sweepMs : repeat); break;
    case 2: repeat = r != nullptr ? static_cast<uint32_t>(r->Sweeptimesearch1) : repeat; break;
    case 3: repeat = r != nullptr ? static_cast<uint32_t>(r->Sweeptimesearch2) : repeat; break;
    case 4: repeat = r != nullptr ? static_cast<uint32_t>(r->Sweeptimesearch3) : repeat; break;
    case 5:
      // The slower sweep wins: 2000 from the data set and 6000 from the object give 6000. An
      // emitter that is no sim object keeps kDefaultRepeatMs.
      if (sim != nullptr) repeat = std::max(r != nullptr ? static_cast<uint32_t>(r->Sweeptimeacuire) : 0u, sweepMs);
      break;
    case 6: repeat = sim != nullptr ? sweepMs : repeat; break;
    default: break;
  }
  // kCueNow lets a cue through even when the emitter is out of view or dead.
  if ((contact.flags & kCueNow) == 0) {
    const auto* entity = static_cast<const VortanEntity*>(contact.object);
    if ((contact.flags & kOutOfView) != 0 || (sim != nullptr && entity->IsDead())) return;
  }
  const bool selected = (contact.flags & kSelected) != 0;
  // A new contact sounds without waiting. After that only the selected one repeats, once more than
  // the interval has passed: with lastSound 10000 and repeat 6000, 16000 is silent and 16001
  // sounds. The unsigned difference stays right when the clock wraps.
  if ((contact.flags & kNew) == 0 && !(selected && now - contact.lastSound > repeat)) return;
  const int own = classData != nullptr ? classData->RWRsound : 0;
  int sound = own;
  // A search mode whose symbol is the hidden search class stays silent.
  const auto search = [&](int symbol, int value) {
    if (symbol == kSearchSymbol && showSearch == 0) return false;
    sound = OrOwn(value, own);
    return true;
  };
  switch (mode) {
    case 0:
      if (!locked) return;
      break;
    case 2:
      if (r != nullptr && !search(r->Rwrsymbolsearch1, r->Rwrsoundsearch1)) return;
      break;
    case 3:
      if (r != nullptr && !search(r->Rwrsymbolsearch2, r->Rwrsoundsearch2)) return;
      break;
    case 4:
      if (r != nullptr && !search(r->Rwrsymbolsearch3, r->Rwrsoundsearch3)) return;
      break;
    case 5:
      simhook::PlaySfx(own);
      if (r != nullptr) sound = OrOwn(r->Rwrsoundacuire, own);
      break;
    case 6:
      if (r != nullptr) sound = OrOwn(r->Rwrsoundguide, own);
      break;
    default: break;
  }
  // While this emitter's threat is pending, NewThreatCue repeats its sound, so the final sound is
  // left out here. The flags are cleared all the same, or the contact would still count as new
  // afterwards.
  const bool pendingThreat = newThreat == 1 && newThreatEntry != nullptr && contact.object == newThreatObject;
  if (!pendingThreat) simhook::PlaySfx(sound);
  contact.flags &= ~(kCueNow | kNew);
  if ((contact.flags & kLaunch) == 0) contact.lastSound = now;
}

void PlayerRwrClass::NewThreatCue(uint32_t now) {
  if (newThreat != 1) return;
  if (!IsRealisticAvionics()) {
    simhook::PlaySfx(kNewThreatSound);
    newThreat = 0;
    return;
  }
  // The contact is found again by its emitter each frame: the list reorders under it.
  newThreatContact = newThreatObject != nullptr ? FindContact(newThreatObject) : nullptr;
  const RadarDataRecord* classData = newThreatContact != nullptr ? EmitterRadar(newThreatContact->object) : nullptr;
  if (classData != nullptr && classData->RWRsound >= 0) {
    // The next play needs both the interval to run out and the last sound to have ended. With an
    // interval of 0.5 s, a sound of 0.2 s repeats after about 0.5 s and one of 0.8 s after about
    // 0.8 s.
    if (newThreatTimer <= 0.0f && IsSfxPlaying(classData->RWRsound) == 0 && newThreatCount < kMaxPlays) {
      simhook::PlaySfx(classData->RWRsound);
      newThreatTimer = newThreatInterval;
      ++newThreatCount;
    }
    newThreatTimer -= SimFrameTimeSeconds();
  } else {
    // A contact that has left the list, or whose radar has no class data or a negative sound, ends
    // the cue through the same clean-up as the last repeat.
    newThreatCount = kRepeats;
  }
  if (newThreatCount >= kRepeats) {
    newThreatCount = 0;
    newThreatEntry = nullptr;
    newThreatObject = nullptr;
    newThreat = 0;
    // The contact's ordinary repeat interval counts from the end of this cue, not from an older
    // sound.
    if (newThreatContact != nullptr) newThreatContact->lastSound = now;
    newThreatContact = nullptr;
  }
}
