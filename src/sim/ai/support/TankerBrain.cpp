// The tanker brain's construction, its frame, the geometry of boom tip, receptacle and contact
// point, and what it sends and asks of the world.
#include "sim/ai/support/TankerBrain.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "campaign/entities/Find.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/WayPoint.h"
#include "sim/ai/brain/RefuelGeometry.h"
#include "sim/ai/brain/WaypointRules.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/entities/AcceptFilters.h"
#include "vortlib/entities/GridCell.h"
#include "vortlib/entities/TailInsertList.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vortlib/messages/game/SimCampMsg.h"
#include "vu/base/VuTime.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr float kKnotsToFps = 1.687836f;
constexpr float kPi = 3.14159265f;
constexpr float kDegrees = 57.2957795f;
constexpr int kTankerStationAction = 24;
constexpr uint32_t kTrackLabels = 0x800, kBoomLabels = 0x20000, kHoseLabels = 0x4000;
// Where the receptacle sits against the boom tip (forward, right, down), and the drogue's basket.
constexpr float kBoomContact[3] = {-39.639397f, 0.0f, 25.253082f};
constexpr float kDrogueContact[3] = {-35.9752f, 0.0f, 1.256381f};

float ReferenceSpeed(const AirframeClass* airframe) {
  if (airframe == nullptr || airframe->inputData == nullptr) return 0.0f;
  // The table's speed is turned into true airspeed in knots and then feet per second: 300 knots
  // give about 506. Missing airframe data gives 0.
  return airframe->CalcTrueAirspeedKnots(airframe->inputData[10]) * kKnotsToFps;
}

const AuxAeroData* AuxOf(const AircraftClass* aircraft) {
  return aircraft != nullptr && aircraft->theAirframe != nullptr ? aircraft->theAirframe->auxaeroData : nullptr;
}

}  // namespace

TankerBrain* TankerBrainOf(VuEntity* entity) {
  auto* aircraft = dynamic_cast<AircraftClass*>(entity);
  return aircraft != nullptr ? dynamic_cast<TankerBrain*>(aircraft->theBrain.get()) : nullptr;
}

TankerBrain::TankerBrain(AircraftClass* aircraft, AirframeClass* frame) : DigitalBrain(aircraft, frame) {
  kind_ = kTanker;
  thirstyList_ = std::make_unique<ReferencedTailInsertList>("tnkrthirsty", &AcceptNoneFilter);
  // Both lists are registered here and have to be unregistered before they are destroyed, as the
  // destructor does.
  thirstyList_->Register();
  holdList_ = std::make_unique<HeadInsertList>("tnkrwait", &AcceptNoneFilter);
  holdList_->Register();
  tankeeSpeed = ReferenceSpeed(frame);
}

TankerBrain::~TankerBrain() {
  // The target entry and the tankee reference go first, then the lists are unregistered while they
  // still exist, and only then freed.
  ReleaseTankeeTarget();
  SetTankee(nullptr);
  thirstyList_->Unregister();
  holdList_->Unregister();
  thirstyList_.reset();
  holdList_.reset();
  CleanupBoom();
}

void TankerBrain::SleepHook() {
  DigitalBrain::SleepHook();
  // The destructor cleans up the boom as well, so CleanupBoom has to bear being called twice.
  CleanupBoom();
}

bool TankerBrain::TankerHoldingTrack() const { return (tankerFlags & kBusy) != 0 && !turnPending; }

void TankerBrain::SetTankee(AircraftClass* aircraft) {
  if (aircraft == tankee_) return;
  // The new aircraft is referenced before the old one is let go, and the member is changed in
  // between, so whatever the release sets off already sees the new tankee. Setting the same
  // aircraft again changes no count.
  if (aircraft != nullptr) VuReferenceEntity(aircraft);
  AircraftClass* old = tankee_;
  tankee_ = aircraft;
  if (old != nullptr) VuDeReferenceEntity(old);
}

