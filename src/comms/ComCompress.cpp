#include "comms/ComCompress.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <vector>

namespace {

std::atomic<bool> gCompressionOn{true};

struct Match {
  int length = 0;
  int distance = 0;
};

// Finds, at each position p, the longest earlier copy of the bytes at p: candidates j from
// p - 127 on, each extending while its length stays below 127 and within both j + length < p and
// p + length < n; among equally long ones the earliest wins. Only a copy of 3 bytes or more is
// ever used, so only candidates that share p's first three bytes are examined: positions are
// chained by a hash of their first three bytes, newest first.
class MatchFinder {
 public:
  MatchFinder(const uint8_t* source, int length) : source_(source), length_(length) {
    head_.fill(-1);
    thread_local std::vector<int> chain;
    chain.resize(static_cast<size_t>(length));
    previous_ = chain.data();
  }

  // Makes position j a candidate for later positions.
  void Insert(int j) {
    if (j + 2 >= length_) return;
    int& head = head_[Hash(j)];
    previous_[j] = head;
    head = j;
  }

  Match Longest(int p) const {
    Match best;
    if (length_ - p < 3) return best;
    const int reachable = std::min(kComMaxMatch, length_ - p);
    for (int j = head_[Hash(p)]; j >= 0 && j >= p - kComWindow; j = previous_[j]) {
      const int limit = std::min(reachable, p - j);
      if (limit < 3 || limit < best.length) continue;
      int length = 0;
      while (length < limit && source_[j + length] == source_[p + length]) ++length;
      // Newest first: an equally long candidate is an earlier one and wins.
      if (length >= 3 && length >= best.length) best = Match{length, p - j};
    }
    return best;
  }

 private:
  static constexpr int kHashBits = 10;

  size_t Hash(int j) const {
    const uint32_t bytes = (uint32_t{source_[j]} << 16) | (uint32_t{source_[j + 1]} << 8) | source_[j + 2];
    return (bytes * 2654435761u) >> (32 - kHashBits);
  }

  const uint8_t* source_;
  int length_;
  std::array<int, 1 << kHashBits> head_;
  int* previous_;
};

}  // namespace

void ComSetCompression(bool on) { gCompressionOn.store(on, std::memory_order_relaxed); }
bool ComCompressionOn() { return gCompressionOn.load(std::memory_order_relaxed); }

int ComCompress(const uint8_t* source, uint8_t* destination, int length) {
  if (!ComCompressionOn()) return length;
  int out = 0;
  int count = out;  // the current literal count byte
  destination[out++] = 0;
  MatchFinder finder(source, length);
  for (int p = 0; p < length;) {
    const Match match = finder.Longest(p);
    if (match.length < 3) {
      finder.Insert(p);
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
    for (const int end = p + match.length; p < end; ++p) finder.Insert(p);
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
