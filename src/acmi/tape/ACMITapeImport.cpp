// ACMITape: reading a recording into the working lists.
#include <bit>
#include <vector>

#include "acmi/tape/ACMITape.h"
#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "platform/files/FileSystem.h"

namespace {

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
    default: return 0;
  }
}

template <class Record>
bool Decode(Record& record, const uint8_t* data, size_t size) {
  platform::ByteReader in(data, size);
  return platform::DecodeFields(record, in);
}

TapeChainRecord PositionOf(float time, float x, float y, float z, float yaw, float pitch, float roll) {
  TapeChainRecord record;
  record.time = time;
  record.a = std::bit_cast<uint32_t>(x), record.b = std::bit_cast<uint32_t>(y), record.c = std::bit_cast<uint32_t>(z);
  record.pitch = pitch, record.roll = roll, record.yaw = yaw;
  record.radarTarget = -1;
  return record;
}

std::vector<uint8_t> ReadWhole(const std::string& path, bool& opened) {
  std::vector<uint8_t> bytes;
  const platform::fs::UniqueFile file = platform::fs::OpenUniqueFile(path, "rb");
  opened = file != nullptr;
  if (!opened) return bytes;
  if (std::fseek(file.get(), 0, SEEK_END) == 0) {
    const long size = std::ftell(file.get());
    if (size > 0) bytes.reserve(static_cast<size_t>(size));
    std::rewind(file.get());
  }
  uint8_t chunk[1 << 16];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  return bytes;
}

}  // namespace

ACMITape::ReadEnd ACMITape::ReadRecording(const std::string& recordingPath) {
  bool opened = false;
  const std::vector<uint8_t> bytes = ReadWhole(recordingPath, opened);
  if (!opened) {
    MonoPrint("Error opening acmi flight file");
    return ReadEnd::notOpened;
  }
  MonoPrint("ACMITape Import: Reading Raw Data ....\n");
  return ParseRecords(bytes.data(), bytes.size());
}

ACMITape::ReadEnd ACMITape::ParseRecords(const uint8_t* data, size_t size) {
  positions_.reserve(size / FlightRecordSize(kFlightAircraftPosition));
  size_t at = 0;
  while (at < size) {
    size_t used = 0;
    if (!ParseRecord(data + at, size - at, used)) {
      LogPrint(LogCat::general, LogLevel::warn,
               "ACMITape Import: recording cut short at byte %zu of %zu: its complete records are kept\n", at, size);
      return ReadEnd::cutShort;
    }
    at += used;
  }
  return ReadEnd::complete;
}

// One record at data; false when it is cut short, of an unknown type, or a callsign list whose
// count the bytes left cannot hold.
bool ACMITape::ParseRecord(const uint8_t* data, size_t size, size_t& used) {
  const int type = data[0];
  used = FlightRecordSize(type);
  if (used == 0 || used > size) return false;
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
      TapeGeneralEvent& event = generalEvents_.emplace_back();
      event.type = kFlightTracer;
      event.number = static_cast<int32_t>(generalEvents_.size() - 1);
      event.start = time, event.end = time + kTracerLife;
      event.x = record.x, event.y = record.y, event.z = record.z;
      event.dx = record.dx, event.dy = record.dy, event.dz = record.dz;
      break;
    }
    case kFlightEffect: {
      FlightEffectRecord record;
      Decode(record, data, used);
      TapeGeneralEvent& event = generalEvents_.emplace_back();
      event.type = kFlightEffect;
      event.number = static_cast<int32_t>(generalEvents_.size() - 1);
      event.start = time, event.end = time + record.timeToLive;
      event.effectType = record.effectType;
      event.scale = record.scale;
      event.x = record.x, event.y = record.y, event.z = record.z;
      break;
    }
    case kFlightMovingEffect: {
      FlightMovingEffectRecord record;
      Decode(record, data, used);
      TapeGeneralEvent& event = generalEvents_.emplace_back();
      event.type = kFlightMovingEffect;
      event.number = static_cast<int32_t>(generalEvents_.size() - 1);
      event.start = time, event.end = time + record.timeToLive;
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
      node.record.kind = type == kFlightSwitch ? 1 : 2;
      node.record.a = static_cast<uint32_t>(record.number);
      node.record.b = record.value;
      node.record.c = record.previous;
      break;
    }
    case kFlightTimeMark:
      timeOrigin_ = time;
      return true;
    case kFlightFeatureStatus: {
      FlightFeatureStatusRecord record;
      Decode(record, data, used);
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
      const size_t left = size - used;
      if (head.count < 0 || static_cast<size_t>(head.count) > left / kFlightCallsignEntrySize) return false;
      std::vector<FlightCallsignEntry> entries(static_cast<size_t>(head.count));
      for (FlightCallsignEntry& entry : entries) {
        Decode(entry, data + used, kFlightCallsignEntrySize);
        used += kFlightCallsignEntrySize;
      }
      callsigns_ = std::move(entries);
      break;
    }
    default: return false;
  }
  NoteTime(time);
  return true;
}

void ACMITape::NoteTime(float time) {
  if (startTime_ < 0.0f) startTime_ = time;
  if (time > latestTime_) latestTime_ = time;
}

void ACMITape::AddPosition(int type, const FlightPositionRecord& record, int32_t radarUid) {
  PositionNode& node = positions_.emplace_back();
  node.uid = record.uid;
  node.type = record.entityType;
  node.flags = KindFlags(type);
  node.radarUid = radarUid;
  node.record = PositionOf(record.header.time, record.x, record.y, record.z, record.yaw, record.pitch, record.roll);
}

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
  if (!tape.BuildTables(header)) return 0;
  MonoPrint("ACMITape Import: Writing Tape File ....\n");
  if (!tape.WriteTapeFile(tapePath, header)) return 0;
  platform::fs::RemoveFile(recordingPath);
  return end == ReadEnd::complete ? 1 : 0;
}
