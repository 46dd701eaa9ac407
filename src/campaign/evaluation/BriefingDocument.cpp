// The briefing's six sections and the debriefing's five, each a run of scripts over the
// evaluation's records; and the single briefing lines.
#include "campaign/evaluation/BriefingDocument.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/NamedCriticalSection.h"
#include "campaign/entities/Find.h"
#include "campaign/evaluation/BriefScriptLocal.h"
#include "campaign/evaluation/MissionEvaluation.h"
#include "campaign/evaluation/WaypointText.h"
#include "campaign/files/CampaignText.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/base/Unit.h"
#include "vortlib/entities/GameThreads.h"

namespace {

// Runs named scripts in a fixed order to build the two documents and sends the result to an output
// sink. Besides their arguments, the scripts work from shared state: `scriptPilot`,
// `scriptWeaponIndex` and `scriptDataIndex` on the evaluation, and the fields behind
// `BriefGlobals()`. The section functions therefore set these before a run and clear several of
// them afterwards. Text gathers in `Document::line` and reaches the sink when it is flushed. Both
// builders hold `campCritical` from before their first read of the evaluation until the last
// flush.
constexpr int kAircraftSlots = 4;
constexpr size_t kEventItemLength = 80;

// One document's run: the line assembled across scripts and the sink.
struct Document {
  MissionEvaluationClass& evaluation;
  BriefDocumentOutput& output;
  std::string line;

