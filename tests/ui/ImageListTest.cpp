// The image list: images from Targa files, cut out of loaded images and from resource file pairs;
// look-ups, removal and the list's keywords.
#include <gtest/gtest.h>

#include <memory>

#include "LogCapture.h"
#include "ResourceFixture.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/C_ResEntry.h"
#include "ui/resources/C_ResFile.h"
#include "ui/resources/TargaFile.h"

namespace {

// Red and blue full, green zero, in 5-5-5: the same colour as the key 0xFF00FF set on the list.
constexpr uint16_t kMagenta555 = 0x7C1F;

// A 565 pixel of a 5-5-5 colour.
uint16_t To565(uint16_t c) { return static_cast<uint16_t>(((c >> 10) & 31) << 11 | ((c >> 5) & 31) << 6 | (c & 31)); }

class ImageList : public testing::Test {
 protected:
  void SetUp() override {
    Use565();
    list.Setup();
    list.SetColorKey(UI_RGBTo16(0xFF00FF));
    // These are the positions To565 uses. Green starts at bit 6 rather than 5, so a five-bit green
    // fills the upper bits of its six and the lowest stays 0.
    list.SetRedShift(11);
    list.SetGreenShift(6);
    list.SetBlueShift(0);
    // The list and the tests share this table, so a test can look up the ID that belongs to a name
    // in a resource file.
    list.SetIDTable(&art.ids);
  }
  // A 4 x 3 Targa file, top row first: 0, 1, 2, ... (5-5-5), the top-left pixel magenta.
  std::string WriteTarga(const std::string& name, bool topFirst = true) {
    std::vector<uint16_t> pixels(12);
    // 0x421 has a 1 in each of the three channels, so pixel i is a grey of level i. All twelve
    // differ, and 11 still fits in five bits, so no channel spills into the next.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint16_t>(i * 0x421);
    pixels[0] = kMagenta555;
    std::vector<uint8_t> file = EncodeTargaFile(4, 3, pixels, true);
    if (!topFirst) {
      // The same picture written bottom row first.
      std::vector<uint16_t> flipped(pixels.size());
      // Rows swap while columns stay: i = 0 takes pixel 8, the start of the last row, and i = 11
      // takes pixel 3, the end of the first.
      for (size_t i = 0; i < pixels.size(); ++i) flipped[i] = pixels[(2 - i / 4) * 4 + i % 4];
      file = EncodeTargaFile(4, 3, flipped, false);
      // Byte 17 of a Targa header is the image descriptor, whose bit 0x20 marks the top row as
      // first. Zero declares the bottom row first, matching the flipped pixels.
      file[17] = 0;
    }
    art.Write(name, file);
    return art.Path(name);
  }
  std::vector<uint16_t> PixelsOf(const C_ResEntry* entry) {
    // Valid for 16-bit images only. A palette image holds one byte per pixel, and reading it this
    // way would run past its end.
    const auto* p = reinterpret_cast<const uint16_t*>(entry->GetPixels());
    return std::vector<uint16_t>(p, p + entry->GetW() * entry->GetH());
  }

  // Declared before the list, so it is destroyed after it; the list refers to its ID table.
  ArtFolder art;
  C_ImageList list;
};

}  // namespace

TEST_F(ImageList, ATargaFileBecomesAnImageInTheScreensLayout) {
  // Both files hold the same picture, so the expected pixels are the same whichever row was stored
  // first.
  for (const bool topFirst : {true, false}) {
    const int32_t id = topFirst ? 10 : 11;
    const std::string path = WriteTarga(topFirst ? "top.tga" : "bottom.tga", topFirst);
    // With -1, -1 the centre is half the size, rounded down: 4 / 2 = 2 and 3 / 2 = 1. The last
    // argument asks for transparency and accounts for the 0x40000000 in the flags.
    C_ResFile* file = list.LoadFile(id, path.c_str(), -1, -1, true);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(list.GetImageRes(id), file);
    EXPECT_EQ(list.GetLastLoadedID(), id);
    const C_ResEntry* image = list.GetImage(id);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetW(), 4);
    EXPECT_EQ(image->GetH(), 3);
    EXPECT_EQ(image->GetCenterX(), 2) << "centre -1, -1 is the middle";
    EXPECT_EQ(image->GetCenterY(), 1);
    EXPECT_EQ(image->GetFlags(), 0x40000002u);
    const std::vector<uint16_t> pixels = PixelsOf(image);
    EXPECT_EQ(pixels[0], UI_RGBTo16(0xFF00FF));
    EXPECT_EQ(pixels[5], To565(5 * 0x421)) << "top row first, in 5-6-5";
    EXPECT_EQ(pixels[11], To565(11 * 0x421));
  }
  const std::string path = WriteTarga("opaque.tga");
  ASSERT_NE(list.LoadFile(12, path.c_str(), -1, 0, false), nullptr);
  EXPECT_EQ(list.GetImage(12)->GetCenterX(), -1) << "only -1, -1 centres";
  EXPECT_EQ(list.GetImage(12)->GetCenterY(), 0);
  EXPECT_EQ(list.GetImage(12)->GetFlags(), 0x2u);
}

