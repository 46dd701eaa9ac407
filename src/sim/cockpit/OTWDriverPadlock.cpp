// OTWDriverClass: the padlock: which objects may be padlocked and how they rank, the searches
// that pick the next target, the timers that switch, hold and drop it, and the head that follows
// it in mode 4. A search walks the view object's target list and the sim's features once.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/entities/CampBase.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/render/Matrix.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/cockpit/HeadRotation.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/PadlockPriority.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimFeature.h"
#include "vortlib/classtable/ClassData.h"
#include "graphics/render/ClipVertex.h"
#include "sim/core/objects/SimMover.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/core/environment/Tod.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vu/core/VuHashTable.h"
#include "vu/core/VuIterator.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kFeetPerNm = 6076.21f;
constexpr int kStaticNoPadlock = 0x10;
constexpr int kPadlockOff = 2, kVisibleOnly = 1;
// Angles here are in radians: the seat limit is 140 degrees of pan to either side. Tilt is
// negative upwards, so the head may go from 90 degrees up to 25 degrees down.
constexpr float kSeatLimit = 2.4434607f;
constexpr float kTiltUp = -kPi / 2.0f, kTiltDown = 0.43633226f;
constexpr float kSwitchSlew = 0.5f;

SimMoverClass* PlayerMover() { return dynamic_cast<SimMoverClass*>(static_cast<VuEntity*>(SimDriver.PlayerEntity())); }

bool IsAttackMode(int mode) {
  return mode == MissileEngageMode || mode == GunsEngageMode ||
         mode == WVREngageMode || mode == BVREngageMode;
}

// An aircraft aiming at the player in one of the engagement modes.
bool AttacksPlayer(const VuEntity* object, const VuEntity* player) {
  const auto* vehicle = dynamic_cast<const SimVehicleClass*>(object);
  if (vehicle == nullptr || player == nullptr) return false;
  const SimTargetEntry* target = vehicle->CurrentTarget();
  if (target == nullptr || target->BaseData() != player) return false;
  const auto* brain = dynamic_cast<const DigitalBrain*>(vehicle->theBrain.get());
  // A vehicle without a DigitalBrain has no mode to test, so having the player as its current
  // target is enough to count as an attacker.
  return brain == nullptr || IsAttackMode(brain->curMode);
}

const SimSensor* PlayerRadar() {
  const SimMoverClass* player = PlayerMover();
  return player != nullptr ? player->FindSensor(SimSensor::kRadar) : nullptr;
}

const VuEntity* RadarLock() {
  const SimSensor* radar = PlayerRadar();
  const SimTargetEntry* lock = radar != nullptr ? radar->LockedTarget() : nullptr;
  return lock != nullptr ? lock->BaseData() : nullptr;
}

}  // namespace

// The same filter, fire control modes and radar state give two kinds: `forComparison` false is
// used to decide which objects pass, true to rank them. Without a fire control both modes are
// passed as -1.
PadlockKind OTWDriverClass::PadlockSearchKind(bool forComparison) const {
  const SimMoverClass* player = PlayerMover();
  const auto* vehicle = dynamic_cast<const SimVehicleClass*>(player);
  const SimFireControl* fcc = vehicle != nullptr ? vehicle->GetFCC() : nullptr;
  const SimSensor* radar = PlayerRadar();
  return PadlockKindFor(padlockFilter, fcc != nullptr ? fcc->GetMasterMode() : -1, fcc != nullptr ? fcc->GetSubMode() : -1,
                        radar != nullptr && radar->IsAirToGround(), forComparison);
}

// Gathered apart from the object's facts so that a search can look up the player, his radar and
// his lock once and reuse them for each candidate.
PadlockPlayerFacts OTWDriverClass::PadlockPlayer() const {
  PadlockPlayerFacts player;
  player.entity = dynamic_cast<const VortanEntity*>(static_cast<VuEntity*>(SimDriver.PlayerEntity()));
  player.lock = RadarLock();
  player.hasRadar = PlayerRadar() != nullptr;
  return player;
}

PadlockFacts OTWDriverClass::PadlockFactsOf(const VuEntity* object, bool contact) const {
  return PadlockFactsOf(PadlockPlayer(), object, contact);
}

