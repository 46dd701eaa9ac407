#pragma once
// What the view-object searches and the package walk ask of an entity: its horizontal range from
// a point (single precision, as the searches compare them), its flight and package, its element
// number and the "<callsign><element>" name of the log lines.
#include <string>

class VortanEntity;
class VuEntity;

namespace viewsearch {

constexpr float FeetToNm = 0.0001646f;

// The squared horizontal distance from (x, y), both points rounded to single precision.
float RangeSq(float x, float y, const VuEntity* entity);
// The entity's flight (its campaign object when that is a flight), else null.
VortanEntity* FlightOf(const VortanEntity* entity);
// The flight's package, else null.
VortanEntity* PackageOf(const VortanEntity* flight);
// The element number in its flight (the pilot slot; a vehicle's number in its unit).
int Element(const VortanEntity* entity);
// The flight's callsign text followed by element + 1.
std::string CandidateName(const VortanEntity* entity);

}  // namespace viewsearch
