// SimMoverClass: construction, the record, the animation, the drivers and the updates from the
// owner.
#include "sim/core/objects/SimMover.h"

#include <cstring>
#include <utility>
#include <vector>

#include "campaign/CampaignSimServices.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimInitData.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMoverDrivers.h"
#include "vu/core/VuEvents.h"

namespace {

constexpr uint8_t kAirDomain = 2;
constexpr uint8_t kVehicleClass = 7;

// Passes the count through io ahead of the values. When writing, it is the array's own size; when
// reading, it is replaced by the record's number and sizes the array, which stays empty after a
// failure so that the caller's value loop does nothing.
template <class Io, class T>
void CountedValues(Io& io, std::vector<T>& values, uint32_t& count, uint32_t most) {
  io.U32(count);
  // A count beyond the arrays is refused before anything is made for it.
  io.Check(count <= most);
  if constexpr (Io::kDecoding) {
    if (io.Failed()) return;
    values.resize(count);
  }
}

}  // namespace

// The animation part of the record (the byte table is in SimMover.h).
struct SimMoverClass::Animation {
  std::vector<float> dofValues;
  std::vector<int32_t> dofKinds;
  std::vector<float> vdofValues;
  std::vector<uint32_t> switchValues;
  uint8_t pilotSlot = 0;
  uint8_t pilotSlotCopy = kNoPilotSlot;
  bool withSlots = true;  // the sent form; the file form leaves the two bytes out

  // Serves reading and writing alike, so the order of the calls is the layout of the record;
  // moving one changes the format in both directions.
  template <class Io>
  void Fields(Io& io) {
    uint32_t dofs = static_cast<uint32_t>(dofValues.size());
    CountedValues(io, dofValues, dofs, kMaxDOFs);
    // The kinds have no count of their own: they take the number of values just sized, so a record
    // with 3 DOF values goes on with 3 kinds.
    if constexpr (Io::kDecoding) dofKinds.resize(dofValues.size());
    for (float& value : dofValues) io.F32(value);
    for (int32_t& kind : dofKinds) io.S32(kind);
    uint32_t vdofs = static_cast<uint32_t>(vdofValues.size());
    CountedValues(io, vdofValues, vdofs, kMaxVertexDOFs);
    for (float& value : vdofValues) io.F32(value);
    uint32_t switches = static_cast<uint32_t>(switchValues.size());
    CountedValues(io, switchValues, switches, kMaxSwitches);
    for (uint32_t& value : switchValues) io.U32(value);
    if (withSlots) {
      io.U8(pilotSlot);
      io.U8(pilotSlotCopy);
    }
  }
};

// The tests run from the narrow case to the broad one: the air entry of type 1, sub-type 7,
// specific 3 must be caught before the plain type 1 test, or it would get 29 DOFs instead of 57.
// Entries outside the vehicle class get no animation at all.
SimMoverClass::AnimationCounts SimMoverClass::CountsFor(const uint8_t* classInfo) {
  const uint8_t domain = classInfo[VU_DOMAIN], kind = classInfo[VU_CLASS], type = classInfo[VU_TYPE];
  if (kind != kVehicleClass) return {0, 0, 0};
  if (domain != kAirDomain) return {3, 1, 0};
  if (type == 1 && classInfo[VU_STYPE] == 7 && classInfo[VU_SPTYPE] == 3) return {kMaxDOFs, kMaxSwitches, kMaxVertexDOFs};
  if (type == 1) return {29, 8, kMaxVertexDOFs};
  if (type == 5) return {6, 2, 0};
  return {0, 0, 0};
}

SimMoverClass::SimMoverClass(uint16_t typeId) : SimBaseClass(typeId) {
  SimMoverClass::InitData();
  const uint8_t* classInfo = EntityType()->classInfo;
  const AnimationCounts counts = CountsFor(classInfo);
  AllocateAnimation(counts.dofs, counts.switches, counts.vertexDofs);
  SetKindsFor(classInfo);
}

// The array sizes come from the record here, not from CountsFor. If the base part failed to read,
// the arrays stay empty.
SimMoverClass::SimMoverClass(platform::ByteReader& stream) : SimBaseClass(stream) {
  SimMoverClass::InitData();
  if (!stream.Failed()) ReadAnimation(stream);
}

