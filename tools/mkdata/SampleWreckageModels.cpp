// The wreckage pieces: a burnt fuselage section, a wing panel, a fin and a tangle of small parts.
#include "SampleWreckageModels.h"

#include <cstdint>
#include <vector>

#include "SampleBoxes.h"
#include "graphics/objects/LodBlockWriter.h"

namespace {

// Builds four wreckage models out of coloured boxes and appends them to an object library image
// the caller already holds. The two colours go in first, then each piece becomes one detail level
// and one object record that refers to it.
enum Colour : int32_t { kBurnt, kSkin, kColourCount };
const BankColor kColours[kColourCount] = {{0.12f, 0.11f, 0.10f, 1}, {0.45f, 0.46f, 0.48f, 1}};

struct Piece {
  std::vector<Box> burnt, skin;
  float radius;
};

const Piece kPieces[4] = {
    {{{{0, 0, 0}, {5, 1.8f, 1.8f}}}, {{{3, 0, -1.5f}, {1.5f, 1, 0.4f}}}, 6},
    {{{{0, 0, 0}, {3, 5, 0.25f}}}, {{{-1, 2, -0.3f}, {1.5f, 2, 0.1f}}}, 6},
    {{{{0, 0, 0}, {2.5f, 0.25f, 3}}}, {{{1, 0, 1.5f}, {1, 0.3f, 1}}}, 4},
    {{{{0, 0, 0}, {1.5f, 1, 1}}, {{1.5f, 1.5f, 0.5f}, {1, 0.5f, 0.5f}}}, {{{-1.5f, -1, -0.5f}, {0.8f, 0.8f, 0.8f}}}, 3},
};

}  // namespace

void AddSampleWreckageModels(ObjectLibraryImage& image) {
  // Taken before the insert, so the enum values become offsets into the shared colour list: with
  // 40 colours already there, kBurnt is 40 and kSkin 41.
  const auto base = static_cast<int32_t>(image.colours.size());
  image.colours.insert(image.colours.end(), std::begin(kColours), std::end(kColours));
  image.litColours = static_cast<int>(image.colours.size());
  // Grows the list to 360 so that slots 356 to 359 exist; a longer list keeps its size.
  if (image.objects.size() < SampleWreckageModels::end) image.objects.resize(SampleWreckageModels::end);
  for (int n = 0; n < 4; ++n) {
    const Piece& piece = kPieces[n];
    LodBlockWriter block;
    Boxes root(block);
    for (const Box& box : piece.burnt) root.Add(box, base + kBurnt);
    for (const Box& box : piece.skin) root.Add(box, base + kSkin);
    image.lods.push_back(ObjectLibraryImage::Lod{0, root.AsRoot({})});
    ObjectParent::Description object;
    ObjectRecord& r = object.record;
    r.radius = piece.radius;
    r.minX = r.minY = r.minZ = -piece.radius;
    r.maxX = r.maxY = r.maxZ = piece.radius;
    r.textureSets = 1;
    r.lods = 1;
    // Counts on the push_back above: with 7 lods beforehand this piece's index is 7 and the
    // reference holds 14.
    object.references = {LodReferenceRecord{2 * static_cast<int32_t>(image.lods.size() - 1), 20000}};
    image.objects[static_cast<size_t>(SampleWreckageModels::first + n)] = object;
  }
}