void TankerBrain::ReleaseTankeeTarget() {
  if (tankeeTarget_ == nullptr) return;
  SimTargetEntry* old = tankeeTarget_;
  // The member is cleared before the release, so nothing called from there can find the dying
  // entry through it.
  tankeeTarget_ = nullptr;
  old->Release();
}

bool TankerBrain::TankeeReady() const {
  return tankee_ != nullptr && tankee_->theBrain != nullptr && (tankee_->theBrain->moreFlags & kReadyForGas) != 0;
}

void TankerBrain::LogRefuel(const char* format, VuEntity* about) const {
  // The format has to take three values in this order: the id number (0 without an entity), the
  // flags, and 1 or 0 for a local tanker.
  LogPrint(LogCat::refuel, LogLevel::trace, format, about != nullptr ? static_cast<int>(about->Id().num) : 0,
           tankerFlags, LocalTanker() ? 1 : 0);
}

void TankerBrain::FrameExec(SimTargetEntry* targetList, SimTargetEntry* target) {
  // While neither bit is set the tanker is idle: it flies as an ordinary AI pilot if nobody is
  // queued, moves its boom and tries to call the next receiver each frame. Once either bit is set,
  // the refuelling track below takes over the flying.
  if ((tankerFlags & (kBusy | kDoneRefueling)) == 0) {
    if (thirstyList_->IsEmpty()) DigitalBrain::FrameExec(targetList, target);
    if (boomType == kBoomA || (boomType == kBoomB && g_bLightsKC135)) SetDirectorLights();
    DriveBoom();
    CallNext();
    return;
  }
  if (g_bUseTankerTrack) {
    if (newTrackNeeded) BuildTrack();
  } else if (newTrackNeeded) {
    // The request is dropped before the front line is looked up, so a failed lookup isn't repeated
    // every frame; the tanker flies on with the track point it had.
    newTrackNeeded = false;
    float distance = 0.0f, bearing = 0.0f;
    // Adding half a turn points the track away from the front: a bearing of 0.5 becomes about 3.64
    // radians.
    if (FrontLine(self->XPos(), self->YPos(), &distance, &bearing)) SetTrackPoint(bearing + kPi);
  }
  FlyTrack();
  // This may release the target entry, which is why Labels checks it for null before each use.
  DropCheck();
  Labels();
}

bool TankerBrain::FarAndBehind(AircraftClass* aircraft, float range) {
  float az = 0.0f, el = 0.0f, ata = 0.0f, ataFrom = 0.0f, droll = 0.0f;
  CalcRelValues(self, aircraft, &az, &el, &ata, &ataFrom, &droll);
  // Both must hold: an angle of 1.6 radians is about 92 degrees and passes, but an aircraft behind
  // the tanker within 30 nm is not counted as far.
  return std::fabs(ata) * kDegrees > 90.0f && range > kThirtyNm;
}

// A tankee dead, on the ground or beyond 30 nm is let go once it is behind the tanker's beam.
void TankerBrain::DropCheck() {
  if (tankee_ == nullptr || tankeeTarget_ == nullptr) return;
  const float range = tankeeTarget_->LocalData()->range;
  const bool lost = tankee_->IsDead() || tankee_->OnGround() || range > kThirtyNm;
  float az = 0.0f, el = 0.0f, ata = 0.0f, ataFrom = 0.0f, droll = 0.0f;
  CalcRelValues(self, tankee_, &az, &el, &ata, &ataFrom, &droll);
  // A lost tankee still ahead of the beam is kept for now and looked at again next frame.
  if (!lost || std::fabs(ata) * kDegrees <= 90.0f) return;
  // The pointer is kept aside so that the message and the queue removal name the same aircraft
  // whatever happens to the member.
  AircraftClass* dropped = tankee_;
  SendTanker(dropped, TankerCode::done, 1.0f);
  RemoveFromQueue(dropped);
  ReleaseTankeeTarget();
  // With both bits clear the next frame takes the idle branch of FrameExec, which calls the next
  // receiver.
  tankerFlags &= ~(kBusy | kDoneRefueling);
}

