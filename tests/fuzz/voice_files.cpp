// Reads: VoiceFilter::OpenFilesFrom, VoiceFilter::BuildConversation, TalkFile::Open, SpeexVoiceCodec::Decode
// The voice filter's three files and the talk file over arbitrary bytes. The input is
//   offset size  field
//   0      2     comm file length        2  2  eval file length        4  2  frag file length
//   6      ...   the comm, eval and frag files, then the talk file (the rest)
// Every message of the comm file is built into a conversation, and every fragment of the talk
// file decoded.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "sound/SpeexVoiceCodec.h"
#include "sound/TalkFile.h"
#include "sound/VoiceFilter.h"

namespace {

std::string Scratch(const char* name) { return std::string(std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp") + "/calix-fuzz-voice-" + std::to_string(::getpid()) + "-" + name; }

// The scratch files go with the process.
struct ScratchFiles {
  ~ScratchFiles() {
    for (const char* name : {"comm", "eval", "frag", "talk"}) std::filesystem::remove(Scratch(name));
  }
};

std::string Write(const char* name, const uint8_t* data, size_t size) {
  static const ScratchFiles cleanup;
  const std::string path = Scratch(name);
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) return 0;
  size_t at = 6;
  std::string paths[3];
  const char* names[3] = {"comm", "eval", "frag"};
  for (int i = 0; i < 3; ++i) {
    const size_t length = std::min<size_t>(data[2 * i] | data[2 * i + 1] << 8, size - at);
    paths[i] = Write(names[i], data + at, length);
    at += length;
  }
  const std::string talkPath = Write("talk", data + at, size - at);

  VoiceFilter filter;
  if (filter.OpenFilesFrom(paths[0], paths[1], paths[2])) {
    const int16_t parameters[VoiceFilter::kParameters] = {-1, 0, 1, 32767, 32766, -90, 30000, 9, 300, 7};
    for (int message = 0; message < std::min(filter.MessageCount(), 40); ++message) {
      const Conversation c = filter.BuildConversation(message % 16, message, parameters, 0, 1, 0, vuNullId, message & 1, vuNullId);
      if (c.fragments.size() < 2) __builtin_trap();
      int16_t location[VoiceFilter::kParameters] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
      int number = message;
      filter.EvaluatePosition(&number, location);
      filter.GetRecipientKind(message);
    }
  }
  TalkFile talk;
  if (talk.Open(talkPath) == 1) {
    talk.CodecType();
    SpeexVoiceCodec codec;
    std::vector<int16_t> out(40480);
    for (int fragment = 0; fragment < 16; ++fragment) {
      VoiceCursor cursor;
      if (!talk.Fragment(fragment, cursor)) continue;
      const int bytes = codec.Decode(cursor, out.data(), static_cast<int>(out.size()));
      if (bytes < 0 || bytes > static_cast<int>(out.size() * 2) || !cursor.Consumed()) __builtin_trap();
    }
  }
  return 0;
}
