#pragma once
// The sim object factory: turns one creation record (SimInitData) into a sim object. The
// campaign's deaggregation calls CreateSimObject once per vehicle of a unit and per feature of an
// objective, on its own thread while the entity database takes inserts; the factory takes no lock.
//
// The class comes from the class-table entry of the record's entity type:
//
//   domain          type         object            sim flag
//   air (2)         helicopter   HelicopterClass   0x200000
//   air (2)         any other    AircraftClass     0x20000   (constructed with the flag value 1)
//   land (3), sea (4)            GroundClass       0x40000
//   anything else                none (null, nothing inserted)
//
// (Domain is the entry's first key byte, type its third: every vehicle has the vehicle class.)
//
// A record with an objective makes a SimFeatureClass (no class flag), whatever else it names.
// The vehicle classes live above the sim core: each registers its constructor
// (SetSimVehicleFactories); a class whose constructor is not registered gives null, reported once
// as not built yet.
//
// Cost: one allocation and the class's Init; the database insert.
#include <cstdint>

class SimBaseClass;
class SimVehicleClass;
struct SimInitData;

struct SimVehicleFactories {
  SimVehicleClass* (*aircraft)(int flag, uint16_t type) = nullptr;
  SimVehicleClass* (*helicopter)(uint16_t type) = nullptr;
  SimVehicleClass* (*ground)(uint16_t type) = nullptr;
};
void SetSimVehicleFactories(const SimVehicleFactories& factories);
SimVehicleFactories CurrentSimVehicleFactories();

// The object of the record, initialised, marked, linked and inserted as the record's flags say;
// null when the type makes none. The record's creation flags are taken as a 16-bit value (a
// negative value has 65536 added, in the record too). With neverDrawn the object is never drawn.
SimBaseClass* CreateSimObject(SimInitData* data, bool neverDrawn = false);
// The vehicle of the record's type, its class flag set and Init run; null as above.
SimVehicleClass* CreateSimVehicle(const SimInitData* data);
// The feature of the record's type, its rotation made and Init run.
SimBaseClass* CreateSimFeature(const SimInitData* data);
