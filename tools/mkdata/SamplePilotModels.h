#pragma once
// The ejected pilot's models, added to the object library image that SampleObjects.cpp writes, at
// the object numbers the pilot asks for (z down; the pilot's origin at the seat):
//   64   the chute: the pilot below a canopy that unfolds over 32 frames on switch 0 (frame k is bit k)
//   65   the seat with the pilot in it
//   265  the pilot falling, arms out
//   267  a canopy collapsing over the pilot on the ground, 14 frames on switch 0
//   299  a canopy lying flat beside the pilot, 13 frames on switch 0
#include "graphics/objects/ObjectLibraryWriter.h"

namespace SamplePilotModel {
enum : int { chute = 64, seat = 65, falling = 265, landedCanopy = 267, landed = 299, end = 300 };
inline constexpr int kChuteFrames = 32, kCanopyFrames = 14, kLandedFrames = 13;
}

// Appends the colours, levels of detail and objects to the image, growing its object list to hold
// them.
void AddSamplePilotModels(ObjectLibraryImage& image);