TEST_F(ImageList, FailedLoadsChangeNothing) {
  LogCapture log("gui");
  const std::string path = WriteTarga("a.tga");
  C_ResFile* first = list.LoadFile(10, path.c_str(), 0, 0, true);
  ASSERT_NE(first, nullptr);
  // The other centre, 1, 1, would show up if a repeated ID replaced the image; the call has to
  // fail and leave the entry alone.
  EXPECT_EQ(list.LoadFile(10, path.c_str(), 1, 1, true), nullptr);
  EXPECT_NE(log.Text().find("cimagerc error: [ID 10] Already used (LoadFile [" + path + "])"), std::string::npos);
  EXPECT_EQ(list.GetImageRes(10), first) << "the first image stays";
  EXPECT_EQ(list.LoadFile(20, art.Path("missing.tga").c_str(), 0, 0, true), nullptr);
  EXPECT_NE(log.Text().find("Failed to load " + art.Path("missing.tga")), std::string::npos);
  EXPECT_EQ(list.GetImage(20), nullptr);
  // A failed load must not move this ID, because [ADDIMAGE] cuts from the image it names.
  EXPECT_EQ(list.GetLastLoadedID(), 10);
}

TEST_F(ImageList, PiecesAreCutFromTheLastImageLoadedFromAFile) {
  LogCapture log("gui");
  const std::string path = WriteTarga("sheet.tga");
  // Loaded as opaque on purpose, so that the transparent flag on the piece cannot have been
  // inherited.
  ASSERT_NE(list.LoadFile(10, path.c_str(), 0, 0, false), nullptr);
  // Copied after loading, so these are already screen colours; a piece has to match them bit for
  // bit.
  const std::vector<uint16_t> sheet = PixelsOf(list.GetImage(10));
  const int16_t addImage = C_ImageList::FindKeyword("[ADDIMAGE]");
  // x 1, y 1, w 10 (cut to 3), h 1, centre 5, 6.
  ASSERT_NE(list.ApplyKeyword(addImage, KeywordValues{30, 1, 1, 10, 1, 5, 6}.values, nullptr, nullptr), nullptr);
  const C_ResEntry* piece = list.GetImage(30);
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->GetW(), 3);
  EXPECT_EQ(piece->GetH(), 1);
  EXPECT_EQ(piece->GetCenterX(), 5);
  EXPECT_EQ(piece->GetFlags(), 0x40000002u) << "a piece is always transparent";
  // Column 1 of row 1 is pixel 1 * 4 + 1 = 5, and only 4 - 1 = 3 of the 10 requested columns
  // exist, which leaves 5, 6 and 7.
  EXPECT_EQ(PixelsOf(piece), (std::vector<uint16_t>{sheet[5], sheet[6], sheet[7]})) << "not converted again";
  EXPECT_EQ(list.GetLastLoadedID(), 10) << "more pieces come from the same sheet";
  // The height is cut in the same way: from row 2 of 3, only one of the five requested rows is
  // left.
  ASSERT_NE(list.AddImage(31, 10, 0, 2, 4, 5, 0, 0), nullptr);
  EXPECT_EQ(list.GetImage(31)->GetH(), 1);

  struct Case {
    int32_t id, source, x, y;
    const char* message;
  };
  // Too large a size is cut, but a start outside the source is refused. The limits are exclusive:
  // x 4 is the first column past the width 4, and y 3 the first row past the height 3.
  const std::vector<Case> refused = {
      {30, 10, 0, 0, "cimagerc error: [ID 30] Already used (AddImage)"},
      {40, 99, 0, 0, "NO prior image to reference (40)"},
      {41, 10, 4, 0, "AddImage [ID 41] is outside of prior image's [ID 10] area"},
      {42, 10, 0, 3, "AddImage [ID 42] is outside of prior image's [ID 10] area"},
  };
  for (const Case& c : refused) {
    EXPECT_EQ(list.AddImage(c.id, c.source, c.x, c.y, 1, 1, 0, 0), nullptr) << c.message;
    EXPECT_NE(log.Text().find(c.message), std::string::npos) << c.message;
  }
  EXPECT_EQ(list.GetImage(41), nullptr);
}

