// Images written by ImageMagick's convert and netpbm's ppmtoilbm, decoded by ImageFile and
// compared pixel by pixel (and palette entry by palette entry) with what ImageMagick, or netpbm's
// ilbmtoppm for ILBM, decodes from the same file.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "TempFolder.h"
#include "ResourceFolder.h"
#include "datafile/ImageFile.h"

namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

// A source picture of `colours` distinct colours (colours prime to 7), each used once before any
// is used again.
std::vector<Rgb> SourcePicture(int width, int height, int colours, int seed) {
  std::vector<Rgb> picture;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Steps of 7 modulo `colours` reach every index before one comes back: with 40 colours and
      // seed 0 the picture starts 0, 7, 14, 21, 28, 35, 2. A count divisible by 7 would repeat
      // after a seventh of the colours.
      const int i = ((y * width + x) * 7 + seed) % colours;
      // Red is the index itself, which makes different indices different colours and limits
      // `colours` to 256. Index 3 with seed 0 gives 3, 66, 94.
      picture.push_back({i, (i * 97 + 31 + seed) % 256, (i * 29 + 7) % 256});
    }
  }
  return picture;
}

void WritePpm(const std::string& path, int width, int height, const std::vector<Rgb>& picture) {
  std::string bytes = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
  for (const Rgb& c : picture) {
    bytes += static_cast<char>(c.r);
    bytes += static_cast<char>(c.g);
    bytes += static_cast<char>(c.b);
  }
  testsupport::WriteText(path, bytes);
}

// A binary PPM's pixels (the header of width, height and 255, as netpbm writes it).
std::vector<Rgb> ParsePpm(const std::vector<uint8_t>& bytes, int width, int height) {
  size_t at = 0;
  for (int fields = 0; fields < 4; ++fields) {  // magic, width, height, maximum
    while (at < bytes.size() && std::isspace(bytes[at])) ++at;
    while (at < bytes.size() && !std::isspace(bytes[at])) ++at;
  }
  // Exactly one blank byte parts the maximum from the pixels; skipping more would swallow a first
  // red value of 10 or 32, which are blanks too.
  ++at;
  std::vector<Rgb> pixels;
  // A short file gives fewer pixels instead of a read past the end; the size check in the test
  // then reports it.
  for (int i = 0; i < width * height && at + 2 < bytes.size(); ++i, at += 3) {
    pixels.push_back({bytes[at], bytes[at + 1], bytes[at + 2]});
  }
  return pixels;
}

std::vector<Rgb> ParseRgb(const std::vector<uint8_t>& bytes) {
  std::vector<Rgb> pixels;
  for (size_t at = 0; at + 2 < bytes.size(); at += 3) pixels.push_back({bytes[at], bytes[at + 1], bytes[at + 2]});
  return pixels;
}

// The colour map that ImageMagick reports for the file: index -> colour.
std::map<int, Rgb> ImageMagickColourMap(const std::string& file) {
  const std::string report = testsupport::RunTool("identify -verbose '" + file + "'");
  std::map<int, Rgb> colours;
  // Without a colour map in the report the stream starts out empty; substr would throw for npos.
  // The caller asserts that the returned map is not empty.
  std::istringstream lines(report.substr(report.find("Colormap:") == std::string::npos ? report.size()
                                                                                      : report.find("Colormap:")));
  // Takes the index and three components from lines such as "3: (3,66,94)"; the last bracket
  // accepts a comma too, so an entry with an alpha value also matches.
  static const std::regex kEntry(R"(^\s*(\d+): \(\s*(\d+),\s*(\d+),\s*(\d+)[,)])");
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    std::smatch m;
    // The first line of another shape ends the table, which keeps later numbers of the report out
    // of the map.
    if (!std::regex_search(line, m, kEntry)) break;
    colours[std::stoi(m[1])] = {std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
  }
  return colours;
}

// Red lies in the lowest byte. The top byte is dropped here and compared on its own in the test:
// 0xFF5E4203 gives 3, 66, 94.
Rgb FromPalette(uint32_t entry) {
  return {static_cast<int>(entry & 0xFF), static_cast<int>(entry >> 8 & 0xFF), static_cast<int>(entry >> 16 & 0xFF)};
}

enum class Reference { imageMagick, ilbmtoppm };

struct ToolCase {
  const char* name;       // also the file name, whose extension picks the reader
  int width, height, colours;
  const char* command;    // {in}: the source picture, {in2}: a second one, {out}: the file to write
  const char* frame;      // the frame ImageMagick decodes for reference ("" for the only one)
  Reference reference;
  bool indexed;
  // Expected in bits 24 to 31 of the palette entries that pixels use; not looked at when `indexed`
  // is false.
  uint32_t paletteTopByte;
  bool compareColourMap;  // ImageMagick's colour map against the palette, entry by entry
};

