// The tower's command 23: its airbase has no runway for the aircraft, so the pilot leaves that
// tower's queues and flies to another field, where he asks again once in range.
#include "campaign/TheaterCatalog.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/Find.h"
#include "campaign/entities/FindScan.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/air/Flight.h"
#include "sim/ai/atc/ATCBrain.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/navigation/TacanList.h"
#include "vortlib/messages/controllers/ControllerHooks.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

namespace {

constexpr uint8_t kAirstripClass = 2;
constexpr int kUnfriendlyRelation = 3;
constexpr float kAlternateAltitude = -5000.0f;  // feet, z negative up

// A home base counts only if it is an objective, its owner's relation to the country is below 3,
// and at least one runway is usable. Null is accepted and fails the test.
bool UsableHomeBase(const CampBaseClass* base, int country) {
  return base != nullptr && base->IsObjective() && GetRelations(base->GetOwner(), country) < kUnfriendlyRelation &&
         base->CountUsableRunways() > 0;
}

}  // namespace

// The choice falls on the nearest friendly airbase, or on the flight's home base when that is
// strictly closer. The wide search runs only if both give nothing, and a null airbase in the
// result means that it failed too.
AtcAlternate DigitalBrain::AlternateAirbase() const {
  AtcAlternate alternate;
  int16_t gx = 0, gy = 0;
  self->GetLocation(&gx, &gy);
  const int country = self->GetCountry();
  CampBaseClass* chosen = FindNearestFriendlyAirbase(country, gx, gy);
  const FlightClass* flight = Flight();
  if (CampBaseClass* home = flight != nullptr ? flight->GetUnitAirbase() : nullptr; UsableHomeBase(home, country)) {
    if (chosen == nullptr || find_scan::DistanceSquaredTo(home, gx, gy) < find_scan::DistanceSquaredTo(chosen, gx, gy)) chosen = home;
  }
  if (chosen == nullptr) {
    chosen = FindFriendlyAirbaseWide(country, gx, gy);
    if (chosen == nullptr) return alternate;
  }
  alternate.airbase = chosen;
  alternate.airstrip = chosen->GetClassType() == kAirstripClass;
  chosen->GetLocation(&alternate.x, &alternate.y);
  // An airstrip gets a position only; its runway word, TACAN channel and band keep their defaults.
  if (alternate.airstrip) return alternate;
  int runwayWord = 0, opposite = 0;
  if (controllerhooks::FindRunway(chosen, self, &runwayWord, &opposite)) alternate.runwayWord = runwayWord;
  int channel = 0, band = 0;
  if (gTacanList != nullptr && gTacanList->GetChannelFromCampID(chosen->GetCampID(), &channel, &band)) {
    // The channel is stored as an offset from the theater's lowest one: channel 75 with a minimum
    // of 70 gives 5.
    alternate.tacanChannel = channel - gTheaterCatalog.MinTacan();
    alternate.band = band;
  }
  return alternate;
}

void DigitalBrain::GoToAlternateAirbase() {
  const AtcAlternate alternate = AlternateAirbase();
  atcStatus = AtcStatus::lIngressing;
  if (alternate.airbase == nullptr) return;
  // The old tower must be told before airbaseId changes, because LandingAirbase() looks the field
  // up by that id.
  if (ATCBrain* tower = AirbaseBrain(LandingAirbase()); tower != nullptr) tower->DropAircraft(self->Id());
  airbaseId = alternate.airbase->Id();
  // The runway index belonged to the old field. With it at zero, CalcTurnDistance finds no point
  // header and uses its flat 500 ft base distance.
  rwIndex = 0;
  SetTrackPoint(static_cast<float>(alternate.airbase->XPos()), static_cast<float>(alternate.airbase->YPos()),
                kAlternateAltitude);
  CalcTurnDistance();
}
