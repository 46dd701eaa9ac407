#include "comms/ComCompress.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/EqualPrefix.h"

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
//
// Every position is a candidate for the later ones whatever the coder makes of it, so the chains
// are built in one pass ahead of the search: a tight loop without branches. Most positions of a
// game packet have no candidate in reach: the coder steps over them in a loop of one load and one
// compare each, and copies the literals up to the next candidate at once.
//
// The chains' heads live from call to call on the thread: a head stores base + position, and
// every call takes a base above every value stored before it, so a head from an earlier call
// reads as empty and the table is never cleared (only when the base would overflow).
class MatchFinder {
 public:
  MatchFinder(const uint8_t* source, int length) : source_(source), length_(length) {
    Tables& tables = ThreadTables();
    const auto size = static_cast<uint32_t>(length);
    if (tables.base > std::numeric_limits<uint32_t>::max() - size - 1) {
      tables.head.fill(0);
      tables.base = 1;
    }
    base_ = tables.base;
    tables.base += size;
    if (tables.chain.size() < size) tables.chain.resize(size);
    // Plain pointers, kept in the finder: the coder's byte stores could alias anything reached
    // through the thread's tables, which would have every access load them again.
    Chain(tables.head.data(), tables.chain.data());
    chain_ = tables.chain.data();
  }

  // The first position from p on whose newest earlier position of its hash lies within the
  // window, or the first one past the last that can start a copy: every byte before it is a
  // literal.
  int NextCandidate(int p) const {
    const int end = length_ - 2;
    for (; p < end; ++p) {
      // The same test as Longest's: an earlier call's value lies below the base.
      if (chain_[p] >= base_ + static_cast<uint32_t>(std::max(0, p - kComWindow))) return p;
    }
    return length_;
  }

  // The longest earlier copy of the bytes at p.
  Match Longest(int p) const {
    Match best;
    if (length_ - p < 3) return best;
    const uint32_t oldest = base_ + static_cast<uint32_t>(std::max(0, p - kComWindow));
    uint32_t stored = chain_[p];
    if (stored < oldest) return best;
    const int reachable = std::min(kComMaxMatch, length_ - p);
    const uint8_t* here = source_ + p;
    for (; stored >= oldest; stored = chain_[stored - base_]) {
      const int j = static_cast<int>(stored - base_);
      const int limit = std::min(reachable, p - j);
      if (limit < 3 || limit < best.length) continue;
      const uint8_t* there = source_ + j;
      // Only a candidate that reaches the best length can win: its last byte decides first.
      if (best.length > 0 && there[best.length - 1] != here[best.length - 1]) continue;
      const int length = platform::EqualPrefix(there, here, limit);
      // Newest first: an equally long candidate is an earlier one and wins.
      if (length >= 3 && length >= best.length) best = Match{length, p - j};
    }
    return best;
  }

 private:
  static constexpr int kHashBits = 12;
  struct Tables {
    std::array<uint32_t, 1 << kHashBits> head{};
    std::vector<uint32_t> chain;
    uint32_t base = 1;
  };
  static Tables& ThreadTables() {
    thread_local Tables tables;
    return tables;
  }

  // Of three bytes in the top 24 bits, as bytes 0, 1, 2 of a little-endian load shifted up by 8.
  static uint32_t Hash(uint32_t threeBytes) { return (threeBytes * 2654435761u) >> (32 - kHashBits); }

  // Links every position j with j + 2 < length to the newest earlier one of its hash.
  void Chain(uint32_t* head, uint32_t* chain) const {
    const uint32_t base = base_;
    int j = 0;
    // One load of four bytes where the fourth is there; the hash ignores the fourth.
    for (const int end = length_ - 3; j < end; ++j) {
      uint32_t bytes;
      std::memcpy(&bytes, source_ + j, sizeof bytes);
      if constexpr (std::endian::native == std::endian::big) bytes = __builtin_bswap32(bytes);
      const uint32_t hash = Hash(bytes << 8);
      chain[j] = head[hash];
      head[hash] = base + static_cast<uint32_t>(j);
    }
    if (j + 2 < length_) {
      const uint32_t hash = Hash((uint32_t{source_[j + 2]} << 24) | (uint32_t{source_[j + 1]} << 16) | (uint32_t{source_[j]} << 8));
      chain[j] = head[hash];
      head[hash] = base + static_cast<uint32_t>(j);
    }
  }

  const uint8_t* source_;
  int length_;
  const uint32_t* chain_ = nullptr;
  uint32_t base_ = 0;
};

}  // namespace

void ComSetCompression(bool on) { gCompressionOn.store(on, std::memory_order_relaxed); }
bool ComCompressionOn() { return gCompressionOn.load(std::memory_order_relaxed); }

int ComCompress(const uint8_t* source, uint8_t* destination, int length) {
  if (!ComCompressionOn()) return length;
  int out = 0;
  int count = out;  // the current literal run's count byte, written when the run closes
  int literals = 0;
  destination[out++] = 0;
  // The bytes [from, to) as literals, in runs of at most 120.
  const auto copyLiterals = [&](int from, int to) {
    while (from < to) {
      const int n = std::min(to - from, kComMaxLiteralRun - literals);
      std::memcpy(destination + out, source + from, static_cast<size_t>(n));
      out += n;
      from += n;
      literals += n;
      if (literals == kComMaxLiteralRun) {
        destination[count] = static_cast<uint8_t>(literals);
        count = out++;
        literals = 0;
      }
    }
  };
  const MatchFinder finder(source, length);
  for (int p = 0; p < length;) {
    const int q = finder.NextCandidate(p);
    const Match match = q < length ? finder.Longest(q) : Match{};
    if (match.length < 3) {
      const int to = std::min(q + 1, length);
      copyLiterals(p, to);
      p = to;
      continue;
    }
    copyLiterals(p, q);
    if (literals == 0) {
      out = count;
    } else {
      destination[count] = static_cast<uint8_t>(literals);
    }
    destination[out++] = static_cast<uint8_t>(0x80 + match.length);
    destination[out++] = static_cast<uint8_t>(match.distance);
    count = out++;
    literals = 0;
    p = q + match.length;
  }
  if (literals == 0) return count;
  destination[count] = static_cast<uint8_t>(literals);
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
    if (distance >= run) {
      std::memcpy(destination + out, destination + out - distance, static_cast<size_t>(run));
      out += run;
      continue;
    }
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
