/*
 * Writes flight records to numbered files, one file per recording, under one named lock.
 * StartRecording opens the file and writes the opening snapshot, the Record methods append through
 * Write and WriteBytes, and StopRecording adds the callsign list and closes. WriteBytes also ends
 * a recording by itself, on a failed write or at the size limit. Several methods call each other
 * while holding the lock, so it must be one that the same thread can take again.
 */
#include "acmi/recorder/ACMIRecorder.h"

#include <array>
#include <cstring>
#include <vector>

#include "app/GlobalSettings.h"
#include "app/NamedCriticalSection.h"
#include "app/PlayerOptions.h"
#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "platform/files/FileSystem.h"
#include "platform/files/WriteFaults.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimDriverRecording.h"
#include "vortlib/entities/VortanSessionEntity.h"

ACMIRecorder gACMIRec;
// Set when a write or a close fails; while it is nonzero, StartRecording opens no file.
std::atomic<int32_t> gACMIWriteFailed{0};
char gACMIMeterText[ACMIRecorder::kMeterLength + 1] = "----------";

namespace {

constexpr uint64_t kBytesPerMegabyte = 1000000;
constexpr uint64_t kSmallestLimit = 29;  // bytes; a limit this small is the option 0
// The size of the buffer each record is encoded into, so a larger record type needs this raised.
constexpr size_t kLargestRecord = 64;

void SetSessionRecording(uint8_t value) {
  if (VortanSessionEntity* local = LocalSession()) local->SetRecording(value);
}

std::string RecordingName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "\\acmi%04d.flt", number);
  return gFolders.acmibin + name;
}

bool Exists(const std::string& path) { return platform::fs::OpenUniqueFile(path, "rb") != nullptr; }

}  // namespace

ACMIRecorder::ACMIRecorder() : lock_(CreateNamedCriticalSection("acmi")) {}

ACMIRecorder::~ACMIRecorder() {
  if (file_ != nullptr) std::fclose(file_);
  DestroyNamedCriticalSection(lock_);
}

void ACMIRecorder::StartRecording() {
  const NamedLockGuard guard(lock_);
  if (file_ != nullptr) return;
  const int32_t megabytes = gPlayerOptions.RecordingSizeMB;
  // Megabytes are decimal: 5 gives 5,000,000 bytes. Zero or a negative option gives 0, and the
  // next test then refuses to record.
  byteLimit_ = megabytes > 0 ? static_cast<uint64_t>(megabytes) * kBytesPerMegabyte : 0;
  if (byteLimit_ <= kSmallestLimit) return;
  // A fresh table for each start makes the serials begin at 1 again.
  table_ = std::make_unique<ACMIEntityTable>();
  // Copies the ten dashes and their terminator, so kMeterLength must not exceed 10 or the copy
  // would read past the literal.
  std::memcpy(gACMIMeterText, "----------", sizeof gACMIMeterText);
  if (gACMIWriteFailed.load() != 0) return;
  if (!OpenNextFile()) return;
  // Reset before the snapshot, whose bytes count towards the limit as well.
  byteCount_ = 0;
  RecordOpeningSnapshot();
  if (file_ == nullptr) return;  // the snapshot's write failed
  recording_ = 1;
  SetSessionRecording(1);
  MonoPrint("ACMI Recording, File Size = %f\n", static_cast<double>(byteLimit_));
}

// The lowest free number; when all 10,000 names are taken nothing is overwritten.
bool ACMIRecorder::OpenNextFile() {
  std::string name;
  // Stops at the first free number: with 0000 and 0002 taken, the new file is 0001.
  for (int number = 0; number <= kMaxFileNumber && name.empty(); ++number) {
    std::string candidate = RecordingName(number);
    if (!Exists(candidate)) name = std::move(candidate);
  }
  if (name.empty()) {
    LogPrint(LogCat::general, LogLevel::warn, "ACMI Recording not started: acmi0000.flt to acmi%04d.flt all exist\n",
             kMaxFileNumber);
    return false;
  }
  file_ = platform::fs::OpenFile(name, "wb");
  if (file_ == nullptr) return false;
  // Stored only once the file is open, so a failed open leaves no name behind.
  fileName_ = std::move(name);
  return true;
}

// The order matters: the callsign list needs both the open file and the table, so it goes first
// and the table is dropped last.
void ACMIRecorder::StopRecording() {
  const NamedLockGuard guard(lock_);
  // Without an open file there is nothing to finish, but the recording flags are still cleared.
  if (file_ == nullptr) {
    recording_ = 0;
    SetSessionRecording(0);
    return;
  }
  WriteCallsignList();
  CloseFile();
  recording_ = 0;
  SetSessionRecording(0);
  table_.reset();
  MonoPrint("ACMI Stopped Recording\n");
}

// Entry i names serial i; serial 0 and serials without an entry stay zero.
void ACMIRecorder::WriteCallsignList() {
  FlightCallsignListHead head;
  head.header.type = kFlightCallsigns;
  // The next serial is one above the highest given, which makes it the right length for a list
  // that includes slot 0: serials 1 to 3 give 4 entries.
  head.count = table_ != nullptr ? table_->NextSerial() : 0;
  std::vector<FlightCallsignEntry> entries(static_cast<size_t>(head.count));
  if (table_ != nullptr) {
    ACMIEntityTable::Cursor cursor;
    int32_t serial = -1;
    for (const ACMIEntityTable::Entry* entry = table_->GetFirstEntry(cursor, &serial); entry != nullptr;
         entry = table_->GetNextEntry(cursor, &serial)) {
      if (serial < 0 || serial >= head.count) continue;
      FlightCallsignEntry& out = entries[static_cast<size_t>(serial)];
      std::strncpy(out.callsign, entry->callsign, sizeof out.callsign - 1);
      out.colour = entry->colour;
    }
  }
  // Head and entries are gathered into one buffer, so a single write and a single check cover the
  // whole list.
  std::vector<uint8_t> bytes;
  platform::AppendFields(head, bytes);
  for (const FlightCallsignEntry& entry : entries) platform::AppendFields(entry, bytes);
  if (!platform::fs::WriteMaySucceed() || std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    // Only the flag is set here, because the recording is already being stopped; calling
    // StopRecording again would come straight back to this list.
    gACMIWriteFailed = 1;
  }
  byteCount_ += bytes.size();
}

