/*
 * Keeps one process-wide table of which numbered campaign events have been played, and separately
 * puts a scenario script's settings in place. CountScriptEvents sizes the table from the script
 * and leaves it empty; ResetEvents or ReadEventFile then fills it, and until that is done no event
 * can be set. A change made here goes through StoreFlag and is then sent to the game, while a
 * received change is only stored, so it is not sent on again. The table's mutex is not recursive,
 * so a function must let go of it before calling another one that locks.
 */
#include "campaign/modes/CampaignEvents.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "app/log/LogFile.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/MissionData.h"
#include "campaign/entities/FrontLine.h"
#include "campaign/modes/ScriptLineReader.h"
#include "campaign/objectives/Objective.h"
#include "campaign/units/air/Squadron.h"
#include "platform/ByteFields.h"
#include "resmgr/CampFile.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/MenuMessages.h"
#include "vu/core/VuEntity.h"

namespace {

// The total can be larger than the number of records while the table is still being filled, so
// event numbers are checked against the records, not against the total.
struct EventTable {
  std::mutex lock;
  bool allocated = false;
  int total = 0;  // E, from the script
  std::vector<CampEventRecord> records;
};

EventTable& Table() {
  // A function-local static is built on the first call, and the language makes that first call
  // sound even when two threads race for it.
  static EventTable table;
  return table;
}

// The script of the scenario whole; false when there is none.
bool ReadScript(const char* scenario, std::string* text) {
  const CampFileBytes bytes = ReadCampFile(scenario, "tri");
  if (!bytes) return false;
  text->assign(bytes.data.get(), bytes.size);
  return true;
}

// Searching backwards from position 0 can only match at the very start, so this is a prefix test;
// longer words beginning the same way match too.
bool StartsWith(const std::string& line, const char* word) { return line.rfind(word, 0) == 0; }

// E of the script's text: -1 when the count is refused.
int ParseTotalEvents(const std::string& text, const char* scenario) {
  // The whole text is searched, beyond "#ENDINIT" as well, and the first matching line decides. A
  // script without the line has 0 events.
  ScriptLineReader reader(text);
  std::string line;
  while (reader.Next(&line)) {
    if (!StartsWith(line, "#TOTAL_EVENTS")) continue;
    const std::string word = ScriptRest(line);
    // strtol sets errno on overflow but never clears it, so an old error would otherwise refuse a
    // good count. Text without digits reads as 0.
    errno = 0;
    const long count = std::strtol(word.c_str(), nullptr, 10);
    if (errno != 0 || count < 0 || count > kMaxScriptEvents) {
      LogPrint(LogCat::campaign, LogLevel::warn, "%s.tri: event count \"%s\" refused (0..%d)\n", scenario, word.c_str(),
               kMaxScriptEvents);
      return -1;
    }
    return static_cast<int>(count);
  }
  return 0;
}

void FillUnplayed(std::vector<CampEventRecord>& records, int total) {
  // Starts after the records already there, so stored ones are kept: with 2 records and a total of
  // 5, events 2, 3 and 4 are added. Each number equals its index, which is how the lookups find an
  // event.
  for (int i = static_cast<int>(records.size()); i < total; ++i) {
    records.push_back(CampEventRecord{static_cast<uint16_t>(i), 0});
  }
}

// Sets the flag; false for an event the table does not hold.
bool StoreFlag(int event, bool played) {
  EventTable& table = Table();
  const std::lock_guard<std::mutex> hold(table.lock);
  // The negative test must come before the cast to size_t, which would turn -1 into a huge index.
  if (event < 0 || event >= static_cast<int>(table.records.size())) return false;
  uint16_t& flags = table.records[static_cast<size_t>(event)].flags;
  // Only the played bit changes; other bits loaded from a save stay as they were.
  flags = played ? (flags | CampEventRecord::kPlayed) : (flags & ~CampEventRecord::kPlayed);
  return true;
}

void SendEventPlayed(int event, bool played) {
  VuTargetEntity* game = LocalGameTarget();
  if (game == nullptr) return;
  auto* message = new CampEventDataMsg(vuLocalSession, game, true);
  message->kind = CampEventDataKind::happened;
  // The number fits 16 bits, because StoreFlag has already checked it against a table of at most
  // kMaxScriptEvents records.
  message->value16 = static_cast<uint16_t>(event);
  message->value8 = played ? 1 : 0;
  VortanSendMessage(message, true);
}

}  // namespace

