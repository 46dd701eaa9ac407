#pragma once
// The fighter cut into the seven channels of a break-up, added to the object library image that
// SampleObjects.cpp writes; the class table's visual-id map sends debris visual 1288 to it. Switch 0
// holds the channels (bit n is channel 1 << n): 1 the outer left wing, 2 the outer right wing, 4 the
// inner right wing, 8 the inner left wing, 16 the tail, 32 the nose with the cockpit, 64 the centre
// fuselage. Switches 1 to 4 each show one cut face: 1 behind the nose, 2 before the tail, 3 at the
// right wing root, 4 at the left wing root.
#include "graphics/objects/ObjectLibraryWriter.h"

namespace SampleBreakUpModel {
enum : int { object = 355, end = 356 };
inline constexpr int kVisual = 1288;
}

void AddSampleBreakUpModel(ObjectLibraryImage& image);