std::ostream& operator<<(std::ostream& out, const ToolCase& c) { return out << c.name; }

// Values go into single quotes for the shell, so a path may hold blanks but no single quote. The
// search goes on at the end of the inserted value, so a value that contains its own word is not
// expanded again.
std::string Expand(std::string command, const std::map<std::string, std::string>& words) {
  for (const auto& [word, value] : words) {
    for (size_t at = command.find(word); at != std::string::npos; at = command.find(word, at + value.size())) {
      command.replace(at, word.size(), "'" + value + "'");
    }
  }
  return command;
}

class ImageFileTools : public testing::TestWithParam<ToolCase> {
 protected:
  TempFolder folder_;
};

TEST_P(ImageFileTools, DecodesLikeTheOutsideTool) {
  const ToolCase& c = GetParam();
  const std::string in = folder_ / "source.ppm", in2 = folder_ / "second.ppm", out = folder_ / c.name;
  WritePpm(in, c.width, c.height, SourcePicture(c.width, c.height, c.colours, 0));
  // Seed 101 shifts green by 101 for the same red, so the two pictures have no colour in common
  // and the second GIF frame cannot be shown with the first one's colours.
  WritePpm(in2, c.width, c.height, SourcePicture(c.width, c.height, c.colours, 101));
  testsupport::RunTool(Expand(c.command, {{"{in2}", in2}, {"{in}", in}, {"{out}", out}}));

  std::vector<Rgb> expected;
  if (c.reference == Reference::ilbmtoppm) {
    const std::string ppm = folder_ / "reference.ppm";
    testsupport::RunTool("ilbmtoppm '" + out + "' > '" + ppm + "'");
    expected = ParsePpm(testsupport::ReadBytes(ppm), c.width, c.height);
  } else {
    const std::string rgb = folder_ / "reference.rgb";
    // The quotes also keep the shell from taking "[1]" as a pattern. Frames count from 0, so that
    // case compares with the second picture. -depth 8 makes every component one byte, as ParseRgb
    // needs.
    testsupport::RunTool("convert '" + out + c.frame + "' -depth 8 'rgb:" + rgb + "'");
    expected = ParseRgb(testsupport::ReadBytes(rgb));
  }
  // A reference of the wrong size stops the test here; the loops below index `expected` by pixel
  // without another check.
  ASSERT_EQ(expected.size(), static_cast<size_t>(c.width * c.height));

  // Read the way the program reads it: through the resource manager.
  const ResourceFolder resources(folder_.Path());
  ImageFile image;
  image.SetType(ImageFileTypeFromName(out.c_str()));
  ASSERT_EQ(image.Open(out.c_str()), 1);
  ASSERT_EQ(image.ReadAll(), 1);
  ASSERT_EQ(image.Decode(), ImageResult::ok);
  ASSERT_EQ(image.Width(), c.width);
  ASSERT_EQ(image.Height(), c.height);
  const std::vector<uint8_t>& pixels = image.Pixels();

  if (c.indexed) {
    ASSERT_EQ(image.BytesPerPixel(), 1);
    // With 256 entries whatever the file's own colour count, every byte in `pixels` is a valid
    // palette index in the loop below.
    ASSERT_EQ(image.Palette().size(), 256u);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(c.width * c.height));
    for (size_t i = 0; i < pixels.size(); ++i) {
      const uint32_t entry = image.Palette()[pixels[i]];
      ASSERT_EQ(FromPalette(entry), expected[i]) << "pixel " << i;
      ASSERT_EQ(entry >> 24, c.paletteTopByte) << "pixel " << i;
    }
    if (c.compareColourMap) {
      // Pixels can match while the palette's order differs or an unused entry is wrong; comparing
      // by index finds both.
      const std::map<int, Rgb> map = ImageMagickColourMap(out + c.frame);
      ASSERT_FALSE(map.empty());
      for (const auto& [index, colour] : map) {
        EXPECT_EQ(FromPalette(image.Palette()[static_cast<size_t>(index)]), colour) << "palette entry " << index;
      }
    }
    return;
  }
  ASSERT_EQ(image.BytesPerPixel(), 3);
  EXPECT_FALSE(image.HasPalette());
  // TGA rows stay in the file's order whatever the descriptor's origin says; ImageMagick reads them
  // the same way, so every format compares row for row.
  for (size_t i = 0; i < expected.size(); ++i) {
    // Blue comes first, and rows follow each other without padding: at width 5 the second row
    // starts at byte 15.
    const uint8_t* bgr = &pixels[3 * i];
    ASSERT_EQ((Rgb{bgr[2], bgr[1], bgr[0]}), expected[i]) << "pixel " << i;
  }
}

