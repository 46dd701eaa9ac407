#include "datafile/LZSS.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/EqualPrefix.h"

namespace {

constexpr int kWindow = 4096;        // 12-bit positions
constexpr int kLookAhead = 17;       // longest match
constexpr int kLongestLiteral = 1;   // a match of this length or less goes out as a literal
// How far back a match may start: the window less the look-ahead the reader has not yet written
// over, as the stream has always been written.
constexpr size_t kReach = kWindow - kLookAhead;

constexpr int Wrap(int position) { return position & (kWindow - 1); }

// The window position of the byte at `index` of the input: the first byte goes to position 1.
constexpr int WindowPosition(size_t index) { return static_cast<int>((index + 1) & (kWindow - 1)); }

// Collects up to 8 items behind their flag byte and writes each full group out.
class GroupWriter {
 public:
  explicit GroupWriter(uint8_t* out) : out_(out) {}

  void Literal(uint8_t byte) {
    group_[0] |= mask_;
    group_[used_++] = byte;
    Next();
  }
  void Match(int position, int length) {
    group_[used_++] = static_cast<uint8_t>(((length - 2) << 4) | (position >> 8));
    group_[used_++] = static_cast<uint8_t>(position & 0xFF);
    Next();
  }
  // Writes the last, partial group; the bytes written in all.
  size_t Finish() {
    if (used_ > 1) Flush();
    return written_;
  }

 private:
  void Next() {
    mask_ = static_cast<uint8_t>(mask_ << 1);
    if (mask_ == 0) Flush();
  }
  void Flush() {
    std::copy_n(group_.begin(), used_, out_ + written_);
    written_ += used_;
    group_[0] = 0;
    used_ = 1;
    mask_ = 1;
  }

  uint8_t* out_;
  size_t written_ = 0;
  std::array<uint8_t, 1 + 2 * 8> group_{};
  size_t used_ = 1;
  uint8_t mask_ = 1;
};

// The longest earlier string at each place, over the whole reach. Places are chained by hashes of
// their first three, five and eight bytes (newest first, each chain a ring of the last 4096
// places): every string that matches eight bytes or more is on the place's eight-byte chain, so
// that short chain is searched first; the five-byte chain only when no string matches eight bytes,
// for at most seven; and the three-byte chain only when none matches five, for at most four (the
// five-byte chain spares the search the many strings of a record's layout that match only a few).
// For a match of two, the newest place of each pair of bytes is kept. A place at window position
// 0 is never a match's source, as the stream has always been written.
//
// A run of one byte puts all its places on a chain one after another, and they match a string
// that starts with the same byte in a known way: a place whose run is as long as the string's
// matches it at least that far, a place with a longer run exactly as far as the string's run, a
// place with a shorter run as far as its own. So a chain's search meets a run once: it tries
// the run's newest place it reaches and the few places that can match longest, then goes on past
// the run.
class MatchFinder {
 public:
  // The thread's finder, made ready for the block: its tables are kept from block to block, so a
  // small block costs no allocation.
  static MatchFinder& ForBlock(const uint8_t* source, size_t size) {
    thread_local const std::unique_ptr<MatchFinder> finder = std::make_unique<MatchFinder>();
    finder->Start(source, size);
    return *finder;
  }

  MatchFinder() : pairs_(Pairs()) {}

  // A chain's links are only read from places of this block, so only the heads are cleared.
  void Start(const uint8_t* source, size_t size) {
    source_ = source;
    size_ = size;
    // Chain heads scaled to the input, so that a small block does not clear a large table, and to
    // the window, whose 4096 places need no more: the tables stay within a core's cache.
    size_t bits = 8;
    while (bits < 13 && (size_t{1} << bits) < size) ++bits;
    shift_ = 64 - bits;
    for (Level& level : levels_) level.heads.assign(size_t{1} << bits, kEmpty);
    runFrom_ = runTo_ = 0;
  }

  // Notes the run of equal bytes the place is in (the caller goes through every place in order).
  void Track(size_t place) {
    if (place >= runTo_) {
      runFrom_ = place;
      runTo_ = place + 1;
      while (runTo_ < size_ && source_[runTo_] == source_[place]) ++runTo_;
    }
    runStart_[place & (kWindow - 1)] = static_cast<uint32_t>(runFrom_);
    runEnd_[place & (kWindow - 1)] = static_cast<uint32_t>(runTo_);
  }

  // Makes the place a source for later places (the caller goes through every place in order).
  void Insert(size_t place) {
    Track(place);
    if (WindowPosition(place) == 0 || place + 2 > size_) return;
    const uint64_t bytes = FirstBytes(place);
    pairs_[bytes & 0xFFFF] = static_cast<uint32_t>(place);
    if (!Chain<0>(place, bytes) || !Chain<1>(place, bytes)) return;
    Chain<2>(place, bytes);
  }

