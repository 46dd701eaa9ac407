/*
 * Builds the sample's 3D cockpit in two halves: a text of panel, dial, colour and model settings,
 * and a box model appended to the object library image. The text half fills a Cockpit3DFile in
 * memory and encodes it in one step, so WriteSampleCockpit3D only stores the finished string. The
 * halves meet at SampleCockpit3D::model: the text names that number and AddSampleCockpitModel puts
 * the object there, so both must keep using the same constant.
 */
#include "SampleCockpit3D.h"

#include <cstdint>
#include <iterator>
#include <vector>

#include "SampleBoxes.h"
#include "SampleObjects.h"
#include "graphics/objects/LodBlockWriter.h"
#include "sim/cockpit/Cockpit3DFile.h"

namespace {

using Corners = float[3][3];

// Corners in the file's units (the scale turns them into feet from the eye), top-left,
// top-right, bottom-left.
void SetPanel(Cockpit3DFile& file, int panel, const Corners& corners) {
  file.hasPanel[panel] = true;
  // i walks the nine values corner by corner: i = 5 is corner 1, coordinate 2. Values are stored
  // already multiplied, so the HUD's 23.0 becomes about 2.02 feet, and Encode is later given the
  // same kScale.
  for (int i = 0; i < 9; ++i) file.panels[panel][i / 3][i % 3] = corners[i / 3][i % 3] * SampleCockpit3D::kScale;
}

Dial3DSpec Dial(int slot, float y, uint32_t colour) {
  Dial3DSpec dial;
  dial.callbackSlot = slot;
  dial.count = 3;
  dial.points = {0.0f, 50.0f, 100.0f};
  dial.values = {2.356f, 0.0f, -2.356f};
  dial.radius = 0.8f;
  dial.color = colour;
  dial.hasPanel = true;
  const Corners corners = {{18.4f, y, 9.2f}, {18.4f, y + 1.6f, 9.2f}, {18.1f, y, 10.8f}};
  for (int i = 0; i < 9; ++i) dial.corners[i / 3][i % 3] = corners[i / 3][i % 3] * SampleCockpit3D::kScale;
  return dial;
}

// The enumerators index kColours, so both must keep the same order.
enum Colour : int32_t { kTub, kPanel, kShield, kBow, kColourCount };
const BankColor kColours[kColourCount] = {
    {0.22f, 0.24f, 0.26f, 1}, {0.12f, 0.13f, 0.14f, 1}, {0.05f, 0.05f, 0.06f, 1}, {0.30f, 0.31f, 0.33f, 1}};

}  // namespace

std::string SampleCockpit3DText() {
  Cockpit3DFile file;
  SetPanel(file, Cockpit3DFile::kHud, {{23.0f, -2.6f, -3.6f}, {23.0f, 2.6f, -3.6f}, {22.6f, -2.6f, 1.6f}});
  SetPanel(file, Cockpit3DFile::kRwr, {{18.6f, 1.2f, 4.6f}, {18.6f, 2.8f, 4.6f}, {18.4f, 1.2f, 6.2f}});
  SetPanel(file, Cockpit3DFile::kDed, {{19.6f, -1.5f, 3.4f}, {19.6f, 1.5f, 3.4f}, {19.5f, -1.5f, 4.6f}});
  SetPanel(file, Cockpit3DFile::kMachAsi, {{18.6f, -2.8f, 4.6f}, {18.6f, -1.2f, 4.6f}, {18.4f, -2.8f, 6.2f}});
  SetPanel(file, Cockpit3DFile::kMfdLeft, {{18.205f, -7.089f, 7.793f}, {18.205f, -2.77f, 7.793f}, {17.501f, -7.089f, 11.816f}});
  SetPanel(file, Cockpit3DFile::kMfdRight, {{18.181f, 2.834f, 7.883f}, {18.181f, 6.994f, 7.883f}, {17.475f, 2.834f, 11.978f}});
  const uint32_t colours[Cockpit3DFile::kColors] = {0xff000000u, 0xff0096ffu, 0xff00ff00u, 0xff00c000u,
                                                    0xffffffffu, 0xffe0e0e0u, 0xffffffffu, 0xff00ff40u};
  for (int i = 0; i < Cockpit3DFile::kColors; ++i) {
    file.hasColor[i] = true;
    file.colors[i] = colours[i];
  }
  file.hasLiftLineColor = true;
  file.liftLineColor = 0xff0096ffu;
  const int models[Cockpit3DFile::kModels] = {SampleCockpit3D::model, SampleCockpit3D::model, SampleObject::fighter,
                                              SampleObject::fighter + 1};
  for (int i = 0; i < Cockpit3DFile::kModels; ++i) {
    file.hasModel[i] = true;
    file.models[i] = models[i];
  }
  file.dials = {Dial(40, -5.0f, 0xffe0e0e0u), Dial(42, 3.4f, 0xffe0e0e0u)};
  return "// The sample fighter's 3D cockpit: panels, dials, padlock colours and model ids.\n" +
         file.Encode(SampleCockpit3D::kScale);
}

