#pragma once
// What the view-object searches and the package walk ask of an entity: its horizontal range from
// a point (single precision, as the searches compare them), its flight and package, its element
// number and the "<callsign><element>" name of the log lines.
#include <string>

#include "vu/core/VuEntity.h"

class VortanEntity;

namespace viewsearch {

constexpr float FeetToNm = 0.0001646f;

// The squared horizontal distance from (x, y), both points rounded to single precision.
// Inline: the searches take it for every object of the sim's list.
inline float RangeSq(float x, float y, const VuEntity* entity) {
  const float dx = static_cast<float>(entity->XPos()) - x;
  const float dy = static_cast<float>(entity->YPos()) - y;
  return dx * dx + dy * dy;
}
// The entity's flight (its campaign object when that is a flight), else null.
VortanEntity* FlightOf(const VortanEntity* entity);
// The flight's package, else null.
VortanEntity* PackageOf(const VortanEntity* flight);
// The element number in its flight (the pilot slot; a vehicle's number in its unit).
int Element(const VortanEntity* entity);
// The flight's callsign text followed by element + 1.
std::string CandidateName(const VortanEntity* entity);

}  // namespace viewsearch
