// The AI debug label over an aircraft: the mode's text and the parts g_nShowDebugLabels selects.
// The label is composed in a fixed buffer; every part is appended bounded and the text is cut at
// the buffer's end rather than written past it.
#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cmath>
#include <cstdio>

#include "app/ConfigVars.h"
#include "campaign/core/MissionData.h"
#include "campaign/map/WayPoint.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimMath.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/weapons/SMS.h"
#include "sim/weapons/SimWeapon.h"
#include "sim/weapons/WeaponData.h"
#include "vortlib/classtable/ClassData.h"

namespace {

// The mask's bits.
constexpr uint32_t kBasic = 0x1;
constexpr uint32_t kMission = 0x8;
// This bit, like kMission, kRadarState, kFlags and kTrack, is tested inside the kBasic branch of
// ComposeLabel, so without 0x1 it adds nothing to the label.
constexpr uint32_t kFireControl = 0x20;
constexpr uint32_t kWeapon = 0x100;
constexpr uint32_t kSpiked = 0x400;
constexpr uint32_t kRadarState = 0x40;
constexpr uint32_t kFlags = 0x1000;
constexpr uint32_t kTrack = 0x8000;
constexpr uint32_t kTargetGeometry = 0x200000;
constexpr uint32_t kLeader = 0x800000;
constexpr uint32_t kWaypoint = 0x10000000;

// A text of fixed capacity written by parts; what does not fit is cut off.
class LabelText {
 public:
  // The buffer belongs to the caller and must outlive this object. It is terminated at once, so a
  // label with no parts reads as an empty string, and a size of zero writes nothing at all.
  LabelText(char* text, size_t size) : text_(text), size_(size) {
    if (size_ > 0) text_[0] = '\0';
  }
  void Append(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    // Stops when only the terminator's place is left. The test adds to used_ rather than
    // subtracting from size_, because size_ - 1 would wrap round to a huge number for a zero size.
    if (used_ + 1 >= size_) return;
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text_ + used_, size_ - used_, format, args);
    va_end(args);
    // vsnprintf returns the length the whole part would have had, not what it stored, so the sum
    // is held to the last place in the buffer. With size 64 and 60 used, a part of 10 characters
    // stores 3 and used_ becomes 63. A negative return, a formatting error, leaves used_ as it
    // was.
    if (n > 0) used_ = std::min(size_ - 1, used_ + static_cast<size_t>(n));
  }
  void Clear() {
    used_ = 0;
    if (size_ > 0) text_[0] = '\0';
  }
  // The part appended from `from` on, in capitals.
  void Upper(size_t from) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char may hold.
    for (size_t i = from; i < used_; ++i) text_[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(text_[i])));
  }
  // Read before an Append, this gives the start of the coming part, which Upper then takes.
  size_t Used() const { return used_; }

 private:
  char* text_;
  size_t size_;
  size_t used_ = 0;
};

const char* MasterModeName(int mode) {
  static constexpr const char* kNames[] = {"Gun",           "Missile",       "ILS",        "Nav",
                                           "AGBomb",        "AGMissile",     "AGHARM",     "AGLaser",
                                           "Dogfight",      "MissileOverride", "AGCamera"};
  // The bound 11 is the number of entries in kNames and has to change with it. The names are
  // picked by position, so their order must match the mode numbers.
  return mode >= 0 && mode < 11 ? kNames[mode] : "Unknown";
}

const char* SubModeName(int mode) {
  switch (mode) {
    case SimFireControl::kSRM: return "SRM";
    case SimFireControl::kCCIP: return "CCIP";
    case SimFireControl::kCCRP: return "CCRP";
    case SimFireControl::kLADD: return "LADD";
    case SimFireControl::kDTOSS: return "DTOSS";
    case SimFireControl::kRCKT: return "RCKT";
    case SimFireControl::kSTRAF: return "STRAF";
    case SimFireControl::kETE: return "ETE";
    default: return "Other";
  }
}

const char* RadarStateName(int state) {
  // The names carry their own leading space because they are appended straight after the text
  // before them. The same holds for the mission classes and the flag names below.
  static constexpr const char* kNames[] = {" STT", " SAM", " TWS", " RWS", " OFF"};
  return state >= 0 && state < 5 ? kNames[state] : " UNKNOWN";
}

