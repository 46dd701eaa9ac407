// Damage to objectives: an attack's shots against the features, the features' resistance to a
// hit, the report every other machine mirrors, and capture by another team.
#include <algorithm>
#include <atomic>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/CampaignNotices.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/MapGrids.h"
#include "campaign/map/Persistents.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectiveDamageReport.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamBonus.h"
#include "campaign/teams/TeamRelations.h"
#include "platform/ByteFields.h"
#include "platform/Rand.h"
#include "platform/desktop/GameWindow.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/classtable/WeaponScore.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CampaignMessageHooks.h"
#include "vortlib/messages/game/CampaignMessages.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr int kPairedFlag = 0x8;  // weapon flag: released in pairs, damage spread over features
constexpr int kAntiRadiationFlag = 0x1;
constexpr int kNuclearDamage = 9, kNuclearHitChance = 95;
constexpr int kSecondaryDamageType = 2;
constexpr int kRunwayFeatureType = 11;
constexpr int kRunwayCratersDestroyed = 8, kRunwayCratersDamaged = 4;
// Marks that no feature is chosen: an attack's target slot may carry it, and ApplyDamage2 uses it
// as the "nothing found" result of its scan.
constexpr int kNoFeature = 255;
constexpr int kAlertStatus = 51;
constexpr int kCaptureRole = 3;
constexpr int kCaptureEvent = 8, kCapturedText = 1830, kRecapturedText = 1831;
constexpr int kCaptureInitiative = 5;
constexpr int kCapturesPerRebuild = 6;

// Captures since the game window last rebuilt the ownership map; kept across games.
std::atomic<int> gCapturesSinceRebuild{0};

// The class table keeps its entries after the first VU_LAST_ENTITY_TYPE ids, hence the offset. The
// kind check must come before the cast, since dataPtr is untyped; an entry of another kind gives
// null.
const FeatureClassData* FeatureData(int classIndex) {
  const ClassTableEntry* entry = GetClassEntry(static_cast<uint16_t>(classIndex + VU_LAST_ENTITY_TYPE));
  if (entry == nullptr || entry->dataType != ClassDataKind::feature) return nullptr;
  return static_cast<const FeatureClassData*>(entry->dataPtr);
}

int FeatureType(int classIndex) {
  const ClassTableEntry* entry = GetClassEntry(static_cast<uint16_t>(classIndex + VU_LAST_ENTITY_TYPE));
  return entry != nullptr ? entry->Key(VU_TYPE) : 0;
}

// 0 means the damage type cannot hurt the feature. Missing class data and a type outside the table
// give 0 too, so callers need only one test before they divide by the result.
int Modifier(const FeatureClassData* data, int type) {
  return data != nullptr && type >= 0 && type < kClassDamageTypes ? data->DamageMod[type] : 0;
}

}  // namespace

std::vector<uint8_t> ObjectiveDamageReport::Encode() const {
  std::vector<uint8_t> bytes;
  platform::AppendFields(*this, bytes);
  return bytes;
}

// Fills the report while reading, so after a false return it may be partly filled and must not be
// used. The checks matter because DecodeDamageData uses the feature indices and copies the status
// bytes over the objective's own without looking again.
bool ObjectiveDamageReport::Decode(const uint8_t* data, size_t size, int features, ObjectiveDamageReport* report,
                                   std::string* problem) {
  platform::ByteReader in(data, size);
  if (!platform::DecodeFields(*report, in)) {
    *problem = "the report is short";
    return false;
  }
  if (in.Left() != 0) {
    *problem = std::to_string(in.Left()) + " bytes follow the report";
    return false;
  }
  for (const ObjectiveFeatureChange& change : report->changes) {
    if (change.feature >= features || change.status > 3) {
      *problem = "feature " + std::to_string(change.feature) + " status " + std::to_string(change.status) +
                 " for an objective of " + std::to_string(features) + " features";
      return false;
    }
  }
  if (report->misses > kMaxMisses) {
    *problem = std::to_string(report->misses) + " misses";
    return false;
  }
  // Four 2-bit statuses share a byte, rounded up: 4 features need 1 byte, 5 need 2. The size must
  // match exactly because these bytes replace the whole feature array.
  if (report->statusBytes.size() != static_cast<size_t>((features + 3) / 4)) {
    *problem = std::to_string(report->statusBytes.size()) + " status bytes for " + std::to_string(features) +
               " features";
    return false;
  }
  return true;
}

