#pragma once
// The objectives' files: the objectives file ("obj", every objective in full, written with the
// scenario) and the objective deltas file ("obd", what changed since the scenario, written with
// every save), and the delta block they share with the join data.
//
// Objectives file:
// Offset  Size  Field
//      0     2  objective count
//      2     4  size of the uncompressed body
//      6     4  size of the compressed body
//     10  rest  the body, compressed with the campaign LZSS (LZSS.h)
// Body: per objective its entity type (2 bytes, class-table index + 100), then its record
// (ObjectiveRecord.cpp draws it).
//
// Delta block:
// Offset  Size  Field
//      0     2  entry count
//      2     4  size of the uncompressed entries
//      6  rest  the entries, compressed with the campaign LZSS
// Entry: the objective's id (8 bytes: number, then creator) and its delta record.
// Deltas file: a 4-byte length L, then L bytes of delta block.
//
// Readers check every size against the bytes there and name the file and the element they refuse;
// an objective the deltas name that does not exist is skipped (each delta record carries its own
// length), the others still apply. Callers hold "campCritical" or have paused the campaign thread.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ByteCursor.h"
#include "vu/base/VuByteCursor.h"

class ObjectiveClass;
class VuEntity;
class VuSessionEntity;

// A new objective from its record in the stream (the entity type read before it), entered into
// the entity database; with "-repair" every feature intact (destroyed where a slot has no
// feature), with "-armageddon" every feature destroyed. Null for type 0 or a record refused.
ObjectiveClass* NewObjective(uint16_t type, platform::ByteReader& stream);
// The entity library's factory of received objectives: the record (current campaign data) must
// read to its end; the library enters the objective.
VuEntity* CreateObjectiveFromRecord(uint16_t typeId, uint16_t size, const VU_BYTE* data);

// The objectives file's bytes for the objectives given (in order), clearing each one's mark.
std::vector<uint8_t> EncodeObjectivesFile(const std::vector<ObjectiveClass*>& objectives);
// Reads an objectives file's bytes (campaign data of the version), making each objective; the
// number made, or -1 (logged, naming the file and the element) when the file is damaged: what was
// read before the damage stays.
int DecodeObjectivesFile(const uint8_t* data, size_t size, int version, const char* fileName);
bool WriteObjectivesFile(const char* name);
// 1 when the file was read whole, 0 when it cannot be loaded or is damaged.
int ReadObjectivesFile(const char* name);

// The delta block of the marked objectives (of the session's, when one is given).
std::vector<uint8_t> EncodeObjectiveDeltas(VuSessionEntity* session);
// Applies a delta block: the number of objectives changed, or -1 for a damaged block (logged with
// the source); entries applied before the damage stay.
int ApplyObjectiveDeltas(platform::ByteReader& block, int version, const char* source);
bool WriteObjectiveDeltas(const char* name);
// The scenario's own name applies nothing and clears every objective's mark; 1, or 0 when the file
// cannot be loaded or is damaged.
int ReadObjectiveDeltas(const char* name);

// Refreshes the schedules of every deaggregated objective.
void RefreshAllSchedules();
