#pragma once
// The kinds of unit, and how each is made: every kind's class gives a builder, which the unit factory above
// the kinds (campaign/units/UnitFactory.h) holds by kind and calls under "campCritical".
#include <cstdint>

class UnitClass;
namespace platform {
class ByteReader;
}

enum class UnitKind { none, flight, package, squadron, battalion, brigade, taskForce };

// The kind of a domain and class-table type; none for a combination no unit class serves.
UnitKind UnitKindOf(int domain, int type);
const char* UnitKindName(UnitKind kind);

struct UnitBuilder {
  // A new unit of the type id (class index + 100) under the parent (a package or brigade; null).
  UnitClass* (*make)(uint16_t typeId, UnitClass* parent) = nullptr;
  // A unit read from its saved record of campaign data of the version; null or a failed reader
  // refuses it.
  UnitClass* (*read)(uint16_t typeId, platform::ByteReader& stream, int campaignVersion) = nullptr;
};
