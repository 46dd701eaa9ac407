/*
 * Turns the depth choice into a table of three ranked requests for each slot, then scans the
 * offered list once per request until one fits. The four slots are chosen independently, so
 * several can end up with the same format.
 */
#include "graphics/device/TextureFormats.h"

#include <bit>

namespace video = platform::video;

namespace {

struct Request {
  uint32_t bits = 0, alphaBits = 0;
  bool palettised = false;
};

constexpr Request kPal{8, 0, true}, k32{32, 0, false}, k16{16, 0, false}, k16a1{16, 1, false}, k16a4{16, 4, false},
    k32a8{32, 8, false};

// Per slot (base, key, alpha, alpha-key) the three tries.
struct Tries {
  Request slot[4][3];
};

Tries TriesFor(int choice) {
  if (choice == 1) return Tries{{{kPal, k32, k16}, {k16a1, k16a1, k16a1}, {k16a4, k16a4, k16a1}, {k16a4, k16a4, k16a1}}};
  if (choice == 2) return Tries{{{kPal, k32, k16}, {k32a8, k16a1, k16a1}, {k32a8, k16a4, k16a1}, {k32a8, k16a4, k16a1}}};
  return Tries{{{kPal, k16, k16}, {k16a1, k16a1, k16a1}, {k16a4, k16a1, k16a1}, {k16a4, k16a1, k16a1}}};
}

bool Matches(const video::PixelFormat& format, const Request& request) {
  if (request.palettised) return format.palettized && format.bitCount == 8;
  if (format.palettized || format.bitCount < 16 || format.bitCount != request.bits) return false;
  const auto alphaBits = static_cast<uint32_t>(std::popcount(format.alphaMask));
  // Surplus alpha bits are accepted: a request for 16 bits with 1 alpha bit takes a 4-4-4-4 format
  // when the list has it ahead of 1-5-5-5.
  if (alphaBits < request.alphaBits) return false;
  return (request.alphaBits > 0) == (format.alphaMask != 0);
}

video::PixelFormat Choose(const std::vector<video::PixelFormat>& offered, const Request (&tries)[3]) {
  // Requests form the outer loop, so a format late in the list that meets the first request beats
  // an earlier one that meets only the second.
  for (const Request& request : tries) {
    for (const video::PixelFormat& format : offered) {
      if (Matches(format, request)) return format;
    }
  }
  return video::PixelFormat{};
}

}  // namespace

TextureFormatSet ChooseTextureFormats(const std::vector<video::PixelFormat>& offered, int depthChoice) {
  const Tries tries = TriesFor(depthChoice);
  return TextureFormatSet{Choose(offered, tries.slot[0]), Choose(offered, tries.slot[1]),
                          Choose(offered, tries.slot[2]), Choose(offered, tries.slot[3])};
}
