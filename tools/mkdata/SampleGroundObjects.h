#pragma once
// The sample theater's models of things on the ground, added to the object library image that
// SampleObjects.cpp writes, at the object numbers the class table's visual ids name (classes.txt):
//   111-114, 121-124  a tracked vehicle: hull, turret and gun (the tanks, the howitzers and the
//                     SAM battery's vehicles share it)
//   115-116  an infantry figure: switch 0 holds its 32 walking frames (bit 4 x facing + frame),
//            switch 1 its 8 standing frames (bit facing); each facing has its own tunic colour
//   117-118  a two-wheeled trailer, its drawbar along -x: olive (117) and sand (118)
//   321      a bridge span's deck, rising 1 in 14 along its length 10 ft above its foot
//   322      the span's pylon, drawn as the deck's second model (its id + 1)
//   331-332  a small building with a flat roof
//   351-352  a warehouse with a gabled roof
//   319, 329, 339  the destroyed looks of the hangar, the bridge span and the building: rubble
//            and one broken wall on scorched ground
#include "graphics/objects/ObjectLibraryWriter.h"

namespace SampleGroundObject {
enum : int {
  vehicle = 111, infantry = 115, trailer = 117, deck = 321, pylon = 322, building = 331, warehouse = 351,
  hangarRubble = 319, spanRubble = 329, buildingRubble = 339
};
}

// Appends the colours, levels of detail and objects to the image (its object list already sized).
void AddSampleGroundObjects(ObjectLibraryImage& image);
