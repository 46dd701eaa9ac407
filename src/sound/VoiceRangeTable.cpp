#include "sound/VoiceRangeTable.h"

#include <algorithm>

#include "platform/FileSystem.h"
#include "platform/Rand.h"
#include "resmgr/CampFile.h"

VoiceRangeTable gVoiceRangeTable;

namespace {

constexpr int kBuiltInVoices = 14;
constexpr int32_t kPilotVoice = 0xff9;
constexpr int32_t kControllerVoice = 0xff2;

int32_t KeywordBits(const char* word) {
  static constexpr struct {
    const char* word;
    int32_t bits;
  } kKeywords[] = {{"pilot", 0x1}, {"atc", 0x2}, {"fac", 0x4}, {"awacs", 0x8}, {"all", 0xf}, {"any", 0xff0}};
  for (const auto& keyword : kKeywords) {
    if (platform::fs::EqualsIgnoreCase(word, keyword.word)) return keyword.bits;
  }
  if (word[0] >= '1' && word[0] <= '8' && word[1] == '\0') return 0x10 << (word[0] - '1');
  return 0;
}

}  // namespace

void VoiceRangeTable::SetSize(int voices) {
  masks_.assign(static_cast<size_t>(voices > 0 ? voices : 0), 0);
  for (int i = 0; i < kBuiltInVoices && i < Count(); ++i) masks_[static_cast<size_t>(i)] = i < 12 ? kPilotVoice : kControllerVoice;
}

void VoiceRangeTable::Load() {
  std::FILE* file = OpenCampFile("voicerange", "dat", "rt");
  if (file == nullptr) return;
  LoadFrom(file);
  CloseCampFile(file);
}

void VoiceRangeTable::LoadFrom(std::FILE* file) {
  std::fill(masks_.begin(), masks_.end(), 0);
  char line[1024];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    if (line[0] == '\n' || line[0] == '\r' || line[0] == '#' || line[0] == ';') continue;
    int voice = -1;
    char first[100], second[100];
    if (std::sscanf(line, "%d %99s %99s", &voice, first, second) != 3 || voice < 0 || voice >= Count()) continue;
    masks_[static_cast<size_t>(voice)] |= KeywordBits(first) | KeywordBits(second);
  }
}

int VoiceRangeTable::PickVoice(int32_t wanted, int country) const {
  // A country past the table's eight asks for a bit no voice has.
  if (country >= 0) wanted |= country < 27 ? 0x10 << country : 0x40000000;
  int chosen = 0, qualifying = 0;
  for (int voice = 0; voice < Count(); ++voice) {
    if ((masks_[static_cast<size_t>(voice)] & wanted) != wanted) continue;
    ++qualifying;
    const double draw = static_cast<double>(platform::Rand()) / (platform::kRandMax + 1.0);
    if (draw < 1.0 / qualifying) chosen = voice;
  }
  return chosen;
}