  void Run(const char* script, FlightEvalRecord* record) { RunBriefScript(script, line, &output, &evaluation, record); }
  void Flush() {
    // An empty line makes no sink call, so flushing twice is harmless. `NewLine` still emits its
    // break then, which gives a blank line.
    if (!line.empty()) output.BriefFlushLine(line);
    line.clear();
  }
  void NewLine() {
    Flush();
    output.BriefNewLine();
  }
  void Separator() {
    Flush();
    output.BriefSeparator();
  }
  // The script's text alone, for a list item.
  std::string Captured(const char* script, FlightEvalRecord* record) {
    // A private sink and line keep this run out of `line` and `output`. The result is what the
    // script flushed, followed by the remainder it left unflushed.
    BriefDocumentText text;
    std::string own;
    RunBriefScript(script, own, &text, &evaluation, record);
    return text.Text() + own;
  }
};

const WayPointClass* FirstWaypoint(const FlightEvalRecord* record) {
  if (record == nullptr) return nullptr;
  const UnitClass* flight = brief_local::UnitOf(FindUnitById(record->flightId));
  return flight != nullptr ? flight->GetFirstUnitWP() : nullptr;
}

void Steerpoints(Document& d, FlightEvalRecord* f) {
  // Without a unit for the flight even the heading script is left out, so the section stays empty.
  if (f == nullptr || brief_local::UnitOf(FindUnitById(f->flightId)) == nullptr) return;
  d.Run("SteerPtH.b", f);
  BriefScriptGlobals& g = BriefGlobals();
  // The first steerpoint has no predecessor. Clearing this keeps a steerpoint from an earlier run
  // from being taken for one.
  g.previousWaypoint = nullptr;
  d.evaluation.scriptDataIndex = 1;
  for (const WayPointClass* w = FirstWaypoint(f); w != nullptr; w = w->GetNextWP()) {
    g.waypoint = w;
    d.Run("SteerPt.b", f);
    g.previousWaypoint = w;
  }
}

// Moves `scriptPilot` along as it counts and leaves it on the last pilot, so a caller must set it
// again before running a script. A record without pilots gives 0.
int LargestWeaponCount(MissionEvaluationClass& e, const FlightEvalRecord& record) {
  int most = 0;
  for (const auto& pilot : record.pilots) {
    e.scriptPilot = pilot.get();
    most = std::max<int>(most, pilot->weaponCount);
  }
  return most;
}

void Loadouts(Document& d, FlightEvalRecord* f) {
  MissionEvaluationClass& e = d.evaluation;
  d.Run("Loadouth.b", f);
  for (const auto& record : e.Flights()) {
    // At least 1, so that a flight with no weapons still gets one run for each pair of aircraft.
    const int weapons = std::max(LargestWeaponCount(e, *record), 1);
    // The shared index is itself the loop variable and moves two aircraft at a time. With 3
    // aircraft it takes the values 0 and 2; with 4 weapon rows that makes 8 runs of the script.
    for (e.scriptDataIndex = 0; e.scriptDataIndex < record->aircraftAtStart; e.scriptDataIndex += 2) {
      for (int w = 0; w < weapons; ++w) {
        // Undoes what `LargestWeaponCount` left behind, and is repeated so that each run starts
        // without a pilot.
        e.scriptPilot = nullptr;
        e.scriptWeaponIndex = static_cast<uint8_t>(w);
        d.Run("Loadout.b", record.get());
      }
    }
  }
  e.scriptDataIndex = 0;
  e.scriptPilot = nullptr;
}

void FlightEvents(Document& d, FlightEvalRecord* record) {
  // A listing sink gets the raw event texts, cut to `kEventItemLength` characters, and no list at
  // all when there are no events. Other sinks get each event through its script.
  if (d.output.ListsEvents()) {
    if (record->events.empty()) return;
    std::vector<std::string> items;
    for (const EvalEvent& event : record->events) items.emplace_back(std::string(event.text).substr(0, kEventItemLength));
    // The pending line has to go out first, or it would appear below the list instead of above it.
    d.Flush();
    d.output.BriefEventList(IndexedString(151), items);
    d.output.BriefNewLine();
    return;
  }
  for (const EvalEvent& event : record->events) {
    BriefGlobals().eventText = event.text;
    d.Run("FlEvent.db", record);
  }
}

void WeaponEvents(Document& d, FlightEvalRecord* f, const WeaponEvalRecord& weapon) {
  if (weapon.events.empty()) return;
  if (d.output.ListsEvents()) {
    std::vector<std::string> items;
    for (const EvalEvent& event : weapon.events) {
      BriefGlobals().eventText = event.text;
      // Captured rather than run, so the item's text lands in the list and not in the document's
      // line.
      items.push_back(d.Captured("FOrdEvt.db", f));
    }
    const std::string heading = d.Captured("FOrdWeap.db", f);
    d.Flush();
    d.output.BriefEventList(heading, items);
    d.output.BriefNewLine();
    return;
  }
  d.Run("FOrdWeap.db", f);
  d.NewLine();
  for (const EvalEvent& event : weapon.events) {
    BriefGlobals().eventText = event.text;
    d.Run("FOrdEvt.db", f);
    d.NewLine();
  }
}

void Ordnance(Document& d, FlightEvalRecord* f) {
  MissionEvaluationClass& e = d.evaluation;
  d.Run("flight.db", f);
  // The null test sits in the loop condition: the heading script runs even without a player
  // flight, but no aircraft are visited.
  for (int slot = 0; f != nullptr && slot < kAircraftSlots; ++slot) {
    e.scriptPilot = f->FindPilotByAircraftSlot(slot);
    if (e.scriptPilot == nullptr) continue;
    for (int w = 0; w < PilotEvalRecord::kWeapons; ++w) {
      const WeaponEvalRecord& weapon = e.scriptPilot->weapons[static_cast<size_t>(w)];
      // A zero `weaponIndex` marks an unused entry. `scriptWeaponIndex` below is the position in
      // the array, so with entries 0 and 2 in use the scripts see 0 and 2.
      if (weapon.weaponIndex == 0) continue;
      e.scriptWeaponIndex = static_cast<uint8_t>(w);
      d.Run("FOrdnce.db", f);
      WeaponEvents(d, f, weapon);
    }
  }
  e.scriptPilot = nullptr;
}

// Every slot's pilot: each human who flew the slot with the AI record he displaced, else the AI
// record alone.
void Pilots(Document& d, FlightEvalRecord* f) {
  MissionEvaluationClass& e = d.evaluation;
  d.Run("pilot.db", f);
  BriefScriptGlobals& g = BriefGlobals();
  for (const auto& record : e.Flights()) {
    for (int slot = 0; slot < kAircraftSlots; ++slot) {
      PilotEvalRecord* ai = nullptr;
      for (const auto& pilot : record->pilots) {
        // The AI record is matched by `pilotSlot`, the humans below by `aircraftSlot`. Two humans
        // who flew the same slot each get a run, both with the same displaced AI record.
        if (pilot->pilotSlot == slot) {
          ai = pilot.get();
          break;
        }
      }
      bool humanRan = false;
      for (const auto& pilot : record->pilots) {
        if (!pilot->IsHuman() || pilot->aircraftSlot != slot) continue;
        e.scriptPilot = pilot.get();
        g.displacedPilot = ai;
        d.Run("PElement.db", record.get());
        humanRan = true;
      }
      // Cleared before the AI's own run, and so that the next slot does not inherit this one's
      // record.
      g.displacedPilot = nullptr;
      if (!humanRan && ai != nullptr) {
        e.scriptPilot = ai;
        d.Run("PElement.db", record.get());
      }
    }
    e.scriptPilot = nullptr;
  }
}

}  // namespace

