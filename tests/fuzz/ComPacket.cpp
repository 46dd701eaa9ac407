// Reads: ComUnpackPacket
// The UDP channel's packet decoding on arbitrary datagrams: unpacking and decompressing must
// never read or write outside their buffers (the sanitizers watch), and whatever compresses must
// decompress to itself.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "comms/ComCompress.h"

namespace {
constexpr int kPacketBuffer = 492;  // 488-byte messages and the tag
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int length = static_cast<int>(size > 4096 ? 4096 : size);

  std::vector<uint8_t> packet(kPacketBuffer);
  const int unpacked = ComUnpackPacket(data, length, packet.data(), kPacketBuffer);
  if (unpacked != -1 && (unpacked < 4 || unpacked > kPacketBuffer)) std::abort();

  if (length >= 2) {
    const int expected = (data[0] | (data[1] << 8)) % 1024;
    std::vector<uint8_t> output(static_cast<size_t>(expected));
    ComDecompress(data + 2, length - 2, output.data(), expected);
  }

  const int plain = length > 700 ? 700 : length;
  std::vector<uint8_t> image(static_cast<size_t>(ComCompressBound(plain)));
  const int compressed = ComCompress(data, image.data(), plain);
  if (compressed > ComCompressBound(plain)) std::abort();
  std::vector<uint8_t> again(static_cast<size_t>(plain));
  if (!ComDecompress(image.data(), compressed, again.data(), plain)) std::abort();
  if (plain > 0 && std::memcmp(again.data(), data, static_cast<size_t>(plain)) != 0) std::abort();
  return 0;
}
