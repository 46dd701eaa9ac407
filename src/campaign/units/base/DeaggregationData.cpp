/*
 * Packs a unit's state and its vehicles into one message body, and takes such a body apart again
 * with checks. Both directions go through the sections in the same order: head, waypoints, the
 * flight part for flights, then vehicles. The roster in the head ties them together, since it
 * fixes how many vehicle entries must follow and which slot each one has.
 */
#include "campaign/units/base/DeaggregationData.h"

#include <memory>

#include "campaign/core/CampVersion.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/base/Unit.h"
#include "platform/ByteFields.h"

namespace {

constexpr int kRosterSlots = UnitClass::kSlots;

// The waypoint section at the reader: its count and records, read through to check them; the
// section's bytes, or false when a record is short or bad.
bool TakeWaypointSection(platform::ByteReader& in, std::vector<uint8_t>* section) {
  const uint8_t* start = in.Position();
  const uint16_t count = in.U16();
  if (in.Failed()) return false;
  for (uint16_t i = 0; i < count; ++i) {
    WayPointClass point;
    if (!point.Decode(in, kCampDataVersion)) return false;
  }
  // The decoded points are thrown away; decoding serves to find where the section ends. The copy
  // starts at the count, so it can be read again as a whole section.
  section->assign(start, in.Position());
  return true;
}

}  // namespace

std::vector<int> RosterVehicleSlots(uint32_t roster) {
  std::vector<int> slots;
  for (int slot = 0; slot < kRosterSlots; ++slot) {
    // Each slot has two bits, so it holds 0 to 3 vehicles and 16 slots fill the 32-bit word.
    // Roster 9 (binary 1001) gives slots 0, 1, 1.
    const int count = static_cast<int>((roster >> (2 * slot)) & 3);
    for (int i = 0; i < count; ++i) slots.push_back(slot);
  }
  return slots;
}

// The vehicles must come in RosterVehicleSlots order for the roster the unit has now: nothing is
// checked here, and ParseDeaggregationData refuses a body that differs.
size_t AppendDeaggregationData(const UnitClass& unit, uint32_t ownerWord, uint32_t creatorWord,
                               const std::vector<DeaggregationVehicle>& vehicles, std::vector<uint8_t>& out) {
  const size_t start = out.size();
  DeaggregationHead head;
  head.ownerWord = ownerWord;
  head.creatorWord = creatorWord;
  head.unitFlags = unit.GetUnitFlags();
  head.roster = unit.GetRoster();
  head.z = static_cast<float>(unit.ZPos());
  head.currentWaypoint = static_cast<int16_t>(unit.GetCurrentWaypointNum() - 1);
  platform::AppendFields(head, out);
  std::vector<uint8_t> waypoints(static_cast<size_t>(unit.WaypointsSize()));
  platform::ByteWriter writer(waypoints.data(), waypoints.size());
  // When nothing was written, two zero bytes stand for a waypoint count of 0, so the reader still
  // finds a valid section.
  if (unit.WriteWaypoints(writer) == 0) waypoints = {0, 0};
  out.insert(out.end(), waypoints.begin(), waypoints.end());
  if (unit.IsFlight()) {
    DeaggregationFlightPart part;
    part.fuelUsed = unit.GetFuelUsed();
    // Capped at four because the flight part's field check refuses more.
    const int count = std::min(unit.GetLoadoutCount(), DeaggregationFlightPart::kMaxLoadouts);
    for (int i = 0; i < count; ++i) part.loadouts.push_back(*unit.GetLoadout(i));
    platform::AppendFields(part, out);
  }
  for (DeaggregationVehicle vehicle : vehicles) platform::AppendFields(vehicle, out);
  return out.size() - start;
}

// On failure *parsed may already be partly filled, so use it only after true. The problem pointer
// must not be null.
bool ParseDeaggregationData(const uint8_t* data, size_t size, bool flight, DeaggregationData* parsed,
                            std::string* problem) {
  platform::ByteReader in(data, size);
  if (!platform::DecodeFields(parsed->head, in)) {
    *problem = "the head is short";
    return false;
  }
  if (!TakeWaypointSection(in, &parsed->waypoints)) {
    *problem = "the waypoint records are short or bad";
    return false;
  }
  parsed->flight = flight;
  if (flight && !platform::DecodeFields(parsed->flightPart, in)) {
    *problem = "the loadouts are short or more than four";
    return false;
  }
  const std::vector<int> slots = RosterVehicleSlots(parsed->head.roster);
  // Three vehicles need exactly 273 bytes. Both short and surplus data fail here, so the entry
  // reads below cannot run out.
  if (in.Left() != slots.size() * DeaggregationVehicle::kSize) {
    *problem = std::to_string(in.Left()) + " bytes of vehicle entries for a roster of " +
               std::to_string(slots.size()) + " vehicles";
    return false;
  }
  parsed->vehicles.resize(slots.size());
  for (size_t i = 0; i < slots.size(); ++i) {
    DeaggregationVehicle& vehicle = parsed->vehicles[i];
    platform::DecodeFields(vehicle, in);
    if (vehicle.slot != slots[i]) {
      *problem = "vehicle entry " + std::to_string(i) + " is in slot " + std::to_string(vehicle.slot) +
                 ", the roster has it in slot " + std::to_string(slots[i]);
      return false;
    }
  }
  return true;
}
