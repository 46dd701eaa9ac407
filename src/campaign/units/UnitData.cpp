/*
 * Turns the campaign's units into one compressed blob and back, and wraps that blob as a file for
 * saved campaigns. Saving gathers the living units from two global lists under campCritical,
 * writes each as a type id and a record into a flat buffer, and compresses it behind a small head.
 * Loading checks the head, expands the records, and has the unit factory build each unit before it
 * goes into the database. Records carry no length, so reading depends on each unit consuming
 * exactly what it wrote, and the first failure ends the load.
 */
#include "campaign/units/UnitData.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/files/CampDump.h"
#include "campaign/units/UnitFactory.h"
#include "campaign/units/base/Unit.h"
#include "datafile/LZSS.h"
#include "platform/ByteCursor.h"
#include "resmgr/CampFile.h"
#include "vortlib/entities/GameThreads.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuSessionEntity.h"

namespace {

// The unit count (2 bytes) and the expanded size (4 bytes), both left uncompressed so that
// decoding can check them before it allocates anything.
constexpr size_t kHeadSize = 6;
constexpr size_t kFileLengthSize = 4;
// A record is at least its type id, the campaign base record and the unit part.
constexpr size_t kSmallestRecord = 2 + CampBaseClass::kRecordSizeWithoutZ + 30;
// LZSS turns a flag byte and eight 2-byte matches (17 bytes) into at most 8 x 17 bytes.
constexpr size_t kMostExpansion = 8;

// A null session means units of every owner, as SaveUnits wants.
bool Wanted(const UnitClass* unit, VuSessionEntity* session) {
  return unit != nullptr && !unit->IsDead() && (session == nullptr || unit->OwnerId() == session->Id());
}

// Walks the shared lists without locking them itself; EncodeUnitData holds campCritical around the
// call.
std::vector<UnitClass*> UnitsToEncode(VuSessionEntity* session) {
  std::vector<UnitClass*> units;
  for (VuLinkedList* list : {static_cast<VuLinkedList*>(AllUnitList), static_cast<VuLinkedList*>(InactiveList)}) {
    // Marks where this list's units begin, so that only they are reversed. AllUnitList walked as
    // c, b, a and InactiveList as e, d give a, b, c, d, e.
    const size_t first = units.size();
    ForEachCampEntityIn(list, [&](CampBaseClass* entity) {
      if (UnitClass* unit = AsUnit(entity); Wanted(unit, session)) units.push_back(unit);
    });
    // The lists take new units at their head: written oldest first, a load (which inserts in the
    // blob's order) gives back the lists as they were, and a save after it the same blob.
    std::reverse(units.begin() + static_cast<std::ptrdiff_t>(first), units.end());
  }
  return units;
}

// Returns false so that a caller can report and leave in one statement; the text is dropped when
// problem is null.
bool Fail(std::string* problem, const std::string& what) {
  if (problem != nullptr) *problem = what;
  return false;
}

}  // namespace

// Works in two passes: the first adds up 2 bytes of type id plus SaveSize for each living unit,
// the second writes into a buffer of exactly that size. SaveSize and Save must therefore agree for
// every unit class, or the records no longer match the size in the head.
int EncodeUnitList(std::vector<uint8_t>& blob, const std::vector<UnitClass*>& all) {
  std::vector<const UnitClass*> units;
  size_t size = 0;
  for (const UnitClass* unit : all) {
    if (unit == nullptr || unit->IsDead()) continue;
    units.push_back(unit);
    size += 2 + static_cast<size_t>(unit->SaveSize());
  }
  MonoPrint("Count=%1d,Size=%1ld\n", static_cast<int>(units.size()), static_cast<long>(size));
  std::vector<uint8_t> records(size);
  platform::ByteWriter out(records.data(), records.size());
  BeginSaveBuffer(records.data());
  for (const UnitClass* unit : units) {
    out.U16(unit->Type());
    unit->Save(out);
  }
  // The blob is first made large enough for the worst compression result, then cut to the bytes
  // really used.
  blob.assign(kHeadSize + LZSSCompressBound(size), 0);
  const size_t packed = LZSSCompress(records.data(), blob.data() + kHeadSize, size);
  blob.resize(kHeadSize + packed);
  platform::ByteWriter head(blob.data(), kHeadSize);
  head.U16(static_cast<uint16_t>(units.size()));
  head.U32(static_cast<uint32_t>(size));
  MonoPrint("Encode Unit Data %d => %d\n", static_cast<int>(size), static_cast<int>(packed));
  return static_cast<int>(blob.size());
}

int EncodeUnitData(std::vector<uint8_t>& blob, VuSessionEntity* session) {
  const NamedLockGuard hold(campCritical);
  return EncodeUnitList(blob, UnitsToEncode(session));
}

