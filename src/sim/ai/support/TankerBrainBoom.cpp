// The tanker's boom: its models on the tanker's model, its movement toward the receiver's
// receptacle, contact and disconnect, clearing the receiver off, and the pilot director lights.
#include <algorithm>
#include <cmath>

#include "sim/ai/support/TankerBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/weapons/WeaponGraphics.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/TailInsertList.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vu/core/VuIterator.h"

namespace {

// Creates the boom or hose models on the tanker, moves the boom and decides contact from how
// closely it matches the receiver's range and angles. InitBoom picks the type and fills booms,
// CleanupBoom takes the models off again, and a null model stops the drive step. DriveBoom first
// steps the boom toward a goal and then tests the new position, with kFuelFlowing and
// kDoneRefueling in tankerFlags carrying the state from one frame to the next. Once a finished
// receiver is far enough away, ClearTankee takes it out of the queue and frees the tanker. The
// director lights depend only on the receptacle's offset, not on the boom's position.
constexpr float kRadians = 0.0174532925f;
constexpr float kDegrees = 57.2957795f;
// The director lights' classes of the receptacle's error (feet): the switch value of each.
constexpr float kLightBounds[7] = {-25.0f, -15.0f, -8.0f, -2.5f, 2.5f, 8.0f, 15.0f};
constexpr uint32_t kLightValues[8] = {71, 69, 77, 73, 89, 81, 113, 97};
constexpr float kBoomContact[3] = {39.639397f, 0.0f, -25.253082f};

// The count of bounds at or below the error is the index, so an error equal to a bound falls in
// the higher class. An error of 0 passes -25, -15, -8 and -2.5, which gives index 4 and value 89.
// From 15 up the index is 7, hence one value more than there are bounds.
uint32_t LightClass(float error) {
  size_t i = 0;
  while (i < 7 && error >= kLightBounds[i]) ++i;
  return kLightValues[i];
}

// One step of a boom angle toward its goal: 10 degrees a second while far, then 5, then 2.
float StepAngle(float current, float goal, float dt) {
  const float error = goal - current;
  const float sign = error < 0.0f ? -1.0f : 1.0f;
  // Takes the fastest rate whose step is still shorter than the error, so the angle cannot
  // overshoot. With dt at 0.05 s the steps are 0.5, 0.25 and 0.1 degrees: an error of 0.3 moves by
  // 0.25, and the next call closes the remaining 0.05 exactly.
  for (const float rate : {10.0f, 5.0f, 2.0f}) {
    const float step = rate * kRadians * dt;
    if (std::fabs(error) > step) return current + sign * step;
  }
  return goal;
}

int VisualIdOf(const AircraftClass* aircraft) {
  const ClassTableEntry* entry = GetClassEntry(aircraft->Type());
  return entry != nullptr ? entry->visType[0] : 0;
}

}  // namespace

void TankerBrain::InitBoom() {
  const AuxAeroData* aux = airframe != nullptr ? airframe->auxaeroData : nullptr;
  int boomModel = 0, rackModel = 0;
  switch (VisualIdOf(self)) {
    case kBoomBTanker: boomCount = 1, boomType = kBoomB, boomModel = MapVisId(kBoomBModel); break;
    case kBoomATanker: boomCount = 1, boomType = kBoomA, boomModel = MapVisId(kBoomAModel); break;
    case kHoseTanker:
      boomCount = 3, boomType = kBuiltInHoses, rackModel = MapVisId(kHoseRackModel);
      boomModel = MapVisId(kHoseDrogueModel);
      break;
    default:
      if (aux != nullptr && aux->TankerType == 1) {
        boomType = kDataBoom, boomCount = aux->TankerNBooms, boomModel = aux->TankerDrogueId;
      } else if (aux != nullptr && aux->TankerType == 2) {
        boomType = kDataHoses, boomCount = aux->TankerNBooms, rackModel = aux->TankerRackId;
        boomModel = aux->TankerDrogueId;
      } else {
        boomType = kNoBoom, boomCount = 0;
      }
      break;
  }
  // The data's count may be anything, but booms and rackDrawable hold three entries: 5 becomes 3
  // and a negative count becomes 0.
  boomCount = std::clamp(boomCount, 0, kMaxBooms);
  SimDrawable* tanker = self->Drawable();
  // Type and count are already set here, so a tanker without a drawable still has them and only
  // lacks the models.
  if (tanker == nullptr) return;
  for (int i = 0; i < boomCount; ++i) {
    Boom& boom = booms[static_cast<size_t>(i)];
    boom.az = boom.el = boom.ext = 0.0f;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    // Without a rack model the boom or drogue hangs directly in the tanker's slot i; this also
    // covers data hoses whose rack id is 0.
    if (rackModel == 0) {
      boom.model = weapongraphics::CreateModel(boomModel);
      weapongraphics::Attach(tanker, boom.model, i);
      weapongraphics::ChildOffset(tanker, i, &x, &y, &z);
      boom.x = x, boom.y = y, boom.z = z;
      continue;
    }
    SimDrawable* rack = weapongraphics::CreateModel(rackModel);
    rackDrawable[static_cast<size_t>(i)] = rack;
    weapongraphics::Attach(tanker, rack, i);
    boom.model = weapongraphics::CreateModel(boomModel);
    weapongraphics::Attach(rack, boom.model, 0);
    float dx = 0.0f, dy = 0.0f, dz = 0.0f;
    weapongraphics::ChildOffset(tanker, i, &x, &y, &z);
    weapongraphics::ChildOffset(rack, 0, &dx, &dy, &dz);
    // The drogue's offset is relative to its rack, so the rack's own offset is added to get a
    // place in the tanker's model space.
    boom.x = x + dx, boom.y = y + dy, boom.z = z + dz;
  }
}

