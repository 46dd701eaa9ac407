/*
 * Keeps one bit mask per recorded voice and draws a random voice among those that fit a wanted
 * role and country. SetSize must come first: it fixes the number of voices and fills in the
 * built-in masks, which stay in force when the data file does not open. Loading replaces them all
 * with what the text gives, and PickVoice then only reads the masks.
 */
#include "sound/VoiceRangeTable.h"

#include <algorithm>
#include <string>

#include "app/log/LogFile.h"
#include "platform/Rand.h"
#include "platform/files/FileSystem.h"
#include "platform/files/TextLine.h"
#include "resmgr/CampFile.h"

VoiceRangeTable gVoiceRangeTable;

namespace {

constexpr int kBuiltInVoices = 14;
constexpr int32_t kPilotVoice = 0xff9;
constexpr int32_t kControllerVoice = 0xff2;

// Returns 0 for an unknown word, which LoadFrom uses to report it. The digit must stand alone: "3"
// gives 0x10 << 2, or 0x40, while "12" gives 0.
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
  // Voices from the fourteenth index on keep mask 0 and fit no role until a file gives them one.
  for (int i = 0; i < kBuiltInVoices && i < Count(); ++i) masks_[static_cast<size_t>(i)] = i < 12 ? kPilotVoice : kControllerVoice;
}

void VoiceRangeTable::Load() {
  std::FILE* file = OpenCampFile("voicerange", "dat", "rt");
  if (file == nullptr) return;
  LoadFrom(file);
  CloseCampFile(file);
}

void VoiceRangeTable::LoadFrom(std::FILE* file, const char* fileName) {
  std::fill(masks_.begin(), masks_.end(), 0);
  // Each fault changes which voices speak: the player hears of it.
  const auto skip = [fileName](int line, const std::string& why) {
    LogDataFileProblem(LogCat::voice, true, "%s, line %d: %s; the line is skipped", fileName, line, why.c_str());
  };
  platform::TextLine line;
  int given = 0;
  while (platform::ReadTextLine(file, line, 1023)) {
    if (line.text.empty() || line.text[0] == '#' || line.text[0] == ';') continue;
    int voice = -1;
    char first[100], second[100];
    // The widths of 99 leave room for the terminating zero in the 100-byte arrays.
    if (std::sscanf(line.text.c_str(), "%d %99s %99s", &voice, first, second) != 3) {
      skip(line.number, "\"" + line.text + "\" is not \"<voice> <keyword> <keyword>\"");
      continue;
    }
    if (voice < 0 || voice >= Count()) {
      // Without the talk file there are no voices at all, which is said where it is read.
      if (Count() > 0) {
        skip(line.number, "voice " + std::to_string(voice) + " is outside the " + std::to_string(Count()) +
                              " voices of the talk file (0 to " + std::to_string(Count() - 1) + ")");
      }
      continue;
    }
    for (const char* word : {first, second}) {
      if (KeywordBits(word) == 0) {
        LogDataFileProblem(LogCat::voice, true, "%s, line %d: \"%s\" is no voice keyword; it adds nothing", fileName,
                           line.number, word);
      }
    }
    // Bits are added, so several lines may widen one voice: "3 pilot 2" gives 0x21, and a later "3
    // atc 4" makes it 0xa3.
    masks_[static_cast<size_t>(voice)] |= KeywordBits(first) | KeywordBits(second);
    ++given;
  }
  if (given == 0 && Count() > 0) {
    LogDataFileProblem(LogCat::voice, true, "%s: no line gives a voice its role (the file is empty or cut short); no "
                       "voice speaks for any role", fileName);
  }
}

// Country 26 gives 0x40000000, the highest bit below the sign; larger numbers share it, because a
// further shift would leave the positive range.
int VoiceRangeTable::PickVoice(int32_t wanted, int country) const {
  // A country past the table's eight asks for a bit no voice has.
  if (country >= 0) wanted |= country < 27 ? 0x10 << country : 0x40000000;
  int chosen = 0, qualifying = 0;
  for (int voice = 0; voice < Count(); ++voice) {
    if ((masks_[static_cast<size_t>(voice)] & wanted) != wanted) continue;
    ++qualifying;
    const double draw = static_cast<double>(platform::Rand()) / (platform::kRandMax + 1.0);
    // One pass gives equal chances: the first fitting voice is always taken, the second replaces
    // it with chance 1/2, the third with 1/3, so each of three ends at 1/3.
    if (draw < 1.0 / qualifying) chosen = voice;
  }
  return chosen;
}