const char* MissionClassName(int missionClass) {
  switch (missionClass) {
    case 0: return " AGMission";
    case 1: return " AAMission";
    case 2: return " SupportMission";
    case 3: return " AirliftMission";
    // An unlisted class gives an empty string, so the label simply gains nothing.
    default: return "";
  }
}

// One bit of a flag word and the text shown while it is set. ComposeLabel walks the tables in
// order, so the order here is the order on screen.
struct NamedBit {
  uint32_t bit;
  const char* name;
};

constexpr NamedBit kAtcFlagNames[] = {
    {0x1000, " WingmanReady"},      {0x100000, " AskedToEngage"},        {0x200000, " ReachedIP"},
    {0x400000, " HasAGWeapon"},     {0x800000, " OnSweep"},              {0x1000000, " InShootShoot"},
    {0x4000000, " WaitingPermission"}, {0x20000000, " HasCanUseAGWeapon"}, {0x40000000, " WaitForTarget"},
};
constexpr NamedBit kMoreFlagNames[] = {
    {0x1, " KeepTryingRejoin"}, {0x2, " KeepTryingAttack"}, {0x4, " KeepLasing"},    {0x80, " FACcheckedIn"},
    {0x100, " FACsentTarget"},  {0x200, " FACIn"},           {0x400, " RadarModeNoAdjust"}, {0x2000, " AchievedTakeoff"},
};

// The selected weapon's name as its own label; in computed release the ripple set, the ripples
// still due and the cluster burst altitude follow it.
void WeaponPart(const AircraftClass* self, LabelText& label) {
  // The cast gives null both for an aircraft without stores and for stores of another class, so
  // the one check on weapon below covers these cases as well as an empty selection.
  const auto* sms = dynamic_cast<const SMSClass*>(self->GetSMS());
  const SimWeapon* weapon = sms != nullptr ? sms->GetCurrentWeapon() : nullptr;
  if (weapon == nullptr) return;
  // Cleared only once a weapon is known. With none selected, the label composed so far stays as it
  // is.
  label.Clear();
  const WeaponClassData* data = WeaponDataOfType(weapon->Type());
  label.Append("%s", data != nullptr ? data->Name : "");
  const SimFireControl* fcc = self->GetFCC();
  if (fcc != nullptr && fcc->GetSubMode() == SimFireControl::kCCRP) {
    label.Append(" (RipCnt %d:%d - BA %.0f)", sms->rippleCount, sms->ripplesLeft, static_cast<double>(sms->burstAltitude));
  }
}

}  // namespace