// Spends strength on features, starting with feature a, and returns how many changes it made.
// Strength is read and written: an unpaired hit that changes a feature uses it up, while a hit
// that is resisted leaves it with the caller, so the next hit adds to it.
int ObjectiveClass::ApplyDamage2(int type, int* strength, int a, int flags) {
  if (!IsLocal() || strength == nullptr) return 0;
  const int features = GetFeatureCount();
  int changed = 0;
  // Each pass counts as a try, also one that only picks another feature, so the loop ends even
  // when no pick can be hurt.
  for (int tries = 0; *strength > 0 && tries < gCampAIInputs.MaximumDamageTries && features > 0; ++tries) {
    const bool valid = a >= 0 && a < features && GetFeatureStatus(a) != FeatureStatus::destroyed &&
                       GetFeatureClassIndex(a) != 0;
    if (valid) {
      const FeatureClassData* data = FeatureData(GetFeatureClassIndex(a));
      const int m = Modifier(data, type);
      // The aimed feature is immune to this damage type, so the next pass tries a random one. If
      // that one is already destroyed, the pass after it falls back to the scan below.
      if (data == nullptr || m == 0) {
        a = platform::Rand() % features;
        continue;
      }
      // The strength that destroys the feature for certain. With 200 hit points and a modifier of
      // 50, c is 400, so a strength of 100 destroys it on about a quarter of the rolls.
      int c = data->HitPoints * 100 / m;
      const int secondary = Modifier(data, kSecondaryDamageType);
      // Paired weapons use the type 2 modifier when it is the higher one: 200 hit points with
      // modifiers 20 and 80 give 250 instead of 1000.
      if ((flags & kPairedFlag) != 0 && m < secondary) c = data->HitPoints * 100 / secondary;
      const bool damaged = GetFeatureStatus(a) == FeatureStatus::damaged;
      // A damaged feature is half as hard to destroy: 400 becomes 200.
      if (damaged) c /= 2;
      int status = FeatureStatus::destroyed;
      // Two rolls: the first destroys, and if it fails an intact feature gets a second one at half
      // the resistance, which only damages. With c 400 and strength 100 that is about 25%
      // destroyed, then 50% of the rest damaged. A c of 0 skips the rolls, which also avoids a
      // modulo by zero.
      if (c != 0 && platform::Rand() % c >= *strength) {
        // A damaged feature that resists stays damaged; there is no second roll for it.
        if (damaged) break;
        if (c > 1 && platform::Rand() % (c / 2) >= *strength) break;
        status = FeatureStatus::damaged;
      }
      SetFeatureStatus(a, status);
      if (damageReport_ != nullptr) {
        damageReport_->changes.push_back({static_cast<uint8_t>(a), static_cast<uint8_t>(status)});
      }
      ++changed;
      // Paired weapons carry half their strength on to the next pass until too little is left.
      // With a minimum of 10, a strength of 50 goes to 25, then 12, and the change made at 12 ends
      // the run.
      if ((flags & kPairedFlag) != 0 && *strength > 2 * gCampAIInputs.MinimumStrength) {
        *strength /= 2;
      } else if ((flags & kPairedFlag) != 0) {
        break;
      } else {
        *strength = 0;
      }
    }
    // The index is out of range, has no class or names a destroyed feature: take the first
    // standing feature this damage type can hurt. The next pass attacks it; with none left the
    // attack ends.
    if (!valid) {
      a = kNoFeature;
      for (int i = 0; i < features && a == kNoFeature; ++i) {
        if (GetFeatureStatus(i) != FeatureStatus::destroyed && Modifier(FeatureData(GetFeatureClassIndex(i)), type) != 0) {
          a = i;
        }
      }
      if (a == kNoFeature) break;
    }
  }
  RecalcStatus();
  return changed;
}