// `object` must not be null, as its type is read at once. The player's entity and lock may be: a
// missing player gives sameTeam and attacker false, and a null lock matches no object.
PadlockFacts OTWDriverClass::PadlockFactsOf(const PadlockPlayerFacts& player, const VuEntity* object, bool contact) {
  PadlockFacts facts;
  const VuEntityType* type = object->EntityType();
  facts.classByte = type->classInfo[1];
  facts.type = type->classInfo[2];
  facts.subtype = type->classInfo[3];
  const auto* other = dynamic_cast<const VortanEntity*>(object);
  facts.sameTeam = player.entity != nullptr && other != nullptr && player.entity->GetTeam() == other->GetTeam();
  facts.isLock = object == player.lock;
  facts.attacker = AttacksPlayer(object, player.entity);
  facts.contact = contact;
  facts.playerHasRadar = player.hasRadar;
  return facts;
}

bool OTWDriverClass::IsPadlockCandidate(VuEntity* object, bool contact, float range, float az, float el) {
  return IsPadlockCandidateOf(PadlockSearchKind(false), object, contact, range, az, el);
}

// Contacts are exempt from the break distance; anything else must lie within it, the limit itself
// included. A break distance of 8 would put that limit at 8 * 6076.21, about 48610 feet. The
// angles are expected with elevation already negated, as PadlockCandidates stores it.
bool OTWDriverClass::IsPadlockCandidateOf(PadlockKind kind, VuEntity* object, bool contact, float range, float az,
                                          float el) {
  // The range first: most features are far away.
  if (!contact && range > g_fPadlockBreakDistance * kFeetPerNm) return false;
  const auto* entity = dynamic_cast<const VortanEntity*>(object);
  if (entity == nullptr) return false;
  if (const auto* feature = dynamic_cast<const SimFeatureClass*>(object); feature != nullptr && entity->IsStatic()) {
    const FeatureClassData* data = feature->ClassData();
    if (data != nullptr && (data->Flags & kStaticNoPadlock) != 0) return false;
  }
  // Missiles are the only weapons that pass, and they also skip the ground and air split below, so
  // they can be padlocked under whichever kind is in force.
  if ((entity->IsWeapon() && !entity->IsMissile()) || entity->IsEject()) return false;
  if (!entity->IsMissile()) {
    const bool onGround = entity->OnGround();
    switch (kind) {
      case PadlockKind::ground:
        if (!onGround) return false;
        break;
      case PadlockKind::air:
        if (onGround) return false;
        break;
      case PadlockKind::navigation:
        // Everything airborne passes for navigation, but of the objects on the ground only those
        // whose type byte is 11.
        if (onGround && object->EntityType()->classInfo[2] != 11) return false;
        break;
    }
  }
  if (IsPadlockBlocked(az, el) || entity->IsDead()) return false;
  if (gPlayerOptions.PadlockLevel == kVisibleOnly && !OnScreen(object)) return false;
  return true;
}

// Borrows the renderer's camera for one point and puts it back. The old position and rotation are
// copied out by value first, so the restore does not depend on what the renderer's pointers show
// once SetCamera has run. The method is const, yet the renderer does change while it runs.
void OTWDriverClass::TransformFromEye(const double relative[3], ClipVertex* point) const {
  const double* was = renderer->CameraPosition();
  const double keptPosition[3] = {was[0], was[1], was[2]};
  float keptRotation[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) keptRotation[i][j] = renderer->CameraRotation()[i][j];
  }
  renderer->SetCamera(cameraOffset, cameraRot);
  renderer->TransformPoint(relative, point);
  renderer->SetCamera(keptPosition, keptRotation);
}

bool OTWDriverClass::OnScreen(const VuEntity* object) const {
  // With no renderer there is no view to test against, so the visible-only rule lets the object
  // through.
  if (renderer == nullptr) return true;
  ClipVertex point;
  if ((viewMode == Mode3DCockpit || viewMode == ModePadlockF3) && viewObject != nullptr) {
    // From the cockpit the point is taken relative to the player, the camera at its eye offset.
    const double relative[3] = {object->XPos() - viewObject->XPos(), object->YPos() - viewObject->YPos(),
                                object->ZPos() - viewObject->ZPos()};
    TransformFromEye(relative, &point);
  } else {
    const double at[3] = {object->XPos(), object->YPos(), object->ZPos()};
    renderer->TransformPoint(at, &point);
  }
  return point.clipFlag == 0;
}

