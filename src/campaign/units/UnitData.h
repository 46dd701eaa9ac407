#pragma once
// All units as one blob: in the units file of a saved campaign (kind "uni"), and in the unit data a
// host sends a joining machine (the units that machine's session owns).
//
// The blob:
// Offset  Size  Field
//      0     2  number of units
//      2     4  uncompressed size of the records
//      6     .  the records, compressed with LZSSCompress (LZSS.h)
// Uncompressed, the records follow one another without padding: the unit's entity type id
// (16-bit, class index + 100), then its saved record (the campaign base's, the unit's with its
// waypoints, then its subclass's part). Records carry no length: a record that does not read ends
// the blob.
//
// The units file: a 4-byte length (the blob's size), then the blob.
//
// Costs: encoding walks "AllUnits" and "InactiveList" under "campCritical" and compresses the
// records (a few tens of MB/s); decoding expands and makes every unit.
#include <cstdint>
#include <string>
#include <vector>

class UnitClass;
class VuSessionEntity;

// The blob of every unit of "AllUnits" and then "InactiveList" that is not dead and, given a
// session, is owned by it; the blob's size.
int EncodeUnitData(std::vector<uint8_t>& blob, VuSessionEntity* session);
// The same of the units given, in their order (dead ones left out).
int EncodeUnitList(std::vector<uint8_t>& blob, const std::vector<UnitClass*>& units);

// Makes the blob's units (campaign data of the version) and inserts them silently, owned by the
// session when one is given. False when the blob is damaged or a record does not read; *problem
// then says where, and the units before it stay.
bool DecodeUnitData(const uint8_t* blob, size_t size, VuSessionEntity* owner, int campaignVersion,
                    std::string* problem);

// The units file's bytes: the blob behind its length.
std::vector<uint8_t> UnitsFileBytes(const std::vector<uint8_t>& blob);

// Writes the units file "<name>.uni" of every unit; false when it cannot be written (logged).
bool SaveUnits(const char* name);
// Reads "<name>.uni": false when there is none (nothing logged) or it is damaged (a line names the
// file and the unit). Every flight's player slots are emptied afterwards.
bool LoadUnits(const char* name, int campaignVersion);
