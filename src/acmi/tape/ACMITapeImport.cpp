// ACMITape: reading a recording into the working lists.
#include <bit>
#include <cstring>
#include <vector>

#include "acmi/tape/ACMITape.h"
#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "platform/files/FileSystem.h"

namespace {

// A tracer record carries no duration, so its event gets this fixed life in seconds: one recorded
// at 10.0 ends at 12.5.
constexpr float kTracerLife = 2.5f;

// The kind flags of a position record's type.
int32_t KindFlags(int type) {
  switch (type) {
    case kFlightMissilePosition: return kTapeMissile;
    case kFlightFailedMissilePosition: return kTapeFailedMissile;
    case kFlightAircraftPosition: return kTapeAircraft;
    case kFlightChaffPosition: return kTapeChaff;
    case kFlightFlarePosition: return kTapeFlare;
    case kFlightFeaturePosition: return kTapeFeature;
    // Generic positions get no flag. MakeTables tests only kTapeFeature, so they still become
    // entities.
    default: return 0;
  }
}

// ParseRecord ignores the result: it has already checked that the record's full size is in the
// buffer, and that size comes from the same field list the decoding walks.
template <class Record>
bool Decode(Record& record, const uint8_t* data, size_t size) {
  platform::ByteReader in(data, size);
  return platform::DecodeFields(record, in);
}

TapeChainRecord PositionOf(float time, float x, float y, float z, float yaw, float pitch, float roll) {
  TapeChainRecord record;
  record.time = time;
  // The chain record's a, b and c are plain 32-bit words, shared with switch and DOF events. The
  // casts keep the exact float bits, where an ordinary conversion would drop the fraction.
  record.a = std::bit_cast<uint32_t>(x), record.b = std::bit_cast<uint32_t>(y), record.c = std::bit_cast<uint32_t>(z);
  record.pitch = pitch, record.roll = roll, record.yaw = yaw;
  // Stays -1 until ThreadPositions turns the node's radarUid into an entity index.
  record.radarTarget = -1;
  return record;
}

constexpr size_t kReadChunk = 1 << 20;

// Leaves the stream at the first byte again, where ParseRecords starts reading.
uint64_t FileSize(FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return 0;
  const long size = std::ftell(file);
  std::rewind(file);
  return size > 0 ? static_cast<uint64_t>(size) : 0;
}

}  // namespace

ACMITape::ReadEnd ACMITape::ReadRecording(const std::string& recordingPath) {
  const platform::fs::UniqueFile file = platform::fs::OpenUniqueFile(recordingPath, "rb");
  if (file == nullptr) {
    MonoPrint("Error opening acmi flight file");
    return ReadEnd::notOpened;
  }
  MonoPrint("ACMITape Import: Reading Raw Data ....\n");
  const ReadEnd end = ParseRecords(file.get(), FileSize(file.get()));
  if (end == ReadEnd::cutShort) {
    LogPrint(LogCat::general, LogLevel::warn, "ACMITape Import: %s was cut short: its complete records are kept\n",
             recordingPath.c_str());
  }
  return end;
}

// The records in pieces of the file; a piece's last record, when it runs on, waits for the next.
ACMITape::ReadEnd ACMITape::ParseRecords(FILE* file, uint64_t fileSize) {
  // An estimate to save regrowth, not a bound: 5,300,000 bytes reserve 100,000 nodes, but feature
  // records are shorter (49 bytes) and can exceed it.
  positions_.reserve(static_cast<size_t>(fileSize / FlightRecordSize(kFlightGenericPosition)));
  std::vector<uint8_t> buffer(kReadChunk);
  // The bytes from begin to end are read but not yet parsed; consumed counts the parsed bytes of
  // the whole file.
  size_t begin = 0, end = 0;
  uint64_t consumed = 0;
  for (;;) {
    while (begin < end) {
      size_t used = 0;
      // The bytes left in the file let ParseRecord tell a record that continues in the next piece
      // from one the file ends inside.
      const Step step = ParseRecord(buffer.data() + begin, end - begin, fileSize - consumed, used);
      if (step == Step::bad) return ReadEnd::cutShort;
      if (step == Step::needMore) break;
      begin += used;
      consumed += used;
    }
    if (consumed >= fileSize) return ReadEnd::complete;
    // Moves the unfinished record to the front so that the next read continues it; the two ranges
    // may overlap, hence memmove.
    std::memmove(buffer.data(), buffer.data() + begin, end - begin);
    end -= begin;
    begin = 0;
    // The buffer is full here only when a single record outgrows it, which takes a callsign list
    // of 52,429 entries or more. Without the growth the read below would ask for 0 bytes and the
    // recording would count as cut short.
    if (end == buffer.size()) buffer.resize(buffer.size() * 2);
    const size_t got = std::fread(buffer.data() + end, 1, buffer.size() - end, file);
    if (got == 0) return ReadEnd::cutShort;
    end += got;
  }
}

