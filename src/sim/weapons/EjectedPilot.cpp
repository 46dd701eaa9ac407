// The ejected pilot's making, record, hits, death and removal; its modes and motion are in
// EjectedPilotModes.cpp and EjectedPilotMotion.cpp.
#include "sim/weapons/EjectedPilot.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/log/LogFile.h"
#include "platform/ByteCursor.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimGeometry.h"
#include "sim/core/objects/SimMoverDrivers.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vu/core/VuDatabase.h"

// Data set 0: per mode its end (s), drag factor and mass factor; then the seat's values.
const EjectModeData kEjectModeData[1] = {{
    {{0.0f, 0.0200208f, 20.556f},
     {1.5f, 0.0200208f, 20.556f},
     {1.5f, 0.0200208f, 20.556f},
     {7.5f, 0.2102184f, 6.852f},
     {10000.0f, 18.844578f, 6.852f},
     {10000.0f, 0.0080083f, 6.852f},
     {0.0f, 0.0f, 0.0f},
     {0.0f, 0.0f, 0.0f}},
    20.0f,
    225.4f,
    1.5707964f,
    0.0f,
    0.0f,
    0.0174533f,
    {9.5f, 0.0f, 0.0f},
    0.5f,
}};

const EjectModel kEjectModels[kEjectModelCount] = {
    {65, 1, {0.0f, 0.0f, 0.0f}},   {64, 3, {0.0f, 0.0f, 70.0f}},  {265, 5, {0.0f, 0.0f, 70.0f}},
    {267, 6, {0.0f, 0.0f, 70.0f}}, {299, 7, {0.0f, 0.0f, 70.0f}},
};

namespace {

constexpr const char* kSource = "simeject";
EjectedPilotGraphicsHooks gGraphics;

void BadEjectMode(int line) { LogError("Bad Eject Mode", line, kSource, __DATE__); }

}  // namespace

void SetEjectedPilotGraphicsHooks(const EjectedPilotGraphicsHooks& hooks) { gGraphics = hooks; }
const EjectedPilotGraphicsHooks& CurrentEjectedPilotGraphicsHooks() { return gGraphics; }

uint16_t EjectedPilotClass::EntityType() {
  static const uint16_t type = [] {
    const int index = FindClassIndex(2, 7, 9, 1, 255, 255, 255, 255);
    return static_cast<uint16_t>(index > 0 ? index + 100 : 0);
  }();
  return type;
}

EjectedPilotClass::EjectedPilotClass(AircraftClass* parentAircraft, int dataSet, int crewIndex)
    : SimMoverClass(EntityType()) {
  Initialise(parentAircraft, dataSet, crewIndex);
}

// A peer's record names its data set; there is only one, so any value is taken as set 0 (a
// pilot without its mode data would read through nothing on its next frame) and the sender is
// named in the log.
EjectedPilotClass::EjectedPilotClass(platform::ByteReader& stream) : SimMoverClass(stream) {
  VU_ID parentId;
  parentId.creator = stream.U32();
  parentId.num = stream.U32();
  const int32_t dataSet = stream.S32();
  if (!stream.Failed() && dataSet != 0) {
    LogPrint(LogCat::general, LogLevel::warn, "Bad Eject Mode %d from session %08x: data set 0 used\n", dataSet,
             OwnerId().creator);
  }
  VuEntity* found = !stream.Failed() && parentId != vuNullId && vuDatabase != nullptr ? vuDatabase->Find(parentId) : nullptr;
  Initialise(dynamic_cast<AircraftClass*>(found), 0, 0);
  if (found == nullptr && parentId != vuNullId) parent = parentId;
}

EjectedPilotClass::~EjectedPilotClass() {
  delete deathMsg;
  deathMsg = nullptr;
  DropModel();
  modeData = nullptr;
}

void EjectedPilotClass::Initialise(AircraftClass* parentAircraft, int dataSet, int crewIndex) {
  SimMoverClass::InitData();
  startTime = gSimElapsedMs.load() + static_cast<uint32_t>(crewIndex) * kCrewStartStepMs;
  TakeStartState(parentAircraft);
  SetPowerLevel(0.0f);
  SetVt(0.0f);
  SetKias(0.0f);
  ejectMode = -1;
  modelIndex = -1;
  modeData = &kEjectModeData[0];
  models = kEjectModels;
  if (dataSet == 1) BadEjectMode(1033);
  if (dataSet != 0 && dataSet != 1) BadEjectMode(1039);
  runTime = 0.0f;
  frameTime = 0.0f;
  playerPilot = parentAircraft != nullptr && crewIndex == 0 && SimDriver.PlayerEntity() == parentAircraft;
  parentIsAI = parentAircraft == nullptr || parentAircraft->isDigital != 0;
  if (parentAircraft != nullptr) SetCountry(parentAircraft->GetCountry());
  timeOffset = parentIsAI ? 0.0f : modeData->playerDelay;
  onGround = false;
  hit = false;
  deathMsg = nullptr;
  deathTime = 1000000.0f;
  PushState();
  CalcTransformMatrix(this);
  MakeName(parentAircraft, crewIndex);
  if (parentAircraft != nullptr) {
    parent = parentAircraft->Id();
    VortanEntity* unit = parentAircraft->GetCampaignObject();
    flight = unit != nullptr ? unit->Id() : vuNullId;
  }
  SetFlag(kSimFlags);
  SetNeverDrawn();
  if (IsLocal()) {
    auto* driver = new SimMoverDriver(this);
    driver->Reset(gSimElapsedMs.load());
    delete SetDriver(driver);
  }
}

