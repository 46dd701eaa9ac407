#pragma once
// The effects' marker, added to the object library image that SampleObjects.cpp writes: a post
// with an orange flag at its top, at object 1515, the marker visual id of the effects (it lies
// beyond the visual-id map's 1400 entries, so it names the object itself).
#include "graphics/objects/ObjectLibraryWriter.h"

namespace SampleMarkerModel {
enum : int { object = 1515, end = 1516 };
}

void AddSampleMarkerModel(ObjectLibraryImage& image);
