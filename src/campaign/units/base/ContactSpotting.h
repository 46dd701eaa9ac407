#pragma once
// Who reports and identifies whom: the sighting rules every unit kind and objective shares. Each
// call is a few class-data look-ups and may draw one random number.
class CampBaseClass;

// Whether the observer's sightings of the observed count, and whether it identifies the observed
// at the range (cells). Against flights only some observers spot, and identification needs the
// sensors' rules, which are not built: until then units neither spot nor identify flights.
bool CanSpotContact(CampBaseClass* observer, CampBaseClass* observed);
bool CanIdentifyContact(CampBaseClass* observer, CampBaseClass* observed, float range, int movementType);