void TankerBrain::CleanupBoom() {
  SimDrawable* tanker = self->Drawable();
  // Goes through every entry rather than boomCount, so the pointers alone decide what is removed,
  // and a second call finds nothing to do.
  for (int i = 0; i < kMaxBooms; ++i) {
    Boom& boom = booms[static_cast<size_t>(i)];
    SimDrawable*& rack = rackDrawable[static_cast<size_t>(i)];
    if (boom.model != nullptr) {
      // Parent and slot must match those used in InitBoom: slot 0 of the rack if there is one,
      // else slot i of the tanker. The drogue comes off before its rack is removed.
      weapongraphics::Detach(rack != nullptr ? rack : tanker, boom.model, rack != nullptr ? 0 : i);
      weapongraphics::Remove(boom.model);
      boom.model = nullptr;
    }
    if (rack != nullptr) {
      weapongraphics::Detach(tanker, rack, i);
      weapongraphics::Remove(rack);
      rack = nullptr;
    }
  }
}

void TankerBrain::DriveBoom() {
  // Also true for kNoBoom, where DriveDrogue finds no model and returns.
  if (HoseType()) {
    DriveDrogue();
    return;
  }
  Boom& boom = booms[0];
  if (boom.model == nullptr || tankeeTarget_ == nullptr) return;
  const SimTargetLocalData& g = *tankeeTarget_->LocalData();
  const float A = g.az, E = g.el, R = g.range;
  const bool contact = (tankerFlags & kFuelFlowing) != 0, done = (tankerFlags & kDoneRefueling) != 0;
  const bool ready = TankeeReady();
  // Stowed goal: centred and 8 degrees up. The extension goal of 0 ends at 1 ft through the clamp
  // below.
  float goalAz = 0.0f, goalEl = 8.0f * kRadians, goalExt = 0.0f;
  if (done || (!contact && R > 800.0f)) {
    // stowed
  } else if ((!contact && R - kBoomLength > 27.0f) || !ready) {
    // Waiting pose, held until the receiver is ready and within reach, which is 33.5 ft of boom
    // plus 27 ft of extension, or 60.5 ft.
    goalEl = -15.0f * kRadians, goalExt = 6.0f;
  } else {
    goalAz = A;
    goalEl = E < -22.0f * kRadians ? E : -15.0f * kRadians;
    // Before contact the boom must already be 27.2 degrees down before it extends past 6 ft. After
    // that it reaches for the receptacle: at R = 50 the goal is 16.5 ft. The angle tested is still
    // the one from the previous step.
    goalExt = boom.el > -27.2f * kRadians && !contact ? 6.0f : R - kBoomLength;
  }
  const float dt = gMajorFrameSec;
  boom.az = std::clamp(StepAngle(boom.az, goalAz, dt), -23.0f * kRadians, 23.0f * kRadians);
  boom.el = std::clamp(StepAngle(boom.el, goalEl, dt), -40.0f * kRadians, 10.0f * kRadians);
  const float extError = goalExt - boom.ext;
  boom.ext = std::fabs(extError) > 5.0f * dt ? boom.ext + (extError < 0.0f ? -5.0f : 5.0f) * dt : goalExt;
  boom.ext = std::clamp(boom.ext, 1.0f, 27.0f);
  boom.model->SetDOFangle(0, -boom.az);
  boom.model->SetDOFangle(1, -boom.el);
  boom.model->SetDOFoffset(2, boom.ext);
  // Relies on tankee_ being set whenever tankeeTarget_ is; only the latter was checked above.
  const float rollDiff = std::fabs(self->Roll() - tankee_->Roll()) * kDegrees;
  const float extMiss = std::fabs(R - kBoomLength - boom.ext);
  const float azMiss = std::fabs(boom.az - A) * kDegrees, elMiss = std::fabs(boom.el - E) * kDegrees;
  if (!contact && !done) {
    // Contact needs the stepped and clamped boom, not just its goal, to be within 1 ft and 1
    // degree of the receptacle.
    if (extMiss < 1.0f && azMiss < 1.0f && elMiss < 1.0f && boom.el > -40.0f * kRadians &&
        boom.el < -25.0f * kRadians && std::fabs(boom.az) * kDegrees < 20.0f && rollDiff <= 16.0f) {
      LogRefuel("Drogue - giving gas - %d - flags %x local %d", tankee_);
      tankerFlags |= kFuelFlowing;
      if (LocalTanker()) SendTanker(tankee_, TankerCode::contact, 0.0f);
    }
  } else if (contact && !done) {
    // The limits for losing contact are wider than those for making it (2 against 1 for the
    // misses, 20 against 16 degrees of roll), so small movements don't switch the fuel on and off.
    // Elevation and azimuth are tested on the receptacle's angles, because the boom's own are
    // clamped.
    if (extMiss > 2.0f || azMiss > 2.0f || elMiss > 2.0f || (rollDiff > 20.0f && E > -25.0f * kRadians) ||
        E < -40.0f * kRadians || std::fabs(A) * kDegrees > 23.0f) {
      LogRefuel("Boom - stop giving gas - %d - flags %x local %d", tankee_);
      tankerFlags &= ~kFuelFlowing;
      if (LocalTanker()) SendTanker(tankee_, TankerCode::doorClosed, 0.0f);
    }
  } else if (R > kClearBoom) {
    ClearTankee(kClearBoom, "Boom - clearing plane - %d - flags %x local %d",
                "Boom - clearing plane done - %d - flags %x local %d");
  } else {
    ReleaseTankeeTarget();
  }
}