// Runs the attack on the owning machine only: rolls each weapon's shots, lets ApplyDamage2 change
// the features, then sends the attack out with the report inside. Returns the number of feature
// changes, not of shots that hit.
int ObjectiveClass::ApplyDamage(CampWeaponFireMsg* attack, int bonus) {
  if (attack == nullptr || !IsLocal()) return 0;
  auto* shooter = dynamic_cast<CampBaseClass*>(vuDatabase->Find(attack->shooterId));
  if (shooter == nullptr) return 0;
  ObjectiveDamageReport report;
  // Lets ApplyDamage2 log its changes here. The pointer refers to a local, so it is set after the
  // early returns and must be cleared before this method ends.
  damageReport_ = &report;
  GridIndex x = 0, y = 0, sx = 0, sy = 0;
  GetLocation(&x, &y);
  shooter->GetLocation(&sx, &sy);
  const int d = static_cast<int>(std::lround(GridDistance(x, y, sx, sy)));
  const bool flight = shooter->IsFlight();
  int target = attack->targetSlot;
  if (flight && target == kNoFeature) target = shooter->GetWaypointTargetFeature(Id());
  int hits = 0;
  for (int j = 0; j < CampWeaponFireMsg::kWeapons; ++j) {
    const int weapon = attack->weapons[j];
    int shots = attack->shots[j];
    // The first empty slot ends the list; weapons after a gap are not fired.
    if (weapon == 0 || shots == 0) break;
    int hc = GetWeaponHitChanceAtRange(weapon, MoveNone, d) + bonus;
    if (flight) {
      const int aircraftBonus = shooter->GetAircraftHitBonus(MoveNone);
      // Doubling replaces the full bonus for poor chances: with a bonus of 20, a chance of 10
      // becomes 20, while 50 becomes 70. The floor of 1 comes first because doubling 0 would leave
      // 0.
      if (g_bHitProbsCorr) {
        hc = std::max(hc, 1);
        hc = hc < aircraftBonus ? hc * 2 : hc + aircraftBonus;
      } else {
        hc += aircraftBonus;
      }
    }
    hc = std::min(hc, static_cast<int>(g_nMaxHC));
    const int weaponFlags = GetWeaponFlags(weapon);
    if ((weaponFlags & kAntiRadiationFlag) != 0 && IsEmitting() && classData_ != nullptr &&
        classData_->RadarFeature != ObjectiveClassData::kNoRadarFeature) {
      target = classData_->RadarFeature;
    }
    int strength = GetWeaponStrength(weapon);
    if (flight && g_bCampFixes2) strength = strength * 7 / 4;
    const int type = GetWeaponDamageType(weapon);
    // Applied after the cap, so this damage type keeps at least 95 even when g_nMaxHC is lower.
    if (type == kNuclearDamage) hc = std::max(hc, kNuclearHitChance);
    // Strength left over from a resisted hit builds up across the shots of one weapon, but not
    // into the next weapon.
    int accumulated = 0;
    while (shots > 0) {
      if (platform::Rand() % 100 < hc) {
        accumulated += strength;
        hits += ApplyDamage2(type, &accumulated, target, weaponFlags);
      } else if (flight && report.misses < ObjectiveDamageReport::kMaxMisses) {
        ++report.misses;
      }
      // The more changes made so far, by any weapon of this attack, the more shots a roll may use
      // up: one each at 0 hits, one to four at 3 hits.
      shots -= 1 + platform::Rand() % (hits + 1);
    }
  }
  damageReport_ = nullptr;
  // Copied after the last weapon, so the bytes hold the final state.
  report.statusBytes = featureStatus_;
  attack->data = report.Encode();
  SendCampWeaponFireResult(*attack, Id());
  return hits;
}