int CountScriptEvents(const char* scenario) {
  std::string text;
  if (!ReadScript(scenario, &text)) return 0;
  // The script is read and parsed before the lock is taken, so other threads wait only for the
  // short update.
  const int total = ParseTotalEvents(text, scenario);
  EventTable& table = Table();
  const std::lock_guard<std::mutex> hold(table.lock);
  table.records.clear();
  // A refused count arrives as -1 and would become an enormous size in the reserve below.
  table.total = total < 0 ? 0 : total;
  table.allocated = true;
  table.records.reserve(static_cast<size_t>(table.total));
  return table.total;
}

int ResetEvents(const char* scenario) {
  CountScriptEvents(scenario);
  {
    // The inner block ends the lock before ApplyScriptInitEvents, whose SetEventPlayed calls take
    // it again and would otherwise deadlock. The records must be filled by then, since StoreFlag
    // turns away events the table does not hold.
    EventTable& table = Table();
    const std::lock_guard<std::mutex> hold(table.lock);
    table.records.clear();
    FillUnplayed(table.records, table.total);
  }
  ApplyScriptInitEvents(scenario);
  return 1;
}

void ApplyScriptInitEvents(const char* scenario) {
  std::string text;
  if (!ReadScript(scenario, &text)) return;
  ScriptLineReader reader(text);
  std::string line;
  while (reader.Next(&line) && line != "#ENDINIT") {
    // Lines apply in script order, so the last one for an event wins. Each change to an event in
    // the table is also sent to the game.
    if (StartsWith(line, "#SET_EVENT")) {
      SetEventPlayed(ScriptNumber(ScriptArguments(line), 0), 1);
    } else if (line.compare(0, 10, "#RESET_EVE") == 0) {
      SetEventPlayed(ScriptNumber(ScriptArguments(line), 0), 0);
    }
  }
}

std::vector<uint8_t> EncodeEventRecords(const std::vector<CampEventRecord>& records) {
  // Two bytes of count and four per record: 3 records take 14 bytes. The count fits its 16 bits
  // for a table limited by kMaxScriptEvents.
  std::vector<uint8_t> bytes(2 + 4 * records.size());
  platform::ByteWriter out(bytes.data(), bytes.size());
  out.U16(static_cast<uint16_t>(records.size()));
  for (const CampEventRecord& record : records) platform::EncodeFields(record, out);
  return bytes;
}

bool DecodeEventRecords(const uint8_t* data, size_t size, std::vector<CampEventRecord>* records) {
  platform::ByteReader in(data, size);
  if (size < 2) return false;
  const uint16_t count = in.U16();
  // The size test above keeps size - 2 from wrapping round. For 14 bytes a count of 3 needs 12 and
  // passes, while 4 needs 16 and is refused with the caller's records untouched. Extra bytes at
  // the end are accepted.
  if (static_cast<size_t>(count) * 4 > size - 2) return false;
  records->assign(count, CampEventRecord{});
  for (CampEventRecord& record : *records) {
    if (!platform::DecodeFields(record, in)) return false;
  }
  return true;
}

int ReadEventFile(const char* save, const char* scenario) {
  // Must come first: the total it sets decides below how many stored records are kept.
  CountScriptEvents(scenario);
  const CampFileBytes bytes = ReadCampFile(save, "evt");
  if (!bytes) return 0;
  std::vector<CampEventRecord> stored;
  if (!DecodeEventRecords(reinterpret_cast<const uint8_t*>(bytes.data.get()), bytes.size, &stored)) {
    LogPrint(LogCat::campaign, LogLevel::warn, "%s.evt: its records run past its %zu bytes\n", save, bytes.size);
    return 0;
  }
  EventTable& table = Table();
  const std::lock_guard<std::mutex> hold(table.lock);
  // The script's count wins over the save's. With a total of 3, five stored records are cut to 3,
  // and two are kept with event 2 added as unplayed.
  if (stored.size() > static_cast<size_t>(table.total)) stored.resize(static_cast<size_t>(table.total));
  table.records = std::move(stored);
  FillUnplayed(table.records, table.total);
  table.allocated = true;
  return 1;
}

int WriteEventFile(const char* save) {
  FILE* file = OpenCampFile(save, "evt", "wb");
  if (file == nullptr) return 0;
  // EventRecords returns a copy, so the file is written without holding the table's lock.
  const std::vector<uint8_t> bytes = EncodeEventRecords(EventRecords());
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  CloseCampFile(file);
  return written ? 1 : 0;
}

void FreeEvents() {
  EventTable& table = Table();
  const std::lock_guard<std::mutex> hold(table.lock);
  table.records.clear();
  // Clearing keeps the vector's capacity; this asks for the memory to be given back as well.
  table.records.shrink_to_fit();
  table.total = 0;
  table.allocated = false;
}

