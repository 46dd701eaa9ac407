/*
 * Maps a domain and class-table type to a unit kind, and a kind to its class name.
 */
#include "campaign/units/base/UnitBuilder.h"

#include <array>
#include <cstddef>

#include "campaign/units/base/Unit.h"

namespace {

// taskForce must stay the last kind: its value 6 plus one sizes the name table at 7.
constexpr size_t kKinds = static_cast<size_t>(UnitKind::taskForce) + 1;

}  // namespace

UnitKind UnitKindOf(int domain, int type) {
  switch (domain) {
    case UnitDomain::air:
      return type == 1 ? UnitKind::flight : type == 2 ? UnitKind::package : type == 3 ? UnitKind::squadron : UnitKind::none;
    case UnitDomain::land: return type == 1 ? UnitKind::battalion : type == 2 ? UnitKind::brigade : UnitKind::none;
    case UnitDomain::sea: return type == 1 ? UnitKind::taskForce : UnitKind::none;
    default: return UnitKind::none;
  }
}

const char* UnitKindName(UnitKind kind) {
  // Entries follow the enum's order, because the kind's value is used directly as the index:
  // battalion is 4 and yields BattalionClass.
  static constexpr std::array<const char*, kKinds> kNames = {"no unit",      "FlightClass",      "PackageClass",
                                                             "SquadronClass", "BattalionClass", "BrigadeClass",
                                                             "TaskForceClass"};
  return kNames[static_cast<size_t>(kind)];
}