void EjectedPilotClass::TakeStartState(const AircraftClass* parentAircraft) {
  const VuEntity& from = parentAircraft != nullptr ? static_cast<const VuEntity&>(*parentAircraft) : *this;
  x = static_cast<float>(from.XPos()), y = static_cast<float>(from.YPos()), z = static_cast<float>(from.ZPos());
  roll = from.Roll(), pitch = from.Pitch(), yaw = from.Yaw();
  vx = from.XDelta(), vy = from.YDelta(), vz = from.ZDelta();
  rollRate = from.RollDelta(), pitchRate = from.PitchDelta(), yawRate = from.YawDelta();
}

// The label of the aircraft's model with " Pilot" (seat 0) or " Crew<n>", cut to 31 characters;
// empty when the aircraft has no model, "Pilot" without an aircraft.
void EjectedPilotClass::MakeName(AircraftClass* parentAircraft, int crewIndex) {
  std::memset(name, 0, sizeof name);
  labelColour = 0;
  if (parentAircraft == nullptr) {
    std::snprintf(name, sizeof name, "Pilot");
    return;
  }
  char label[33] = {};
  uint32_t colour = 0;
  if (gGraphics.modelLabel == nullptr || !gGraphics.modelLabel(parentAircraft, label, sizeof label, &colour)) return;
  char full[64];
  if (crewIndex == 0) {
    std::snprintf(full, sizeof full, "%s Pilot", label);
  } else {
    std::snprintf(full, sizeof full, "%s Crew%d", label, crewIndex);
  }
  std::memcpy(name, full, kNameUsed);
  name[kNameUsed] = '\0';
  labelColour = colour;
}

// The entity takes the pilot's own state.
void EjectedPilotClass::PushState() {
  SetPosition(x, y, z);
  SetDelta(vx, vy, vz);
  SetYPR(yaw, pitch, roll);
  SetRotationRates(yawRate, pitchRate, rollRate);
}

int EjectedPilotClass::SaveSize() const { return SimMoverClass::SaveSize() + kRecordTail; }

int EjectedPilotClass::Save(platform::ByteWriter& out) const {
  const int head = SimMoverClass::Save(out);
  if (head == 0) return 0;
  out.U32(parent.creator);
  out.U32(parent.num);
  out.S32(0);
  return out.Failed() ? 0 : head + kRecordTail;
}

// The pilot makes its own models (the display makes none for it when it wakes); a sleeping
// pilot's model goes, and comes back when it wakes again.
void EjectedPilotClass::Wake() {
  if (IsAwake()) return;
  DropModel();
  SimMoverClass::Wake();
  if (modelIndex >= 0) SetModel(modelIndex);
}

void EjectedPilotClass::Sleep() {
  if (!IsAwake()) return;
  DropModel();
  SimMoverClass::Sleep();
}

void EjectedPilotClass::GetTransformMatrix(float out[3][3]) const { std::memcpy(out, Dmx(), 9 * sizeof(float)); }

AircraftClass* EjectedPilotClass::GetParentAircraft() const {
  if (parent == vuNullId || vuDatabase == nullptr) return nullptr;
  return dynamic_cast<AircraftClass*>(vuDatabase->Find(parent));
}

// Hits count from the chute's deployment on; the first one prepares the death message the
// removal sends and ends the descent at the next frame.
void EjectedPilotClass::ApplyDamage(const DamageMsg& message) {
  if (ejectMode >= 0 && ejectMode <= 2) return;
  SimMoverClass::ApplyDamage(message);
  if (hit) return;
  HitCall();
  delete deathMsg;
  deathMsg = new DeathMsg(Id(), LocalGameTarget(), true);
  deathMsg->damageType = message.damageType;
  CombatParties& p = deathMsg->parties;
  p = message.parties;
  p.dEntityID = Id();
  p.dCampID = 0;
  p.dPilotID = PilotSlot();
  p.dIndex = Type();
  p.dSide = GetCountry();
  simhook::PlaySfxAt(kHitSound, x, y, z);
  hit = true;
}

void EjectedPilotClass::SetDead(bool dead) {
  if (dead && IsEntityFlagSet(LocalFlag::flownByPlayer) && IsLocal()) simhook::EndFlight();
  SimMoverClass::SetDead(dead);
}

