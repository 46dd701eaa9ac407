#pragma once
// The clip flags of a view-space vertex: the planes of the view volume it lies outside of. The 3D
// renderers and the object library mark their vertices with them.
#include <cstdint>

namespace ClipFlag {
enum : int32_t { left = 0x01, right = 0x02, top = 0x04, bottom = 0x08, nearPlane = 0x10, sides = 0x0F };
}
