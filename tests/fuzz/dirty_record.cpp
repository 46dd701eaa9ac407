// Reads: VortanEntity::DecodeDirty
// Dirty records from another machine, decoded into the copy of a game entity with the local
// flags byte and a sim base block of its own (GameEntityFixture.h). Whatever the bytes, nothing
// is read past them; a refused record changes nothing; an accepted one was consumed whole, and
// the copy's state written back as a record of the same parts decodes again to the same state.
#include <cstdint>
#include <vector>

#include "FuzzVuLibrary.h"
#include "GameEntityFixture.h"
#include "app/log/LogFile.h"
#include "vu/base/VuxHooks.h"

namespace {

struct State {
  uint8_t flags;
  uint32_t fuel;
  std::vector<uint16_t> ammo;
  bool operator==(const State&) const = default;
};

State StateOf(const TestGameEntity& entity) { return {entity.LocalFlags(), entity.Fuel(), entity.Ammo()}; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (TheLogFile.SetEnabled(false), VuxSetClassEntryHook(GameTestClassEntry), true);
  (void)ready;
  // A copy of exactly the record, so that any read past it is caught.
  const std::vector<uint8_t> record(data, data + size);
  FuzzVuLibrary library;
  auto* copy = new TestGameEntity(kAirVehicle);
  copy->SetOwnerIdQuietly(VuSessionId(FuzzVuLibrary::kRemote));
  vuDatabase->SilentInsert(copy);
  const State before = StateOf(*copy);
  const int consumed = copy->DecodeDirty(record.data(), record.size());
  if (consumed == 0) {
    if (!(StateOf(*copy) == before)) __builtin_trap();
    return 0;
  }
  if (consumed != static_cast<int>(size)) __builtin_trap();

  // Written back from a local entity with that state, the record decodes to it again.
  const State after = StateOf(*copy);
  auto* owner = new TestGameEntity(kAirVehicle);
  vuDatabase->SilentInsert(owner);
  const uint16_t bits = static_cast<uint16_t>(record[0] | record[1] << 8);
  if ((bits & DirtyPart::localFlags) != 0) owner->SetEntityFlag(after.flags);
  if ((bits & DirtyPart::simBase) != 0) {
    owner->SetFuel(after.fuel, 1);
    owner->SetAmmo(after.ammo, 1);
  }
  std::vector<uint8_t> again(VortanEntity::kMaxDirtyRecord);
  platform::ByteWriter out(again.data(), again.size());
  const int written = owner->EncodeDirty(out);
  if (written == 0) __builtin_trap();
  auto* second = new TestGameEntity(kAirVehicle);
  second->SetOwnerIdQuietly(VuSessionId(FuzzVuLibrary::kRemote));
  vuDatabase->SilentInsert(second);
  if (second->DecodeDirty(again.data(), static_cast<size_t>(written)) != written) __builtin_trap();
  const State rebuilt = StateOf(*second);
  if ((bits & DirtyPart::simBase) != 0 && (rebuilt.fuel != after.fuel || rebuilt.ammo != after.ammo)) __builtin_trap();
  if ((bits & DirtyPart::localFlags) != 0 && rebuilt.flags != after.flags) __builtin_trap();
  return 0;
}