SimMoverClass::~SimMoverClass() { SimMoverClass::Cleanup(); }

// Overwrites the target and trail pointers without releasing what they hold, so it suits a new
// object or one that has been through Cleanup. The animation arrays are not touched.
void SimMoverClass::InitData() {
  shortValue_ = -1;
  sensors_.clear();
  targetList = nullptr;
  currentTarget_ = nullptr;
  remoteState = nullptr;
  pilotSlotCopy_ = kNoPilotSlot;
  pilotSlot_ = 0;
}

// A weapon starts without creation data; it still needs the driver that steps it once it flies.
void SimMoverClass::Init(const SimInitData* data) {
  if (data != nullptr) {
    SetCampaignObject(data->campaignUnit);
    // Both take the same slot, so ReportedPilotSlot gives the creation slot at first; a later
    // change to pilotSlot_ alone does not show there while the copy is other than 255.
    pilotSlot_ = pilotSlotCopy_ = data->pilotSlot;
    shortValue_ = data->shortValue;
  }
  SimBaseClass::Init(data);
  if (IsLocal()) {
    ReplaceDriver(new SimMoverDriver(this));
  } else {
    // No RemoteState is made at this point; SetupRemoteDriver makes it.
    ReplaceDriver(new SimMoverSlaveDriver(this));
  }
}

void SimMoverClass::ReleaseTargetList() {
  for (SimTargetEntry* entry = targetList; entry != nullptr;) {
    // Read before Release, since the entry may be gone once its reference is given up.
    SimTargetEntry* next = entry->next;
    entry->Release();
    entry = next;
  }
  targetList = nullptr;
}

void SimMoverClass::Cleanup() {
  // An object ended while awake still holds its targets (and their references), and one put to
  // sleep earlier in its last frame may have taken its brain's target again after the sleep.
  ReleaseTargetList();
  ClearTarget();
  // The sensors drop their own targets while they still exist; the array, whose slots may be
  // empty, is destroyed only afterwards.
  for (auto& sensor : sensors_) {
    if (sensor) sensor->ClearSensorTarget();
  }
  sensors_.clear();
  delete SetDriver(nullptr);
  EndRemoteTrail();
}

// SetDriver hands back the driver it replaces, and the mover owns it, so it is deleted here. A new
// driver must therefore come from new and belong to this mover alone.
void SimMoverClass::ReplaceDriver(VuDriver* driver) { delete SetDriver(driver); }

void SimMoverClass::SetupLocalDriver() {
  EndRemoteTrail();
  auto* driver = new SimMoverDriver(this);
  // The new driver is set to the current game time before it takes over, so it is never installed
  // without a start time.
  driver->Reset(vuxGameTime);
  ReplaceDriver(driver);
}

void SimMoverClass::SetupRemoteDriver() {
  // Frees the record of an earlier call, which the next line would otherwise overwrite and leak.
  EndRemoteTrail();
  remoteState = new RemoteState;
  // Stored in seconds, while the puff and trail-end times of the same record are in ms: 12500 ms
  // becomes 12.5.
  remoteState->creationTime = static_cast<float>(gSimElapsedMs.load()) / 1000.0f;
  ReplaceDriver(new SimMoverSlaveDriver(this));
}

// A remote copy's trail fades out on the display and its record goes.
void SimMoverClass::EndRemoteTrail() {
  if (remoteState == nullptr) return;
  if (remoteState->trail != nullptr) simhook::FadeTrail(remoteState->trail);
  delete remoteState;
  remoteState = nullptr;
}

void SimMoverClass::Wake() {
  SimBaseClass::Wake();
  if (VuDriver* driver = EntityDriver(); driver != nullptr) {
    // The reset has to come before the weapon's first step below, which runs at this same game
    // time.
    driver->Reset(vuxGameTime);
    // A weapon of this machine takes its first step at once.
    if (IsLocal() && IsWeapon()) driver->Exec(vuxGameTime);
  }
  // An exploding mover skips the push, and its switches keep their changed flags for a later one.
  if (!IsExploding()) PushAnimation();
  SimDriver.AddMover(this);
  lastTrailTime = 0;
}