// Units go into the database one at a time as they are read, so a failure at unit 5 leaves units 1
// to 4 there.
bool DecodeUnitData(const uint8_t* blob, size_t size, VuSessionEntity* owner, int campaignVersion,
                    std::string* problem) {
  platform::ByteReader head(blob, size);
  const uint16_t count = head.U16();
  const uint32_t expanded = head.U32();
  // This must come before the subtraction below, which would wrap around for a blob shorter than
  // its head.
  if (head.Failed()) return Fail(problem, "the unit data is shorter than its 6-byte head");
  const size_t packed = size - kHeadSize;
  // Rejects an impossible head before the buffer is allocated: 17 packed bytes can expand to at
  // most 136, so a claim of 200 is refused. The count must also fit, each unit taking at least
  // kSmallestRecord bytes.
  if (expanded > packed * kMostExpansion || static_cast<size_t>(count) * kSmallestRecord > expanded) {
    return Fail(problem, "the unit data's head (" + std::to_string(count) + " units in " + std::to_string(expanded) +
                             " bytes) does not fit its " + std::to_string(packed) + " compressed bytes");
  }
  std::vector<uint8_t> records(expanded);
  if (LZSSExpand(blob + kHeadSize, packed, records.data(), records.size()) < 0) {
    return Fail(problem, "the unit data's compressed records are damaged");
  }
  platform::ByteReader in(records.data(), records.size());
  BeginLoadBuffer(records.data());
  for (int i = 0; i < count; ++i) {
    // Where this record starts in the expanded data, kept for the error message because reading
    // moves the position on.
    const size_t offset = records.size() - in.Left();
    const uint16_t type = in.U16();
    UnitClass* unit = in.Failed() ? nullptr : NewUnitFromStream(type, in, campaignVersion);
    if (unit == nullptr) {
      return Fail(problem, "unit " + std::to_string(i + 1) + " of " + std::to_string(count) + " (type " +
                               std::to_string(type) + ", at byte " + std::to_string(offset) + ") does not read");
    }
    // The owner is changed before the insertion, so the database never holds the unit under the
    // owner its record names.
    if (owner != nullptr) unit->TakeOwnerSession(owner->Id());
    // What the message names is taken before the refused unit is released.
    const int campId = unit->GetCampID();
    const VU_ID id = unit->Id();
    if (vuDatabase == nullptr || vuDatabase->SilentInsert(unit) != 1) {
      // The unit was refused and nothing else holds it; taking a reference and giving it back
      // releases it.
      VuReferenceEntity(unit);
      VuDeReferenceEntity(unit);
      char vuId[24];
      std::snprintf(vuId, sizeof vuId, "%08x:%08x", id.num, id.creator);
      return Fail(problem, "unit " + std::to_string(i + 1) + " (campaign id " + std::to_string(campId) + ", " + vuId +
                               ") is not taken by the database" + (vuDatabase != nullptr ? ": its id is held" : ""));
    }
  }
  // Surplus bytes are only logged: every counted unit has been read by now, so the load still
  // succeeds.
  if (in.Left() != 0) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Unit data: %zu bytes follow the last of its %d units\n", in.Left(), count);
  }
  return true;
}

// A blob of 100 bytes gives 104 bytes: the number 100, then the blob.
std::vector<uint8_t> UnitsFileBytes(const std::vector<uint8_t>& blob) {
  std::vector<uint8_t> bytes(kFileLengthSize + blob.size());
  platform::ByteWriter out(bytes.data(), bytes.size());
  out.U32(static_cast<uint32_t>(blob.size()));
  out.Bytes(blob.data(), blob.size());
  return bytes;
}

bool SaveUnits(const char* name) {
  std::vector<uint8_t> blob;
  // The units are encoded before the file is opened, so campCritical is not held during disk work.
  EncodeUnitData(blob, nullptr);
  const std::vector<uint8_t> bytes = UnitsFileBytes(blob);
  FILE* file = OpenCampFile(name, "uni", "wb");
  if (file == nullptr) {
    LogPrint(LogCat::campaign, LogLevel::warn, "SaveUnits: %s.uni cannot be opened for writing\n", name);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  CloseCampFile(file);
  if (!written) LogPrint(LogCat::campaign, LogLevel::warn, "SaveUnits: %s.uni was not written whole\n", name);
  return written;
}

bool LoadUnits(const char* name, int campaignVersion) {
  const CampFileBytes file = ReadCampFile(name, "uni");
  if (!file) return false;
  const auto* bytes = reinterpret_cast<const uint8_t*>(file.data.get());
  platform::ByteReader in(bytes, file.size);
  const uint32_t length = in.U32();
  std::string problem;
  bool loaded = false;
  // The length must match exactly; a file cut short and one with extra bytes are both refused.
  if (in.Failed() || length != in.Left()) {
    problem = "its length field (" + std::to_string(length) + ") does not match the " +
              std::to_string(in.Left()) + " bytes behind it";
  } else {
    // Without an owner session the units keep the owner their records give.
    loaded = DecodeUnitData(in.Position(), in.Left(), nullptr, campaignVersion, &problem);
  }
  if (!loaded) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Units file %s.uni: %s\n", name, problem.c_str());
    return false;
  }
  // Reached only after a complete load, when the units are already in the lists being walked.
  ForEachCampEntityIn(AllAirList, [](CampBaseClass* entity) {
    if (UnitClass* unit = AsUnit(entity); unit != nullptr) unit->ResetPlayerSlots();
  });
  return true;
}
