// Reads: VoiceFilter::OpenFiles, VoiceIndexFile::Open, VoiceIndexFile::Comm, VoiceIndexFile::Index,
//        VoiceIndexFile::Entry, VoiceIndexFile::Words, TalkFile::Open, TalkFile::Fragment
// The radio chatter's files as the sound start-up opens them from the sound folder, the sample's
// beside the one the input stands for. The first byte picks which (the byte modulo the count):
//   0 the messages (commFile.bin)       2 the fragment groups (fragFile.bin)
//   1 the eval tables (evalFile.bin)    3 the talk file (vortan.tlk)
// A filter file that cannot be opened ends the program: the fatal box's text is taken as the
// refusal (FuzzFatalBox.h). Whatever the bytes: nothing crashes or reads past them; a refusal
// names the file; every message builds a conversation with its clicks, and every fragment of the
// talk file decodes within its output and consumes its data.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzFatalBox.h"
#include "FuzzSample.h"
#include "FuzzScratchFolder.h"
#include "app/GlobalSettings.h"
#include "sound/SpeexVoiceCodec.h"
#include "sound/TalkFile.h"
#include "sound/VoiceFilter.h"

namespace {

const char* const kFiles[] = {"commFile.bin", "evalFile.bin", "fragFile.bin", "vortan.tlk"};

void Fail() { __builtin_trap(); }

struct Installation {
  Installation() : folder("talk") {
    for (const char* file : kFiles) sample.push_back(SampleBytes(std::string("sounds/") + file));
    gFolders.sound1 = folder.Path().string();
    gFolders.sound2 = folder.Path().string() + "/theater";
    ThrowOnFatalBox();
  }
  FuzzScratchFolder folder;
  std::vector<std::vector<uint8_t>> sample;
};

void Filters(size_t file) {
  VoiceFilter filter;
  try {
    filter.OpenFiles();
  } catch (const FuzzFatalExit& refused) {
    if (refused.text.find(kFiles[file]) == std::string::npos &&
        refused.text.find("commfile.bin") == std::string::npos) {
      Fail();
    }
    return;
  }
  const int16_t parameters[VoiceFilter::kParameters] = {-1, 0, 1, 32767, 32766, -90, 30000, 9, 300, 7};
  for (int message = 0; message < std::min(filter.MessageCount(), 64); ++message) {
    const Conversation c =
        filter.BuildConversation(message % 16, message, parameters, 0, 1, 0, vuNullId, message & 1, vuNullId);
    if (c.fragments.size() < 2) Fail();
    int16_t location[VoiceFilter::kParameters] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    int number = message;
    filter.EvaluatePosition(&number, location);
    filter.GetRecipientKind(message);
  }
}

void Talk() {
  TalkFile talk;
  if (talk.Open(gFolders.sound1 + "\\vortan.tlk") != 1) return;
  talk.CodecType();
  SpeexVoiceCodec codec;
  std::vector<int16_t> out(40480);
  for (int fragment = 0; fragment < 64; ++fragment) {
    VoiceCursor cursor;
    if (!talk.Fragment(fragment, cursor)) continue;
    const int bytes = codec.Decode(cursor, out.data(), static_cast<int>(out.size()));
    if (bytes < 0 || bytes > static_cast<int>(out.size() * 2) || !cursor.Consumed()) Fail();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Installation installation;
  if (size < 1) return 0;
  const size_t file = data[0] % std::size(kFiles);
  for (size_t i = 0; i < std::size(kFiles); ++i) {
    if (i == file) {
      installation.folder.Write(kFiles[i], data + 1, size - 1);
    } else {
      installation.folder.Write(kFiles[i], installation.sample[i]);
    }
  }
  if (file < 3) {
    Filters(file);
  } else {
    Talk();
  }
  return 0;
}
