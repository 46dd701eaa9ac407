/*
 * Runs the entity library's loopback node with the sim driver on top, for a class table of one
 * mover type. Start gives the library the class lookup and the factory for received movers before
 * it readies the sim driver, and Stop takes the two down in reverse order. Movers made here are
 * LineMovers, which work out their position from the game clock in Exec, while a received record
 * becomes a SimMoverClass with a remote driver.
 */
#include "SimLoopbackNode.h"

#include <cmath>

#include "sim/core/base/SimInitData.h"
#include "sim/core/objects/SimDriver.h"
#include "vu/core/VuDatabase.h"

namespace simloop {

namespace {

// The library's mover as an air vehicle of type 1.
VuEntityType MoverTypeRecord() {
  VuEntityType type = vuloop::MoverTypeRecord();
  type.id = kSimMoverType;
  type.classInfo[VU_DOMAIN] = 2;
  type.classInfo[VU_TYPE] = 1;
  type.classInfo[VU_STYPE] = 1;
  return type;
}

const VuEntityType* ClassEntry(uint16_t type) {
  static const VuEntityType mover = MoverTypeRecord();
  return type == kSimMoverType ? &mover : nullptr;
}

// A mover of another machine: its record read whole, then the remote copy's driver.
VuEntity* CreateCopy(uint16_t type, uint16_t size, const VU_BYTE* data) {
  if (type != kSimMoverType) return nullptr;
  platform::ByteReader record(data, size);
  auto* mover = new SimMoverClass(record);
  // A record that is cut short or has bytes left over is refused whole.
  if (record.Failed() || record.Left() != 0) {
    VuReferenceEntity(mover);
    VuDeReferenceEntity(mover);
    return nullptr;
  }
  mover->SetupRemoteDriver();
  return mover;
}

}  // namespace

void LineMover::StartLine(VU_TIME time, float dx, float dy, float dz) {
  x0_ = XPos();
  y0_ = YPos();
  z0_ = ZPos();
  dx_ = dx;
  dy_ = dy;
  dz_ = dz;
  start_ = time;
  SetDelta(dx, dy, dz);
  SetVt(std::sqrt(dx * dx + dy * dy + dz * dz));
}

bool LineMover::Exec() {
  SimMoverClass::Exec();
  // The difference is read as signed, so a clock 500 ms before start_ gives -0.5 s and not a huge
  // time.
  const double seconds = static_cast<double>(static_cast<int32_t>(vuxGameTime.load() - start_)) / 1000.0;
  SetPosition(x0_ + dx_ * seconds, y0_ + dy_ * seconds, z0_ + dz_ * seconds);
  SetDelta(dx_, dy_, dz_);
  return true;
}

bool Node::Start(uint32_t self, uint32_t peer) {
  vuloop::GameParts game;
  game.classEntry = ClassEntry;
  game.createEntity = CreateCopy;
  if (!library_.Start(self, peer, game)) return false;
  SimDriver.Init();
  started_ = true;
  return true;
}

void Node::Stop() {
  if (!started_) return;
  started_ = false;
  SimDriver.Exit();
  library_.Stop();
}

LineMover* Node::CreateMover(double x, double y, double z, float dx, float dy, float dz) {
  auto* mover = new LineMover(kSimMoverType);
  SimInitData data;
  data.x = static_cast<float>(x);
  data.y = static_cast<float>(y);
  data.z = static_cast<float>(z);
  mover->Init(&data);
  // SimInitData carries floats; this puts back the full doubles before StartLine reads them as its
  // origin.
  mover->SetPosition(x, y, z);
  mover->StartLine(vuxGameTime, dx, dy, dz);
  mover->SetSwitch(3, 1);
  mover->SetDOF(0, 0.25f);
  if (vuDatabase->Insert(mover) != 1) return nullptr;
  SimDriver.WakeObject(mover);
  return mover;
}

}  // namespace simloop
