// Reads: CSoundMgr::ReadWaveHeader, CSoundMgr::ParseWaveImage, CSoundMgr::DecodeImaAdpcmMono,
//        CSoundMgr::DecodeImaAdpcmStereo
// The WAVE readers over arbitrary bytes, and the IMA ADPCM decoders over what they accept: the
// image parsed in memory, the header read from a stream, the data decoded as a memory stream.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "sound/ImaAdpcm.h"
#include "sound/SoundMgr.h"
#include "sound/WaveFile.h"

namespace {

void DecodeAll(const WaveInfo& info) {
  const platform::audio::WaveFormat& format = info.format;
  if (format.formatTag != 17 || !ImaBlockAlignFits(format.blockAlign, format.channels) || info.dataSize == 0) return;
  ImaAdpcmState state;
  state.ring = info.data;
  state.ringSize = static_cast<int32_t>(info.dataSize);
  state.dataLength = state.loaded = state.ringSize;
  state.channels = static_cast<int16_t>(format.channels);
  state.blockAlign = format.blockAlign;
  state.totalFrames = info.fact != 0 ? static_cast<int32_t>(info.fact) : ImaFramesIn(info.dataSize, format.blockAlign, format.channels);
  std::vector<uint8_t> out(4096);
  for (int pass = 0; pass < 64; ++pass) {
    const uint32_t written = format.channels == 2 ? CSoundMgr::DecodeImaAdpcmStereo(state, out.data(), 4096)
                                                  : CSoundMgr::DecodeImaAdpcmMono(state, out.data(), 4096);
    if (written > out.size()) __builtin_trap();
    if (written == 0) break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WaveInfo info;
  const uint32_t bytes = CSoundMgr::ParseWaveImage(data, static_cast<uint32_t>(size), info);
  if (bytes != 0) {
    if (info.data < data || info.data + info.dataSize > data + size) __builtin_trap();
    DecodeAll(info);
  }
  std::FILE* stream = ::fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (stream != nullptr) {
    platform::audio::WaveFormat format;
    uint32_t start = 0, fact = 0;
    const uint32_t dataSize = CSoundMgr::ReadWaveHeader(stream, &format, &start, &fact);
    if (dataSize != 0 && (start > size || dataSize > size - start)) __builtin_trap();
    std::fclose(stream);
  }
  return 0;
}