  // The length (0, or 2 to 17) and the source place of the longest earlier string equal to the
  // bytes at the place; the newest source among equally long ones.
  int Longest(size_t place, size_t* from) {
    Track(place);
    const size_t left = size_ - place;
    if (left < 2) return 0;
    const int limit = static_cast<int>(std::min<size_t>(kLookAhead, left));
    const size_t oldest = place > kReach ? place - kReach : 0;
    const uint8_t* here = source_ + place;
    const uint64_t bytes = FirstBytes(place);
    // The shorter levels' heads and the pair are asked for at once, while the longest prefix's
    // chain is searched: more than half of the places need them.
    __builtin_prefetch(&levels_[1].heads[Hash(bytes, kPrefixes[1])]);
    __builtin_prefetch(&levels_[0].heads[Hash(bytes, kPrefixes[0])]);
    __builtin_prefetch(&pairs_[bytes & 0xFFFF]);
    // Longest prefix first: when no string matches a level's prefix, none is longer than it less
    // one.
    int most = limit;
    int best = 0;
    if (TryLevel<2>(bytes, place, oldest, &most, from, &best) || TryLevel<1>(bytes, place, oldest, &most, from, &best) ||
        TryLevel<0>(bytes, place, oldest, &most, from, &best)) {
      return best;
    }
    // The newest place of the pair, when it is this block's: a place of an earlier block that the
    // table still holds is tested by its bytes, and a place that passes is a true match here.
    const uint32_t pair = pairs_[bytes & 0xFFFF];
    if (pair < place && pair >= oldest && WindowPosition(pair) != 0 && source_[pair] == here[0] &&
        source_[pair + 1] == here[1]) {
      *from = pair;
      return 2;
    }
    return 0;
  }

 private:
  static constexpr uint32_t kEmpty = 0xFFFFFFFFu;
  // A chain of places by a hash of their first kPrefixes[level] bytes.
  struct Level {
    std::vector<uint32_t> heads;
    std::array<uint32_t, kWindow> chain{};
  };

  // Up to eight bytes from the place on, the first one lowest; zeros past the block's end.
  uint64_t FirstBytes(size_t place) const {
    uint64_t bytes = 0;
    if (place + 8 <= size_) {
      std::memcpy(&bytes, source_ + place, sizeof bytes);
      if constexpr (std::endian::native == std::endian::big) bytes = __builtin_bswap64(bytes);
    } else {
      for (size_t i = 0; place + i < size_; ++i) bytes |= uint64_t{source_[place + i]} << (8 * i);
    }
    return bytes;
  }

  // The newest place of each pair of bytes, kept by the thread from block to block.
  static std::vector<uint32_t>& Pairs() {
    thread_local std::vector<uint32_t> pairs(65536, kEmpty);
    return pairs;
  }

  // Searches the level when a string as long as its prefix may still be found (`*most` is the
  // longest that may): true with the length in *best when one is; else *most drops below the
  // prefix.
  template <size_t kLevel>
  bool TryLevel(uint64_t bytes, size_t place, size_t oldest, int* most, size_t* from, int* best) const {
    constexpr int kPrefix = kPrefixes[kLevel];
    if (*most < kPrefix) return false;
    *best = Search<kLevel>(bytes, place, oldest, *most, from);
    if (*best >= kPrefix) return true;
    *most = kPrefix - 1;
    return false;
  }