// The focus moves from one model's offset to the next over the time between their starts (5 s
// after the last start); before the first model there is nothing to follow but the entity.
void EjectedPilotClass::GetFocusPoint(float* outX, float* outY, float* outZ) {
  if (modelIndex >= 0) {
    const int i = modelIndex;
    const float t0 = EntryStart(i);
    const float* target = i < 1 ? models[i + 1].focusOffset : models[i].focusOffset;
    const float d = i < 1 ? EntryStart(i + 1) - t0 : 5.0f;
    if (runTime > t0 + d) {
      for (int k = 0; k < 3; ++k) focusOffset[k] = target[k];
    } else if (runTime > t0 && d > 0.0f) {
      for (int k = 0; k < 3; ++k) focusOffset[k] += (target[k] - focusOffset[k]) * (runTime - t0) / d;
    }
  } else {
    for (float& f : focusOffset) f = 0.0f;
  }
  float world[3];
  BodyToWorld(focusOffset, world);
  *outX = static_cast<float>(XPos()) + world[0];
  *outY = static_cast<float>(YPos()) + world[1];
  *outZ = static_cast<float>(ZPos()) + world[2];
}

float EjectedPilotClass::ModeEnd(int mode) const {
  if (mode < 0 || mode >= EjectModeData::kModes) return 0.0f;
  return modeData->modes[mode].endTime + timeOffset;
}

float EjectedPilotClass::EntryStart(int entry) const {
  const int mode = models[entry].startMode;
  return mode == 5 ? deathTime : ModeEnd(mode - 1);
}

void EjectedPilotClass::Record() {
  if (!simhook::Recording() || gSimFrameCount.load() % 4 != 0) return;
  SimRecordedPosition record;
  record.time = static_cast<float>(gSimElapsedMs.load()) * 0.001f + simhook::RecordingTimeOffset();
  record.entityType = Type();
  record.object = this;
  record.x = x, record.y = y, record.z = z;
  record.yaw = yaw, record.pitch = pitch, record.roll = roll;
  simhook::RecordPosition(record);
}

// --- Models ---

void EjectedPilotClass::DropModel() {
  if (model_ == nullptr) return;
  if (Drawable() == model_) SetDrawable(nullptr);
  if (gGraphics.remove != nullptr) gGraphics.remove(model_);
  model_ = nullptr;
  modelShown_ = false;
}

// A model of the entry at the pilot's place with its attitude; with a name it is labelled, shown
// and becomes the pilot's drawable, without one it stays out of the display lists.
void EjectedPilotClass::SetModel(int entry) {
  DropModel();
  modelIndex = entry;
  if (gGraphics.makeModel == nullptr) return;
  const float position[3] = {x, y, z};
  float rows[3][3], rotation[3][3];
  BuildRotationMatrix(yaw, pitch, roll, rows);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) rotation[i][j] = rows[j][i];
  }
  model_ = gGraphics.makeModel(models[entry].modelNumber, position, rotation);
  if (model_ == nullptr || name[0] == '\0') return;
  if (gGraphics.show != nullptr) gGraphics.show(model_, name, labelColour);
  SetDrawable(model_);
  modelShown_ = true;
}

// --- Removal ---

void EjectedPilotClass::RemovalCheck() {
  if (runTime - landTime <= kRemovalDelay) return;
  DropModel();
  if (ejectMode != 6) {
    strength_ = 0.0f;
    strengthRatio_ = 0.0f;
    maxStrength_ = 0.0f;
    if (deathMsg != nullptr) {
      VortanSendMessage(deathMsg, true);
      deathMsg = nullptr;
    }
  }
  SetDead(true);
  SetExploding(true);
}

// --- Factories ---

VuEntity* CreateEjectedPilotFromStream(uint16_t, uint16_t size, const uint8_t* data) {
  if (data == nullptr) return nullptr;
  platform::ByteReader stream(data, size);
  auto* pilot = new EjectedPilotClass(stream);
  if (stream.Failed()) {
    delete pilot;
    return nullptr;
  }
  // The copy is moved by the owner's updates, dead-reckoned between them.
  if (!pilot->IsLocal()) pilot->SetupRemoteDriver();
  return pilot;
}

SimBaseClass* MakeEjectedPilot(SimVehicleClass* vehicle, int dataSet, int crewIndex) {
  auto* aircraft = dynamic_cast<AircraftClass*>(vehicle);
  if (EjectedPilotClass::EntityType() == 0 || vuDatabase == nullptr) return nullptr;
  auto* pilot = new EjectedPilotClass(aircraft, dataSet, crewIndex);
  if (vuDatabase->Insert(pilot) == 0) {
    delete pilot;
    return nullptr;
  }
  SimDriver.WakeObject(pilot);
  return pilot;
}

VuEntity* EjectedPilotParent(SimBaseClass* pilot) {
  auto* ejected = dynamic_cast<EjectedPilotClass*>(pilot);
  return ejected != nullptr ? ejected->GetParentAircraft() : nullptr;
}
