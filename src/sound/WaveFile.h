#pragma once
// RIFF WAVE files, read three ways: a whole file into memory and parsed (samples), an image already
// in memory parsed in place (the menus' resource files), and the header of an open file up to its
// first sound byte (streams).
//
// A file as read here, little-endian:
//   offset size field
//   0      4    "RIFF"
//   4      4    RIFF size: the bytes that follow
//   8      4    "WAVE"
//   12     ...  chunks: a 4-character id, a 32-bit size, that many bytes
// Only "fmt " (the format, see below), "fact" (its first 32-bit word: the sample frames of
// compressed data) and "data" (the sound bytes) are used; others are skipped. After an odd-sized
// chunk a zero pad byte is skipped, as the format asks; a file that put the next id right after the
// odd chunk is read as well (no chunk id begins with a zero byte).
//
// "fmt " chunk (16 bytes or more; bytes past the 18th are skipped):
//   0 2 format tag (1 PCM, 17 IMA ADPCM)   2 2 channels        4 4 samples per second
//   8 4 average bytes per second           12 2 block align    14 2 bits per sample
//   16 2 extra size (0 when the chunk has 16 bytes)
//
// Every chunk is checked against the file: a chunk before "data" that runs past the end of the
// file or of the RIFF size, or a format chunk shorter than 16 bytes, refuses the file with a log
// line naming it and the chunk (general, warn); nothing is read past the end of a file or an image.
// A data chunk cut short by the end of its file plays what the file holds (PCM in whole sample
// frames), with a log line naming the file (general, warn).
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/Audio.h"

struct WaveInfo {
  std::vector<uint8_t> owned;        // the image, when it was read from a file
  const uint8_t* image = nullptr;    // the bytes after the RIFF size field
  uint32_t imageSize = 0;
  bool hasFormat = false;
  platform::audio::WaveFormat format;
  uint32_t fact = 0;                 // total sample frames; 0 without a "fact" chunk
  const uint8_t* data = nullptr;     // the first sound byte
  uint32_t dataSize = 0;
};

// Reads and parses a whole file; null when it cannot be read or is not a WAVE file with data.
std::unique_ptr<WaveInfo> LoadWaveFile(const char* fileName);

// The 18 bytes of a format, decoded and encoded field by field.
constexpr uint32_t kWaveFormatSize = 18;
platform::audio::WaveFormat DecodeWaveFormat(const uint8_t* bytes, uint32_t size);
void EncodeWaveFormat(const platform::audio::WaveFormat& format, std::vector<uint8_t>& out);

// A WAVE file of the format with the data, and a "fact" chunk when fact is not 0 (the sample
// data and the tests write through this).
std::vector<uint8_t> EncodeWaveFile(const platform::audio::WaveFormat& format, const std::vector<uint8_t>& data,
                                    uint32_t fact = 0);
// The same with bytes after the format's 18 (its extra size set to their count): IMA ADPCM files
// carry the samples per block there.
std::vector<uint8_t> EncodeWaveFile(const platform::audio::WaveFormat& format, const std::vector<uint8_t>& data,
                                    uint32_t fact, const std::vector<uint8_t>& formatExtra);

// What a WAVE file's header gives a stream: the format to play it as (IMA ADPCM described as the
// 16-bit PCM it decodes to), the sound bytes and where they start.
struct WaveStreamHeader {
  platform::audio::WaveFormat format;  // as in the file
  uint32_t dataStart = 0;
  uint32_t dataSize = 0;
  uint32_t fact = 0;
};
// The PCM format a stream of this file format plays in.
platform::audio::WaveFormat PlayableFormatOf(const platform::audio::WaveFormat& fileFormat);
