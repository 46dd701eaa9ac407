/*
 * Compares the two shapes by cross products, then shortens one side of the destination and centres
 * it.
 */
#include "sim/cockpit/Letterbox.h"

#include <cstdint>

bool ComputeLetterbox(int sw, int sh, int tw, int th, platform::Rect* source, platform::Rect* dest) {
  if (sw <= 0 || sh <= 0 || tw <= 0 || th <= 0 || source == nullptr || dest == nullptr) return false;
  *source = platform::Rect{0, 0, sw, sh};
  *dest = platform::Rect{0, 0, tw, th};
  // 64-bit products: a 16384-pixel picture on a large target would overflow an int.
  const int64_t across = int64_t{tw} * sh, down = int64_t{th} * sw;
  if (across == down) return true;
  if (across < down) {
    const int h = static_cast<int>(int64_t{sh} * tw / sw);
    dest->top = (th - h) / 2;
    dest->bottom = h + dest->top;
  } else {
    // A 1024 x 768 picture on a 1920 x 1080 target gets w = 1440, left = 240 and right = 1680.
    const int w = static_cast<int>(int64_t{sw} * th / sh);
    dest->left = (tw - w) / 2;
    dest->right = w + dest->left;
  }
  return true;
}