void BriefDocumentText::BriefFlushLine(const std::string& text) { text_ += text; }

void BriefDocumentText::BriefNewLine() {
  text_ += '\n';
  // Marks where the new line begins, because `BriefTab` measures from here and not from the start
  // of the text.
  lineStart_ = text_.size();
}

void BriefDocumentText::BriefTab(int column) {
  // Column 70 gives 9 characters and column 14 gives 1; anything below 14 gives 0, so the unsigned
  // target cannot wrap round.
  const size_t to = column / 7 - 1 > 0 ? static_cast<size_t>(column / 7 - 1) : 0;
  while (text_.size() - lineStart_ < to) text_ += ' ';
}

int BuildBriefing(MissionEvaluationClass* evaluation, BriefDocumentOutput& output) {
  const NamedLockGuard lock(campCritical);
  if (evaluation == nullptr) return 1;
  Document d{*evaluation, output, {}};
  FlightEvalRecord* f = evaluation->PlayerFlight();
  // Drops a value left by an earlier run before the first script starts.
  BriefGlobals().enemySquadron = nullptr;
  d.Run("Header.b", f);
  d.Separator();
  d.Run("Situate.b", f);
  for (const auto& record : evaluation->Flights()) d.Run("divert.b", record.get());
  d.Separator();
  d.Run("PackHead.b", f);
  for (const auto& record : evaluation->Flights()) d.Run("Element.b", record.get());
  d.Separator();
  d.Run("Threats.b", f);
  d.Separator();
  Steerpoints(d, f);
  d.Separator();
  Loadouts(d, f);
  d.Separator();
  for (const char* script : {"Weather.b", "Support.b", "RoE.b", "Emerganc.b"}) {
    d.Run(script, f);
    d.Separator();
  }
  d.Run("End.b", f);
  // Sends out whatever the last script left on the line; without this it would be lost with the
  // `Document`.
  d.Flush();
  return 1;
}

int BuildDebriefing(MissionEvaluationClass* evaluation, BriefDocumentOutput& output) {
  const NamedLockGuard lock(campCritical);
  if (evaluation == nullptr) return 1;
  Document d{*evaluation, output, {}};
  FlightEvalRecord* f = evaluation->PlayerFlight();
  // The opening scripts run with the player as current pilot. `Ordnance` ends by clearing it, so a
  // script added further down must set it again if it needs it.
  evaluation->scriptPilot = evaluation->PlayerPilot();
  d.Run("header.db", f);
  d.Separator();
  d.Run("pheader.db", f);
  for (const auto& record : evaluation->Flights()) {
    d.Run("element.db", record.get());
    FlightEvents(d, record.get());
  }
  d.Separator();
  Ordnance(d, f);
  d.Separator();
  Pilots(d, f);
  d.Separator();
  d.Run("results.db", f);
  d.Separator();
  d.Run("related.db", f);
  d.Flush();
  return 1;
}

void BriefingToText(std::string& text) {
  BriefDocumentText out;
  BuildBriefing(TheMissionEvaluation(), out);
  text = out.Text();
}

void DebriefingToText(std::string& text) {
  BriefDocumentText out;
  BuildDebriefing(TheMissionEvaluation(), out);
  text = out.Text();
}