// Holds one reference on the target for as long as it is set. The early return for an unchanged
// target keeps the count steady and avoids dropping the last reference to an object about to be
// kept. Setting null also releases the target entry.
void OTWDriverClass::SetPadlockTarget(VuEntity* target) {
  if (target == padlockTarget) return;
  if (padlockTarget != nullptr) VuDeReferenceEntity(padlockTarget);
  padlockTarget = target;
  if (target == nullptr) {
    ReleasePadlockEntry();
    return;
  }
  VuReferenceEntity(target);
  MarkSpotted(target);
  if (padlockTargetEntry != nullptr && padlockTargetEntry->BaseData() != target) ReleasePadlockEntry();
  const auto* entity = dynamic_cast<const VortanEntity*>(target);
  // Weapons, non-sim entities and the view object itself get no entry, so padlockTargetEntry can
  // be null while padlockTarget is set. Code that uses the entry has to check it separately.
  if (padlockTargetEntry == nullptr && target != viewObject && entity != nullptr && entity->IsSimEntity() &&
      !entity->IsWeapon()) {
    padlockTargetEntry = new SimTargetEntry(target);
    padlockTargetEntry->Reference();
  }
}

void OTWDriverClass::ReleasePadlockEntry() {
  if (padlockTargetEntry == nullptr) return;
  padlockTargetEntry->Release();
  padlockTargetEntry = nullptr;
}

// The spotted mark goes on the campaign object: a sim entity is first exchanged for its owner,
// while a campaign entity is marked directly. The team is that of the view object, and without an
// owner nothing is marked.
void OTWDriverClass::MarkSpotted(VuEntity* target) {
  const auto* viewer = dynamic_cast<const VortanEntity*>(viewObject);
  if (viewer == nullptr) return;
  VortanEntity* camp = dynamic_cast<VortanEntity*>(target);
  if (camp != nullptr && camp->IsSimEntity()) camp = camp->GetCampaignObject();
  if (auto* base = dynamic_cast<CampBaseClass*>(camp)) base->SetSpotted(viewer->GetTeam(), GetCampaignTime(), false);
}

int OTWDriverClass::PadlockPriorityOf(const VuEntity* object, bool contact) const {
  return PadlockPriority(PadlockSearchKind(true), PadlockFactsOf(object, contact));
}

bool OTWDriverClass::ComparePadlockCandidates(const VuEntity* first, float firstRange, bool firstContact,
                                              const VuEntity* second, float secondRange, bool secondContact) const {
  if (first == nullptr) return true;
  if (second == nullptr) return false;
  const PadlockRank a{first, PadlockPriorityOf(first, firstContact), firstRange};
  const PadlockRank b{second, PadlockPriorityOf(second, secondContact), secondRange};
  return PadlockFirstWins(&a, &b);
}

std::vector<PadlockCandidate> OTWDriverClass::PadlockCandidates() {
  std::vector<PadlockCandidate> out;
  auto* player = dynamic_cast<SimMoverClass*>(viewObject);
  if (player == nullptr) return out;
  for (SimTargetEntry* entry = player->targetList; entry != nullptr; entry = entry->next) {
    const SimTargetLocalData* local = entry->LocalData();
    if (entry->BaseData() == nullptr || local == nullptr) continue;
    const bool contact = local->sensorState[SimSensor::kVisual] != 0;
    // Elevation changes sign here so that up is negative, as in eyeTilt: a target 0.2 radians
    // above the nose is stored as -0.2. The feature loop below does the same.
    out.push_back({entry->BaseData(), local->range, local->az, -local->el, contact});
  }
  if (SimDriver.SimDfeature != nullptr) {
    VuHashIterator features(SimDriver.SimDfeature);
    for (VuEntity* feature = features.GetFirst(); feature != nullptr; feature = features.GetNext()) {
      // The difference is taken before the narrowing to float, so that large world coordinates do
      // not cost precision in a short distance.
      const float dx = static_cast<float>(feature->XPos() - player->XPos());
      const float dy = static_cast<float>(feature->YPos() - player->YPos());
      const float dz = static_cast<float>(feature->ZPos() - player->ZPos());
      const float range = std::sqrt(dx * dx + dy * dy + dz * dz);
      // A feature beyond the break distance is never a candidate (it is no contact): no angles.
      if (range > g_fPadlockBreakDistance * kFeetPerNm) continue;
      float az = 0.0f, el = 0.0f;
      CalcRelAzElToPoint(player, static_cast<float>(feature->XPos()), static_cast<float>(feature->YPos()),
                         static_cast<float>(feature->ZPos()), &az, &el);
      out.push_back({feature, range, az, -el, false});
    }
  }
  return out;
}