constexpr auto IM = Reference::imageMagick;
constexpr auto ILBM = Reference::ilbmtoppm;

// Odd widths make rows end off the formats' padding boundaries: a true-colour BMP row of 3 pixels
// has 9 bytes padded to 12, and 17 pixels need two 16-bit words in each ILBM plane. With 10 rows,
// all four GIF interlace passes hold rows: 0 and 8, then 4, then 2 and 6, then the odd ones. A new
// case needs a colour count of at most 256 without the factor 7.
INSTANTIATE_TEST_SUITE_P(
    Files, ImageFileTools,
    testing::Values(
        ToolCase{"plain5x4.gif", 5, 4, 40, "convert {in} -type Palette {out}", "", IM, true, 0xFF, true},
        ToolCase{"interlaced3x10.gif", 3, 10, 20, "convert {in} -interlace GIF {out}", "", IM, true, 0xFF, true},
        ToolCase{"interlaced7x23.gif", 7, 23, 60, "convert {in} -interlace GIF {out}", "", IM, true, 0xFF, true},
        ToolCase{"two_colours4x3.gif", 4, 3, 2, "convert {in} {out}", "", IM, true, 0xFF, true},
        ToolCase{"full_table200x150.gif", 200, 150, 256, "convert {in} -type Palette {out}", "", IM, true, 0xFF, true},
        ToolCase{"local_palette6x5.gif", 6, 5, 40, "convert {in} {in2} -type Palette {out}", "[1]", IM, true, 0xFF,
                 true},
        // More than 16 colours, so that ImageMagick writes 8 bits per pixel.
        ToolCase{"index3x20.bmp", 3, 20, 40, "convert {in} -type Palette -compress None BMP3:{out}", "", IM, true, 0,
                 true},
        ToolCase{"index4x12.bmp", 4, 12, 40, "convert {in} -type Palette -compress None BMP3:{out}", "", IM, true, 0,
                 true},
        ToolCase{"index5x10.bmp", 5, 10, 40, "convert {in} -type Palette -compress None BMP3:{out}", "", IM, true, 0,
                 true},
        ToolCase{"true3x5.bmp", 3, 5, 40, "convert {in} -type TrueColor BMP3:{out}", "", IM, false, 0, false},
        ToolCase{"true6x3.bmp", 6, 3, 40, "convert {in} -type TrueColor BMP3:{out}", "", IM, false, 0, false},
        ToolCase{"true_v5_header5x3.bmp", 5, 3, 40, "convert {in} -type TrueColor BMP:{out}", "", IM, false, 0,
                 false},
        ToolCase{"index5x4.pcx", 5, 4, 40, "convert {in} -type Palette {out}", "", IM, true, 0xFF, true},
        ToolCase{"index17x9.pcx", 17, 9, 200, "convert {in} -type Palette {out}", "", IM, true, 0xFF, true},
        ToolCase{"true5x4.tga", 5, 4, 40, "convert {in} -type TrueColor -compress None {out}", "", IM, false, 0,
                 false},
        ToolCase{"true3x7.tga", 3, 7, 40, "convert {in} -type TrueColor -compress None {out}", "", IM, false, 0,
                 false},
        ToolCase{"top_left6x2.tga", 6, 2, 40, "convert {in} -type TrueColor -compress None -orient TopLeft {out}", "",
                 IM, false, 0, false},
        ToolCase{"planar_raw5x4.lbm", 5, 4, 40, "ppmtoilbm -maxplanes 8 -nocompress {in} > {out}", "", ILBM, true, 0,
                 false},
        ToolCase{"planar_byterun9x6.lbm", 9, 6, 40, "ppmtoilbm -maxplanes 8 -compress {in} > {out}", "", ILBM, true, 0,
                 false},
        ToolCase{"eight_planes17x5.lbm", 17, 5, 200, "ppmtoilbm -fixplanes 8 -compress {in} > {out}", "", ILBM, true, 0,
                 false},
        ToolCase{"one_plane5x3.lbm", 5, 3, 2, "ppmtoilbm -maxplanes 8 -nocompress {in} > {out}", "", ILBM, true, 0,
                 false}),
    [](const testing::TestParamInfo<ToolCase>& info) {
      // googletest wants only letters, digits and underscores here, so plain5x4.gif becomes
      // plain5x4_gif. Names that differ only in punctuation would collide.
      std::string name = info.param.name;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

}  // namespace
