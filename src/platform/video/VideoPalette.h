#pragma once
// A device palette of the video layer: 256 entries, red in the low byte, that palettised surfaces
// are drawn through. Surfaces hold it by reference (Surface::SetPalette); a change of its entries
// reaches every surface that holds it at that surface's next upload, without touching its
// pixels. One thread changes a palette at a time.
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>

#include "platform/video/VideoFormat.h"

namespace platform::video {

// Capabilities asked at creation (Display::CreatePalette).
namespace PaletteCaps {
enum : uint32_t { bits8 = 0x4, allow256 = 0x40 };
}

class Palette {
 public:
  explicit Palette(const uint32_t* entries) {
    if (entries != nullptr) std::memcpy(entries_.data(), entries, sizeof entries_);
  }

  // Entries first .. first + count - 1; invalidParams when they leave the 256.
  Result SetEntries(uint32_t first, uint32_t count, const uint32_t* entries) {
    if (entries == nullptr || first > 256 || count > 256 - first) return Result::invalidParams;
    std::memcpy(entries_.data() + first, entries, sizeof(uint32_t) * count);
    generation_.fetch_add(1, std::memory_order_release);
    return Result::ok;
  }
  const uint32_t* Entries() const { return entries_.data(); }
  // Changes with every SetEntries.
  uint32_t Generation() const { return generation_.load(std::memory_order_acquire); }

 private:
  std::array<uint32_t, 256> entries_{};
  std::atomic<uint32_t> generation_{1};
};

}  // namespace platform::video
