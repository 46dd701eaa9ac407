#pragma once
// The exit menu's model, added to the object library image that SampleObjects.cpp writes as object
// 4 (the visual id the sim display asks for): a dark panel facing the camera 4 ft ahead with three
// choice boxes, each with its label bar, on switches 0 (end the flight), 1 (resume) and 2 (end and
// discard), in rows that cover the menu's click areas; six texture sets, one per language.
#include "graphics/objects/ObjectLibraryWriter.h"

namespace SampleExitMenuModel {
enum : int { object = 4 };
inline constexpr int kTextureSets = 6;
}

void AddSampleExitMenuModel(ObjectLibraryImage& image);