// Parts run in a fixed order. The basic part is appended to the mode text, but the geometry,
// leader, spiked, waypoint and weapon parts each clear the label first, so the last of them that
// applies is what remains. A mask of 0x800001 composes the basic text and then shows just the
// leader line. A new part's place in this order decides what it hides.
void DigitalBrain::ComposeLabel(const char* modeText, char* text, size_t size) const {
  LabelText label(text, size);
  const auto mask = static_cast<uint32_t>(g_nShowDebugLabels);
  if (mask == 0) return;
  label.Append("%s", modeText);
  if ((mask & kBasic) != 0) {
    // flightPosition counts from zero, with the lead at 0, so the lead is shown as 1.
    label.Append(" %d:%d strgth: %.4f", flightPosition + 1, skillLevel, self->GetStrengthRatio());
    const SimFireControl* fcc = self->GetFCC();
    if ((mask & kFireControl) != 0 && fcc != nullptr) {
      label.Append(" FCC %s - %s", MasterModeName(fcc->GetMasterMode()), SubModeName(fcc->GetSubMode()));
    }
    if ((mask & kRadarState) != 0) label.Append("%s", RadarStateName(radarState));
    if (pullupFlag != 0 || pullupHold != 0) label.Append(" Pullup");
    if ((mask & kTrack) != 0) label.Append(" tX: %.4f tY: %.4f tZ: %.4f", trackX, trackY, trackZ);
    if ((mask & kFlags) != 0) {
      for (const NamedBit& flag : kAtcFlagNames) {
        if ((atcFlags & flag.bit) != 0) label.Append("%s", flag.name);
      }
      for (const NamedBit& flag : kMoreFlagNames) {
        if ((moreFlags & flag.bit) == 0) continue;
        label.Append("%s", flag.name);
        if (flag.bit == kKeepLasing) {
          // The difference is taken as signed so that a time already past shows as negative and
          // not as a huge number. It is in milliseconds: a time of 5000 at clock 6000 shows
          // -1000.00.
          label.Append(" %.2f", static_cast<double>(static_cast<int32_t>(keepLasingTime - gSimElapsedMs.load())));
        }
      }
      label.Append("%s", splitFlag != 0 ? " Splitted" : " Glued");
      // Closing in: the missile shot is held until the range comes down.
      if (missileShotHeld != 0) label.Append(" ClosingIn");
      if (self->onFlatFeature != 0) label.Append(" OnFlatFeature");
      if (airframe != nullptr && airframe->IsSet(AirframeClass::OnRunway)) label.Append(" IsOnRunway");
    }
    // Shown with the basic part whether or not the flags are selected. The target entry can be
    // present while its entity is not, so both are checked.
    if (groundTarget != nullptr && groundTarget->BaseData() != nullptr) {
      label.Append(" HasGTgt %u", groundTarget->BaseData()->Id().num);
    }
    if (missionComplete) label.Append(" MsnCompl");
    if ((mask & kMission) != 0) {
      label.Append("%s", MissionClassName(missionClass));
      // Guards the lookup by MissionTypeName; a type outside 0 to 41 gets the fixed text instead.
      if (missionType >= 0 && missionType <= 41) {
        // Marks where the mission name starts, so that Upper leaves the earlier parts in their own
        // case.
        const size_t from = label.Used();
        label.Append(" %s", MissionTypeName(missionType));
        label.Upper(from);
      } else {
        label.Append(" UNKNOWN MISSION");
      }
    }
  }
  if ((mask & kTargetGeometry) != 0) {
    label.Clear();
    if (targetData == nullptr) {
      label.Append("No TargetData");
    } else {
      // The times to close: the target's on us, ours on it, while the range shrinks.
      const float closure = -targetData->rangeDot;
      // The range shrinks when rangeDot is negative. A range of 3000 at a rangeDot of -600 gives
      // 5; a steady or opening range gives -1, which also keeps the division away from zero.
      const float time = closure > 0.0f ? targetData->range / closure : -1.0f;
      label.Append("ATA: %.3f dATA: %.3f ATAFrom: %.3f range: %.3f TargetTime: %.3f ThreatTime: %.3f", targetData->ata,
                   targetData->ataDot, targetData->ataFrom, targetData->range, time, time);
    }
  }
  if ((mask & kLeader) != 0) {
    label.Clear();
    // Having no lead and being the lead print the same text. The first address on the line is this
    // brain's, while the second is the lead aircraft's.
    if (flightLead == nullptr || flightLead == self) {
      label.Append("0x%p leader: this", static_cast<const void*>(this));
    } else {
      label.Append("0x%p leader: 0x%p", static_cast<const void*>(this), static_cast<const void*>(flightLead));
    }
    label.Append(" x: %.2f y: %.2f z: %.2f", self->XPos(), self->YPos(), self->ZPos());
  }
  if ((mask & kSpiked) != 0) {
    const SimSensor* rwr = self->FindSensor(SimSensor::kRWR);
    const VuEntity* emitter = rwr != nullptr ? rwr->LockingEmitter() : nullptr;
    // Clears only when an emitter has a lock, so an aircraft that is not spiked keeps the label
    // from the parts above.
    if (emitter != nullptr) {
      label.Clear();
      label.Append("Spiked by 0x%p", static_cast<const void*>(emitter));
    }
  }
  if ((mask & kWaypoint) != 0 && self->curWaypoint != nullptr) {
    label.Clear();
    int number = 1;
    // Counts from the head of the route, so the third waypoint shows as 3. If the current waypoint
    // is not on the list, the loop ends at null and the number is one more than the route's
    // length.
    for (const WayPointClass* w = self->firstWaypoint; w != nullptr && w != self->curWaypoint; w = w->GetNextWP()) {
      ++number;
    }
    float x = 0.0f, y = 0.0f, z = 0.0f;
    self->curWaypoint->GetLocation(&x, &y, &z);
    const double dx = x - self->XPos(), dy = y - self->YPos();
    // The distance is flat, from x and y alone; z is fetched only because GetLocation fills all
    // three.
    label.Append("wp #%d, dist: %.2f", number, std::sqrt(dx * dx + dy * dy) / kFeetPerNauticalMile);
  }
  if ((mask & kWeapon) != 0) WeaponPart(self, label);
}