// Brings positions to a common moment, as entities are moved at different points of a frame. One
// moved locally this frame is shifted back by a frame's travel: a delta of 600 at 0.05 s gives
// -30. A remote receiver not yet updated is shifted forward by as much. Anything else gets zero,
// and height is not corrected.
void TankerBrain::FrameCorrection(const VuEntity& entity, bool receiver, double* dx, double* dy) const {
  *dx = *dy = 0.0;
  const VU_TIME now = vuxGameTime.load();
  if (entity.IsLocal() && entity.LastUpdateTime() == now) {
    *dx = -entity.XDelta() * gMajorFrameSec;
    *dy = -entity.YDelta() * gMajorFrameSec;
  } else if (receiver && !entity.IsLocal() && entity.LastUpdateTime() < now) {
    *dx = entity.XDelta() * gMajorFrameSec;
    *dy = entity.YDelta() * gMajorFrameSec;
  }
}

void TankerBrain::BoomTipPosition(float out[3]) {
  const Boom& boom = ActiveBoom();
  const refuel::Vec3 tip =
      refuel::PositionOf(*self) + refuel::BodyToWorld(refuel::AxesOf(*self), {boom.x, boom.y, boom.z});
  double dx = 0.0, dy = 0.0;
  FrameCorrection(*self, false, &dx, &dy);
  out[0] = static_cast<float>(tip.x + dx);
  out[1] = static_cast<float>(tip.y + dy);
  out[2] = static_cast<float>(tip.z);
}

void TankerBrain::ReceptacleOffset(AircraftClass* receiver, float out[3]) {
  // A null receiver gives zeros, which look just like a receptacle exactly at the tip, so callers
  // test for null themselves.
  out[0] = out[1] = out[2] = 0.0f;
  if (receiver == nullptr) return;
  // Without a drawable there is no boom to measure from: the result is the plain difference
  // between the two aircraft, in world axes rather than the tanker's.
  if (self->Drawable() == nullptr) {
    out[0] = static_cast<float>(receiver->XPos() - self->XPos());
    out[1] = static_cast<float>(receiver->YPos() - self->YPos());
    out[2] = static_cast<float>(receiver->ZPos() - self->ZPos());
    return;
  }
  const AuxAeroData* aux = AuxOf(receiver);
  // Without auxiliary data the receptacle is taken to be at the receiver's own position.
  const refuel::Vec3 location = aux != nullptr ? refuel::Vec3{aux->refuelLocation[0], aux->refuelLocation[1],
                                                              aux->refuelLocation[2]}
                                               : refuel::Vec3{};
  refuel::Vec3 receptacle = refuel::PositionOf(*receiver) + refuel::BodyToWorld(refuel::AxesOf(*receiver), location);
  double dx = 0.0, dy = 0.0;
  FrameCorrection(*receiver, true, &dx, &dy);
  receptacle.x += dx, receptacle.y += dy;
  float tip[3];
  BoomTipPosition(tip);
  // Receptacle minus tip, turned into the tanker's axes: forward, right, down. A receptacle behind
  // the tip has a negative first value.
  const refuel::Vec3 v = refuel::WorldToBody(refuel::AxesOf(*self), receptacle - refuel::Vec3{tip[0], tip[1], tip[2]});
  out[0] = static_cast<float>(v.x), out[1] = static_cast<float>(v.y), out[2] = static_cast<float>(v.z);
}

void TankerBrain::ContactPoint(float out[3]) {
  // Without a drawable the contact point falls back to the tanker's own position.
  if (self->Drawable() == nullptr) {
    out[0] = static_cast<float>(self->XPos()), out[1] = static_cast<float>(self->YPos());
    out[2] = static_cast<float>(self->ZPos());
    return;
  }
  const bool hose = HoseType();
  const Boom& boom = ActiveBoom();
  const float* add = hose ? kDrogueContact : kBoomContact;
  // The offset is added in body axes before the turn into world axes, so the point banks and
  // pitches with the tanker.
  const refuel::Vec3 body{boom.x + add[0], boom.y + add[1], boom.z + add[2]};
  const refuel::Vec3 point = refuel::PositionOf(*self) + refuel::BodyToWorld(refuel::AxesOf(*self), body);
  double dx = 0.0, dy = 0.0;
  FrameCorrection(*self, false, &dx, &dy);
  out[0] = static_cast<float>(point.x + dx), out[1] = static_cast<float>(point.y + dy);
  out[2] = static_cast<float>(point.z);
}

