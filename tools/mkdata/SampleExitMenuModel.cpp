/*
 * Appends the exit menu's colours and its one level of detail to an object library image and
 * enters the object that refers to them. All boxes go into one LodBlockWriter: each choice is
 * wrapped in its own switch node, and the panel becomes the root that holds the switches.
 */
#include "SampleExitMenuModel.h"

#include <cstdint>
#include <iterator>
#include <vector>

#include "SampleBoxes.h"
#include "graphics/objects/LodBlockWriter.h"

namespace {

enum Colour : int32_t { kPanel, kChoice, kLabel, kColourCount };
const BankColor kColours[kColourCount] = {{0.10f, 0.12f, 0.16f, 1}, {0.55f, 0.60f, 0.68f, 1}, {0.95f, 0.95f, 0.90f, 1}};

// The rows' heights below the view's centre line (feet, z down) at 4 ft with a 60-degree view of a
// 4:3 screen: the screen rows 0.4375, 0.5104 and 0.5833 of the height.
constexpr float kRowZ[3] = {-0.216f, 0.036f, 0.289f};
constexpr float kRowHalf = 0.07f;

}  // namespace

void AddSampleExitMenuModel(ObjectLibraryImage& image) {
  // Taken before the insert, so that base + kPanel finds the new colours behind those already
  // there.
  const auto base = static_cast<int32_t>(image.colours.size());
  image.colours.insert(image.colours.end(), std::begin(kColours), std::end(kColours));
  image.litColours = static_cast<int>(image.colours.size());
  LodBlockWriter block;
  std::vector<int32_t> switches;
  for (int n = 0; n < 3; ++n) {
    Boxes choice(block);
    // A box is a centre and half sizes: this one spans x -0.03 to -0.01, and the label's span ends
    // where it begins.
    choice.Add({{-0.02f, -0.05f, kRowZ[n]}, {0.01f, 0.6f, kRowHalf}}, base + kChoice);
    choice.Add({{-0.04f, 0.0f, kRowZ[n]}, {0.01f, 0.4f, 0.25f * kRowHalf}}, base + kLabel);
    switches.push_back(block.SwitchNode(n, {choice.AsNode()}));
  }
  Boxes panel(block);
  panel.Add({{0.05f, 0.0f, 0.03f}, {0.02f, 0.8f, 0.45f}}, base + kPanel);
  image.lods.push_back(ObjectLibraryImage::Lod{0, panel.AsRoot(switches)});
  ObjectParent::Description object;
  ObjectRecord& r = object.record;
  r.radius = 1.0f;
  // The bounds enclose all boxes: minX is the label's -0.04 - 0.01, the rest come from the panel.
  // The farthest corner is about 0.94 from the origin, inside the radius of 1.
  r.minX = -0.05f, r.maxX = 0.07f, r.minY = -0.8f, r.maxY = 0.8f, r.minZ = -0.42f, r.maxZ = 0.48f;
  r.textureSets = SampleExitMenuModel::kTextureSets;
  r.lods = 1;
  r.switches = 3;
  // Twice the index of the level just added, so the push_back has to come first.
  object.references = {LodReferenceRecord{2 * static_cast<int32_t>(image.lods.size() - 1), 1000}};
  image.objects[SampleExitMenuModel::object] = object;
}