void SetEventPlayed(int event, int played) {
  // An event outside the table is neither stored nor sent. StoreFlag has released the lock by now,
  // so sending does not hold up other threads.
  if (!StoreFlag(event, played != 0)) return;
  SendEventPlayed(event, played != 0);
}

void HadCampEvent(int event) {
  SetEventPlayed(event, 1);
  LogPrint(LogCat::campaign, LogLevel::trace, "HadCampEvent: Event %d activated.", event);
}

void StoreEventPlayed(int event, bool played) { StoreFlag(event, played); }

int TotalScriptEvents() {
  EventTable& table = Table();
  const std::lock_guard<std::mutex> hold(table.lock);
  return table.total;
}

bool EventPlayed(int event) {
  EventTable& table = Table();
  const std::lock_guard<std::mutex> hold(table.lock);
  // An unknown event, or a table not yet filled, counts as not played.
  if (event < 0 || event >= static_cast<int>(table.records.size())) return false;
  return (table.records[static_cast<size_t>(event)].flags & CampEventRecord::kPlayed) != 0;
}

std::vector<CampEventRecord> EventRecords() {
  EventTable& table = Table();
  const std::lock_guard<std::mutex> hold(table.lock);
  // The returned copy is made before the guard is destroyed, so it is taken under the lock.
  return table.records;
}

// ----- Settings -----

ScriptSettings ParseScriptSettings(const std::string& text, ScriptSettings settings) {
  ScriptLineReader reader(text);
  std::string line;
  // Settings that no line names keep the values passed in, and a repeated keyword takes its last
  // value. Nothing after "#ENDINIT" is looked at.
  while (reader.Next(&line) && line != "#ENDINIT") {
    const std::string value = ScriptRest(line);
    // Each value is converted in every form before the keyword is known. A numeric keyword without
    // a number therefore gives 0, not the default.
    const int number = std::atoi(value.c_str());
    const float real = static_cast<float>(std::atof(value.c_str()));
    if (StartsWith(line, "#BULLSEYE_X")) settings.bullseyeX = number;
    else if (StartsWith(line, "#BULLSEYE_Y")) settings.bullseyeY = number;
    else if (StartsWith(line, "#FLOT_SORTDISTANCE")) settings.flotSortDistance = real;
    else if (StartsWith(line, "#FLOT_DRAWDISTANCE")) settings.flotDrawDistance = real;
    else if (StartsWith(line, "#MISSION_DATFILE")) settings.missionDataFile = value;
    else if (StartsWith(line, "#VORTAN4_AIIFILE")) settings.aiInputsFile = value;
    else if (StartsWith(line, "#PARENTRECALCDEPTH")) settings.parentRecalcDepth = number;
    else if (StartsWith(line, "#MINSQUADRELOCATEDISTANCE")) settings.minSquadRelocateDistance = real;
    else if (StartsWith(line, "#MINEVALUATEAIRBASEDISTANCE")) settings.minEvaluateAirbaseDistance = real;
  }
  return settings;
}

ScriptSettings DefaultScriptSettings(int theaterWidth, int theaterHeight) {
  ScriptSettings settings;
  settings.bullseyeX = theaterWidth / 2;
  settings.bullseyeY = theaterHeight / 2;
  // The sort distance carries over from the current front line, but the draw distance is not
  // copied here, so it starts from the struct's 50 each time.
  settings.flotSortDistance = gFlot.sortDistance;
  settings.missionDataFile = MissionDataName();
  return settings;
}

ScriptSettings ReadScriptSettings(const char* scenario) {
  CampaignCore& campaign = CurrentCampaign();
  ScriptSettings settings = DefaultScriptSettings(campaign.TheaterSizeX, campaign.TheaterSizeY);
  std::string text;
  // Without a script the defaults are still put in place below, so the previous scenario's
  // bullseye does not linger.
  if (ReadScript(scenario, &text)) settings = ParseScriptSettings(text, settings);
  campaign.BullseyeCentreX = static_cast<int16_t>(settings.bullseyeX);
  campaign.BullseyeCentreY = static_cast<int16_t>(settings.bullseyeY);
  gFlot.sortDistance = settings.flotSortDistance;
  gFlot.drawDistance = settings.flotDrawDistance;
  // An empty name, as from a keyword with no value, leaves the current mission data in use; the AI
  // inputs below fall back to a fixed name instead.
  if (!settings.missionDataFile.empty()) SetMissionDataName(settings.missionDataFile);
  campaign.AIInputsName = settings.aiInputsFile.empty() ? "Vortan4" : settings.aiInputsFile;
  SetParentSearchDepth(settings.parentRecalcDepth);
  SetSquadronRelocationDistances(settings.minSquadRelocateDistance, settings.minEvaluateAirbaseDistance);
  return settings;
}
