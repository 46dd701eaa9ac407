#pragma once
// The landing light's spot on the ground, added to the object library image that SampleObjects.cpp
// writes: a flat pale ellipse of light (a thin box, long along x) at object 363, the number the
// class list's visual id 1332 maps to.
#include "graphics/objects/ObjectLibraryWriter.h"

namespace SampleLandingSpotModel {
enum : int { object = 363, end = 364 };
}

void AddSampleLandingSpotModel(ObjectLibraryImage& image);
