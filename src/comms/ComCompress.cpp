#include "comms/ComCompress.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

std::atomic<bool> gCompressionOn{true};

struct Match {
  int length = 0;
  int distance = 0;
};

// The longest earlier copy of the bytes at p: candidates j from p - 127 on, each extending while
// its length stays below 127 and within both j + length < p and p + length < n. Only a strictly
// longer candidate replaces the best, so the earliest of equal lengths wins.
Match LongestMatch(const uint8_t* source, int p, int n) {
  Match best;
  const int reachable = std::min(kComMaxMatch, n - p);
  for (int j = std::max(0, p - kComWindow); j < p && best.length < reachable; ++j) {
    const int limit = std::min(reachable, p - j);
    if (limit <= best.length || source[j + best.length] != source[p + best.length]) continue;
    int length = 0;
    while (length < limit && source[j + length] == source[p + length]) ++length;
    if (length > best.length) best = Match{length, p - j};
  }
  return best;
}

}  // namespace

void ComSetCompression(bool on) { gCompressionOn.store(on, std::memory_order_relaxed); }
bool ComCompressionOn() { return gCompressionOn.load(std::memory_order_relaxed); }

int ComCompress(const uint8_t* source, uint8_t* destination, int length) {
  if (!ComCompressionOn()) return length;
  int out = 0;
  int count = out;  // the current literal count byte
  destination[out++] = 0;
  for (int p = 0; p < length;) {
    const Match match = LongestMatch(source, p, length);
    if (match.length < 3) {
      destination[out++] = source[p++];
      if (++destination[count] == kComMaxLiteralRun) {
        count = out;
        destination[out++] = 0;
      }
      continue;
    }
    if (destination[count] == 0) out = count;
    destination[out++] = static_cast<uint8_t>(0x80 + match.length);
    destination[out++] = static_cast<uint8_t>(match.distance);
    count = out;
    destination[out++] = 0;
    p += match.length;
  }
  if (destination[count] == 0) out = count;
  return out;
}

bool ComDecompress(const uint8_t* source, int sourceLength, uint8_t* destination, int expected) {
  if (sourceLength < 0 || expected < 0) return false;
  int in = 0;
  int out = 0;
  while (out < expected) {
    if (in >= sourceLength) return false;
    const int token = source[in++];
    if (token < 0x80) {
      if (token > sourceLength - in || token > expected - out) return false;
      std::memcpy(destination + out, source + in, static_cast<size_t>(token));
      in += token;
      out += token;
      continue;
    }
    const int run = token & 0x7f;
    if (in >= sourceLength) return false;
    const int distance = source[in++];
    if (distance == 0 || distance > out || run > expected - out) return false;
    // Byte by byte: a copy that overlaps its own output repeats the bytes.
    for (int i = 0; i < run; ++i, ++out) destination[out] = destination[out - distance];
  }
  return in == sourceLength;
}

int ComCompressPacket(const uint8_t* packet, int length, uint8_t* work) {
  // A longer packet's length prefix would read as a plain packet's tag.
  if (length < kComCompressThreshold || length > kComCompressedLimit) return length;
  work[0] = static_cast<uint8_t>(length);
  work[1] = static_cast<uint8_t>(length >> 8);
  return ComCompress(packet, work + 2, length);
}

int ComUnpackPacket(const uint8_t* datagram, int length, uint8_t* packet, int capacity) {
  if (length < 2) return -1;
  const int stated = datagram[0] | (datagram[1] << 8);
  if (stated <= kComCompressedLimit) {
    if (stated < 4 || stated > capacity) return -1;
    return ComDecompress(datagram + 2, length - 2, packet, stated) ? stated : -1;
  }
  if (length < 4 || length > capacity) return -1;
  std::memcpy(packet, datagram, static_cast<size_t>(length));
  return length;
}
