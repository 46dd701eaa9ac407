// The sample menu fonts: every character of the face at a pixel size rendered one bit deep by the
// font tool's rasteriser (FontRasterizer.h): the black box of each glyph, its width B, the space
// before it A and after it C, in a cell as high as the face's ascent and descent.
#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Installation.h"
#include "SampleMenuArt.h"
#include "ui/screens/fonttool/FontRasterizer.h"
#include "ui/text/C_Font.h"

namespace {


constexpr std::array<SampleFontSpec, 12> kFonts = {{
    {"sans10.fnt", false, 10},     {"sans12.fnt", false, 12},     {"sans14.fnt", false, 14},
    {"sans16.fnt", false, 16},     {"sans20.fnt", false, 20},     {"sans24.fnt", false, 24},
    {"sansbold10.fnt", true, 10},  {"sansbold12.fnt", true, 12},  {"sansbold14.fnt", true, 14},
    {"sansbold16.fnt", true, 16},  {"sansbold20.fnt", true, 20},  {"sansbold24.fnt", true, 24},
}};

C_Font MakeFont(const SampleFontSpec& spec) {
  const std::string face = SampleFontFace(spec.bold);
  const std::string name = FaceFamilyName(face) + (spec.bold ? " Bold" : "");
  std::unique_ptr<C_Font> font = RasterizeFace(0, face, spec.pixels, name);
  if (font == nullptr) throw std::runtime_error(std::string("the font ") + spec.file + " cannot be made from " + face);
  return std::move(*font);
}

}  // namespace

std::span<const SampleFontSpec> SampleFonts() { return kFonts; }

std::string SampleFontFace(bool bold) { return bold ? CALIX_FACE_SANS_BOLD : CALIX_FACE_SANS; }

void WriteSampleFonts(const Installation& data) {
  data.MakeFolder("Art\\fonts");
  for (const SampleFontSpec& spec : kFonts) {
    const std::string path = data.PathOf(std::string("Art\\fonts\\") + spec.file);
    if (MakeFont(spec).Save(path.c_str()) == 0) throw std::runtime_error("cannot write " + path);
  }
}