// One record at data, of which `available` bytes are read and `fileLeft` are left in the file: bad
// when it is cut short, of an unknown type, or a callsign list whose count the file cannot hold.
ACMITape::Step ACMITape::ParseRecord(const uint8_t* data, size_t available, uint64_t fileLeft, size_t& used) {
  const int type = data[0];
  used = FlightRecordSize(type);
  // Tested before the buffer check: with 20 bytes available, a 53-byte record is bad if the file
  // has only those 20 left, but waits for more if it has 500.
  if (used == 0 || used > fileLeft) return Step::bad;
  if (used > available) return Step::needMore;
  FlightRecordHeader header;
  Decode(header, data, used);
  const float time = header.time;
  switch (type) {
    case kFlightGenericPosition:
    case kFlightMissilePosition:
    case kFlightChaffPosition:
    case kFlightFlarePosition:
    case kFlightFailedMissilePosition: {
      FlightPositionRecord record;
      Decode(record, data, used);
      AddPosition(type, record, -1);
      break;
    }
    case kFlightAircraftPosition: {
      FlightAircraftRecord record;
      Decode(record, data, used);
      AddPosition(type, record.position, record.radarTarget);
      break;
    }
    case kFlightFeaturePosition: {
      FlightFeatureRecord record;
      Decode(record, data, used);
      AddFeature(record);
      break;
    }
    case kFlightTracer: {
      FlightTracerRecord record;
      Decode(record, data, used);
      TapeGeneralEvent& event = AddGeneralEvent(kFlightTracer, time, time + kTracerLife);
      event.x = record.x, event.y = record.y, event.z = record.z;
      event.dx = record.dx, event.dy = record.dy, event.dz = record.dz;
      break;
    }
    case kFlightEffect: {
      FlightEffectRecord record;
      Decode(record, data, used);
      TapeGeneralEvent& event = AddGeneralEvent(kFlightEffect, time, time + record.timeToLive);
      event.effectType = record.effectType;
      event.scale = record.scale;
      event.x = record.x, event.y = record.y, event.z = record.z;
      break;
    }
    case kFlightMovingEffect: {
      FlightMovingEffectRecord record;
      Decode(record, data, used);
      TapeGeneralEvent& event = AddGeneralEvent(kFlightMovingEffect, time, time + record.timeToLive);
      event.effectType = record.effectType;
      event.visualId = record.visualId;
      event.flags = record.flags;
      event.scale = record.scale;
      event.x = record.x, event.y = record.y, event.z = record.z;
      event.dx = record.dx, event.dy = record.dy, event.dz = record.dz;
      break;
    }
    case kFlightSwitch:
    case kFlightDOF: {
      FlightStateRecord record;
      Decode(record, data, used);
      EventNode& node = entityEvents_.emplace_back();
      node.uid = record.uid;
      node.record.time = time;
      // Kind 1 is a switch change, 2 a DOF change; a, b and c then hold number, new value and
      // previous value instead of a position.
      node.record.kind = type == kFlightSwitch ? 1 : 2;
      node.record.a = static_cast<uint32_t>(record.number);
      node.record.b = record.value;
      node.record.c = record.previous;
      break;
    }
    case kFlightTimeMark:
      timeOrigin_ = time;
      // Returns without NoteTime, so a mark sets the time origin but never the tape's start or
      // length. A later mark replaces an earlier one.
      return Step::parsed;
    case kFlightFeatureStatus: {
      FlightFeatureStatusRecord record;
      Decode(record, data, used);
      // Only the uid is known here; ResolveFeatures fills in the feature index once the table
      // exists.
      FeatureEventNode& node = featureEvents_.emplace_back();
      node.uid = record.uid;
      node.event.time = time;
      node.event.status = record.status;
      node.event.previous = record.previous;
      break;
    }
    case kFlightCallsigns: {
      FlightCallsignListHead head;
      Decode(head, data, used);
      const uint64_t left = fileLeft - used;
      // Dividing avoids an overflowing product and stops a false count before it sizes the vector:
      // 100 bytes left hold 5 entries, so a count of 6 is bad.
      if (head.count < 0 || static_cast<uint64_t>(head.count) > left / kFlightCallsignEntrySize) return Step::bad;
      // Nothing has been stored yet, so the list can be parsed again from its head once more bytes
      // are read.
      if (used + static_cast<size_t>(head.count) * kFlightCallsignEntrySize > available) return Step::needMore;
      std::vector<FlightCallsignEntry> entries(static_cast<size_t>(head.count));
      for (FlightCallsignEntry& entry : entries) {
        Decode(entry, data + used, kFlightCallsignEntrySize);
        // Ends as the size of the whole list, 9 + 20 x 3 = 69 for three entries, so the caller
        // steps over all of it.
        used += kFlightCallsignEntrySize;
      }
      callsigns_ = std::move(entries);
      break;
    }
    default: return Step::bad;
  }
  NoteTime(time);
  return Step::parsed;
}