// Returns a pointer into `all`, so the vector must outlive the result. Null means that nothing but
// the current target, or in visible-only mode the pending candidate, passed the filter.
const PadlockCandidate* OTWDriverClass::PickPadlockCandidate(const std::vector<PadlockCandidate>& all, bool visibleOnly) {
  // Each object's rank is worked out once; the comparisons then only read the ranks.
  const PadlockKind kind = PadlockSearchKind(false), ranking = PadlockSearchKind(true);
  const PadlockPlayerFacts player = PadlockPlayer();
  const auto rankOf = [&](const PadlockCandidate& c) {
    return PadlockRank{c.object, PadlockPriority(ranking, PadlockFactsOf(player, c.object, c.contact)), c.range};
  };
  struct Ranked {
    const PadlockCandidate* candidate;
    PadlockRank rank;
  };
  const Ranked* current = nullptr;
  Ranked target{};
  std::vector<Ranked> passing;
  passing.reserve(all.size());
  for (const PadlockCandidate& c : all) {
    // The present target is ranked even if it would no longer pass the filter, because it marks
    // the place to step from. It is not itself added to `passing`, so a search cannot return it.
    if (c.object == padlockTarget) {
      target = {&c, rankOf(c)};
      current = &target;
    }
    if (c.object == padlockTarget || (visibleOnly && c.object == padlockCandidate)) continue;
    if (IsPadlockCandidateOf(kind, c.object, c.contact, c.range, c.az, c.el)) passing.push_back({&c, rankOf(c)});
  }
  const bool forward = padlockStep >= 0;
  // The second pass drops the limit and so wraps round. With A, B, C ranked best first and B as
  // target, a forward step gives C and a backward one A. From C, nothing ranks after it, so the
  // second pass takes the best, A; stepping back from A takes the last, C.
  for (int pass = 0; pass < 2; ++pass) {
    const Ranked* chosen = nullptr;
    for (const Ranked& c : passing) {
      // On the first pass only those ranked after the target (before it, stepping back).
      if (pass == 0 && current != nullptr &&
          (forward ? !PadlockFirstWins(&current->rank, &c.rank) : !PadlockFirstWins(&c.rank, &current->rank))) {
        continue;
      }
      if (chosen == nullptr || (forward ? !PadlockFirstWins(&chosen->rank, &c.rank) : PadlockFirstWins(&chosen->rank, &c.rank))) {
        chosen = &c;
      }
    }
    // Without a current target the first pass was already unlimited, so a second could find
    // nothing more.
    if (chosen != nullptr || current == nullptr) return chosen != nullptr ? chosen->candidate : nullptr;
  }
  return nullptr;
}

void OTWDriverClass::FindPadlockTarget(int) {
  if (gPlayerOptions.PadlockLevel == kPadlockOff) return;
  const bool visibleOnly = gPlayerOptions.PadlockLevel == kVisibleOnly;
  const std::vector<PadlockCandidate> all = PadlockCandidates();
  const PadlockCandidate* found = PickPadlockCandidate(all, visibleOnly);
  // The step direction serves one search; zero then counts as forward in PickPadlockCandidate.
  padlockStep = 0;
  if (found == nullptr) {
    SetPadlockCandidate(nullptr);
    if (padlockTarget == nullptr) lockState = 2;
    return;
  }
  SetPadlockCandidate(found->object);
  // A zero timer lets UpdatePadlockTimers promote the candidate on its next call. In visible-only
  // mode the first target is instead taken at once, and a change from an existing one waits until
  // 1.0 has been counted down.
  switchTimer = 0.0f;
  if (padlockTarget == nullptr) {
    lockState = 2;
    if (visibleOnly) {
      SetPadlockTarget(found->object);
      SetPadlockCandidate(nullptr);
      boxTimer = gPlayerOptions.PadlockLevel == kVisibleOnly ? 3.0f : 50.0f;
    }
  } else if (visibleOnly) {
    switchTimer = 1.0f;
  }
}