void SimMoverClass::Sleep() {
  // Leaves the sim driver's list before anything is torn down, the reverse of Wake, which joins it
  // after the driver and the model are ready. The sensors survive the sleep and lose only their
  // targets.
  SimDriver.RemoveMover(this);
  SimBaseClass::Sleep();
  ReleaseTargetList();
  ClearTarget();
  for (auto& sensor : sensors_) {
    if (sensor) sensor->ClearSensorTarget();
  }
}

void SimMoverClass::AddSensor(std::unique_ptr<SimSensor> sensor) {
  if (sensor) sensors_.push_back(std::move(sensor));
}

void SimMoverClass::SetSensorSlots(int count) {
  sensors_.clear();
  // The old sensors are already destroyed; a negative count gives no slots. The new slots are
  // null, which is why the loops over sensors_ test each one.
  sensors_.resize(static_cast<size_t>(count > 0 ? count : 0));
}

void SimMoverClass::SetSensor(int i, std::unique_ptr<SimSensor> sensor) {
  // The sensor is passed by value, so one given for an index out of range is destroyed on return.
  // A null sensor empties the slot.
  if (i >= 0 && i < SensorCount()) sensors_[static_cast<size_t>(i)] = std::move(sensor);
}

// The caller becomes the owner; SensorCount is 0 afterwards.
std::vector<std::unique_ptr<SimSensor>> SimMoverClass::TakeSensors() { return std::exchange(sensors_, {}); }

SimSensor* SimMoverClass::FindSensor(int type) const {
  for (const auto& sensor : sensors_) {
    if (sensor && sensor->Type() == type) return sensor.get();
  }
  return nullptr;
}

void SimMoverClass::SetTarget(SimTargetEntry* entry) {
  // Setting the same entry again must not change its reference count or its mark.
  if (entry == currentTarget_) return;
  // Gives null for no entry, for a base object that is not a game entity and for one that is not a
  // sim entity, as the cast to SimBaseClass holds only for the last kind.
  auto drawableOf = [](SimTargetEntry* target) -> SimDrawable* {
    auto* game = target != nullptr ? dynamic_cast<VortanEntity*>(target->BaseData()) : nullptr;
    return game != nullptr && game->IsSimEntity() ? static_cast<SimBaseClass*>(game)->Drawable() : nullptr;
  };
  if (IsAirplane()) {
    // Unmarks before marking: two different entries may stand for the same object, and the other
    // order would leave it unmarked.
    if (SimDrawable* old = drawableOf(currentTarget_); old != nullptr) old->SetTargeted(false);
    if (SimDrawable* now = drawableOf(entry); now != nullptr) now->SetTargeted(true);
  }
  // The new entry is held before the old one is let go, and currentTarget_ already points to it by
  // then, so the member never refers to a released entry.
  if (entry != nullptr) entry->Reference();
  SimTargetEntry* old = currentTarget_;
  currentTarget_ = entry;
  if (old != nullptr) old->Release();
}

// The animation.

void SimMoverClass::AllocateAnimation(int dofs, int switches, int vertexDofs) {
  switchValues_.assign(static_cast<size_t>(switches), 0);
  switchChanged_.assign(static_cast<size_t>(switches), 1);
  dofValues_.assign(static_cast<size_t>(dofs), 0.0f);
  // Every kind goes back to angle, so SetKindsFor has to run after this, as the constructor does.
  // It also needs the new count, because SetDOFKind ignores indices outside the array.
  dofKinds_.assign(static_cast<size_t>(dofs), kAngle);
  vdofValues_.assign(static_cast<size_t>(vertexDofs), 0.0f);
}

void SimMoverClass::SetKindsFor(const uint8_t* classInfo) {
  if (classInfo[VU_DOMAIN] != kAirDomain || classInfo[VU_CLASS] != kVehicleClass || classInfo[VU_TYPE] != 1) return;
  if (DOFCount() == kMaxDOFs) {
    for (int dof : {6, 7, 8}) SetDOFKind(dof, kOffset);
  } else {
    // These four keep their values, which are saved and sent, but PushAnimation passes over them.
    for (int dof = 2; dof <= 5; ++dof) SetDOFKind(dof, kNotPushed);
  }
}

