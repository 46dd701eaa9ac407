#pragma once
// Speech into the talk file's fragment form with the Speex narrowband encoder: each frame of 160
// samples (8000 Hz, 16-bit mono) becomes a 16-bit byte length and the frame's bytes. The sample
// data and the tests make their fragments with this; the game only decodes.
#include <cstdint>
#include <vector>

// Quality 0..10 (the encoder's scale). A last partial frame is padded with silence.
std::vector<uint8_t> EncodeSpeexFragment(const std::vector<int16_t>& samples, int quality = 8);
// The frames of a fragment, each frame's bytes as the encoder made them.
std::vector<std::vector<uint8_t>> EncodeSpeexFrames(const std::vector<int16_t>& samples, int quality = 8);