// Handles the report on the owning machine as well as on the others. The owner has already changed
// its features in ApplyDamage, so it skips those writes but still adds craters, records hits and
// restarts the repair count.
int ObjectiveClass::DecodeDamageData(const VU_BYTE* data, size_t size, CampBaseClass* shooter, DeathMsg* death) {
  ObjectiveDamageReport report;
  std::string problem;
  if (!ObjectiveDamageReport::Decode(data, size, GetFeatureCount(), &report, &problem)) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Damage data for objective %d ignored: %s\n", GetCampID(),
             problem.c_str());
    return 0;
  }
  const bool owner = IsLocal();
  for (const ObjectiveFeatureChange& change : report.changes) {
    if (!owner) SetFeatureStatus(change.feature, change.status);
    const int classIndex = GetFeatureClassIndex(change.feature);
    if (FeatureType(classIndex) == kRunwayFeatureType) {
      AddCratersAround(this, change.status == FeatureStatus::destroyed ? kRunwayCratersDestroyed : kRunwayCratersDamaged);
    }
    if (shooter != nullptr && (death != nullptr || shooter->IsFlight())) {
      RecordCampaignHit({death, shooter, this, change.feature, classIndex});
    }
  }
  AddCratersAround(this, report.misses);
  if (!owner) {
    // The full bytes go in after the single changes, so the mirror ends with exactly the owner's
    // feature states.
    featureStatus_ = report.statusBytes;
    SetObjectiveMark(true);
  }
  if (!report.changes.empty()) {
    // New damage discards the repair progress gathered so far.
    repairVisits_ = 0;
    repairRateSum_ = 0.0f;
    repairPoints_ = 0;
    repairChance_ = 0.0f;
    if (status_ == 100) lastRepair_ = CurrentCampaign().CurrentTime.load();
    RecalcStatus();
    const int type = GetType();
    // Only the owner raises the notice, so the machines mirroring the report do not repeat it. A
    // status of 50 raises it, 51 does not.
    if (owner && (type == ObjectiveType::airbase || type == 3) && status_ < kAlertStatus) SendAirbaseDamaged(this);
  }
  RecalcStatus();
  return static_cast<int>(report.changes.size());
}

// Team numbers stand for countries here: the new owner is the capturing team, or the home owner's
// team taking its objective back.
void ObjectiveClass::Capture(uint8_t country, CampBaseClass* unit) {
  const int team = GetCountryTeam(country);
  const int home = GetCountryTeam(homeOwner_);
  const bool hostile = GetRoE(team, home, kCaptureRole) != 0;
  const int newOwner = hostile ? team : home;
  SetLocalFlag(CampLocalFlag::capturing, true);
  SetObjectiveMark(true);
  const VU_ID by = unit != nullptr ? unit->Id() : Id();
  // The owner does not change here: the message's arrival calls TakeCapture through the hook.
  // Without a game to send to, it is called directly.
  if (VuTargetEntity* game = LocalGameTarget()) {
    auto* message = new ObjectiveMsg(Id(), game, true);
    message->code = ObjectiveMsgCode::capture;
    message->from = by;
    message->data[0] = static_cast<int16_t>(newOwner);
    message->RequestReliableTransmit();
    VortanSendMessage(message, true);
  } else {
    TakeCapture(static_cast<uint8_t>(newOwner));
  }
  CampEventData event;
  event.kind = kCaptureEvent;
  event.team = team;
  event.eventNumber = hostile ? kCapturedText : kRecapturedText;
  GetLocation(&event.x, &event.y);
  event.entity = by;
  event.country = country;
  event.value = newOwner;
  SendCampEvent(event);
}

// Clears the capturing flag first, so it also goes when nothing changes. A repeated message, or
// one for the team already holding the objective, returns 0 with no further effect.
int ObjectiveClass::TakeCapture(uint8_t newOwner) {
  SetLocalFlag(CampLocalFlag::capturing, false);
  // Read before SetOwner, because the initiative transfer below needs the losing team.
  const int oldTeam = GetTeam();
  if (GetCountryTeam(newOwner) == oldTeam) return 0;
  SetOwner(newOwner);
  SetStateByte(0, 0);
  SetStateByte(2, 0);
  SetArrivalFlag(false);
  CampaignCore& campaign = CurrentCampaign();
  if (IsPrimary()) campaign.LastPrimaryCapture.store(campaign.CurrentTime.load());
  TransferInitiative(oldTeam, GetTeam(), kCaptureInitiative);
  RedrawOwnershipAround(campaign);
  return 1;
}

// The ownership blocks around the objective take its new team; every sixth capture the game
// window rebuilds the whole map.
void ObjectiveClass::RedrawOwnershipAround(CampaignCore& campaign) const {
  {
    // The lock covers just the grid write and is released before the counter and the window
    // message.
    const NamedLockGuard lock(campCritical);
    int16_t x = 0, y = 0;
    GetLocation(&x, &y);
    if (!campaign.OwnershipGrid.empty()) FillOwnershipWindow(GridMapKind::ownership, campaign.OwnershipGrid, x, y);
  }
  // fetch_add gives the count before this capture, so the first five return here and the sixth, 5
  // + 1, resets the counter and asks for the rebuild.
  if (gCapturesSinceRebuild.fetch_add(1) + 1 < kCapturesPerRebuild) return;
  gCapturesSinceRebuild.store(0);
  platform::PostMessage(GameWindowHandle(), GameFlow::kRebuildGridMap, 0, 0);
}