TEST_F(ImageList, ResourceFilePairsAndWhatCanBeRemoved) {
  ResFileEncoder encoder;
  encoder.AddImage16("BG", 2, 1, {0x7FFF, kMagenta555}, false);
  encoder.AddPaletteImage("FACE", 3, 1, {0, 1, 2}, {kMagenta555, 0x7FFF, 0x001F}, true);
  encoder.AddSound("CLICK", std::vector<uint8_t>(16, 0), 1, false);
  art.WritePair("art\\main", encoder);
  ASSERT_NE(list.ApplyKeyword(C_ImageList::FindKeyword("[loadres]"), KeywordValues{500}.values, "art\\main", nullptr),
            nullptr);
  // The entries are known by name in the pair, so their IDs are read from the shared table once it
  // has been loaded.
  const int32_t bg = art.ids.FindText("BG"), face = art.ids.FindText("FACE"), click = art.ids.FindText("CLICK");
  ASSERT_NE(list.GetImage(bg), nullptr);
  // White 0x7FFF becomes 0xFFDF, not 0xFFFF, because the lowest of the six green bits stays 0.
  EXPECT_EQ(reinterpret_cast<const uint16_t*>(list.GetImage(bg)->GetPixels())[0], 0xFFDF);
  EXPECT_EQ(list.GetImage(face)->GetPalette()[2], 0x001F);
  EXPECT_EQ(list.GetImage(click), nullptr) << "a sound shares the IDs but is no image";
  EXPECT_EQ(list.GetImageRes(500)->GetState(), 3);
  EXPECT_EQ(list.RemoveImage(bg), 0) << "images of a pair stay";
  EXPECT_NE(list.GetImage(bg), nullptr);

  // A piece of a palette image keeps the palette.
  ASSERT_NE(list.AddImage(600, face, 1, 0, 2, 1, 0, 0), nullptr);
  // The piece starts at column 1 of the indexes 0, 1, 2, so its first byte is 1. It is still an
  // index, and the colour comes from the palette, already converted to the screen's layout.
  EXPECT_EQ(list.GetImage(600)->GetPixels()[0], 1);
  EXPECT_EQ(list.GetImage(600)->GetPalette()[1], 0xFFDF);
  EXPECT_EQ(list.RemoveImage(600), 1);
  EXPECT_EQ(list.GetImage(600), nullptr);
  EXPECT_EQ(list.GetImageRes(600), nullptr);
  EXPECT_EQ(list.RemoveImage(600), 0);

  // A private pair is reached through its file only.
  ASSERT_NE(list.LoadPrivateRes(501, "art\\main"), nullptr);
  EXPECT_EQ(list.LoadPrivateRes(501, "art\\main"), nullptr) << "the file ID is taken";
  EXPECT_EQ(list.LoadPrivateRes(0, "art\\main"), nullptr);
  EXPECT_EQ(list.LoadPrivateRes(502, nullptr), nullptr);
  // The ID is looked up in the file itself, not through the list's GetImage.
  EXPECT_NE(list.GetImageRes(501)->Find(bg), nullptr);
  EXPECT_EQ(list.LoadRes(503, "art\\absent"), nullptr) << "a pair without an index";

  const std::string path = WriteTarga("single.tga");
  ASSERT_NE(list.ApplyKeyword(C_ImageList::FindKeyword("[LOADIMAGE]"), KeywordValues{700, 1, 2}.values, path.c_str(),
                              nullptr),
            nullptr);
  // The two keywords load the same file and differ in transparency: [LOADIMAGE] turns it on,
  // [LOADFILE] leaves it off.
  EXPECT_TRUE(list.GetImage(700)->GetRecord()->IsTransparent());
  ASSERT_NE(list.ApplyKeyword(C_ImageList::FindKeyword("[LOADFILE]"), KeywordValues{701}.values, path.c_str(), nullptr),
            nullptr);
  EXPECT_FALSE(list.GetImage(701)->GetRecord()->IsTransparent());
  EXPECT_EQ(C_ImageList::FindKeyword("[LOADPRIVATERES]"), 5);
  EXPECT_EQ(C_ImageList::FindKeyword("[NOTHING]"), 0);
  // The start of several keywords matches none of them; the whole word is needed, and 0 stands for
  // no match.
  EXPECT_EQ(C_ImageList::FindKeyword("[LOAD"), 0);
}
