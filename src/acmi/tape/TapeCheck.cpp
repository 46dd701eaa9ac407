/*
 * Decides whether a tape's bytes can be read through the offsets in its header, and reports a tape
 * that fails. CheckTape runs its tests in a fixed order, each relying on the ones before: header
 * length, magic and version, section bounds, then first-record offsets. The first failure is
 * stored as the result's problem and ends the check. Text events and callsigns come last and are
 * optional, so damage there only leaves their flags false. ReportInvalidTape turns the stored
 * problem into log lines and, except for a short header, a message window.
 */
#include "acmi/tape/TapeCheck.h"

#include <string>

#include "acmi/recorder/FlightRecords.h"
#include "app/log/MonoPrint.h"
#include "platform/desktop/MessageBox.h"
#include "ui/text/C_StringTable.h"

namespace {

constexpr int32_t kTitleText = 243, kOldFormatText = 635, kVersionText = 636;

// Whether count records of the size from offset lie within the file.
bool Fits(int32_t offset, int32_t count, size_t recordSize, size_t fileSize) {
  // Negative values must go before the casts below, which would turn them into huge unsigned
  // numbers.
  if (offset < 0 || count < 0) return false;
  // In 64 bits the largest int32 offset and count can't overflow. Offset 80 with 2 records of 36
  // bytes ends at 152, which just fits a file of 152 bytes.
  const uint64_t end = static_cast<uint64_t>(offset) + static_cast<uint64_t>(count) * recordSize;
  return end <= fileSize;
}

// A first-record offset: 0 (none) or the offset of one of the table's records.
bool OnRecord(int32_t offset, int32_t tableOffset, int32_t count, size_t recordSize) {
  if (offset == 0) return true;
  if (offset < tableOffset) return false;
  const uint64_t from = static_cast<uint64_t>(offset - tableOffset);
  // For a table at 152 with 3 records of 57 bytes, 209 is record 1 and passes, 210 falls inside a
  // record, and 323 would be record 3, one past the last.
  return from % recordSize == 0 && from / recordSize < static_cast<uint64_t>(count);
}

// The end index has no count of its own and shares that of the general events. Text events are
// left out because CheckTexts treats them as optional.
bool SectionsFit(const TapeHeader& h, size_t size) {
  return Fits(h.entityOffset, h.entityCount, kTapeEntitySize, size) &&
         Fits(h.featureOffset, h.featureCount, kTapeFeatureSize, size) &&
         Fits(h.positionOffset, h.positionCount, kTapeChainSize, size) &&
         Fits(h.entityEventOffset, h.entityEventCount, kTapeChainSize, size) &&
         Fits(h.generalEventOffset, h.generalEventCount, kTapeGeneralEventSize, size) &&
         Fits(h.endIndexOffset, h.generalEventCount, kTapeEndIndexSize, size) &&
         Fits(h.featureEventOffset, h.featureEventCount, kTapeFeatureEventSize, size);
}

// Decodes field by field instead of casting the pointer, since packed records may lie at unaligned
// addresses. The offset must not exceed size, or the subtraction wraps.
template <class Record>
Record At(const uint8_t* data, size_t size, size_t offset) {
  Record record;
  platform::ByteReader in(data + offset, size - offset);
  platform::DecodeFields(record, in);
  return record;
}

// Reads the tables without bounds tests of its own, so it may run only after SectionsFit has
// passed.
bool FirstOffsetsFit(const TapeHeader& h, const uint8_t* data, size_t size) {
  for (int32_t i = 0; i < h.entityCount; ++i) {
    const auto entity = At<TapeEntityRecord>(data, size, static_cast<size_t>(h.entityOffset) + i * kTapeEntitySize);
    if (!OnRecord(entity.firstPosition, h.positionOffset, h.positionCount, kTapeChainSize)) return false;
    if (!OnRecord(entity.firstEvent, h.entityEventOffset, h.entityEventCount, kTapeChainSize)) return false;
  }
  for (int32_t i = 0; i < h.featureCount; ++i) {
    const auto feature = At<TapeFeatureRecord>(data, size, static_cast<size_t>(h.featureOffset) + i * kTapeFeatureSize);
    if (!OnRecord(feature.firstPosition, h.positionOffset, h.positionCount, kTapeChainSize)) return false;
  }
  return true;
}

void CheckTexts(TapeCheckResult& result, const uint8_t* data, size_t size) {
  const TapeHeader& h = result.header;
  if (h.textEventCount < 0 || h.textEventCount > kMaxTextEvents) return;
  if (!Fits(h.textEventOffset, h.textEventCount, kTapeTextEventSize, size)) return;
  result.hasTextEvents = true;
  const size_t tableOffset = static_cast<size_t>(h.textEventOffset) + static_cast<size_t>(h.textEventCount) * kTapeTextEventSize;
  // Fits has shown that tableOffset is at most size, so this difference can't wrap. Fewer than
  // four bytes left means no callsign table.
  if (size - tableOffset < sizeof(int32_t)) return;
  platform::ByteReader in(data + tableOffset, size - tableOffset);
  const int32_t count = in.S32();
  // Left() is taken after the count was read, so it covers just the entries.
  if (count < 0 || static_cast<uint64_t>(count) * kFlightCallsignEntrySize > in.Left()) return;
  result.hasCallsigns = true;
  result.callsignCount = count;
  // Points past the count, at the first entry.
  result.callsignOffset = tableOffset + sizeof(int32_t);
}

// Gives an empty text when the string table or the entry is absent, because building a std::string
// from null is undefined.
const char* Text(int32_t id) {
  const char* text = gStringTable != nullptr ? gStringTable->GetString(id) : nullptr;
  return text != nullptr ? text : "";
}

}  // namespace

TapeCheckResult CheckTape(const uint8_t* data, size_t size) {
  TapeCheckResult result;
  if (data == nullptr || size < kTapeHeaderSize) {
    result.problem = TapeProblem::shortHeader;
    return result;
  }
  // The header is kept in the result even if a later test fails; ReportInvalidTape needs its
  // version.
  result.header = At<TapeHeader>(data, size, 0);
  const TapeHeader& h = result.header;
  if (h.magic != kTapeMagic || h.version != kTapeVersion) {
    result.problem = TapeProblem::wrongFormat;
    return result;
  }
  // The || stops at the first failure, so FirstOffsetsFit never sees tables that reach beyond the
  // file.
  if (!SectionsFit(h, size) || !FirstOffsetsFit(h, data, size)) {
    result.problem = TapeProblem::badSection;
    return result;
  }
  CheckTexts(result, data, size);
  return result;
}

void ReportInvalidTape(const TapeCheckResult& result) {
  if (result.problem == TapeProblem::none) return;
  if (result.problem == TapeProblem::shortHeader) {
    MonoPrint("Unable to to read tape header\n");
    return;
  }
  MonoPrint("Invalid Tape File\n");
  // This wording stays for a bad section; the two wrong-format cases replace it.
  std::string text = "Invalid Tape File";
  if (result.problem == TapeProblem::wrongFormat && result.header.version == kOldTapeVersion) {
    text = Text(kOldFormatText);
  } else if (result.problem == TapeProblem::wrongFormat) {
    // Text 636 carries one number: the version found.
    text = Text(kVersionText);
    // The number is put in by replacement, so the table's text is never used as a format string.
    // Without a "%d" it is shown unchanged.
    if (const size_t mark = text.find("%d"); mark != std::string::npos) {
      text.replace(mark, 2, std::to_string(result.header.version));
    }
  }
  platform::ShowMessageBox(Text(kTitleText), text, platform::MessageBoxIcon::kWarning);
}
