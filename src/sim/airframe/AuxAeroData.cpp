/*
 * Builds a table that ties each keyword of the auxiliary aero data to a field's type and offset,
 * and gives the data its starting values. The comparison walks the same table up to its null-named
 * last row, so a new keyword is compared without further code.
 */
#include "sim/airframe/AuxAeroData.h"

#include <cstddef>
#include <cstring>

#include "sim/airframe/AeroData.h"

namespace {

const KeywordRow kAuxRows[] = {
#define AUX_INT(name, tag, value) {#name, tag, KeywordType::integer, offsetof(AuxAeroData, name), -1, value},
#define AUX_FLOAT(name, tag, value) {#name, tag, KeywordType::real, offsetof(AuxAeroData, name), -1, value},
#define AUX_VECTOR(name, tag, value) {#name, tag, KeywordType::vector, offsetof(AuxAeroData, name), -1, value},
#include "sim/airframe/AuxAeroData.def"
#undef AUX_INT
#undef AUX_FLOAT
#undef AUX_VECTOR
    {nullptr, 0, 0, 0, 0, nullptr}};

}  // namespace

AuxAeroData::AuxAeroData() {
  // Must come before the defaults below, which it would otherwise wipe out.
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  rollMomentum = pitchMomentum = yawMomentum = pitchElasticity = 1.0f;
  sinkRate = 15.0f;
}

const KeywordRow* AuxAeroDataRows() { return kAuxRows; }

// Compares bits, not values: 0.0 and -0.0 differ.
bool SameAuxAeroData(const AuxAeroData& a, const AuxAeroData& b) {
  for (const KeywordRow* row = kAuxRows; row->name != nullptr; ++row) {
    // A vector is three 4-byte floats.
    const size_t size = row->type == KeywordType::vector ? 12 : 4;
    if (std::memcmp(reinterpret_cast<const char*>(&a) + row->offset, reinterpret_cast<const char*>(&b) + row->offset,
                    size) != 0) {
      return false;
    }
  }
  return true;
}