// The start is the first time noted, not the smallest, with a negative value meaning unset; the
// latest is the largest. Times 12.0, 15.5, 14.0 give start 12.0 and a total of 3.5.
void ACMITape::NoteTime(float time) {
  if (startTime_ < 0.0f) startTime_ = time;
  if (time > latestTime_) latestTime_ = time;
}

void ACMITape::AddPosition(int type, const FlightPositionRecord& record, int32_t radarUid) {
  PositionNode& node = positions_.emplace_back();
  node.uid = record.uid;
  node.type = record.entityType;
  node.flags = KindFlags(type);
  // Kept as a uid because the target's own first record may come later in the file.
  node.radarUid = radarUid;
  node.record = PositionOf(record.header.time, record.x, record.y, record.z, record.yaw, record.pitch, record.roll);
}

// The reference points into generalEvents_ and holds only until the next event is appended, so
// callers fill it in at once.
TapeGeneralEvent& ACMITape::AddGeneralEvent(int type, float start, float end) {
  TapeGeneralEvent& event = generalEvents_.emplace_back();
  event.type = type;
  event.number = static_cast<int32_t>(generalEvents_.size() - 1);
  event.start = start, event.end = end;
  return event;
}

// Features share the list with the other positions, so one pass threads both; the flag lets
// MakeTables separate them.
void ACMITape::AddFeature(const FlightFeatureRecord& record) {
  PositionNode& node = positions_.emplace_back();
  node.uid = record.uid;
  node.type = record.entityType;
  node.flags = kTapeFeature;
  node.leadUid = record.leadUid;
  node.slot = record.slot;
  node.neighbourFlags = record.neighbourFlags;
  node.record = PositionOf(record.header.time, record.x, record.y, record.z, record.yaw, record.pitch, record.roll);
}

int ACMITape::Import(const std::string& recordingPath, const std::string& tapePath) {
  ACMITape tape;
  const ReadEnd end = tape.ReadRecording(recordingPath);
  if (end == ReadEnd::notOpened) return 0;
  TapeHeader header;
  // Fails when the tape's offsets would pass 32 bits; returning here keeps the recording.
  if (!tape.BuildTables(header)) return 0;
  MonoPrint("ACMITape Import: Writing Tape File ....\n");
  if (!tape.WriteTapeFile(tapePath, header)) return 0;
  platform::fs::RemoveFile(recordingPath);
  return end == ReadEnd::complete ? 1 : 0;
}
