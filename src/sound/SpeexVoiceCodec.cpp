/*
 * Turns the compressed frames under a VoiceCursor into 16-bit samples. Decode makes a
 * SpeexDecoderState for the call, walks the frames and moves the cursor past each one whether or
 * not it yields sound. When its loop ends the cursor is consumed, so one call finishes a fragment.
 */
#include "sound/SpeexVoiceCodec.h"

#include <speex/speex.h>

#include <algorithm>
#include <vector>

namespace {

// The decoder state and bit reader of one fragment.
class SpeexDecoderState {
 public:
  SpeexDecoderState() : state_(speex_decoder_init(speex_lib_get_mode(SPEEX_MODEID_NB))) {
    speex_bits_init(&bits_);
    if (state_ != nullptr) speex_decoder_ctl(state_, SPEEX_GET_FRAME_SIZE, &frameSize_);
  }
  ~SpeexDecoderState() {
    speex_bits_destroy(&bits_);
    if (state_ != nullptr) speex_decoder_destroy(state_);
  }
  // The state and the bit reader own Speex memory that the destructor frees, so a copy would free
  // it twice.
  SpeexDecoderState(const SpeexDecoderState&) = delete;
  SpeexDecoderState& operator=(const SpeexDecoderState&) = delete;

  bool Ready() const { return state_ != nullptr && frameSize_ > 0; }
  int FrameSize() const { return frameSize_; }
  // One frame; false when the data is not a frame.
  bool DecodeFrame(const uint8_t* data, int bytes, int16_t* out) {
    speex_bits_read_from(&bits_, reinterpret_cast<const char*>(data), bytes);
    const int result = speex_decode_int(state_, &bits_, out);
    speex_bits_reset(&bits_);
    return result == 0;
  }

 private:
  void* state_;
  SpeexBits bits_;
  int frameSize_ = 0;
};

}  // namespace

int SpeexVoiceCodec::Decode(VoiceCursor& cursor, int16_t* output, int capacity) {
  if (cursor.Consumed() || cursor.data == nullptr) return 0;
  SpeexDecoderState decoder;
  if (!decoder.Ready()) return 0;
  std::vector<int16_t> frame(static_cast<size_t>(decoder.FrameSize()));
  int written = 0;
  while (!cursor.Consumed()) {
    const int left = cursor.compressedSize - cursor.position;
    // The low byte comes first: bytes 38, 0 give 38, and the frame takes 40 bytes with its length.
    // Read as signed, 0xFFFF is -1 and ends the fragment.
    const int length = left >= 2 ? static_cast<int16_t>(static_cast<uint16_t>(cursor.data[0] | cursor.data[1] << 8)) : 0;
    if (length <= 0 || length > left - 2) {
      cursor.data += left;
      cursor.position = cursor.compressedSize;
      break;
    }
    const uint8_t* bytes = cursor.data + 2;
    // Advancing before the decode lets a frame that fails be skipped without being met again.
    cursor.data += 2 + length;
    cursor.position += 2 + length;
    if (!decoder.DecodeFrame(bytes, length, frame.data())) continue;
    // With 160-sample frames and a capacity of 400, the third frame has room for 80 samples and
    // later ones for 0.
    const int room = std::min(decoder.FrameSize(), capacity - written);
    for (int i = 0; i < room; ++i) output[written + i] = std::max<int16_t>(frame[static_cast<size_t>(i)], -32767);
    written += std::max(room, 0);
  }
  return written * 2;
}