  // The longest string of the level's chain, at most `limit` long (0 when none matches the
  // level's prefix). The place's run is the one tracked last.
  template <size_t kLevel>
  int Search(uint64_t bytes, size_t place, size_t oldest, int limit, size_t* from) const {
    constexpr int kPrefix = kPrefixes[kLevel];
    const Level& level = levels_[kLevel];
    const uint8_t* here = source_ + place;
    const size_t ownRun = std::min<size_t>(runTo_ - place, static_cast<size_t>(limit));
    int best = 0;
    const auto consider = [&](size_t candidate) {
      const uint8_t* there = source_ + candidate;
      // Only a longer string counts: the byte past the best length decides first (there is none
      // past the limit).
      if (best == limit || there[best] != here[best]) return;
      const int length = platform::EqualPrefix(there, here, limit);
      if (length > best && length >= kPrefix) {
        best = length;
        *from = candidate;
      }
    };
    uint32_t candidate = level.heads[Hash(bytes, kPrefix)];
    while (candidate != kEmpty && candidate >= oldest) {
      consider(candidate);
      if (best == limit) break;
      const size_t slot = candidate & (kWindow - 1);
      const size_t start = runStart_[slot], end = runEnd_[slot];
      if (end - candidate < static_cast<size_t>(kPrefix)) {
        candidate = level.chain[slot];
        continue;
      }
      // The older places of the run follow on the chain. When the candidate's run is shorter than
      // this string's, the place whose run is as long as this string's matches furthest; failing
      // it (out of reach, or at window position 0) its older neighbour, matching as far as the
      // string's run, else its newer one, else the run's oldest place within reach.
      if (end - candidate < ownRun && source_[candidate] == here[0]) {
        const size_t lowest = std::max(start, oldest) + (WindowPosition(std::max(start, oldest)) == 0 ? 1 : 0);
        const auto reachable = [&](size_t at) { return at >= lowest && at < candidate && WindowPosition(at) != 0; };
        if (end >= lowest + ownRun) {
          const size_t equalRun = end - ownRun;
          for (const size_t at : {equalRun + 1, equalRun, equalRun - 1}) {
            if (reachable(at)) consider(at);
          }
        } else if (reachable(lowest)) {
          consider(lowest);
        }
        if (best == limit) break;
      }
      const size_t oldestOnChain = start + (WindowPosition(start) == 0 ? 1 : 0);
      if (oldestOnChain < oldest) break;
      candidate = level.chain[oldestOnChain & (kWindow - 1)];
    }
    return best;
  }

  // Puts the place at the head of the level's chain (the level's prefix a constant, so that the
  // hash is built for it); false when the level's prefix runs past the block.
  template <size_t kLevel>
  bool Chain(size_t place, uint64_t bytes) {
    constexpr int kPrefix = kPrefixes[kLevel];
    if (place + kPrefix > size_) return false;
    Level& level = levels_[kLevel];
    uint32_t& head = level.heads[Hash(bytes, kPrefix)];
    level.chain[place & (kWindow - 1)] = head;
    head = static_cast<uint32_t>(place);
    return true;
  }

  // Of the first `prefix` bytes (the lowest of `bytes`).
  size_t Hash(uint64_t bytes, int prefix) const {
    const uint64_t key = prefix >= 8 ? bytes : bytes & ((uint64_t{1} << (8 * prefix)) - 1);
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  const uint8_t* source_ = nullptr;
  size_t size_ = 0;
  // The hash's shift: 64 less the bits of the heads' index (a size_t, which the tables' stores
  // cannot change, so that it stays in a register).
  size_t shift_ = 56;
  static constexpr std::array<int, 3> kPrefixes{3, 5, 8};
  std::array<Level, 3> levels_{};
  std::vector<uint32_t>& pairs_;
  // The run of equal bytes each place of the window is in: its first place and the place past it.
  std::array<uint32_t, kWindow> runStart_{};
  std::array<uint32_t, kWindow> runEnd_{};
  size_t runFrom_ = 0;
  size_t runTo_ = 0;
};

}  // namespace

size_t LZSSCompress(const uint8_t* source, uint8_t* destination, size_t size) {
  MatchFinder* const finder = &MatchFinder::ForBlock(source, size);
  GroupWriter out(destination);
  for (size_t place = 0; place < size;) {
    size_t from = 0;
    const int length = WindowPosition(place) != 0 ? finder->Longest(place, &from) : 0;
    size_t step = 1;
    if (length <= kLongestLiteral) {
      out.Literal(source[place]);
    } else {
      out.Match(WindowPosition(from), length);
      step = static_cast<size_t>(length);
    }
    for (const size_t end = place + step; place < end; ++place) finder->Insert(place);
  }
  return out.Finish();
}

long LZSSExpand(const uint8_t* source, size_t sourceSize, uint8_t* destination, size_t size) {
  std::array<uint8_t, kWindow> window{};
  int current = 1;
  size_t in = 0, out = 0;
  const auto put = [&](uint8_t byte) {
    destination[out++] = byte;
    window[current] = byte;
    current = Wrap(current + 1);
  };
  while (out < size) {
    if (in >= sourceSize) return -1;
    const uint8_t flags = source[in++];
    for (int bit = 0; bit < 8 && out < size; ++bit) {
      if ((flags >> bit) & 1) {
        if (in >= sourceSize) return -1;
        put(source[in++]);
        continue;
      }
      if (sourceSize - in < 2) return -1;
      const int length = (source[in] >> 4) + 2;
      int position = (source[in] & 0x0F) << 8 | source[in + 1];
      in += 2;
      if (static_cast<size_t>(length) > size - out) return -1;
      for (int k = 0; k < length; ++k) {
        put(window[position]);
        position = Wrap(position + 1);
      }
    }
  }
  return static_cast<long>(in);
}
