// The break-up model: the fighter's seven channels and four cut faces as boxes of lit faces.
#include "SampleBreakUpModel.h"

#include <cstdint>
#include <vector>

#include "SampleBoxes.h"
#include "graphics/objects/LodBlockWriter.h"

namespace {

enum Colour : int32_t { kSkin, kCut, kColourCount };
const BankColor kColours[kColourCount] = {{0.55f, 0.57f, 0.60f, 1}, {0.15f, 0.12f, 0.10f, 1}};

// The channels in bit order.
const Box kChannels[7] = {
    {{-8, -11, 0}, {3, 2.5f, 0.3f}},  // 1 outer left wing
    {{-8, 11, 0}, {3, 2.5f, 0.3f}},   // 2 outer right wing
    {{-6, 5, 0}, {4, 3.5f, 0.4f}},    // 4 inner right wing
    {{-6, -5, 0}, {4, 3.5f, 0.4f}},   // 8 inner left wing
    {{-19, 0, -2}, {6, 1.5f, 4}},     // 16 tail with the fin
    {{17, 0, 0}, {8, 1.5f, 2}},       // 32 nose and cockpit
    {{-1, 0, 0}, {10, 2, 2.5f}},      // 64 centre fuselage
};
// The slots: where each part's channels lie, by the part's motion kind (0 centre fuselage, 1 nose,
// 2 tail, 3 outer left wing, 4 outer right wing, 5 inner right wing, 6 inner left wing).
const int kSlotChannel[7] = {6, 5, 4, 0, 1, 2, 3};
// The cut faces, switches 1 to 4.
const Box kCuts[4] = {
    {{9, 0, 0}, {0.1f, 1.5f, 2}},
    {{-12.5f, 0, 0}, {0.1f, 1.5f, 2}},
    {{-6, 2.1f, 0}, {4, 0.1f, 0.4f}},
    {{-6, -2.1f, 0}, {4, 0.1f, 0.4f}},
};

}  // namespace

void AddSampleBreakUpModel(ObjectLibraryImage& image) {
  const auto base = static_cast<int32_t>(image.colours.size());
  image.colours.insert(image.colours.end(), std::begin(kColours), std::end(kColours));
  image.litColours = static_cast<int>(image.colours.size());
  if (image.objects.size() < SampleBreakUpModel::end) image.objects.resize(SampleBreakUpModel::end);
  LodBlockWriter block;
  std::vector<int32_t> channels;
  for (const Box& box : kChannels) {
    Boxes part(block);
    part.Add(box, base + kSkin);
    channels.push_back(part.AsNode());
  }
  std::vector<int32_t> switches = {block.SwitchNode(0, channels)};
  for (int n = 0; n < 4; ++n) {
    Boxes face(block);
    face.Add(kCuts[n], base + kCut);
    switches.push_back(block.SwitchNode(n + 1, {face.AsNode()}));
  }
  Boxes root(block);
  image.lods.push_back(ObjectLibraryImage::Lod{0, root.AsRoot(switches)});
  ObjectParent::Description object;
  ObjectRecord& r = object.record;
  r.radius = 27;
  r.minX = -25, r.maxX = 25, r.minY = -14, r.maxY = 14, r.minZ = -6, r.maxZ = 3;
  r.textureSets = 1;
  r.lods = 1;
  r.switches = 5;
  for (const int channel : kSlotChannel) {
    const Box& box = kChannels[channel];
    object.positions.push_back(PositionRecord{box.centre.x, box.centre.y, box.centre.z});
  }
  r.slots = static_cast<int8_t>(object.positions.size());
  object.references = {LodReferenceRecord{2 * static_cast<int32_t>(image.lods.size() - 1), 40000}};
  image.objects[SampleBreakUpModel::object] = object;
}
