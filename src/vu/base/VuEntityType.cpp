#include "vu/base/VuEntityType.h"

namespace {

// Index, full-update interval, drop time, second driver scale, conflict priority and the flag
// sources of bytes 51 to 56; the class byte equals the type id in records 1 to 5.
constexpr VuEntityType MakeLibraryType(uint16_t id, uint32_t interval, uint32_t dropTime, float scale,
                                       uint16_t priority, const uint8_t (&flags)[6]) {
  VuEntityType type{};
  type.id = id;
  type.classInfo[VU_CLASS] = static_cast<uint8_t>(id);
  type.fullUpdateInterval = interval;
  type.dropTime = dropTime;
  type.secondDriverScale = scale;
  type.conflictPriority = priority;
  type.transferable = flags[0];
  type.isPrivate = flags[1];
  type.flagSource53 = flags[2];
  type.flagSource54 = flags[3];
  type.global = flags[4];
  type.persistent = flags[5];
  return type;
}

}  // namespace

const VuEntityType vuTypeTable[kVuTypeTableSize] = {
    MakeLibraryType(0, 0, 0, 0.0f, 9999, {0, 1, 0, 0, 0, 0}),
    MakeLibraryType(1, 5000, 15000, 1.0f, 1, {0, 0, 0, 0, 1, 1}),
    MakeLibraryType(2, 30000, 60000, 0.0f, 2, {1, 0, 0, 0, 1, 0}),
    MakeLibraryType(3, 60000, 120000, 0.0f, 3, {0, 1, 0, 0, 0, 1}),
    MakeLibraryType(4, 30000, 60000, 0.0f, 4, {1, 0, 0, 0, 1, 0}),
    MakeLibraryType(5, 60000, 120000, 0.0f, 5, {0, 1, 0, 0, 0, 1}),
};