// The candidate is held as a plain pointer with its id beside it; a reference is taken only when
// SetPadlockTarget makes it the target.
void OTWDriverClass::SetPadlockCandidate(VuEntity* candidate) {
  padlockCandidate = candidate;
  padlockCandidateId = candidate != nullptr ? candidate->Id() : vuNullId;
}

void OTWDriverClass::StepPadlockNext() {
  padlockStep = 1;
  FindPadlockTarget(0);
}

void OTWDriverClass::StepPadlockPrev() {
  padlockStep = -1;
  FindPadlockTarget(0);
}

void OTWDriverClass::ClearPadlockTimers() {
  switchTimer = boxTimer = blockedTime = 0.0f;
}

// The branches go by precedence: a lock whose target has vanished is reset first, then a due
// candidate is promoted, and only then is the present target checked for death. switchTimer serves
// twice, as the delay before a switch and as the hold on a dead target.
void OTWDriverClass::UpdatePadlockTimers(float dt) {
  if (padlockTarget == nullptr && (lockState == 0 || lockState == 1)) {
    lockState = 2;
    ClearPadlockTimers();
  } else if (switchTimer <= 0.0f && padlockCandidate != nullptr) {
    SetPadlockTarget(padlockCandidate);
    SetPadlockCandidate(nullptr);
    slewRatePan = slewRemPan = slewRateTilt = slewRemTilt = kSwitchSlew;
    lockState = 0;
    blockedTime = 0.0f;
    switchTimer = 0.0f;
    boxTimer = 5.0f;
  } else if (padlockTarget != nullptr) {
    const auto* target = dynamic_cast<const SimBaseClass*>(padlockTarget);
    const bool dead = target != nullptr ? target->IsDead() : false;
    const bool dogfightGone = LocalGameType() == GameType::dogfight && dead && target->IsSetFlag(8);
    // The drop needs a timer below zero, since exactly zero means that no hold has started. A dead
    // target sets it to 5.0; with a dt of 0.3 the seventeenth subtraction takes it to about -0.1,
    // and the following call lets the target go. `target` is non-null wherever `dead` is true,
    // which guards the flag test above.
    if ((dead && switchTimer < 0.0f) || dogfightGone) {
      SetPadlockTarget(nullptr);
      lockState = 2;
      ClearPadlockTimers();
    } else {
      if (dead && switchTimer == 0.0f && lockState != 2) switchTimer = 5.0f;
      if (switchTimer > 0.0f) switchTimer -= dt;
    }
  }
  if (boxTimer > 0.0f) boxTimer -= dt;
}

// Returns true when PadlockCamera should go on to build the camera rotation from the eye angles,
// false when it should leave the rotation alone for this call.
bool OTWDriverClass::PadlockHeadAim(float dt) {
  if (glanceState == 1 || glanceState == 2) {
    // The angles are saved only while the flag is clear, because on later frames of the glance
    // eyePan and eyeTilt have already moved.
    if (padlockSaved == 0) {
      padlockSaved = 1;
      padlockSavedPan = eyePan;
      padlockSavedTilt = eyeTilt;
    }
    lockState = 0;
    if (glanceState == 1) {
      SlewView(padlockSavedPan, padlockSavedTilt, 0.0f, 0.05f, 5.0f, 0.001f, dt);
    } else if (eyePan == 0.0f) {
      eyePan = 0.001f;
      return false;
    } else {
      SlewView(padlockSavedPan, padlockSavedTilt, eyePan < 0.0f ? -kPi : kPi, 0.0f, 5.0f, 0.001f, dt);
    }
    return true;
  }
  if (padlockTarget == nullptr) {
    // The eye angles are kept across the mode change, so the cockpit view carries on from where
    // the head was, whatever the change does to them.
    const float pan = eyePan, tilt = eyeTilt, roll = eyeRoll;
    SetOTWDisplayMode(Mode3DCockpit);
    eyePan = pan;
    eyeTilt = tilt;
    eyeRoll = roll;
    return false;
  }
  float az = 0.0f, el = 0.0f;
  CalcRelValues(viewObject, padlockTarget, &az, &el, nullptr, nullptr, nullptr);
  el = -el;
  padlockBlocked = IsPadlockBlocked(az, el);
  // State 0 moves the head by a slew, state 1 sets it straight to the target's angles, and any
  // other value, such as 2, leaves it still for this call and starts again at 0.
  switch (lockState) {
    case 0: {
      blockedTime = 0.0f;
      HeadAngles head{eyePan, eyeTilt};
      SlewAxis pan{slewRatePan, slewRemPan}, tilt{slewRateTilt, slewRemTilt};
      SlewHeadBy(head, pan, tilt, az, el, 1.1f, 0.1f, dt);
      eyePan = head.pan;
      eyeTilt = head.tilt;
      slewRatePan = pan.rate, slewRemPan = pan.remaining, slewRateTilt = tilt.rate, slewRemTilt = tilt.remaining;
      lockState = 1;
      break;
    }
    case 1:
      eyePan = az;
      eyeTilt = el;
      // Only unbroken blockage counts, as one clear frame resets the time. With a dt of 0.5 the
      // tenth blocked frame in a row reaches 5.0 and drops the target; the next call then takes
      // the branch that returns to the cockpit mode.
      if (!padlockBlocked) {
        blockedTime = 0.0f;
      } else if ((blockedTime += dt) >= 5.0f) {
        SetPadlockTarget(nullptr);
        lockState = 2;
      }
      break;
    default:
      padlockSaved = 0;
      lockState = 0;
      break;
  }
  return true;
}