namespace {

// On the host: the spot the airbase keeps for an aircraft, told to the aircraft's owner. A
// helicopter always hears (-1 for none), so it can fly to its base point instead; an airplane
// only when a spot was found.
void AnswerScheduleRequest(ObjectiveClass& airbase, VU_ID aircraftId) {
  VuEntity* aircraft = vuDatabase != nullptr ? vuDatabase->Find(aircraftId) : nullptr;
  const int point = aircraft != nullptr ? airbase.FindAircraftScheduleEntry(aircraft) : 0;
  const auto* vehicle = dynamic_cast<const VortanEntity*>(aircraft);
  if (vehicle != nullptr && vehicle->IsHelicopter()) {
    // The -1 travels as an unsigned value and becomes -1 again when the receiving hook casts it to
    // int32_t.
    airbase.SendObjectiveMessage(aircraftId, aircraftId, ObjectiveMsgCode::scheduleAnswer,
                                 static_cast<uint32_t>(point != 0 ? point : -1));
  } else if (point != 0) {
    airbase.SendObjectiveMessage(aircraftId, aircraftId, ObjectiveMsgCode::scheduleAnswer, static_cast<uint32_t>(point));
  }
}

// On the aircraft's machine: its pilot keeps the spot (an airplane) or flies its route to it (a
// helicopter).
void TakeScheduleAnswer(VU_ID aircraftId, int32_t point) {
  VuEntity* aircraft = vuDatabase != nullptr ? vuDatabase->Find(aircraftId) : nullptr;
  const auto* vehicle = dynamic_cast<const VortanEntity*>(aircraft);
  // Machines that do not own the aircraft ignore the answer.
  if (vehicle == nullptr || !aircraft->IsLocal()) return;
  if (vehicle->IsHelicopter()) {
    RestartHelicopterRoute(aircraft, point);
  } else if (vehicle->IsAirplane()) {
    KeepParkingPoint(aircraft, point);
  }
}

}  // namespace

// Routes an arriving objective message by its code. The hook returns -1 when the objective is
// unknown here, TakeCapture's result for a capture and 1 otherwise, also for codes it does not
// handle.
void AddObjectiveMessageHooks(CampaignMessageHooks& hooks) {
  hooks.objectiveMessage = [](const ObjectiveMsg& message) {
    ObjectiveClass* objective = AsObjective(vuDatabase != nullptr ? vuDatabase->Find(message.EntityId()) : nullptr);
    if (objective == nullptr) return -1;
    switch (message.code) {
      case ObjectiveMsgCode::capture: return objective->TakeCapture(static_cast<uint8_t>(message.data[0] & 0xFF));
      case ObjectiveMsgCode::status:
        objective->SetStateByte(0, static_cast<uint8_t>(message.data[0]));
        objective->SetStateByte(1, static_cast<uint8_t>(message.data[1]));
        // A status message clears the third byte, so a thirdStatus message has to arrive after it
        // to last.
        objective->SetStateByte(2, 0);
        break;
      case ObjectiveMsgCode::thirdStatus: objective->SetStateByte(2, static_cast<uint8_t>(message.data[0])); break;
      case ObjectiveMsgCode::scheduleTime:
        // Schedules are changed on the game's host only; the other machines drop this message and
        // the request below.
        if (LocalGameIsLocal()) objective->SetScheduleEntryTime(static_cast<int>(message.schedule), 0);
        break;
      case ObjectiveMsgCode::scheduleRequest:
        if (LocalGameIsLocal()) AnswerScheduleRequest(*objective, message.aircraft);
        break;
      case ObjectiveMsgCode::scheduleAnswer: TakeScheduleAnswer(message.aircraft, static_cast<int32_t>(message.schedule)); break;
      default: break;
    }
    return 1;
  };
}
