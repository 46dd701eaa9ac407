/*
 * Adds one thin, flat box in a warm white of its own as a new detail level, and puts an object
 * that refers to it into a fixed slot of the library.
 */
#include "SampleLandingSpotModel.h"

#include <cstdint>
#include <iterator>

#include "SampleBoxes.h"
#include "graphics/objects/LodBlockWriter.h"

namespace {

const BankColor kSpotColour = {1.00f, 0.97f, 0.85f, 1};

}  // namespace

void AddSampleLandingSpotModel(ObjectLibraryImage& image) {
  // Taken before the push, so it is the index of the colour appended next.
  const auto colour = static_cast<int32_t>(image.colours.size());
  image.colours.push_back(kSpotColour);
  image.litColours = static_cast<int>(image.colours.size());
  LodBlockWriter block;
  Boxes spot(block);
  // 60 ft along the beam, 30 ft across, a hand's breadth thick, just above the ground.
  spot.Add({{0.0f, 0.0f, -0.1f}, {30.0f, 15.0f, 0.05f}}, colour);
  image.lods.push_back(ObjectLibraryImage::Lod{0, spot.AsRoot()});
  if (image.objects.size() < SampleLandingSpotModel::end) image.objects.resize(SampleLandingSpotModel::end);
  ObjectParent::Description object;
  ObjectRecord& r = object.record;
  // Half the box's diagonal, sqrt(30 * 30 + 15 * 15) = 33.5, rounded up.
  r.radius = 34.0f;
  r.minX = -30.0f, r.maxX = 30.0f, r.minY = -15.0f, r.maxY = 15.0f, r.minZ = -0.15f, r.maxZ = -0.05f;
  r.textureSets = 1;
  r.lods = 1;
  object.references = {LodReferenceRecord{2 * static_cast<int32_t>(image.lods.size() - 1), 20000}};
  image.objects[SampleLandingSpotModel::object] = object;
}
