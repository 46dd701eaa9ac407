#pragma once
// The import of flight recordings into tapes (TapeFormat.h). ConvertRecordingsToTapes turns every
// "<acmibin>\acmi*.flt" into a new dated tape "<acmibin>\TAPE_<yyyy-mm-dd>_NNNN.vhs" (numbers from
// 0001 each day) and deletes the recording once its tape is written whole. It runs on the calling
// thread with the recorder stopped: the StartLoop when the player leaves the sim (with progress)
// and the chat command ".acmi dofile" (without).
//
// One import holds the whole recording in memory and sorts its records into the tape's tables in
// one pass, then threads every entity's and feature's records into chains with one pass by uid:
// time and memory grow with the number of records, not with entities x records. A recording cut
// short (the program stopped inside a record, or a record type the format does not have) keeps
// its complete records: they become the tape, and the log says it was cut short.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "acmi/recorder/FlightRecords.h"
#include "acmi/tape/TapeFormat.h"
#include "campaign/core/EvaluationRecords.h"

class ACMITape {
 public:
  enum class ReadEnd { complete, cutShort, notOpened };

  // Converts one recording; 1 when it was read to its end, 0 when it could not be opened or was
  // cut short. A tape is written from every recording that opens; the recording is deleted once
  // its tape is written whole, and kept when it is not.
  static int Import(const std::string& recordingPath, const std::string& tapePath);

  // Writes everything but the text events and the callsign table, then those two through
  // WriteTextEvents; whether every write succeeded.
  bool WriteTapeFile(const std::string& tapePath, TapeHeader& header);
  // Appends the text events and the callsign table to the open tape and writes the header again
  // with the text-event count.
  bool WriteTextEvents(FILE* file, TapeHeader& header);

  // The working lists of one recording, in recording order.
  struct PositionNode {
    int32_t uid = 0, type = 0, flags = 0;
    int32_t leadUid = -1, slot = 0, neighbourFlags = 0;  // features
    int32_t radarUid = -1;
    TapeChainRecord record;
  };
  struct EventNode {
    int32_t uid = 0;
    TapeChainRecord record;
  };
  struct FeatureEventNode {
    int32_t uid = 0;
    TapeFeatureEvent event;
  };

  ReadEnd ReadRecording(const std::string& recordingPath);
  // Builds the entity and feature tables, fills the header and threads the chains.
  bool BuildTables(TapeHeader& header);

  const std::vector<PositionNode>& Positions() const { return positions_; }

 private:
  enum class Step { parsed, needMore, bad };
  ReadEnd ParseRecords(FILE* file, uint64_t fileSize);
  Step ParseRecord(const uint8_t* data, size_t available, uint64_t fileLeft, size_t& used);
  void AddPosition(int type, const FlightPositionRecord& record, int32_t radarUid);
  void AddFeature(const FlightFeatureRecord& record);
  // A new general event (tracer or effect), numbered by its place, lasting from start to end.
  TapeGeneralEvent& AddGeneralEvent(int type, float start, float end);
  void NoteTime(float time);
  void MakeTables();
  void NumberEntities();
  bool FillHeader(TapeHeader& header) const;
  void ThreadPositions(const TapeHeader& header);
  void ThreadEntityEvents(const TapeHeader& header);
  void ResolveFeatures();
  bool WriteSections(FILE* file, const TapeHeader& header);

  std::vector<PositionNode> positions_;
  std::vector<EventNode> entityEvents_;
  std::vector<TapeGeneralEvent> generalEvents_;
  std::vector<FeatureEventNode> featureEvents_;
  std::vector<TapeEntityRecord> entities_;
  std::vector<TapeFeatureRecord> features_;
  std::vector<int32_t> featureLeadUids_;
  std::optional<std::vector<FlightCallsignEntry>> callsigns_;
  float startTime_ = -1.0f, latestTime_ = 0.0f, timeOrigin_ = 0.0f;
};

// Converts every recording of the recording folder into a tape; with showProgress each import is
// announced first (ShowImportProgress).
void ConvertRecordingsToTapes(bool showProgress);
// "Importing ACMI tape %d of %d": the conversion's progress line.
void ShowImportProgress(int number, int count);
// The tape name for a date ("%s\TAPE_%s_%04d.vhs" with the first number from 1 that is free), ""
// when all 9999 of the day exist.
std::string NextTapeName(const std::string& folder, const std::string& date);

// The text events of a new tape: the mission evaluation's event list (the shell registers it).
using TapeEventSource = std::vector<EvaluationEvent> (*)();
void SetTapeEventSource(TapeEventSource source);
// One text event as the tape stores it: the time, the time of day from its fourth character on,
// the text cut to 99 characters with its first "@" and the two characters after it as " - ".
TapeTextEvent MakeTextEvent(const EvaluationEvent& event);
