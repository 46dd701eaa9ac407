// The ejected pilot's models: boxes of lit faces, the canopies' frames on switch 0.
#include "SamplePilotModels.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "SampleBoxes.h"
#include "graphics/objects/LodBlockWriter.h"

namespace {

// Each value is an index into kColours, and kColourCount sizes that array, so a new colour needs
// its entry at the same place in both lists.
enum Colour : int32_t { kSuit, kSeat, kCanopy, kColourCount };
const BankColor kColours[kColourCount] = {{0.35f, 0.40f, 0.25f, 1}, {0.20f, 0.20f, 0.22f, 1}, {0.95f, 0.55f, 0.15f, 1}};

// The pilot sitting (torso, legs) or stretched out (arms out, falling or lying).
void Pilot(Boxes& boxes, int32_t suit, bool sitting) {
  if (sitting) {
    // The first triple of a box is its centre and the second its half sizes, with z down: this
    // torso runs from 2.7 ft to 0.3 ft above the origin.
    boxes.Add({{0, 0, -1.5f}, {0.6f, 0.8f, 1.2f}}, suit);
    boxes.Add({{1.0f, 0, 0.2f}, {1.0f, 0.6f, 0.3f}}, suit);
  } else {
    boxes.Add({{0, 0, -1.0f}, {0.5f, 0.8f, 1.5f}}, suit);
    boxes.Add({{0, 0, -1.8f}, {0.3f, 2.2f, 0.2f}}, suit);
    boxes.Add({{0, 0, 1.2f}, {0.4f, 0.6f, 0.9f}}, suit);
  }
}

// The frames of a canopy on switch 0, each a box sized by its fraction f of the way.
template <class Shape>
int32_t CanopyFrames(LodBlockWriter& block, int32_t colour, int frames, Shape shape) {
  std::vector<int32_t> children;
  for (int k = 0; k < frames; ++k) {
    Boxes frame(block);
    // Dividing by frames - 1 makes the last frame reach exactly 1: of 32 frames, k = 31 gives
    // 31/31. At least two frames are needed, as one alone would divide 0 by 0.
    frame.Add(shape(static_cast<float>(k) / static_cast<float>(frames - 1)), colour);
    children.push_back(frame.AsNode());
  }
  return block.SwitchNode(0, children);
}

// The limits are given by hand and not measured from the boxes, so they must be widened when a
// pose or a canopy frame grows. The switch count must be 1 for a model with canopy frames and 0
// otherwise.
ObjectParent::Description Object(float radius, Ppoint low, Ppoint high, int8_t switches) {
  ObjectParent::Description object;
  ObjectRecord& r = object.record;
  r.radius = radius;
  r.minX = low.x;
  r.maxX = high.x;
  r.minY = low.y;
  r.maxY = high.y;
  r.minZ = low.z;
  r.maxZ = high.z;
  r.textureSets = 1;
  r.lods = 1;
  r.switches = switches;
  return object;
}

}  // namespace

void AddSamplePilotModels(ObjectLibraryImage& image) {
  // Taken before the colours are appended, so that the indices below point at the new ones: with
  // 10 colours already there, suit, seat and canopy become 10, 11 and 12.
  const auto base = static_cast<int32_t>(image.colours.size());
  image.colours.insert(image.colours.end(), std::begin(kColours), std::end(kColours));
  image.litColours = static_cast<int>(image.colours.size());
  // Only ever grows the list, so objects with higher numbers survive.
  if (image.objects.size() < SamplePilotModel::end) image.objects.resize(SamplePilotModel::end);
  const auto add = [&](int number, std::vector<uint8_t> lod, const ObjectParent::Description& shape) {
    image.lods.push_back(ObjectLibraryImage::Lod{0, std::move(lod)});
    ObjectParent::Description object = shape;
    // The reference is twice the index of the level of detail just pushed, so the push must come
    // first: index 4 gives 8.
    object.references = {LodReferenceRecord{2 * static_cast<int32_t>(image.lods.size() - 1), 30000}};
    image.objects[static_cast<size_t>(number)] = object;
  };
  const int32_t suit = base + kSuit, seatColour = base + kSeat, canopy = base + kCanopy;
  {
    LodBlockWriter block;
    Boxes seat(block);
    seat.Add({{-0.3f, 0, -1.5f}, {0.3f, 1.0f, 2.0f}}, seatColour);
    seat.Add({{0.6f, 0, 0.6f}, {0.9f, 1.0f, 0.2f}}, seatColour);
    Pilot(seat, suit, true);
    add(SamplePilotModel::seat, seat.AsRoot(), Object(4, {-1, -1, -4}, {2, 1, 1}, 0));
  }
  {
    // The canopy opens 25 ft above the pilot from a bundle to 28 ft across.
    LodBlockWriter block;
    Boxes pilot(block);
    Pilot(pilot, suit, false);
    const int32_t frames = CanopyFrames(block, canopy, SamplePilotModel::kChuteFrames, [](float f) {
      return Box{{0, 0, -25.0f}, {1.0f + 13.0f * f, 1.0f + 13.0f * f, 1.5f + 1.0f * f}};
    });
    add(SamplePilotModel::chute, pilot.AsRoot({frames}), Object(30, {-14, -14, -28}, {14, 14, 3}, 1));
  }
  {
    LodBlockWriter block;
    Boxes pilot(block);
    Pilot(pilot, suit, false);
    add(SamplePilotModel::falling, pilot.AsRoot(), Object(4, {-1, -2.5f, -3}, {1, 2.5f, 3}, 0));
  }
  {
    // Standing on the ground (its origin 3 ft up), the canopy settles from over the pilot to the
    // ground behind him.
    LodBlockWriter block;
    Boxes pilot(block);
    Pilot(pilot, suit, true);
    const int32_t frames = CanopyFrames(block, canopy, SamplePilotModel::kCanopyFrames, [](float f) {
      // Halfway (f = 0.5) the centre is 7 ft back and 11.25 ft up; at the end it is 14 ft back at
      // z 2.5, its underside at z 3, the ground.
      return Box{{-14.0f * f, 0, -25.0f * (1.0f - f) + 2.5f * f}, {14.0f - 2.0f * f, 14.0f, 1.5f - f}};
    });
    add(SamplePilotModel::landedCanopy, pilot.AsRoot({frames}), Object(30, {-28, -14, -28}, {14, 14, 3}, 1));
  }
  {
    LodBlockWriter block;
    Boxes pilot(block);
    Pilot(pilot, suit, false);
    const int32_t frames = CanopyFrames(block, canopy, SamplePilotModel::kLandedFrames, [](float f) {
      return Box{{-6.0f - 8.0f * f, 0, 2.5f}, {3.0f + 9.0f * f, 3.0f + 9.0f * f, 0.4f}};
    });
    add(SamplePilotModel::landed, pilot.AsRoot({frames}), Object(26, {-26, -12, -3}, {3, 12, 3}, 1));
  }
}
