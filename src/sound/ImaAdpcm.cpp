/*
 * Decodes 4-bit IMA ADPCM sound to 16-bit PCM for the sound manager, and encodes PCM into such
 * blocks. ReadImaAdpcmFile refills a ring buffer by halves and then runs the mono or stereo
 * decoder; ReadImaAdpcm decodes what the state already points at. Progress is kept in
 * ImaAdpcmState, so a call can stop after a frame and the next one goes on from there.
 * readPosition and loaded are running offsets from the start of the data, taken modulo ringSize to
 * reach the ring.
 */
#include "sound/ImaAdpcm.h"

#include <algorithm>
#include <cstdio>

#include "app/log/MonoPrint.h"
#include "sound/SoundMgr.h"

namespace {

// Step sizes, each roughly a tenth above the last, so moving the index scales the step up or down.
// Valid indexes are 0 to 88.
constexpr int16_t kStepTable[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

// How a code moves the step index: magnitudes 0 to 3 lower it by one, 4 to 7 raise it by 2 to 8.
// Bit 8 is the sign and plays no part, so both halves are alike.
constexpr int kIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

uint8_t ByteAt(const ImaAdpcmState& state, int32_t position) { return state.ring[position % state.ringSize]; }

// Built byte by byte, low byte first, so the word may straddle the ring's end and the host's byte
// order does not matter.
int32_t WordAt(const ImaAdpcmState& state, int32_t position) {
  uint32_t word = 0;
  for (int i = 0; i < 4; ++i) word |= static_cast<uint32_t>(ByteAt(state, position + i)) << (8 * i);
  return static_cast<int32_t>(word);
}

// A block header: the predictor (16-bit) and the step index (a byte, then a reserved byte).
bool ReadHeader(ImaAdpcmState& state, ImaAdpcmChannel& channel, const char* complaint) {
  const uint8_t low = ByteAt(state, state.readPosition), high = ByteAt(state, state.readPosition + 1);
  channel.predictor = static_cast<int16_t>(static_cast<uint16_t>(low | high << 8));
  const uint8_t index = ByteAt(state, state.readPosition + 2);
  state.readPosition += 4;
  // A larger index would read past the end of kStepTable.
  if (index > 88) {
    MonoPrint("%s", complaint);
    return false;
  }
  channel.stepIndex = index;
  return true;
}

void Put16(uint8_t* destination, uint32_t at, int16_t value) {
  destination[at] = static_cast<uint8_t>(value);
  destination[at + 1] = static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8);
}

bool Usable(const ImaAdpcmState& state) { return state.ring != nullptr && state.ringSize > 0; }

// Codes remain while loaded bytes do, or while the byte or words already taken hold some.
bool CodesLeft(const ImaAdpcmState& state) {
  return state.readPosition < state.loaded || state.nibblesLeft > 0;
}

}  // namespace

// The -1 makes the next ReadImaAdpcmFile fill the ring from its start. The file itself is not
// moved here, and a caller decoding from memory must set loaded afterwards, or CodesLeft finds
// nothing.
void ImaAdpcmState::Rewind() {
  readPosition = 0;
  loaded = -1;
  nibblesLeft = 0;
  blockBytesLeft = 0;
  framesDecoded = 0;
  refillToggle = 0;
}

bool ImaBlockAlignFits(uint32_t blockAlign, uint32_t channels) {
  if (channels < 1 || channels > 2) return false;
  const uint32_t headers = 4 * channels;
  // After the headers a block must hold whole 4-byte words for each channel: for stereo at 2048,
  // 2040 bytes remain, which is 255 groups of 8.
  return blockAlign > headers && (blockAlign - headers) % (4 * channels) == 0;
}

int32_t ImaFramesIn(uint32_t dataLength, uint32_t blockAlign, uint32_t channels) {
  if (!ImaBlockAlignFits(blockAlign, channels)) return 0;
  const uint32_t headers = 4 * channels;
  const auto framesOf = [&](uint32_t block) { return block < headers ? 0 : (block - headers) * 2 / channels + 1; };
  // For mono, blockAlign 256 and 600 bytes: two full blocks of 505 frames and an 88-byte rest of
  // 169 make 1179. The sum is 64-bit so that it can be capped instead of wrapping.
  const uint64_t frames = uint64_t{dataLength / blockAlign} * framesOf(blockAlign) + framesOf(dataLength % blockAlign);
  return static_cast<int32_t>(std::min<uint64_t>(frames, 0x7fffffff));
}

void ImaExpandNibble(ImaAdpcmChannel& channel, int code) {
  const int step = kStepTable[channel.stepIndex];
  // Starting at an eighth of the step puts the result in the middle of the code's range. With
  // predictor 0 and step 7, code 7 adds 0 + 7 + 3 + 1 = 11, and the index rises by 8.
  int difference = step >> 3;
  if ((code & 4) != 0) difference += step;
  if ((code & 2) != 0) difference += step >> 1;
  if ((code & 1) != 0) difference += step >> 2;
  const int predicted = (code & 8) != 0 ? channel.predictor - difference : channel.predictor + difference;
  channel.predictor = static_cast<int16_t>(std::clamp(predicted, -32768, 32767));
  channel.stepIndex = static_cast<int16_t>(std::clamp(channel.stepIndex + kIndexTable[code & 15], 0, 88));
}

