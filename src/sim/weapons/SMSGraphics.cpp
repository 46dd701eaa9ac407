// The stores drawn on the vehicle's model: SMSBaseClass's plain form and SMSClass's racks, pods and
// rack points; their weight and drag go to the airframe as they are hung and taken away.
#include <algorithm>

#include "app/log/LogFile.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/SMS.h"
#include "sim/weapons/SimWeapon.h"
#include "sim/weapons/WeaponData.h"
#include "sim/weapons/WeaponGraphics.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

// Creates drawables for hung weapons, attaches them to the model or to a rack, and undoes both.
// SMSBaseClass draws the head of each visible chain straight on the model, while SMSClass goes
// through DrawStation, which also places the rack and records where each weapon sits for the later
// release. The flags rackCounted and shownOnStation remember what AddStore has been told, so
// drawing again adds nothing twice and ReleaseStationGraphics takes back just what was added.
constexpr int kRocketClass = 1;

void HangDrawable(SimWeapon* weapon, SimDrawable* parent, int slot) {
  // A weapon that already has a drawable is left as it is, so drawing a station twice does not
  // attach it twice.
  if (parent == nullptr || weapon->Drawable() != nullptr) return;
  SimDrawable* drawable = weapongraphics::CreateWeapon(weapon);
  weapon->SetDrawable(drawable);
  if (drawable != nullptr) weapongraphics::Attach(parent, drawable, slot);
}

void TakeDrawable(SimWeapon* weapon, SimDrawable* parent, int slot) {
  SimDrawable* drawable = weapon->Drawable();
  if (drawable == nullptr) return;
  if (parent != nullptr) weapongraphics::Detach(parent, drawable, slot);
  weapongraphics::Remove(drawable);
  // Clearing the pointer turns a second removal into an early return and lets HangDrawable build a
  // new drawable later.
  weapon->SetDrawable(nullptr);
}

// A store put away with its vehicle lets go of its target: a missile's entry holds the target
// object, and two sleeping aircraft whose missiles held each other would never be freed.
void DropCarriedTarget(SimWeapon* weapon) {
  weapon->ClearTarget();
  if (auto* missile = dynamic_cast<MissileClass*>(weapon); missile != nullptr) missile->DropTarget();
}

bool ValidRackId(int rackId) { return rackId > 0 && WeaponEntryOf(rackId) != nullptr; }

}  // namespace

void SMSBaseClass::AddWeaponGraphics() {
  SimDrawable* model = ownship != nullptr ? ownship->Drawable() : nullptr;
  if (model == nullptr) return;
  for (int n = 0; n < numHardpoints; ++n) {
    SimWeapon* weapon = hardpoints[static_cast<size_t>(n)]->weapons;
    if (weapon == nullptr) continue;
    if (Visible(n)) HangDrawable(weapon, model, n);
  }
}

void SMSBaseClass::FreeWeaponGraphics() {
  SimDrawable* model = ownship != nullptr ? ownship->Drawable() : nullptr;
  for (int n = 0; n < numHardpoints; ++n) {
    // AddWeaponGraphics draws the head alone, but the whole chain is walked here because each
    // weapon may hold a target.
    for (SimWeapon* weapon = hardpoints[static_cast<size_t>(n)]->weapons; weapon != nullptr; weapon = weapon->nextOnStation) {
      DropCarriedTarget(weapon);
      TakeDrawable(weapon, model, n);
    }
  }
}

void SMSClass::AddWeaponGraphics() {
  for (int n = 1; n < numHardpoints; ++n) {
    auto& station = static_cast<DetailedWeaponStation&>(*hardpoints[static_cast<size_t>(n)]);
    if (station.weapons == nullptr || station.weapons->IsGun() || station.GetWeaponClass() == 3) continue;
    DrawStation(n, station);
  }
}