uint32_t SimMoverClass::GetSwitch(int n) const { return n >= 0 && n < SwitchCount() ? switchValues_[static_cast<size_t>(n)] : 0; }

void SimMoverClass::SetSwitch(int n, uint32_t value) {
  if (n < 0 || n >= SwitchCount()) return;
  switchValues_[static_cast<size_t>(n)] = value;
  // Flagged even when the value is the same, so setting a switch again pushes it again.
  switchChanged_[static_cast<size_t>(n)] = 1;
}

bool SimMoverClass::SwitchChanged(int n) const {
  return n >= 0 && n < SwitchCount() && switchChanged_[static_cast<size_t>(n)] != 0;
}

float SimMoverClass::GetDOFValue(int n) const { return n >= 0 && n < DOFCount() ? dofValues_[static_cast<size_t>(n)] : 0.0f; }

void SimMoverClass::SetDOF(int n, float value) {
  if (n >= 0 && n < DOFCount()) dofValues_[static_cast<size_t>(n)] = value;
}

int32_t SimMoverClass::GetDOFKind(int n) const { return n >= 0 && n < DOFCount() ? dofKinds_[static_cast<size_t>(n)] : kAngle; }

void SimMoverClass::SetDOFKind(int n, int32_t kind) {
  if (n >= 0 && n < DOFCount()) dofKinds_[static_cast<size_t>(n)] = kind;
}

float SimMoverClass::GetVertexDOF(int n) const {
  return n >= 0 && n < VertexDOFCount() ? vdofValues_[static_cast<size_t>(n)] : 0.0f;
}

void SimMoverClass::SetVertexDOF(int n, float value) {
  if (n >= 0 && n < VertexDOFCount()) vdofValues_[static_cast<size_t>(n)] = value;
}

void SimMoverClass::SetDOFs(const float* values, int count) {
  // Stops at the shorter of the two: 40 values for 29 DOFs fill the 29 and the rest are ignored,
  // while 10 values leave the last 19 as they were.
  for (int i = 0; i < count && i < DOFCount(); ++i) dofValues_[static_cast<size_t>(i)] = values[i];
}

void SimMoverClass::SetSwitches(const uint32_t* values, int count) {
  for (int i = 0; i < count && i < SwitchCount(); ++i) SetSwitch(i, values[i]);
}

// Into the drawable: the switches that changed, every degree of freedom by its kind, every vertex
// degree of freedom. Without a drawable the changes wait for the next one.
void SimMoverClass::PushAnimation() {
  SimDrawable* drawable = Drawable();
  if (drawable == nullptr) return;
  for (int n = 0; n < SwitchCount(); ++n) {
    if (switchChanged_[static_cast<size_t>(n)] == 0) continue;
    drawable->SetSwitchMask(n, switchValues_[static_cast<size_t>(n)]);
    switchChanged_[static_cast<size_t>(n)] = 0;
  }
  // DOFs have no changed flag, so they are all gone through on each push.
  for (int n = 0; n < DOFCount(); ++n) {
    const float value = dofValues_[static_cast<size_t>(n)];
    switch (dofKinds_[static_cast<size_t>(n)]) {
      case kAngle: drawable->SetDOFangle(n, value); break;
      case kOffset: drawable->SetDOFoffset(n, value); break;
      // Takes kNotPushed and any other number a record may hold, since the kinds are read without
      // a range check.
      default: break;
    }
  }
  for (int n = 0; n < VertexDOFCount(); ++n) drawable->SetVertexDOF(n, vdofValues_[static_cast<size_t>(n)]);
}

// The record.

SimMoverClass::Animation SimMoverClass::Record() const {
  Animation animation;
  animation.dofValues = dofValues_;
  animation.dofKinds = dofKinds_;
  animation.vdofValues = vdofValues_;
  animation.switchValues = switchValues_;
  animation.pilotSlot = pilotSlot_;
  animation.pilotSlotCopy = pilotSlotCopy_;
  return animation;
}