void TankerBrain::BoomAimOffset(AircraftClass* receiver, float out[3]) {
  out[0] = out[1] = out[2] = 0.0f;
  if (receiver == nullptr || HoseType()) return;
  const double dx = receiver->XPos() - self->XPos(), dy = receiver->YPos() - self->YPos();
  // 160000 is 400 squared, compared without a square root. Offsets of 300 and 200 ft give 130000
  // and are aimed at; 400 and 100 give 170000 and leave the aim at zero. Height plays no part.
  if (dx * dx + dy * dy > 160000.0) return;
  ReceptacleOffset(receiver, out);
  // What is left is the error against the ideal contact place: a receptacle 39.639397 behind the
  // tip gives a forward error of 0.
  out[0] -= kBoomContact[0], out[1] -= kBoomContact[1], out[2] -= kBoomContact[2];
}

int TankerBrain::StoreSlotTankerPosition(int slot, double x, double y, float z) {
  // A slot outside 0 to 3 is returned unchanged with nothing stored, so the return value doesn't
  // tell whether the position was kept.
  if (slot < 0 || slot >= 4) return slot;
  const auto s = static_cast<size_t>(slot);
  slotTankerX[s] = x, slotTankerY[s] = y, slotTankerZ[s] = z;
  return slot;
}

bool TankerBrain::SlotTankerPosition(int slot, double* x, double* y, float* z) const {
  // On false the three outputs are left untouched, so the caller must not read them.
  if (slot < 0 || slot >= 4) return false;
  const auto s = static_cast<size_t>(slot);
  *x = slotTankerX[s], *y = slotTankerY[s], *z = slotTankerZ[s];
  return true;
}

void TankerBrain::SendTanker(VuEntity* about, uint32_t code, float value, const float* points) {
  VuTargetEntity* game = LocalGameTarget();
  // Outside a game, or without an aircraft to name, nothing is sent and the caller isn't told.
  if (game == nullptr || about == nullptr) return;
  auto* message = new TankerMsg(self->Id(), game, true);
  message->receiver = about->Id();
  message->code = code;
  message->value = value;
  // Points, when given, must hold 12 floats, the size SetBoomPoints takes on the receiving side.
  if (points != nullptr) std::copy_n(points, 12, message->positions);
  VortanSendMessage(message, true);
}

void TankerBrain::SendOwnership(VuEntity* session) {
  VuTargetEntity* game = LocalGameTarget();
  VortanEntity* flight = self->GetCampaignObject();
  if (game == nullptr || flight == nullptr || session == nullptr) return;
  // The message is about the tanker's flight, not the aircraft, and names the session as the
  // requester.
  auto* message = new SimCampMsg(flight->Id(), game, true);
  message->code = SimCampCode::recordState;
  message->requesterId = session->Id();
  VortanSendMessage(message, true);
}

bool TankerBrain::FrontLine(double x, double y, float* distance, float* bearing) {
  *distance = *bearing = 0.0f;
  // As elsewhere with the campaign grid, its x is taken from the world's y and its y from the
  // world's x.
  DistanceAndBearingToFront(FeetToGrid(static_cast<float>(y)), FeetToGrid(static_cast<float>(x)), distance, bearing);
  // A negative bearing means no usable front line, and FrameExec then sets no track point.
  return *bearing >= 0.0f;
}

void TankerBrain::TankerDistances(float* minimum, float* maximum) {
  *minimum = static_cast<float>(gCampAIInputs.MinimumTankerDistance);
  *maximum = static_cast<float>(gCampAIInputs.MaximumTankerDistance);
}