void ACMIRecorder::CloseFile() {
  // Closing flushes what the C library still buffers, so a full disk may show up only here.
  if (std::fclose(file_) != 0) gACMIWriteFailed = 1;
  // A null file_ is how the other methods know that no recording is open.
  file_ = nullptr;
  fileName_.clear();
}

// The lock is held across the test and the action, so no other thread can start or stop a
// recording in between.
void ACMIRecorder::ToggleRecording() {
  const NamedLockGuard guard(lock_);
  if (IsRecording()) {
    StopRecording();
  } else {
    StartRecording();
  }
}

int ACMIRecorder::GetTapePercent() const {
  const NamedLockGuard guard(lock_);
  if (byteLimit_ == 0) return 0;
  // Counts tenths of the limit, not hundredths: 2,500,000 of 5,000,000 bytes gives 5. The limit of
  // 0 is handled above because it would be a division by zero.
  return static_cast<int>(byteCount_ * 10 / byteLimit_);
}

std::string ACMIRecorder::FileName() const {
  const NamedLockGuard guard(lock_);
  return fileName_;
}

uint64_t ACMIRecorder::ByteCount() const {
  const NamedLockGuard guard(lock_);
  return byteCount_;
}

int32_t ACMIRecorder::AddEntity(uint32_t number, uint32_t creator, const char* callsign, int32_t colour) {
  const NamedLockGuard guard(lock_);
  return table_ != nullptr ? table_->Add(number, creator, callsign, colour) : 0;
}

// The header is passed separately because it does not sit at the same place in every record. The
// type is stamped before encoding, and only the bytes the encoder used are written, not the whole
// buffer.
template <class Record>
void ACMIRecorder::Write(Record& record, FlightRecordHeader& header, uint8_t type) {
  header.type = type;
  std::array<uint8_t, kLargestRecord> bytes{};
  platform::ByteWriter out(bytes.data(), bytes.size());
  platform::EncodeFields(record, out);
  WriteBytes(bytes.data(), bytes.size() - out.Left());
}

void ACMIRecorder::WriteBytes(const uint8_t* bytes, size_t size) {
  const NamedLockGuard guard(lock_);
  if (file_ == nullptr) return;
  if (!platform::fs::WriteMaySucceed() || std::fwrite(bytes, 1, size, file_) != size) {
    LogPrint(LogCat::general, LogLevel::warn, "ACMI Recording write failed: recording stops\n");
    // Stopping clears file_, so the limit test below is skipped and a failed write does not ask
    // for another tape.
    StopRecording();
    gACMIWriteFailed = 1;
  }
  byteCount_ += size;
  // Tested after the write, so a record is never split and the file may pass the limit. With a
  // limit of 5,000,000 and 4,999,990 bytes written, a 40-byte record still goes in whole, followed
  // by the callsign list.
  if (file_ != nullptr && byteCount_ >= byteLimit_) {
    StopRecording();
    // The recording is already stopped at this point, so a toggle now means a start.
    SimDriver.acmiToggleRequest = 1;
    MonoPrint("ACMI Recording starting new tape\n");
  }
}

void ACMIRecorder::RecordGenericPosition(FlightPositionRecord& r) { Write(r, r.header, kFlightGenericPosition); }
// The failed flag changes only the record type; the fields are written the same way.
void ACMIRecorder::RecordMissilePosition(FlightPositionRecord& r, int failed) {
  Write(r, r.header, failed != 0 ? kFlightFailedMissilePosition : kFlightMissilePosition);
}
void ACMIRecorder::RecordFeaturePosition(FlightFeatureRecord& r) { Write(r, r.header, kFlightFeaturePosition); }
void ACMIRecorder::RecordAircraftPosition(FlightAircraftRecord& r) {
  // The aircraft record carries its header inside its position part.
  Write(r, r.position.header, kFlightAircraftPosition);
}
void ACMIRecorder::RecordTracer(FlightTracerRecord& r) { Write(r, r.header, kFlightTracer); }
void ACMIRecorder::RecordEffectEvent(FlightEffectRecord& r) { Write(r, r.header, kFlightEffect); }
void ACMIRecorder::RecordMovingEffect(FlightMovingEffectRecord& r) { Write(r, r.header, kFlightMovingEffect); }
void ACMIRecorder::RecordSwitch(FlightStateRecord& r) { Write(r, r.header, kFlightSwitch); }
void ACMIRecorder::RecordDOF(FlightStateRecord& r) { Write(r, r.header, kFlightDOF); }
void ACMIRecorder::RecordChaffPosition(FlightPositionRecord& r) { Write(r, r.header, kFlightChaffPosition); }
void ACMIRecorder::RecordFlarePosition(FlightPositionRecord& r) { Write(r, r.header, kFlightFlarePosition); }
// A time mark is nothing but a header, so the same object serves as record and header.
void ACMIRecorder::RecordTimeMark(FlightRecordHeader& r) { Write(r, r, kFlightTimeMark); }
void ACMIRecorder::RecordFeatureStatus(FlightFeatureStatusRecord& r) { Write(r, r.header, kFlightFeatureStatus); }
