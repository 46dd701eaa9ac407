#pragma once
// The decoder through which the voice manager turns a talk-file fragment into speech: 8000 Hz,
// 16-bit mono. Its one implementation is SpeexVoiceCodec.
#include <cstdint>

// Where decoding of one fragment stands: its info word, the bytes consumed, its compressed size
// and the next compressed byte.
struct VoiceCursor {
  int32_t info = 0;
  int32_t position = 0;
  int32_t compressedSize = 0;
  const uint8_t* data = nullptr;

  bool Consumed() const { return position >= compressedSize; }
};

class VoiceCodec {
 public:
  virtual void Init() {}
  // Decodes the rest of the fragment at the cursor into at most `capacity` samples; returns the
  // bytes written. Frames beyond the capacity are read and dropped.
  virtual int Decode(VoiceCursor& cursor, int16_t* output, int capacity) = 0;
  virtual void Idle() {}
  virtual ~VoiceCodec() = default;
};
