#pragma once
// The voice codec over the Speex narrowband decoder. A fragment's compressed data is a run of
// frames, each a 16-bit byte length followed by that many bytes of one Speex frame; every fragment
// is decoded with a fresh decoder state.
#include "sound/VoiceCodec.h"

class SpeexVoiceCodec : public VoiceCodec {
 public:
  // A frame whose length word is not positive or runs past the fragment ends the fragment.
  int Decode(VoiceCursor& cursor, int16_t* output, int capacity) override;
};