bool TankerBrain::TankerStation(float* x, float* y) {
  // The first waypoint with the station action wins and its height is ignored. With none, x and y
  // stay as the caller left them.
  for (WayPointClass* w = self->firstWaypoint; w != nullptr; w = w->GetNextWP()) {
    if (waypointrules::ActionOf(w) != kTankerStationAction) continue;
    float z = 0.0f;
    w->GetLocation(x, y, &z);
    return true;
  }
  return false;
}

bool TankerBrain::LocalTanker() const { return self->IsLocal(); }

bool TankerBrain::InGame() const { return vuLocalSessionEntity != nullptr && vuLocalSessionEntity->Game() != nullptr; }

// A session whose player flies this aircraft comes first; failing that, the aircraft's owner is
// looked up, which gives null if it is no session. The aircraft must not be null, as its owner id
// is read.
VuSessionEntity* TankerBrain::SessionFlying(AircraftClass* aircraft) const {
  VuGameEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  if (game != nullptr) {
    VuSessionsIterator sessions(game);
    for (VuEntity* entity = sessions.GetFirst(); entity != nullptr; entity = sessions.GetNext()) {
      auto* session = dynamic_cast<VortanSessionEntity*>(entity);
      if (session != nullptr && session->PlayerEntity() == aircraft) return session;
    }
  }
  VuEntity* owner = vuDatabase != nullptr ? vuDatabase->Find(aircraft->OwnerId()) : nullptr;
  return dynamic_cast<VuSessionEntity*>(owner);
}

// The debug labels of a busy tanker.
void TankerBrain::Labels() {
  const auto bits = static_cast<uint32_t>(g_nShowDebugLabels);
  if ((bits & (kTrackLabels | kBoomLabels | kHoseLabels)) == 0) return;
  const std::string name = LabelName();
  char label[256];
  const TankerBrain::Boom& boom = ActiveBoom();
  const float R = tankeeTarget_ != nullptr ? tankeeTarget_->LocalData()->range : 0.0f;
  const float A = tankeeTarget_ != nullptr ? tankeeTarget_->LocalData()->az : 0.0f;
  const float E = tankeeTarget_ != nullptr ? tankeeTarget_->LocalData()->el : 0.0f;
  if ((bits & kTrackLabels) != 0) {
    const TrackPoint& p = track[static_cast<size_t>(currentTrackPoint)];
    // The factor turns feet into nautical miles: 60760 ft show as about 10.0. The distance stays 0
    // when the tanker track is switched off.
    const float toPoint = g_bUseTankerTrack ? std::hypot(p.x - static_cast<float>(self->XPos()),
                                                         p.y - static_cast<float>(self->YPos())) * 0.0001646f
                                            : 0.0f;
    float heading = self->Yaw() * kDegrees;
    // Yaw below zero is brought into compass form: -90 shows as 270.
    if (heading < 0.0f) heading += 360.0f;
    std::snprintf(label, sizeof label, "%s%3.2f %5.1f   %3.0f %3.2f TP %d", name.c_str(), self->GetKias(),
                  static_cast<float>(-self->ZPos()), heading, toPoint, currentTrackPoint);
    ShowLabel(label);
  }
  if ((bits & kBoomLabels) != 0) {
    // The hose adds its extension to the range, while the rigid boom takes its length and
    // extension away, so 0 there means that the boom just reaches.
    const float error = HoseType() ? R + boom.ext : R - kBoomLength - boom.ext;
    std::snprintf(label, sizeof label, "%s L%d F%x Ext %.1f El %4.2f Az %4.2f Err Ext %4.2f El %4.2f Az %4.2f",
                  name.c_str(), LocalTanker() ? 1 : 0, tankerFlags, boom.ext, boom.el * kDegrees, boom.az * kDegrees,
                  error, (boom.el - E) * kDegrees, (boom.az - A) * kDegrees);
    ShowLabel(label);
  }
  if ((bits & kHoseLabels) != 0 && HoseType()) {
    // 999.9 stands for no tankee, as a range of 0 would look like contact.
    const float nm = tankeeTarget_ != nullptr ? (R + boom.ext) * 0.0001646f : 999.9f;
    std::snprintf(label, sizeof label, "%s%.2f", name.c_str(), nm);
    ShowLabel(label);
  }
}
