// The friendly-aircraft views' walk through the player's package: the elements of the current
// flight past the current one (the player's own aircraft passed over), then the next flights of the
// package in order. Also the entity terms the searches share.
#include <cmath>
#include <cstdio>

#include "app/log/LogFile.h"
#include "campaign/entities/CampBase.h"
#include "campaign/units/air/Callsigns.h"
#include "campaign/units/air/Flight.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/OTWViewSearchTerms.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"

namespace viewsearch {

VortanEntity* FlightOf(const VortanEntity* entity) {
  if (entity == nullptr) return nullptr;
  VortanEntity* owner = entity->GetCampaignObject();
  return owner != nullptr && owner->IsFlight() ? owner : nullptr;
}

// A null flight gives a null package, because dynamic_cast on a null pointer yields null, so
// PackageOf(FlightOf(x)) needs no check in between.
VortanEntity* PackageOf(const VortanEntity* flight) {
  const auto* f = dynamic_cast<const FlightClass*>(flight);
  return f != nullptr ? f->FindPackage() : nullptr;
}

int Element(const VortanEntity* entity) { return entity->GetPilotSlot(); }

// Slots count from zero and names from one: slot 0 becomes the callsign text followed by 1. An
// entity without a flight gets the bare number.
std::string CandidateName(const VortanEntity* entity) {
  const auto* flight = dynamic_cast<const UnitClass*>(FlightOf(entity));
  const std::string callsign =
      flight != nullptr ? GetFlightCallsignText(flight->GetCallsignId(), flight->GetCallsignNumber()) : std::string();
  return callsign + std::to_string(Element(entity) + 1);
}

}  // namespace viewsearch

namespace {

using viewsearch::CandidateName;
using viewsearch::Element;
using viewsearch::FlightOf;
using viewsearch::PackageOf;

// The flight after `flight` in the package's order; null when it is the last or not a member.
CampBaseClass* NextFlightOf(VortanEntity* package, const VortanEntity* flight) {
  auto* p = dynamic_cast<UnitClass*>(package);
  if (p == nullptr) return nullptr;
  const int count = p->GetElementCount();
  for (int i = 0; i + 1 < count; ++i) {
    if (p->GetElement(i) == flight) return p->GetElement(i + 1);
  }
  return nullptr;
}

bool Viewable(const VortanEntity* c, const VuEntity* player, float x, float y, float range) {
  if (c == nullptr || !c->IsSimEntity() || c == player) return false;
  const auto* object = dynamic_cast<const SimBaseClass*>(c);
  if (object != nullptr && object->IsRemoveRequested()) return false;
  return std::sqrt(viewsearch::RangeSq(x, y, c)) < range;
}

VuEntity* NothingLeft() {
  LogPrint(23, 16, "Nothing left to view in player package, selecting by range\n");
  return nullptr;
}

}  // namespace

VuEntity* OTWDriverClass::PickPackageElement(VuEntity* currentEntity, float x, float y, float range) {
  auto* current = dynamic_cast<VortanEntity*>(currentEntity);
  if (current == nullptr || !current->IsAirplane()) return nullptr;
  VortanEntity* flight = FlightOf(current);
  VortanEntity* package = PackageOf(flight);
  auto* player = dynamic_cast<VortanEntity*>(static_cast<VuEntity*>(SimDriver.PlayerEntity()));
  if (player == nullptr) return nullptr;
  VortanEntity* playerFlight = FlightOf(player);
  VortanEntity* playerPackage = PackageOf(playerFlight);
  // The null tests here and below matter: two aircraft that both lack a flight, or a package,
  // would otherwise compare equal and pass as the player's own group.
  const bool sameFlight = flight != nullptr && flight == playerFlight;
  const bool samePackage = package != nullptr && package == playerPackage;
  if (!sameFlight && !samePackage) return NothingLeft();

  VortanEntity* element = current;
  bool newFlight = false;
  bool playerRuleFired = false;
  for (;;) {
    auto* unit = dynamic_cast<CampBaseClass*>(flight);
    if (element != nullptr && unit != nullptr) {
      int n = Element(element);
      const int count = unit->CountComponents();
      while (n < count) {
        // The increment comes before the probe, so the current flight is searched from the slot
        // after the element on view. For a flight just entered it is skipped once, so that the
        // lead itself is probed first.
        if (newFlight) {
          newFlight = false;
        } else {
          ++n;
        }
        // When the walk starts from the player in a wing slot it goes back to slot 0, to offer the
        // elements ahead of him too. With the player in slot 2 of four, n goes 2, 3, then 0, and
        // the probes run 0, 1, 2 (refused by Viewable), 3. `element` stays the player throughout,
        // so without the flag n would be reset on every pass.
        if (element == player && Element(player) != 0 && !playerRuleFired) {
          playerRuleFired = true;
          n = 0;
        }
        VortanEntity* c = unit->FindComponentByNumber(n);
        if (Viewable(c, player, x, y, range)) {
          LogPrint(23, 16, "Selected player package element %s\n", CandidateName(c).c_str());
          return c;
        }
      }
    }
    // A shared flight alone is enough to get here, so the package may be null; the walk then ends
    // with this flight.
    if (package == nullptr) break;
    CampBaseClass* next = NextFlightOf(package, flight);
    if (next == nullptr) break;
    LogPrint(23, 16, "Moving to next flight in player package\n");
    newFlight = true;
    flight = next;
    // A null lead makes the block above pass this flight over, and the loop goes on to the one
    // after it.
    element = next->GetComponentLead();
  }
  return NothingLeft();
}
