/*
 * Appends a two-colour model to an object library image: first its colours, then its one level of
 * detail, then an object record that finds both by their place in the image's lists.
 */
#include "SampleMarkerModel.h"

#include <cstdint>
#include <iterator>

#include "SampleBoxes.h"
#include "graphics/objects/LodBlockWriter.h"

namespace {

enum Colour : int32_t { kPost, kFlag, kColourCount };
const BankColor kColours[kColourCount] = {{0.85f, 0.85f, 0.80f, 1}, {1.00f, 0.45f, 0.05f, 1}};

}  // namespace

void AddSampleMarkerModel(ObjectLibraryImage& image) {
  const auto base = static_cast<int32_t>(image.colours.size());
  image.colours.insert(image.colours.end(), std::begin(kColours), std::end(kColours));
  image.litColours = static_cast<int>(image.colours.size());
  LodBlockWriter block;
  Boxes marker(block);
  // A post 20 ft high (z down from the ground at 0) and a flag 6 ft by 4 ft at its top.
  marker.Add({{0.0f, 0.0f, -10.0f}, {0.3f, 0.3f, 10.0f}}, base + kPost);
  // Half sizes follow the centre: y runs from 0.3, the post's edge, to 6.3, and z from -20 to -16.
  marker.Add({{0.0f, 3.3f, -18.0f}, {0.1f, 3.0f, 2.0f}}, base + kFlag);
  image.lods.push_back(ObjectLibraryImage::Lod{0, marker.AsRoot()});
  if (image.objects.size() < SampleMarkerModel::end) image.objects.resize(SampleMarkerModel::end);
  ObjectParent::Description object;
  ObjectRecord& r = object.record;
  r.radius = 21.0f;
  // The farthest corner (0.3, 6.3, -20) lies about 20.97 from the origin, so a radius of 21 holds
  // it.
  r.minX = -0.3f, r.maxX = 0.3f, r.minY = -0.3f, r.maxY = 6.3f, r.minZ = -20.0f, r.maxZ = 0.0f;
  r.textureSets = 1;
  r.lods = 1;
  object.references = {LodReferenceRecord{2 * static_cast<int32_t>(image.lods.size() - 1), 20000}};
  image.objects[SampleMarkerModel::object] = object;
}
