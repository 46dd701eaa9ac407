/*
 * Keeps one process-wide table of pilot identities, indexed by pilot id, and turns it to and from
 * the saved entry together with the callsign table. The pool is filled either with the defaults or
 * from a read entry, and squadrons then draw ids from it by lowest usage count. A voice is
 * attached late, at the first draw or the first question for it. A pilot's skill is worked out
 * apart from this and goes into the squadron's own record, not into the pool.
 */
#include "campaign/units/air/PilotPool.h"

#include <algorithm>

#include "app/log/LogFile.h"
#include "campaign/files/CampaignText.h"
#include "campaign/units/air/Callsigns.h"
#include "campaign/units/air/Squadron.h"
#include "platform/ByteFields.h"
#include "platform/Rand.h"
#include "resmgr/CampFile.h"
#include "vortlib/messages/base/RadioHooks.h"

namespace {

std::vector<PilotInfoClass> gPilots;

constexpr int kPilotNames = 2300;
// The draw takes the lowest usage, so a record that starts at 32000 loses to every id in the range
// that was handed out less often.
constexpr uint16_t kNeverChosen = 32000;
constexpr int kNeverChosenPilot = 255;
// The three pilots of the pool with their own voices (id, voice, variant).
constexpr struct {
  int id;
  uint8_t voice, variant;
} kVoicedPilots[] = {{1, 1, 55}, {2, 2, 102}, {3, 3, 77}};

bool ValidPilot(int id) { return id >= 0 && id < static_cast<int>(gPilots.size()); }

}  // namespace

std::vector<PilotInfoClass>& PilotPool() { return gPilots; }

void MakeDefaultPilots() {
  gPilots.assign(kDefaultPilotCount, PilotInfoClass{});
  for (const auto& pilot : kVoicedPilots) {
    gPilots[static_cast<size_t>(pilot.id)].voiceId = pilot.voice;
    gPilots[static_cast<size_t>(pilot.id)].photoId = pilot.variant;
  }
  gPilots[kNeverChosenPilot].usage = kNeverChosen;
  CallsignTable().assign(kDefaultCallsignCount, 0);
}

std::vector<uint8_t> EncodePilotFile() {
  // This copies both tables; the size is measured first because the writer fills a buffer of fixed
  // length.
  PilotFileData data{gPilots, CallsignTable()};
  std::vector<uint8_t> bytes(platform::FieldsSize(data));
  platform::ByteWriter out(bytes.data(), bytes.size());
  platform::EncodeFields(data, out);
  return bytes;
}

bool DecodePilotFile(const uint8_t* bytes, size_t size, const char* source) {
  PilotFileData data;
  platform::ByteReader in(bytes, size);
  // Decoding fills a local copy, and the live tables are replaced only after the whole entry was
  // read, so the pilots and callsigns in use come from the same entry.
  if (!platform::DecodeFields(data, in)) {
    LogPrint(LogCat::campaign, LogLevel::warn, "%s: the pilots entry is cut short or its counts do not fit its %zu bytes\n",
             source, size);
    return false;
  }
  gPilots = std::move(data.pilots);
  CallsignTable() = std::move(data.callsigns);
  return true;
}

int ReadPilotFile(const char* name, int version) {
  if (version < kPilotFileVersion) {
    MakeDefaultPilots();
    return 1;
  }
  const CampFileBytes bytes = ReadCampFile(name, "plt");
  if (!bytes) return 0;
  const std::string source = std::string(name) + ".plt";
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data.get());
  // The pilot count is stored low byte first: bytes AE 02 give 686. The size test must come first,
  // since it keeps both reads inside the entry.
  if (bytes.size < 2 || (data[0] | data[1] << 8) == 0) return 0;
  return DecodePilotFile(data, bytes.size, source.c_str()) ? 1 : 0;
}

bool WritePilotFile(const char* name) {
  FILE* file = OpenCampFile(name, "plt", "wb");
  if (file == nullptr) {
    LogPrint(LogCat::campaign, LogLevel::warn, "%s.plt cannot be written\n", name);
    return false;
  }
  const std::vector<uint8_t> bytes = EncodePilotFile();
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  CloseCampFile(file);
  return written;
}

void FreePilots() {
  gPilots.clear();
  gPilots.shrink_to_fit();
  CallsignTable().clear();
  CallsignTable().shrink_to_fit();
}

int GetPilotFromPool(int first, int end, int voiceKind) {
  // With 686 pilots, a range of 680 to 700 is searched as 680..685.
  end = std::min(end, static_cast<int>(gPilots.size()));
  first = std::max(first, 0);
  if (first >= end) return -1;
  int best = first;
  for (int id = first + 1; id < end; ++id) {
    // The strict comparison keeps the lowest id among equals: usages 2, 1, 1 choose the second.
    if (gPilots[static_cast<size_t>(id)].usage < gPilots[static_cast<size_t>(best)].usage) best = id;
  }
  PilotInfoClass& pilot = gPilots[static_cast<size_t>(best)];
  ++pilot.usage;
  if (pilot.voiceId == PilotInfoClass::kNoVoice) AssignPilotVoice(best, voiceKind);
  return best;
}

void AssignPilotVoice(int pilotId, int voiceKind) {
  if (!ValidPilot(pilotId)) return;
  PilotInfoClass& pilot = gPilots[static_cast<size_t>(pilotId)];
  pilot.voiceId = static_cast<uint8_t>(radiohooks::NextPilotVoice(voiceKind));
  // The variant is looked up from the stored voice byte, so the voice must be set first and the
  // two change together.
  pilot.photoId = static_cast<uint8_t>(radiohooks::VoiceVariant(pilot.voiceId));
}

int GetPilotVoice(int pilotId, int voiceKind) {
  if (!ValidPilot(pilotId)) return 1;
  if (gPilots[static_cast<size_t>(pilotId)].voiceId == PilotInfoClass::kNoVoice) AssignPilotVoice(pilotId, voiceKind);
  return gPilots[static_cast<size_t>(pilotId)].voiceId;
}

char* GetPilotName(int pilotId, char* buffer, int size) { return ReadIndexedString(kPilotNames + pilotId, buffer, size); }

namespace {

// The random part of a new pilot's skill by experience.
int ExperienceBonus(int experience) {
  if (experience == 0) return 1;
  if (experience < SquadronClass::kLeadPilots) return platform::Rand() % 2;
  if (experience < 32) return platform::Rand() % 3 - 1;
  return platform::Rand() % 2 - 1;
}

}  // namespace

void InitSquadronPilotSkill(SquadronPilot* pilot, int teamSkill, int experience) {
  if (pilot == nullptr) return;
  // The division truncates toward zero, so a team skill of 55 gives 0, not -1, before the bonus. A
  // skill of 85 gives 2; a young wingman drawing -1 ends at 1, the byte '1'.
  const int n = std::clamp((teamSkill - 60) / 10 + ExperienceBonus(experience), 0, 4);
  // The id is kept aside because the whole record is reset on the next line.
  const int16_t id = pilot->pilotId;
  *pilot = SquadronPilot{};
  pilot->pilotId = id;
  pilot->skillAndRating = static_cast<uint8_t>('0' + n);
}
