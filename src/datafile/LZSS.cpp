#include "datafile/LZSS.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

namespace {

constexpr int kWindow = 4096;          // 12-bit positions
constexpr int kLookAhead = 17;         // longest match
constexpr int kLongestLiteral = 1;     // a match of this length or less goes out as a literal
constexpr int kRoot = kWindow;         // the tree's root node; its larger child holds the tree
constexpr int kNone = 0;               // no node: position 0 is never put in the tree

constexpr int Wrap(int position) { return position & (kWindow - 1); }

// How many of the first 17 bytes of two strings are equal; eight at a time where the machine's
// byte order lets the first difference be found from the lowest set bit.
int EqualPrefix(const uint8_t* a, const uint8_t* b) {
  if constexpr (std::endian::native == std::endian::little) {
    for (int i = 0; i < 16; i += 8) {
      uint64_t x, y;
      std::memcpy(&x, a + i, sizeof x);
      std::memcpy(&y, b + i, sizeof y);
      if (const uint64_t difference = x ^ y; difference != 0) return i + std::countr_zero(difference) / 8;
    }
    return a[16] == b[16] ? kLookAhead : kLookAhead - 1;
  }
  int equal = 0;
  while (equal < kLookAhead && a[equal] == b[equal]) ++equal;
  return equal;
}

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

// The window and the binary search tree of the strings that start in it. Nodes are window
// positions; each has a parent and a smaller and a larger child.
class Encoder {
 public:
  uint8_t At(int position) const { return window_[position]; }
  // The first bytes of the window are kept once more behind its end, so that a string that wraps
  // compares without wrapping its positions.
  void Put(int position, uint8_t byte) {
    window_[position] = byte;
    if (position < kLookAhead - 1) window_[kWindow + position] = byte;
  }

  // Puts the string at p into the tree and returns the longest match among the strings it meets
  // (the one met last among equally long ones). A string equal over the whole look-ahead takes
  // the place of the node it equals.
  int Insert(int p, int* matchPosition) {
    if (p == kNone) return 0;
    smaller_[p] = larger_[p] = kNone;
    int best = 0;
    int q = larger_[kRoot];
    if (q == kNone) {
      Hang(p, kRoot, /*larger=*/true);
      return 0;
    }
    for (;;) {
      const uint8_t* a = window_ + p;
      const uint8_t* b = window_ + q;
      const int equal = EqualPrefix(a, b);
      if (equal >= best) {
        best = equal;
        *matchPosition = q;
      }
      if (equal == kLookAhead) {
        Replace(q, p);
        return best;
      }
      const bool larger = a[equal] >= b[equal];
      const int child = larger ? larger_[q] : smaller_[q];
      if (child == kNone) {
        Hang(p, q, larger);
        return best;
      }
      q = child;
    }
  }

  // Takes the string at p out of the tree; a node with two children gives its place to the
  // largest node of its smaller subtree.
  void Delete(int p) {
    if (parent_[p] == kNone) return;
    int q;
    if (larger_[p] == kNone) {
      q = smaller_[p];
    } else if (smaller_[p] == kNone) {
      q = larger_[p];
    } else {
      q = smaller_[p];
      if (larger_[q] != kNone) {
        while (larger_[q] != kNone) q = larger_[q];
        larger_[parent_[q]] = smaller_[q];
        SetParent(smaller_[q], parent_[q]);
        smaller_[q] = smaller_[p];
        SetParent(smaller_[p], q);
      }
      larger_[q] = larger_[p];
      SetParent(larger_[p], q);
    }
    SetParent(q, parent_[p]);
    ChildLink(parent_[p], p) = q;
    parent_[p] = kNone;
  }

 private:
  void SetParent(int node, int parent) {
    if (node != kNone) parent_[node] = parent;
  }
  int& ChildLink(int parent, int child) { return larger_[parent] == child ? larger_[parent] : smaller_[parent]; }
  void Hang(int p, int parent, bool larger) {
    (larger ? larger_[parent] : smaller_[parent]) = p;
    parent_[p] = parent;
  }
  void Replace(int old, int p) {
    parent_[p] = parent_[old];
    smaller_[p] = smaller_[old];
    larger_[p] = larger_[old];
    SetParent(smaller_[old], p);
    SetParent(larger_[old], p);
    ChildLink(parent_[old], old) = p;
    parent_[old] = kNone;
  }

  uint8_t window_[kWindow + kLookAhead - 1] = {};
  // 4097 nodes: the window positions and the root.
  int parent_[kWindow + 1] = {};
  int smaller_[kWindow + 1] = {};
  int larger_[kWindow + 1] = {};
};

}  // namespace

size_t LZSSCompress(const uint8_t* source, uint8_t* destination, size_t size) {
  auto coder = std::make_unique<Encoder>();
  GroupWriter out(destination);
  size_t read = std::min<size_t>(size, kLookAhead);
  for (size_t i = 0; i < read; ++i) coder->Put(static_cast<int>(i) + 1, source[i]);
  int lookAhead = static_cast<int>(read);
  int current = 1;
  int matchLength = 0;
  int matchPosition = 0;
  coder->Insert(current, &matchPosition);
  while (lookAhead > 0) {
    matchLength = std::min(matchLength, lookAhead);
    int replace = 1;
    if (matchLength <= kLongestLiteral) {
      out.Literal(coder->At(current));
    } else {
      out.Match(matchPosition, matchLength);
      replace = matchLength;
    }
    for (int i = 0; i < replace; ++i) {
      const int oldest = Wrap(current + kLookAhead);
      coder->Delete(oldest);
      if (read < size) {
        coder->Put(oldest, source[read++]);
      } else {
        --lookAhead;
      }
      current = Wrap(current + 1);
      if (lookAhead != 0) matchLength = coder->Insert(current, &matchPosition);
    }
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
