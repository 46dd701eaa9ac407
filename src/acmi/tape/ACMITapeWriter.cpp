// ACMITape: writing a new tape from the threaded lists.
#include <algorithm>
#include <string>
#include <vector>

#include "acmi/tape/ACMITape.h"
#include "app/log/MonoPrint.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/files/CampaignText.h"
#include "platform/files/FileSystem.h"
#include "platform/files/WriteFaults.h"

namespace {

// Stays null until SetTapeEventSource is called. MissionEvents then returns an empty list, so the
// tape is still written, with a text-event count of 0.
TapeEventSource gEventSource = nullptr;

// Put tests this after appending, so the buffer can pass it by up to one record.
constexpr size_t kFlushBytes = 1 << 20;

// The tape's bytes on their way to the file, written in large pieces; remembers a failed write.
class TapeOut {
 public:
  explicit TapeOut(FILE* file) : file_(file) {}

  template <class Record>
  void Put(const Record& record) {
    platform::AppendFields(record, bytes_);
    if (bytes_.size() >= kFlushBytes) Flush();
  }
  // Sends the pending bytes and empties the buffer whether or not the write worked. ok_ never
  // returns to true, so after one failure later records are dropped and each further Flush returns
  // false. Put doesn't report a failure and there is no destructor to send the rest, so a writer
  // must end with Flush and test its result.
  bool Flush() {
    if (!bytes_.empty() && ok_) {
      ok_ = platform::fs::WriteMaySucceed() && std::fwrite(bytes_.data(), 1, bytes_.size(), file_) == bytes_.size();
    }
    bytes_.clear();
    return ok_;
  }

 private:
  FILE* file_;
  std::vector<uint8_t> bytes_;
  bool ok_ = true;
};

// The callsign table's count field.
struct CallsignCount {
  int32_t value = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.S32(value);
  }
};

std::vector<EvaluationEvent> MissionEvents() {
  if (gEventSource == nullptr) {
    NotBuiltYet("CollectMissionEvents");
    return {};
  }
  return gEventSource();
}

}  // namespace

void SetTapeEventSource(TapeEventSource source) { gEventSource = source; }

// Both text fields start zeroed and the copies stop one byte short of their size, so a long text
// is cut but keeps its terminator.
TapeTextEvent MakeTextEvent(const EvaluationEvent& event) {
  TapeTextEvent record;
  record.time = static_cast<int32_t>(event.time);
  const std::string clock = GetTimeString(event.time, true);
  // Copying starts at the fourth character, dropping the first three. A clock text of three
  // characters or fewer leaves timeText empty.
  if (clock.size() > 3) clock.copy(record.timeText, sizeof record.timeText - 1, 3);
  std::string text = event.text;
  // The first '@' and up to two characters after it become " - ": "Hit@12x" turns into "Hit - x",
  // and "Hit@" into "Hit - ".
  if (const size_t at = text.find('@'); at != std::string::npos) text.replace(at, std::min<size_t>(3, text.size() - at), " - ");
  text.copy(record.text, sizeof record.text - 1);
  return record;
}

// The header is changed on the way: WriteTextEvents stores the number of texts written in it.
// Texts are tried only after the sections succeeded, but the file is closed on either path.
bool ACMITape::WriteTapeFile(const std::string& tapePath, TapeHeader& header) {
  FILE* file = platform::fs::OpenFile(tapePath, "wb");
  if (file == nullptr) {
    MonoPrint("Error opening new tape file\n");
    return false;
  }
  bool ok = WriteSections(file, header);
  if (!ok) MonoPrint("Error writing new tape file\n");
  if (ok) ok = WriteTextEvents(file, header);
  // Buffered bytes may reach the disk only at the close, so a failure here also counts as a failed
  // tape.
  if (std::fclose(file) != 0 && ok) {
    MonoPrint("Error writing new tape file\n");
    ok = false;
  }
  return ok;
}

// The order of the loops is the file's layout. Offsets and chain links are written as they already
// stand in the header and records, so moving a section here would make them point at the wrong
// bytes.
bool ACMITape::WriteSections(FILE* file, const TapeHeader& header) {
  TapeOut out(file);
  out.Put(header);
  for (const TapeEntityRecord& entity : entities_) out.Put(entity);
  for (const TapeFeatureRecord& feature : features_) out.Put(feature);
  for (const PositionNode& node : positions_) out.Put(node.record);
  for (const EventNode& node : entityEvents_) out.Put(node.record);
  std::vector<TapeEndIndexEntry> ends;
  ends.reserve(generalEvents_.size());
  for (const TapeGeneralEvent& event : generalEvents_) {
    out.Put(event);
    ends.push_back(TapeEndIndexEntry{event.end, event.number});
  }
  // Sorting is stable, so events that end together keep their table order: ends 5.0, 3.5, 5.0 for
  // events 0, 1, 2 give the index 1, 0, 2.
  std::stable_sort(ends.begin(), ends.end(),
                   [](const TapeEndIndexEntry& a, const TapeEndIndexEntry& b) { return a.end < b.end; });
  for (const TapeEndIndexEntry& end : ends) out.Put(end);
  for (const FeatureEventNode& node : featureEvents_) out.Put(node.event);
  return out.Flush();
}

bool ACMITape::WriteTextEvents(FILE* file, TapeHeader& header) {
  header.textEventCount = 0;
  bool ok = true;
  for (const EvaluationEvent& event : MissionEvents()) {
    // A fresh TapeOut per event means each write is confirmed before the event is counted.
    TapeOut out(file);
    out.Put(MakeTextEvent(event));
    if (!out.Flush()) {
      MonoPrint("Error writing TAPE event element\n");
      ok = false;
      break;
    }
    ++header.textEventCount;
  }
  // With no callsign list nothing is written, not even a count; an empty list writes a count of 0.
  if (callsigns_.has_value()) {
    TapeOut out(file);
    const int32_t count = static_cast<int32_t>(callsigns_->size());
    out.Put(CallsignCount{count});
    for (const FlightCallsignEntry& entry : *callsigns_) out.Put(entry);
    if (!out.Flush()) {
      MonoPrint("Error writing new tape file\n");
      return false;
    }
  }
  // WriteSections wrote the header before the text count was known. Its size is fixed, so writing
  // it again at the start shifts nothing.
  if (std::fseek(file, 0, SEEK_SET) != 0) {
    MonoPrint("Error seeking TAPE start\n");
    return false;
  }
  TapeOut out(file);
  out.Put(header);
  if (!out.Flush()) {
    MonoPrint("Error writing TAPE header again\n");
    return false;
  }
  return ok;
}