// The receiver has its fuel and is clear of the boom or hose: it waits for its flight mates in the
// hold list or leaves with them, and the next receiver is called.
void TankerBrain::ClearTankee(float, const char* clearingText, const char* doneText) {
  AircraftClass* leaving = tankee_;
  LogRefuel(clearingText, leaving);
  VuEntity* next = nullptr;
  {
    // The follower has to be found before the removal below, which loses the position. If the
    // leaving aircraft is not queued, the position is -1 and the head of the queue counts as the
    // follower.
    const int position = QueuePosition(leaving);
    int index = 0;
    VuListIterator walk(thirstyList_.get());
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext(), ++index) {
      if (index == position + 1) next = entity;
    }
  }
  auto* game = dynamic_cast<VortanEntity*>(leaving);
  auto* nextGame = dynamic_cast<VortanEntity*>(next);
  // With A1, A2 and B1 queued, A1 goes to the hold list because A2 is of its flight. When A2
  // leaves, B1 follows, so the held A1 and then A2 are sent -1.
  const bool mateFollows = game != nullptr && nextGame != nullptr && game->GetCampaignObject() != nullptr &&
                           game->GetCampaignObject() == nextGame->GetCampaignObject();
  if (mateFollows) {
    AddToHoldList(leaving);
  } else {
    FlushHoldList();
    if (LocalTanker()) SendTanker(leaving, TankerCode::queuePosition, -1.0f);
  }
  // The removal gives up the queue's reference, yet the aircraft is still needed for the last log
  // line, so one is held across it.
  if (leaving != nullptr) VuReferenceEntity(leaving);
  RemoveFromQueue(leaving);
  ReleaseTankeeTarget();
  // With both flags clear the next CallNext sees an idle tanker and asks for a new track.
  tankerFlags &= ~(kBusy | kDoneRefueling);
  LogRefuel(doneText, leaving);
  if (leaving != nullptr) VuDeReferenceEntity(leaving);
}

void TankerBrain::SetDirectorLights() {
  SimDrawable* model = self->Drawable();
  if (model == nullptr) return;
  if (tankeeTarget_ == nullptr || tankee_ == nullptr) {
    model->SetSwitchMask(0, 0);
    model->SetSwitchMask(1, 0);
    return;
  }
  float v[3];
  ReceptacleOffset(tankee_, v);
  // Each error is zero when the receptacle's offset cancels kBoomContact, at about 25.25 ft in z
  // and -39.64 ft in x.
  model->SetSwitchMask(0, LightClass(v[2] + kBoomContact[2]));
  model->SetSwitchMask(1, LightClass(v[0] + kBoomContact[0]));
}
