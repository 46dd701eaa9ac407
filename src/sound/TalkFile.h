#pragma once
// The talk file "vortan.tlk": every recorded word fragment of every voice, mapped read-only.
// Little-endian:
//   offset size  field
//   0      8     not read (written as zeros)
//   8      4     codec type (32-bit): 1 Speex narrowband; any other disables the voices
//   12     4 x n file offset (32-bit) of fragment entry 0, 1, 2 ...
// A fragment entry at its offset:
//   0      4     info word (carried with the fragment, not used for decoding)
//   4      4     compressed size in bytes
//   8      size  frames: a 16-bit byte length, then that many bytes of one frame
//
// A fragment is taken only when its offset slot and its 8-byte head lie inside the file; any other
// is empty. One whose compressed data runs past the end of the file speaks the whole frames the
// file holds. The first such fragment of a file is logged (voice, warn) with the file's name.
// Nothing is ever read past the end of the file.
#include <cstdint>
#include <string>
#include <vector>

#include "datafile/MappedFile.h"
#include "sound/VoiceCodec.h"

constexpr int32_t kTalkCodecSpeex = 1;

class TalkFile {
 public:
  // 1 when the file is mapped.
  int Open(const std::string& path);
  void Close();
  bool IsOpen() const { return file_.IsOpen(); }
  // The codec type, 0 when the header is missing.
  int32_t CodecType() const;
  // A cursor at the start of the fragment's data; false (and an empty cursor) for an empty one.
  bool Fragment(int number, VoiceCursor& cursor) const;

 private:
  void CheckFragments() const;

  MappedFile file_;
  std::string path_;
  // Logs the first faulty fragment of the file.
  void Complain(int number, const char* what) const;
  mutable bool complained_ = false;
};

// A talk file of the codec type whose fragments are the given compressed runs (the sample data
// and the tests write through this).
std::vector<uint8_t> EncodeTalkFile(int32_t codecType, const std::vector<std::vector<uint8_t>>& fragments);
