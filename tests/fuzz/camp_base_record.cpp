// Reads: CampBaseClass::CampBaseClass (the saved record), CampBaseClass::DecodeDirty
// A campaign entity's saved record from a file or a message, then a campaign-base dirty block from
// another machine. The first byte picks the campaign data version (odd: 69, without z; even: the
// current one); the record follows, then the dirty record. Whatever the bytes: nothing is read past
// them; a refused record leaves the reader failed; a read entity lies in the theater and writes a
// record that reads back to itself; a refused dirty record changes nothing, an accepted one keeps
// the entity in the theater.
#include <cstdint>
#include <vector>

#include "FuzzVuLibrary.h"
#include "app/log/LogFile.h"
#include "campaign/Campaign.h"
#include "campaign/entities/CampBase.h"
#include "vu/base/VuxHooks.h"

namespace {

constexpr int kTheaterSize = 64;

const VuEntityType* ClassEntry(uint16_t type) {
  static const std::vector<VuEntityType> table = [] {
    std::vector<VuEntityType> types(4);
    const uint8_t kinds[4][3] = {{3, 6, 1}, {2, 6, 1}, {3, 4, 1}, {3, 4, 3}};
    for (int i = 0; i < 4; ++i) {
      types[i].id = static_cast<uint16_t>(100 + i);
      for (int b = 0; b < 3; ++b) types[i].classInfo[b] = kinds[i][b];
    }
    return types;
  }();
  return type >= 100 && type < 104 ? &table[type - 100] : nullptr;
}

struct State {
  int16_t x, y;
  double z;
  uint32_t spotTime;
  uint16_t spotted, flags;
  bool operator==(const State&) const = default;
};

State StateOf(const CampBaseClass& entity) {
  State state{};
  entity.GetLocation(&state.x, &state.y);
  state.z = entity.ZPos();
  state.spotTime = entity.GetSpotTime();
  state.spotted = entity.GetSpotted();
  state.flags = entity.GetBaseFlags();
  return state;
}

bool InTheater(const CampBaseClass& entity) {
  int16_t x = 0, y = 0;
  entity.GetLocation(&x, &y);
  return x >= 0 && y >= 0 && x < kTheaterSize && y < kTheaterSize;
}

class FuzzCampEntity : public CampBaseClass {
 public:
  using CampBaseClass::CampBaseClass;
  using VuEntity::SetOwnerIdQuietly;
};

void Release(VuEntity* entity) {
  VuReferenceEntity(entity);
  VuDeReferenceEntity(entity);
}

std::vector<uint8_t> Saved(const CampBaseClass& entity) {
  std::vector<uint8_t> bytes(CampBaseClass::kRecordSize);
  platform::ByteWriter out(bytes.data(), bytes.size());
  if (entity.Save(out) != CampBaseClass::kRecordSize) __builtin_trap();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (TheLogFile.SetEnabled(false), VuxSetClassEntryHook(ClassEntry), true);
  (void)ready;
  if (size < 1) return 0;
  TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = kTheaterSize;
  const int version = (data[0] & 1) != 0 ? 69 : 85;
  const std::vector<uint8_t> bytes(data + 1, data + size);
  FuzzVuLibrary library;
  platform::ByteReader in(bytes.data(), bytes.size());
  auto* entity = new FuzzCampEntity(in, version);
  if (in.Failed()) {
    Release(entity);
    return 0;
  }
  const size_t recordSize = version < CampBaseClass::kZVersion ? CampBaseClass::kRecordSizeWithoutZ
                                                               : CampBaseClass::kRecordSize;
  if (bytes.size() - in.Left() != recordSize || !InTheater(*entity) || !entity->HasCampId()) __builtin_trap();

  // What it writes reads back to the same record.
  const std::vector<uint8_t> written = Saved(*entity);
  platform::ByteReader again(written.data(), written.size());
  auto* copy = new FuzzCampEntity(again, 85);
  if (again.Failed() || again.Left() != 0 || Saved(*copy) != written) __builtin_trap();
  Release(copy);

  // The rest is dirty data from the entity's owner on another machine.
  entity->SetOwnerIdQuietly(VuSessionId(FuzzVuLibrary::kRemote));
  if (vuDatabase->SilentInsert(entity) != 1) {
    // The library holds an entity of the record's id already.
    Release(entity);
    return 0;
  }
  const std::vector<uint8_t> dirty(bytes.begin() + static_cast<std::ptrdiff_t>(recordSize), bytes.end());
  const State before = StateOf(*entity);
  const int consumed = entity->DecodeDirty(dirty.data(), dirty.size());
  if (consumed == 0 && !(StateOf(*entity) == before)) __builtin_trap();
  if (consumed != 0 && (consumed != static_cast<int>(dirty.size()) || !InTheater(*entity))) __builtin_trap();
  return 0;
}
