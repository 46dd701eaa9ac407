#pragma once
// Making units: the subclass a class-table entry names, by its domain and type byte:
//
//   domain 2 (air)   type 1 flight, 2 package, 3 squadron
//   domain 3 (land)  type 1 battalion, 2 brigade
//   domain 4 (sea)   type 1 task force
//
// Each kind has a builder (a new unit of a type under a parent; a unit read from its record,
// UnitBuilder.h), which the kind's own class provides. A kind whose class has no builder yet
// makes nothing and reports itself not built. All making runs under "campCritical".
#include <cstdint>

#include "campaign/units/base/UnitBuilder.h"
#include "vu/base/VuByteCursor.h"

class UnitClass;
class VuEntity;
namespace platform {
class ByteReader;
}

// The kind's builder (empty while its class is not built).
UnitBuilder GetUnitBuilder(UnitKind kind);
// The kind's builder; the previous one is returned.
UnitBuilder SetUnitBuilder(UnitKind kind, const UnitBuilder& builder);

// A new unit of the class (domain, unit class, type, stype, sp): its roster filled and inserted in
// the database. Null when no class matches; a combination no unit class serves shows "Type
// conflict while creating unit." and gives null.
UnitClass* NewUnit(int domain, int type, int stype, int sp, UnitClass* parent);
// A unit of the type id read from its record, not inserted. Null for type id 0, a type no unit
// class serves (logged, "Type conflict while creating unit."), a record that names another type
// (logged), or a record that does not read.
UnitClass* NewUnitFromStream(uint16_t typeId, platform::ByteReader& stream, int campaignVersion);
// The entity library's factory of received units: the record must read to its end.
VuEntity* CreateUnitFromRecord(uint16_t typeId, uint16_t size, const VU_BYTE* data);