void WriteSampleCockpit3D(const Installation& data) {
  data.WriteText("Art\\ckptart\\Common\\3dckpit.dat", SampleCockpit3DText());
}

void AddSampleCockpitModel(ObjectLibraryImage& image) {
  // Taken before the insert, so that base + kPanel finds this model's second colour: with 10
  // colours already present it is 11.
  const auto base = static_cast<int32_t>(image.colours.size());
  image.colours.insert(image.colours.end(), std::begin(kColours), std::end(kColours));
  image.litColours = static_cast<int>(image.colours.size());
  LodBlockWriter block;
  Boxes parts(block);
  // The tub: its floor and side walls below the canopy rail.
  parts.Add({{0.2f, 0.0f, 2.4f}, {2.0f, 1.2f, 0.05f}}, base + kTub);
  parts.Add({{0.2f, -1.25f, 1.5f}, {2.0f, 0.05f, 0.9f}}, base + kTub);
  parts.Add({{0.2f, 1.25f, 1.5f}, {2.0f, 0.05f, 0.9f}}, base + kTub);
  // The instrument panel behind the MFDs and the glare shield over it, below the line of sight.
  parts.Add({{1.75f, 0.0f, 0.85f}, {0.05f, 1.2f, 0.55f}}, base + kPanel);
  parts.Add({{1.5f, 0.0f, 0.27f}, {0.3f, 0.9f, 0.03f}}, base + kShield);
  // The canopy bow: two posts and the arch over the head.
  parts.Add({{1.2f, -1.15f, -0.3f}, {0.05f, 0.05f, 0.9f}}, base + kBow);
  parts.Add({{1.2f, 1.15f, -0.3f}, {0.05f, 0.05f, 0.9f}}, base + kBow);
  parts.Add({{1.2f, 0.0f, -1.2f}, {0.05f, 1.2f, 0.05f}}, base + kBow);
  image.lods.push_back(ObjectLibraryImage::Lod{0, parts.AsRoot()});
  ObjectParent::Description object;
  ObjectRecord& r = object.record;
  r.radius = 4.0f;
  // These bounds are worked out by hand from the boxes above (the floor's x is 0.2 plus or minus
  // 2.0) and must follow any change to them. The farthest corner lies about 3.54 from the eye,
  // inside the radius of 4.
  r.minX = -1.8f, r.maxX = 2.2f, r.minY = -1.3f, r.maxY = 1.3f, r.minZ = -1.25f, r.maxZ = 2.45f;
  r.textureSets = 1;
  r.lods = 1;
  // Needs the push_back above to have run: the new level is the last one, and its index is stored
  // doubled, so index 2 gives 4.
  object.references = {LodReferenceRecord{2 * static_cast<int32_t>(image.lods.size() - 1), 1000}};
  // Only ever grows the list; an unconditional resize would cut off objects numbered above this
  // one.
  if (image.objects.size() < SampleCockpit3D::end) image.objects.resize(SampleCockpit3D::end);
  image.objects[SampleCockpit3D::model] = object;
}