uint32_t CSoundMgr::DecodeImaAdpcmMono(ImaAdpcmState& state, uint8_t* destination, uint32_t bytes) {
  if (!Usable(state)) return 0;
  ImaAdpcmChannel& channel = state.channel[0];
  uint32_t written = 0;
  while (written + 2 <= bytes && CodesLeft(state) && state.framesDecoded < state.totalFrames) {
    if (state.blockBytesLeft == 0 && state.nibblesLeft == 0) {
      const int32_t remaining = state.dataLength - state.readPosition;
      // A header must be complete both in the data and in the ring. Breaking off keeps the frames
      // written so far, and a later call can go on after a refill.
      if (remaining < 4 || state.loaded - state.readPosition < 4) break;
      // The last block may be short: with 100 bytes remaining it has 96 bytes of codes.
      state.blockBytesLeft = std::min(state.blockAlign, remaining) - 4;
      if (!ReadHeader(state, channel, "S16:  invalid left step index\n")) return 0;
      // The header's predictor is itself the block's first frame, so a mono block yields one frame
      // more than it has codes.
      Put16(destination, written, channel.predictor);
      written += 2;
      ++state.framesDecoded;
      continue;
    }
    if (state.nibblesLeft == 0) {
      // No nibbles were left when CodesLeft held, so at least one loaded byte is waiting here.
      channel.nibbleWord = ByteAt(state, state.readPosition++);
      --state.blockBytesLeft;
      state.nibblesLeft = 2;
    }
    ImaExpandNibble(channel, channel.nibbleWord & 15);
    channel.nibbleWord >>= 4;
    --state.nibblesLeft;
    Put16(destination, written, channel.predictor);
    written += 2;
    ++state.framesDecoded;
  }
  return written;
}

uint32_t CSoundMgr::DecodeImaAdpcmStereo(ImaAdpcmState& state, uint8_t* destination, uint32_t bytes) {
  if (!Usable(state)) return 0;
  ImaAdpcmChannel& left = state.channel[0];
  ImaAdpcmChannel& right = state.channel[1];
  uint32_t written = 0;
  const auto putFrame = [&] {
    Put16(destination, written, left.predictor);
    Put16(destination, written + 2, right.predictor);
    written += 4;
    ++state.framesDecoded;
  };
  while (written + 4 <= bytes && CodesLeft(state) && state.framesDecoded < state.totalFrames) {
    if (state.blockBytesLeft == 0 && state.nibblesLeft == 0) {
      if (state.dataLength < state.blockAlign) {
        MonoPrint("S16:  buffer length is less than the block alignment\n");
        return 0;
      }
      const int32_t remaining = state.dataLength - state.readPosition;
      if (remaining < 8 || state.loaded - state.readPosition < 8) break;
      // Rounded down to whole groups of 8 bytes, four per channel: 101 bytes remaining give 88,
      // and the odd tail is not decoded.
      state.blockBytesLeft = (std::min(state.blockAlign, remaining) - 8) / 8 * 8;
      if (!ReadHeader(state, left, "S16:  invalid left step index\n")) return 0;
      if (!ReadHeader(state, right, "S16:  invlid right step index\n")) return 0;
      putFrame();
      continue;
    }
    if (state.nibblesLeft == 0) {
      // Nothing has been taken from the group yet, so the next call can try it again once it is
      // loaded.
      if (state.loaded - state.readPosition < 8) break;
      left.nibbleWord = WordAt(state, state.readPosition);
      right.nibbleWord = WordAt(state, state.readPosition + 4);
      state.readPosition += 8;
      state.blockBytesLeft -= 8;
      state.nibblesLeft = 8;
    }
    ImaExpandNibble(left, left.nibbleWord & 15);
    ImaExpandNibble(right, right.nibbleWord & 15);
    // Shifting as unsigned brings in zeros even when the word's top bit is set.
    left.nibbleWord = static_cast<int32_t>(static_cast<uint32_t>(left.nibbleWord) >> 4);
    right.nibbleWord = static_cast<int32_t>(static_cast<uint32_t>(right.nibbleWord) >> 4);
    --state.nibblesLeft;
    putFrame();
  }
  return written;
}

namespace {

// Reads up to `count` bytes of the file into the ring at the running position `at`, in two parts
// when the ring's end falls inside.
uint32_t LoadRing(ImaAdpcmState& state, std::FILE* file, int32_t at, uint32_t count) {
  uint32_t got = 0;
  while (got < count) {
    // With a ring of 4096, 200 bytes at position 4000 go in as 96 at offset 4000 and 104 at offset
    // 0.
    const uint32_t offset = static_cast<uint32_t>((at + static_cast<int32_t>(got)) % state.ringSize);
    const uint32_t part = std::min(count - got, static_cast<uint32_t>(state.ringSize) - offset);
    const size_t read = std::fread(state.ringBuffer.data() + offset, 1, part, file);
    got += static_cast<uint32_t>(read);
    if (read < part) break;
  }
  return got;
}

}  // namespace