void SMSClass::DrawStation(int n, DetailedWeaponStation& station) {
  SimDrawable* model = ownship != nullptr ? ownship->Drawable() : nullptr;
  const bool visible = Visible(n);
  const int slot = ModelSlot(n);
  float x = 0.0f, y = 0.0f, z = 0.0f;
  if (visible && model != nullptr) weapongraphics::ChildOffset(model, slot, &x, &y, &z);
  station.SetPosition(x, y, z);
  station.SetRotation(0.0f, 0.0f);
  // A rack needs both its bit in the class data and an id with a class table entry; failing
  // either, the weapons hang directly on the model.
  const bool onRack = OnRack(n) && ValidRackId(station.GetRackId());
  if (onRack) {
    if (model != nullptr && station.GetRackDrawable() == nullptr) {
      SimDrawable* rack = weapongraphics::CreateModel(station.GetRackId());
      station.SetRackDrawable(rack);
      if (rack != nullptr) weapongraphics::Attach(model, rack, slot);
    }
    SimDrawable* rack = station.GetRackDrawable();
    // The rack is counted apart from its drawable: once, even if no model could be made for it or
    // the station is drawn again.
    if (!station.rackCounted) AddStore(n, station.GetRackId(), visible);
    station.rackCounted = true;
    const bool podIsRack = station.GetWeaponClass() == kRocketClass && station.GetRackId() == station.GetPodId();
    if (podIsRack && rack != nullptr) rack->SetSwitchMask(0, 1);
  } else if (station.GetWeaponClass() == kRocketClass) {
    const ClassTableEntry* own = GetClassEntry(ownship != nullptr ? ownship->Type() : 0);
    const char* name = own != nullptr ? GetClassName(ownship->Type() - VU_LAST_ENTITY_TYPE) : nullptr;
    LogPrint(LogCat::weapon, LogLevel::warn,
             "ERROR: a rocket weapon, id %d hardpoint %d, is being added directly to a hardpoint, instead of the pod !!! "
             "Aircraft: %d (%s)    This can cause the ChooseLOD CTD !!!",
             station.weaponId, n, ownship != nullptr ? ownship->Type() - VU_LAST_ENTITY_TYPE : 0,
             name != nullptr ? name : "");
  }
  // std::clamp below needs an upper bound no smaller than its lower one, so a station without
  // points is treated as having one. On three points a rackSlot of 5 becomes point 2.
  const int points = std::max(station.NumPoints(), 1);
  bool first = true;
  for (SimWeapon* weapon = station.weapons; weapon != nullptr; weapon = weapon->nextOnStation) {
    if (onRack) {
      const int point = std::clamp(weapon->rackSlot, 0, points - 1);
      float px = 0.0f, py = 0.0f, pz = 0.0f;
      if (station.GetRackDrawable() != nullptr) weapongraphics::ChildOffset(station.GetRackDrawable(), point, &px, &py, &pz);
      if (visible) HangDrawable(weapon, station.GetRackDrawable(), point);
      // The point's offset is relative to the rack, so the rack's own offset is added to bring it
      // into the vehicle's frame, where ReleaseOne and LaunchMissile read it.
      station.SetSubPosition(point, px + x, py + y, pz + z);
      station.SetSubRotation(point, 0.0f, 0.0f);
    } else {
      // Without a rack the weapons share one place, so only the head is drawn.
      if (first && visible) HangDrawable(weapon, model, slot);
      station.SetSubPosition(0, x, y, z);
      station.SetSubRotation(0, 0.0f, 0.0f);
    }
    if (!weapon->shownOnStation) AddStore(n, station.weaponId, visible);
    weapon->shownOnStation = true;
    first = false;
    // In this class the head stands for the whole chain: the weapons behind it are neither drawn
    // nor counted.
    if (station.GetWeaponClass() == kRocketClass) break;
  }
}

void SMSClass::FreeWeaponGraphics() {
  for (int n = 0; n < numHardpoints; ++n) {
    ReleaseStationGraphics(n, static_cast<DetailedWeaponStation&>(*hardpoints[static_cast<size_t>(n)]));
  }
}

void SMSClass::ReleaseStationGraphics(int n, DetailedWeaponStation& station) {
  SimDrawable* model = ownship != nullptr ? ownship->Drawable() : nullptr;
  if (SimDrawable* pod = station.GetPodDrawable(); pod != nullptr) {
    // Children go before their parent: the pod and the weapons are detached while the rack still
    // exists, and the rack leaves the model last.
    weapongraphics::Detach(station.GetRackDrawable(), pod, 0);
    weapongraphics::Remove(pod);
    station.SetPodDrawable(nullptr);
  }
  SimDrawable* rack = station.GetRackDrawable();
  const int points = std::max(station.NumPoints(), 1);
  for (SimWeapon* weapon = station.weapons; weapon != nullptr; weapon = weapon->nextOnStation) {
    DropCarriedTarget(weapon);
    // Parent and slot have to be worked out as in DrawStation, or the wrong child would be
    // detached.
    TakeDrawable(weapon, rack != nullptr ? rack : model, rack != nullptr ? std::clamp(weapon->rackSlot, 0, points - 1) : ModelSlot(n));
    if (weapon->shownOnStation) RemoveStore(n, station.weaponId);
    weapon->shownOnStation = false;
  }
  if (station.rackCounted) RemoveStore(n, station.GetRackId());
  station.rackCounted = false;
  if (rack != nullptr) {
    weapongraphics::Detach(model, rack, ModelSlot(n));
    weapongraphics::Remove(rack);
    station.SetRackDrawable(nullptr);
  }
}