void OTWDriverClass::PadlockCamera(float dt) {
  if (!PadlockHeadAim(dt)) return;
  // Beyond the seat limit the outline sets the least tilt allowed. If it gives -0.2 at that pan, a
  // tilt of -0.5 becomes -0.2. The clamp follows so that the outline cannot push the tilt outside
  // the head's range, and the roll is worked out last from the final angles.
  if (eyePan < -kSeatLimit || eyePan > kSeatLimit) eyeTilt = std::max(eyeTilt, PadlockOutlineTilt(eyePan, padlockOutlineScale));
  eyeTilt = std::clamp(eyeTilt, kTiltUp, kTiltDown);
  eyeRoll = PadlockHeadRoll(eyePan, eyeTilt);
  // With g_bNewPadlock the head is turned without roll, though eyeRoll still keeps the computed
  // value.
  SetHeadRotation(0, 1, eyePan, eyeTilt, g_bNewPadlock ? 0.0f : eyeRoll);
  MatrixMult(viewObjectRot, headMatrix, cameraRot);
}

// Returns true when the target was dropped on this call. `now` is compared in thousandths of the
// timeout's unit, so a timeout of 2 needs a difference of 2000.
bool OTWDriverClass::PadlockBreakTest(uint32_t now) {
  if (padlockTarget == nullptr || viewObject == nullptr) return false;
  const double d[3] = {padlockTarget->XPos() - viewObject->XPos(), padlockTarget->YPos() - viewObject->YPos(),
                       padlockTarget->ZPos() - viewObject->ZPos()};
  // The floor of 1 keeps the division below defined when both objects share a position.
  const float range = std::max(1.0f, static_cast<float>(std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2])));
  bool lost = false;
  // A radar lock spares the target from the distance limit only; it still goes through the sun
  // test.
  if (range > g_fPadlockBreakDistance * kFeetPerNm && padlockTarget != RadarLock()) {
    lost = true;
  } else if (TheTimeOfDay.IsSunUp()) {
    float sun[3];
    TheTimeOfDay.GetCelestialVector(0, sun);
    const float cosine = static_cast<float>(d[0] * sun[0] + d[1] * sun[1] + d[2] * sun[2]) / range;
    if (!InSunGlare(cosine, TheTimeOfDay.GlareCosine())) {
      sunTime = 0;
    } else if (sunTime == 0) {
      // Zero in sunTime means not in the glare, so a clock reading of 0 is stored as 1. The
      // unsigned subtraction below stays right even if the clock wraps.
      sunTime = now != 0 ? now : 1;
    } else if (static_cast<float>(now - sunTime) >= g_fSunPadlockTimeout * 1000.0f) {
      lost = true;
    }
  }
  if (!lost) return false;
  SetPadlockTarget(nullptr);
  // The pending candidate goes too, otherwise UpdatePadlockTimers would promote it as soon as the
  // switch timer allowed.
  SetPadlockCandidate(nullptr);
  sunTime = 0;
  return true;
}