uint32_t CSoundMgr::ReadImaAdpcmFile(StreamEntry& stream, uint8_t* destination, uint32_t bytes) {
  ImaAdpcmState& state = stream.decoder;
  if (stream.file == nullptr || state.ringSize <= 0) return 0;
  // Set on each call so that it follows ringBuffer's current storage.
  state.ring = state.ringBuffer.data();
  if (state.loaded == -1) {
    const uint32_t first = static_cast<uint32_t>(std::min(state.ringSize, state.dataLength));
    state.loaded = static_cast<int32_t>(LoadRing(state, stream.file, 0, first));
    state.refillToggle = 0;
  } else {
    while (state.loaded < state.dataLength) {
      const int32_t half = state.ringSize / 2;
      const int32_t p = state.readPosition % state.ringSize;
      const bool second = (state.refillToggle & 0x2) != 0;
      // Bit 0x2 tells which half is filled next, and that half is overwritten only once the reader
      // has left it. With a ring of 4096, a reader at 2100 lets 2048 bytes in over the first half;
      // the second half then waits until the reader has wrapped below 2048.
      if (!((!second && p > half) || (second && p < half))) break;
      const uint32_t want = static_cast<uint32_t>(std::min(half, state.dataLength - state.loaded));
      const uint32_t got = LoadRing(state, stream.file, state.loaded, want);
      state.loaded += static_cast<int32_t>(got);
      state.refillToggle ^= 0x2;
      if (got < want) break;
    }
  }
  return state.channels == 2 ? DecodeImaAdpcmStereo(state, destination, bytes)
                             : DecodeImaAdpcmMono(state, destination, bytes);
}

// Loads nothing: ring, ringSize and loaded must already describe the data.
uint32_t CSoundMgr::ReadImaAdpcm(StreamEntry& stream, uint8_t* destination, uint32_t bytes) {
  ImaAdpcmState& state = stream.decoder;
  return state.channels == 2 ? DecodeImaAdpcmStereo(state, destination, bytes)
                             : DecodeImaAdpcmMono(state, destination, bytes);
}

uint32_t ImaSamplesPerBlock(uint32_t blockAlign, uint32_t channels) {
  return channels == 0 || blockAlign <= 4 * channels ? 0 : (blockAlign - 4 * channels) * 2 / channels + 1;
}

namespace {

// The code that brings the channel nearest the sample, and the channel moved by it.
int EncodeNibble(ImaAdpcmChannel& channel, int sample) {
  int step = kStepTable[channel.stepIndex];
  int difference = sample - channel.predictor;
  int code = 0;
  if (difference < 0) {
    code = 8;
    difference = -difference;
  }
  // Takes off the step, its half and its quarter in turn where they fit. With predictor 0, step 7
  // and sample 10: 7 fits, then 3, nothing is left for 1, and the code is 6.
  for (int bit = 4; bit != 0; bit >>= 1, step >>= 1) {
    if (difference >= step) {
      code |= bit;
      difference -= step;
    }
  }
  // Runs the decoder's own step, so the next difference is measured from the value the decoder
  // will have, and rounding errors do not pile up.
  ImaExpandNibble(channel, code);
  return code;
}

}  // namespace

std::vector<uint8_t> EncodeImaAdpcm(const std::vector<int16_t>& samples, uint32_t channels, uint32_t blockAlign) {
  std::vector<uint8_t> out;
  const uint32_t perBlock = ImaSamplesPerBlock(blockAlign, channels);
  if ((channels != 1 && channels != 2) || !ImaBlockAlignFits(blockAlign, channels) || perBlock == 0) return out;
  const size_t frames = samples.size() / channels;
  // Frames past the end read as silence, which fills the last block to its full size.
  const auto at = [&](size_t frame, uint32_t c) { return frame < frames ? samples[frame * channels + c] : int16_t{0}; };
  // Lives across blocks: each header restarts the predictor at the exact sample but carries on the
  // step index reached in the block before.
  ImaAdpcmChannel state[2];
  for (size_t first = 0; first < frames; first += perBlock) {
    for (uint32_t c = 0; c < channels; ++c) {
      state[c].predictor = at(first, c);
      const auto predictor = static_cast<uint16_t>(state[c].predictor);
      out.insert(out.end(), {static_cast<uint8_t>(predictor), static_cast<uint8_t>(predictor >> 8),
                             static_cast<uint8_t>(state[c].stepIndex), 0});
    }
    // Groups of eight codes per channel, channel by channel, low nibble first.
    for (uint32_t group = 0; group < (perBlock - 1) / 8; ++group) {
      for (uint32_t c = 0; c < channels; ++c) {
        for (uint32_t pair = 0; pair < 4; ++pair) {
          const size_t frame = first + 1 + group * 8 + pair * 2;
          // The low code must be encoded first, because each call moves the channel on to the next
          // sample.
          const int low = EncodeNibble(state[c], at(frame, c));
          const int high = EncodeNibble(state[c], at(frame + 1, c));
          out.push_back(static_cast<uint8_t>(low | high << 4));
        }
      }
    }
  }
  return out;
}