void SimMoverClass::ReadAnimation(platform::ByteReader& stream) {
  Animation animation;
  // Decoded into a temporary, so a refused record leaves the mover's own arrays and slots as they
  // were.
  if (!platform::DecodeFields(animation, stream)) return;
  dofValues_ = std::move(animation.dofValues);
  dofKinds_ = std::move(animation.dofKinds);
  vdofValues_ = std::move(animation.vdofValues);
  switchValues_ = std::move(animation.switchValues);
  // The first wake pushes every switch.
  switchChanged_.assign(switchValues_.size(), 1);
  pilotSlot_ = animation.pilotSlot;
  pilotSlotCopy_ = animation.pilotSlotCopy;
  labelText_[0] = '\0';
  labelTimer_ = 0;
}

int SimMoverClass::SaveSize() const {
  // The 14 is three 4-byte counts and the two slot bytes. With 3 DOFs, 1 switch and no vertex DOFs
  // this adds 4 × (6 + 1) + 14 = 42 bytes to the base record.
  return SimBaseClass::SaveSize() + 4 * (2 * DOFCount() + SwitchCount() + VertexDOFCount()) + 14;
}

int SimMoverClass::Save(platform::ByteWriter& out) const {
  const int head = SimBaseClass::Save(out);
  // Zero stands for failure throughout the Save functions, so a failed base record ends the save.
  if (head == 0) return 0;
  const Animation animation = Record();
  if (!platform::EncodeFields(animation, out)) return 0;
  return head + static_cast<int>(platform::FieldsSize(animation));
}

// The file form is the sent form without its last two bytes (the pilot slots).
int SimMoverClass::Save(FILE* file) const {
  if (file == nullptr) return 0;
  std::vector<VU_BYTE> record(static_cast<size_t>(SaveSize()));
  platform::ByteWriter out(record.data(), record.size());
  // The record is built in memory first, so one that fails or comes out at another length puts
  // nothing in the file.
  if (Save(out) != SaveSize()) return 0;
  // With an element size of 1 the result is the number of bytes written, so a short write shows as
  // a smaller number.
  return static_cast<int>(std::fwrite(record.data(), 1, static_cast<size_t>(FileSaveSize()), file));
}

// Updates from the owner.

int SimMoverClass::Handle(VuFullUpdateEvent* event) {
  if (event == nullptr) return 0;
  auto* game = dynamic_cast<VortanEntity*>(event->ExpandedData());
  if (game != nullptr && game != this && game->IsSimEntity() && game->IsMover()) {
    const auto* copy = static_cast<const SimMoverClass*>(game);
    dofValues_ = copy->dofValues_;
    dofKinds_ = copy->dofKinds_;
    // Both arrays are resized together, and added switches start at 0 and flagged. If this copy
    // has {1, 2} and the owner sends {1, 5, 0}, switch 1 is set and flagged by the loop, switch 2
    // is flagged by the resize, and switch 0 is not pushed again.
    switchValues_.resize(copy->switchValues_.size(), 0);
    switchChanged_.resize(copy->switchValues_.size(), 1);
    for (int n = 0; n < copy->SwitchCount(); ++n) {
      if (copy->GetSwitch(n) != GetSwitch(n)) SetSwitch(n, copy->GetSwitch(n));
    }
  }
  // The base class handles the event even when its data is not another mover and nothing was
  // copied.
  return SimBaseClass::Handle(event);
}

// The lead vehicle of a campaign entity owned here carries the entity along.
template <class Update>
void SimMoverClass::FollowCampaignEntity(const Update& update) {
  VortanEntity* link = GetCampaignObject();
  // Only the lead moves the entity; otherwise each vehicle's update would pull it to a different
  // place. An entity owned by another machine is left to its owner.
  if (link == nullptr || !link->IsLocal() || CampBaseGetComponentLead(link) != this) return;
  link->SetPosition(update.X(), update.Y(), update.Z());
  if (link->IsFlight()) link->SetDelta(update.Dx(), update.Dy(), update.Dz());
}

int SimMoverClass::Handle(VuPositionUpdateEvent* event) {
  // The entity is moved before the base class handles the update, from the event's own values
  // rather than this object's position.
  if (event != nullptr) FollowCampaignEntity(*event);
  return SimBaseClass::Handle(event);
}

int SimMoverClass::Handle(VuDoublePositionUpdateEvent* event) {
  if (event != nullptr) FollowCampaignEntity(*event);
  return SimBaseClass::Handle(event);
}
