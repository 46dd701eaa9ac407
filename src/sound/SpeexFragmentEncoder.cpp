/*
 * Runs samples through one Speex encoder frame by frame; EncodeSpeexFragment then joins the frames
 * from EncodeSpeexFrames, each behind its length.
 */
#include "sound/SpeexFragmentEncoder.h"

#include <speex/speex.h>

#include "platform/ByteOrder.h"

std::vector<std::vector<uint8_t>> EncodeSpeexFrames(const std::vector<int16_t>& samples, int quality) {
  std::vector<std::vector<uint8_t>> frames;
  void* state = speex_encoder_init(speex_lib_get_mode(SPEEX_MODEID_NB));
  if (state == nullptr) return frames;
  speex_encoder_ctl(state, SPEEX_SET_QUALITY, &quality);
  int frameSize = 0;
  speex_encoder_ctl(state, SPEEX_GET_FRAME_SIZE, &frameSize);
  SpeexBits bits;
  speex_bits_init(&bits);
  std::vector<spx_int16_t> frame(static_cast<size_t>(frameSize));
  std::vector<char> bytes(2000);
  // With a frame size of 160, 200 samples give two frames, the second holding 40 samples and 120
  // zeros; no samples give no frames. The frameSize test also keeps a step of 0 from looping
  // forever.
  for (size_t at = 0; frameSize > 0 && at < samples.size(); at += static_cast<size_t>(frameSize)) {
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = at + i < samples.size() ? samples[at + i] : 0;
    // Emptied for each frame, so the bytes written below hold nothing of the frame before.
    speex_bits_reset(&bits);
    speex_encode_int(state, frame.data(), &bits);
    const int n = speex_bits_write(&bits, bytes.data(), static_cast<int>(bytes.size()));
    frames.emplace_back(bytes.begin(), bytes.begin() + n);
  }
  speex_bits_destroy(&bits);
  speex_encoder_destroy(state);
  return frames;
}

std::vector<uint8_t> EncodeSpeexFragment(const std::vector<int16_t>& samples, int quality) {
  std::vector<uint8_t> out;
  for (const auto& frame : EncodeSpeexFrames(samples, quality)) {
    platform::AppendU16LE(out, static_cast<uint16_t>(frame.size()));
    out.insert(out.end(), frame.begin(), frame.end());
  }
  return out;
}
