#pragma once
// IMA/DVI ADPCM as WAVE files store it (format 17): blocks that start with a 4-byte header per
// channel (the predictor as a 16-bit sample and the step index), then 4-bit codes, low nibble
// first; a stereo block interleaves 4-byte words of eight codes per channel. The published step
// table of 89 entries and index table apply.
//
// A stream's decoder keeps the compressed bytes in a ring that the file source refills by halves,
// or, for a memory source, takes the whole data as its ring. Every byte is read at its position
// modulo the ring's size, so no read leaves the ring however its size falls on blocks.
//
// Decoding stops when the output is full, when the ring holds no more loaded bytes, or when the
// total frame count is reached. A block header with a step index outside 0..88 stops it with a
// message on the debug output.
#include <cstdint>
#include <vector>

struct ImaAdpcmChannel {
  int16_t predictor = 0;
  int32_t nibbleWord = 0;
  int16_t stepIndex = 0;
};

struct ImaAdpcmState {
  const uint8_t* ring = nullptr;     // current base of the compressed bytes
  std::vector<uint8_t> ringBuffer;   // the ring of a file source
  int32_t ringSize = 0;
  int32_t readPosition = 0;          // compressed bytes consumed, running
  int32_t dataLength = 0;            // compressed bytes of the whole source
  int32_t loaded = -1;               // compressed bytes placed in the ring, running; -1 before the first load
  int32_t ringModulus = 0;
  int32_t framesDecoded = 0;
  int32_t totalFrames = 0;
  int16_t channels = 1;
  int16_t refillToggle = 0;          // bit 0x2: the half of the ring to load next
  int32_t blockBytesLeft = 0;        // code bytes left in the current block
  int16_t nibblesLeft = 0;           // codes left in the current byte (mono) or word group (stereo)
  int32_t blockAlign = 512;          // bytes per block of all channels, from the format
  ImaAdpcmChannel channel[2];

  // Back to the start of the data: nothing read, nothing loaded.
  void Rewind();
};

// True for a block size the decoders can walk: more than the channels' headers, and codes in
// whole 4-byte words per channel.
bool ImaBlockAlignFits(uint32_t blockAlign, uint32_t channels);
// Sample frames in `dataLength` bytes of blocks of `blockAlign` bytes (a short last block counts
// what it holds): the total of a file that has no "fact" chunk.
int32_t ImaFramesIn(uint32_t dataLength, uint32_t blockAlign, uint32_t channels);

// The IMA decoding step: the predictor moved by one 4-bit code, the step index by the index table.
void ImaExpandNibble(ImaAdpcmChannel& channel, int code);

// Encodes 16-bit samples (channels interleaved, 1 or 2 channels) into blocks of `blockAlign`
// bytes laid out as above, the last block padded with silence codes; the samples per block are
// ImaSamplesPerBlock. The sample data writes its compressed menu music through this.
std::vector<uint8_t> EncodeImaAdpcm(const std::vector<int16_t>& samples, uint32_t channels, uint32_t blockAlign);
uint32_t ImaSamplesPerBlock(uint32_t blockAlign, uint32_t channels);
