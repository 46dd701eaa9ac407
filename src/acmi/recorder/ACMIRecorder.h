#pragma once
// ACMIRecorder: the flight recorder, one program-wide object (gACMIRec). While recording it
// appends fixed-size records (FlightRecords.h) to a raw recording file "<acmibin>\acmiNNNN.flt",
// the first free number from 0000; leaving the sim converts every such file into a tape
// (acmi/tape/ACMITape.h).
//
// Starting opens the file, makes a fresh entity table and writes the sim driver's opening
// snapshot (sim/core/objects/SimDriverRecording.h); stopping appends the callsign list (type 13)
// and closes it. Each writer sets its record's type byte, writes the record with one buffered
// write under the re-entrant "acmi" lock, and counts its bytes: a file that reaches the player's
// size limit (RecordingSizeMB x 1,000,000 bytes) is closed and the sim driver asked to start the
// next one on its next cycle. A failed write stops the recording and no recording starts again in
// this run.
//
// Threads: the writers run on the sim loop and on whatever thread handles explosion messages;
// start and stop on the sim loop, the StartLoop and the main thread. Every entry point takes the
// lock, which is re-entrant, so a writer that stops the recording while holding it is safe. A
// writer costs one lock and one stream write.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "acmi/recorder/ACMIEntityTable.h"
#include "acmi/recorder/FlightRecords.h"

struct NamedCriticalSection;

class ACMIRecorder {
 public:
  static constexpr int kMaxFileNumber = 9999;
  static constexpr int kMeterLength = 10;

  ACMIRecorder();
  ~ACMIRecorder();
  ACMIRecorder(const ACMIRecorder&) = delete;
  ACMIRecorder& operator=(const ACMIRecorder&) = delete;

  void StartRecording();
  void StopRecording();
  // Under the lock: stops when recording, else starts.
  void ToggleRecording();
  bool IsRecording() const { return recording_.load() != 0; }
  // Tenths of the size limit written to the current file (0 at its start, 10 at the limit); 0
  // when the limit is 0.
  int GetTapePercent() const;

  // Seconds added to the sim clock in the records' times; the StartLoop sets it to 0 on every
  // entry into the sim.
  float TimeOffset() const { return timeOffset_.load(); }
  void SetTimeOffset(float seconds) { timeOffset_ = seconds; }

  // The entity's serial in the current entity table (ACMIEntityTable::Add), 0 while there is none.
  int32_t AddEntity(uint32_t number, uint32_t creator, const char* callsign, int32_t colour);

  // The writers: each sets the record's type and writes it while a file is open.
  void RecordGenericPosition(FlightPositionRecord& record);
  // Type 14 when failed is non-zero, else type 1.
  void RecordMissilePosition(FlightPositionRecord& record, int failed);
  void RecordFeaturePosition(FlightFeatureRecord& record);
  void RecordAircraftPosition(FlightAircraftRecord& record);
  void RecordTracer(FlightTracerRecord& record);
  void RecordEffectEvent(FlightEffectRecord& record);
  void RecordMovingEffect(FlightMovingEffectRecord& record);
  void RecordSwitch(FlightStateRecord& record);
  void RecordDOF(FlightStateRecord& record);
  void RecordChaffPosition(FlightPositionRecord& record);
  void RecordFlarePosition(FlightPositionRecord& record);
  void RecordTimeMark(FlightRecordHeader& record);
  void RecordFeatureStatus(FlightFeatureStatusRecord& record);

  // The file being written ("" when none) and the bytes written to it.
  std::string FileName() const;
  uint64_t ByteCount() const;

 private:
  template <class Record>
  void Write(Record& record, FlightRecordHeader& header, uint8_t type);
  void WriteBytes(const uint8_t* bytes, size_t size);
  bool OpenNextFile();
  void WriteCallsignList();
  void CloseFile();

  NamedCriticalSection* lock_ = nullptr;
  FILE* file_ = nullptr;
  std::string fileName_;
  std::atomic<int32_t> recording_{0};
  uint64_t byteCount_ = 0;
  uint64_t byteLimit_ = 0;
  std::atomic<float> timeOffset_{0.0f};
  std::unique_ptr<ACMIEntityTable> table_;
};

extern ACMIRecorder gACMIRec;
// Set when a write to a recording fails: no recording starts again in this run.
extern std::atomic<int32_t> gACMIWriteFailed;
// The cockpit's recorder meter: reset to "----------" at every start; the cockpit text marks its
// first GetTapePercent characters with "+".
extern char gACMIMeterText[ACMIRecorder::kMeterLength + 1];
