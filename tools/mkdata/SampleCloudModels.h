#pragma once
// The sample theater's cloud models, added to the object library image that SampleObjects.cpp
// writes, at the object numbers the class table's cloud entries name (classes.txt, domain 2,
// class 9, type 1):
//   361  a cumulus of the scattered cells (sub-type 2: the first model list)
//   362  a towering cumulus (sub-type 4: the third model list)
// Each stands on its base at the model's origin and rises above it (z up is negative).
#include "graphics/objects/ObjectLibraryWriter.h"

namespace SampleCloudModel {
enum : int { cumulus = 361, towering = 362, end = 363 };
}

// Appends the colours, levels of detail and objects to the image, growing its object list to hold
// them.
void AddSampleCloudModels(ObjectLibraryImage& image);
