#pragma once
// The four pieces of wreckage an exploding aircraft throws off (the fighters' debris visuals 356 to
// 359, their class entries' fourth to seventh visual ids), added to the object library image that
// SampleObjects.cpp writes: charred chunks of skin, each a few boxes.
#include "graphics/objects/ObjectLibraryWriter.h"

namespace SampleWreckageModels {
enum : int { first = 356, end = 360 };
}

void AddSampleWreckageModels(ObjectLibraryImage& image);
