// Resource file pairs: the index walk, the data block, the checks of records against it, the
// colour conversion and the folders the pair is looked for in.
#include <gtest/gtest.h>

#include <memory>

#include "DebugCapture.h"
#include "LogCapture.h"
#include "ResourceFixture.h"
#include "sound/WaveFile.h"
#include "ui/resources/C_ResEntry.h"
#include "ui/resources/C_ResFile.h"

namespace {

// A 60-byte image record written by hand.
std::vector<uint8_t> ImageRecord(const std::string& name, uint32_t flags, uint16_t w, uint16_t h, uint32_t offset,
                                 uint32_t paletteCount = 0, uint32_t paletteOffset = 0) {
  // The fields add up to 4 + 32 + 4 + 8 + 12 = 60 bytes. The index sizes in the tests count on
  // this sum, so a field added here has to be added to their block sizes too.
  return JoinBytes({U32s({100}), Name32(name), U32s({flags}), U16s({0, 0, w, h}),
                    U32s({offset, paletteCount, paletteOffset})});
}

// A sound record is 4 + 32 + 16 = 52 bytes long, with its offset as the third of the four last
// words.
std::vector<uint8_t> SoundRecord(const std::string& name, uint32_t offset) {
  return JoinBytes({U32s({101}), Name32(name), U32s({0, 1, offset, 0})});
}

// This is the shortest record, 4 + 32 + 8 = 44 bytes. The walk has to take its step from the kind,
// since records of different lengths follow each other directly.
std::vector<uint8_t> FlatRecord(const std::string& name, uint32_t offset) {
  return JoinBytes({U32s({102}), Name32(name), U32s({offset, 0})});
}

// The file is held by pointer, so it keeps its address when OpenPair returns the struct. Entries
// and pixels taken from it are valid only as long as this struct lives.
struct Opened {
  std::unique_ptr<C_ResFile> file = std::make_unique<C_ResFile>();
  C_ResEntry* Entry(ArtFolder& art, const char* name) const { return file->Find(art.ids.FindText(name)); }
};

// Writes both halves of the pair, then opens and loads them. The return values are not checked
// here, so a test with a broken pair reads the outcome from GetState and Entry.
Opened OpenPair(ArtFolder& art, const std::string& name, const std::vector<uint8_t>& index,
                const std::vector<uint8_t>& data, bool screen565 = false) {
  art.Write(name + ".idx", index);
  art.Write(name + ".rsc", data);
  Opened opened;
  // The shifts must be set before LoadData, after which the colours are expected to be converted
  // already. Each five-bit part moves to its shift: red to bit 11, green to bit 6 and blue to bit
  // 0. Bit 5 stays clear, so white 0x7FFF becomes 0xFFDF and not 0xFFFF.
  if (screen565) opened.file->SetColorShifts(11, 6, 0);
  opened.file->Open(7, name.c_str(), &art.ids);
  opened.file->LoadData();
  return opened;
}

// Puts the word together from bytes, low byte first, because the pixels may lie at an odd address,
// where reading through a uint16_t pointer is undefined.
uint16_t Word(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

}  // namespace

TEST(ResFile, WhatTheEncoderWritesReadsBack) {
  ArtFolder art;
  ResFileEncoder encoder;
  encoder.AddImage16("BACKGROUND", 3, 2, {1, 2, 3, 4, 5, 6}, false, 1, 1);
  encoder.AddPaletteImage("BUTTON", 3, 1, {0, 1, 2}, {0x7C1F, 0x001F, 0x03E0}, true);
  encoder.AddSound("CLICK", EncodeWaveFile(platform::audio::PcmFormat(22050, 16, 1), {1, 2, 3, 4}), 1, true);
  // Two different values show that the second header word of each file is kept apart from the
  // other's. The index's word can be read after Open, the data's is checked once LoadData has run.
  encoder.SetSecondWords(0x1234, 0x5678);
  art.WritePair("art\\main", encoder);

  C_ResFile file;
  ASSERT_EQ(file.Open(9, "art\\main", &art.ids), 1);
  EXPECT_EQ(file.GetState(), 1);
  EXPECT_EQ(file.IndexSecondWord(), 0x1234u);
  file.LoadData();
  // The state is 1 with the index alone and 3 with the data as well. The other tests tell a failed
  // data load from a good one by this pair of values.
  EXPECT_EQ(file.GetState(), 3);
  EXPECT_EQ(file.DataSecondWord(), 0x5678u);

  const C_ResEntry* background = file.Find(art.ids.FindText("BACKGROUND"));
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->GetW(), 3);
  EXPECT_EQ(background->GetH(), 2);
  EXPECT_EQ(background->GetCenterX(), 1);
  // No colour shifts were set on this file, so the pixels must come back exactly as the encoder
  // was given them.
  const auto* pixels = reinterpret_cast<const uint16_t*>(background->GetPixels());
  EXPECT_EQ(std::vector<uint16_t>(pixels, pixels + 6), (std::vector<uint16_t>{1, 2, 3, 4, 5, 6})) << "5-5-5 stays";
  EXPECT_EQ(background->GetPalette(), nullptr);

  const C_ResEntry* button = file.Find(art.ids.FindText("BUTTON"));
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->GetRecord()->IsTransparent());
  ASSERT_NE(button->GetPalette(), nullptr);
  EXPECT_EQ(button->GetPalette()[2], 0x03E0);
  EXPECT_EQ(button->GetPixels()[1], 1);

  const C_ResEntry* click = file.Find(art.ids.FindText("CLICK"));
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->GetKind(), ResKind::kSound);
  // The entry's data begin with the wave file's own header, so a sound is stored as a whole wave
  // file and not as bare samples.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(click->GetData()), 4), "RIFF");
  EXPECT_EQ(click->GetPixels(), nullptr);
}

// Each case runs Open alone, without LoadData, so the state can only show whether the index was
// taken: 0 for no and 1 for yes.
TEST(ResFile, TheIndexWalk) {
  ArtFolder art;
  const std::vector<uint8_t> data = Block(8, std::vector<uint8_t>(8, 0));
  struct Case {
    const char* name;
    std::vector<uint8_t> index;
    int state;                          // GetState after the index
    std::vector<const char*> indexed;   // records found
    std::vector<const char*> left;      // records not found
    const char* debug;                  // on the debug output
    const char* log;                    // in the log
  };
  const std::vector<uint8_t> a = FlatRecord("A", 0), b = FlatRecord("B", 0), c = FlatRecord("C", 0);
  const std::vector<uint8_t> odd = JoinBytes({U32s({103}), Name32("ODD"), U32s({0, 0})});
  // The duplicate is an image of 60 bytes while the first A is a flat of 44. B behind it is found
  // only if the walk steps over the refused record by that record's own length.
  const std::vector<uint8_t> dup = ImageRecord("A", 2, 1, 1, 0);
  // The block sizes are sums of record lengths: 88 + 60 covers two flats and the image, and 44 * 3
  // + 44 covers four flats, so C lies within the block and is missed only because the walk ended
  // at ODD. In the last case 132 bytes are claimed and 88 are there, and even the two whole
  // records are not indexed.
  const std::vector<Case> cases = {
      {"size 0 reads nothing", Block(0, JoinBytes({a, b})), 0, {}, {"A", "B"}, "", ""},
      {"a duplicate name keeps the first", Block(88 + 60, JoinBytes({a, dup, b})), 1, {"A", "B"}, {},
       "ERROR: A already in Index", "A already in the index"},
      {"kind 103 ends the walk", Block(44 * 3 + 44, JoinBytes({a, b, odd, c})), 1, {"A", "B"}, {"C", "ODD"}, "", ""},
      {"a cut record is left out", Block(44 + 20, JoinBytes({a, std::vector<uint8_t>(b.begin(), b.begin() + 20)})), 1,
       {"A"}, {"B"}, "", "cut short"},
      {"a size beyond the file fails", Block(44 * 3, JoinBytes({a, b})), 0, {}, {"A", "B"}, "", "shorter than its header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The captures are made anew for each case, so a message from an earlier case cannot satisfy a
    // later one.
    DebugCapture debug;
    LogCapture log("gui");
    art.Write("walk.idx", c.index);
    art.Write("walk.rsc", data);
    C_ResFile file;
    file.Open(1, "walk", &art.ids);
    EXPECT_EQ(file.GetState(), c.state);
    for (const char* name : c.indexed) EXPECT_NE(file.Find(art.ids.FindText(name)), nullptr) << name;
    for (const char* name : c.left) {
      const int32_t id = art.ids.FindText(name);
      // Both outcomes count as not found. A name the walk never reached may have no ID at all, but
      // the ID table is shared by the cases, so B can have an ID from an earlier case and still be
      // absent from this file.
      EXPECT_TRUE(id < 0 || file.Find(id) == nullptr) << name;
    }
    EXPECT_NE(debug.Text().find(c.debug), std::string::npos) << debug.Text();
    EXPECT_NE(log.Text().find(c.log), std::string::npos) << log.Text();
    if (*c.log != '\0') {
      EXPECT_NE(log.Text().find("walk.idx"), std::string::npos) << "the log names the file";
    }
  }
}

TEST(ResFile, NamesNotInTheTableGetNewIDsAndKnownNamesKeepTheirs) {
  ArtFolder art;
  // The ID has to be in the table before the file is opened, because Open looks the record names
  // up and gives out new IDs for those it does not find.
  art.ids.AddTextWithID(5000, "KNOWN");
  ResFileEncoder encoder;
  encoder.AddRecord([] {
    ResRecord r;
    r.kind = ResKind::kFlat;
    std::snprintf(r.name, sizeof r.name, "KNOWN");
    return r;
  }());
  encoder.AddRecord([] {
    ResRecord r;
    r.kind = ResKind::kFlat;
    std::snprintf(r.name, sizeof r.name, "NEW");
    return r;
  }());
  art.WritePair("ids", encoder);
  C_ResFile file;
  file.Open(1, "ids", &art.ids);
  // Entries are filed under the table's ID for their name, so the record KNOWN answers to 5000.
  EXPECT_NE(file.Find(5000), nullptr);
  // Open itself has added the name to the table. The assertion stops the test before a negative ID
  // is used for the search.
  ASSERT_GE(art.ids.FindText("NEW"), 0);
  EXPECT_NE(file.Find(art.ids.FindText("NEW")), nullptr);
  // Without a table only the name is kept; nothing is read.
  C_ResFile bare;
  EXPECT_EQ(bare.Open(2, "ids", nullptr), 1);
  EXPECT_EQ(bare.GetState(), 0);
  EXPECT_EQ(bare.GetName(), "ids");
}

TEST(ResFile, ColoursAreConvertedOnceToTheScreensLayout) {
  ArtFolder art;
  // A 16-bit image, and two palette images sharing one palette.
  const std::vector<uint8_t> index =
      Block(180, JoinBytes({ImageRecord("PIX", 2, 2, 1, 0), ImageRecord("P1", 1, 2, 1, 4, 2, 6),
                            ImageRecord("P2", 1, 1, 1, 5, 2, 6)}));
  // Bytes 0 to 3 are the two pixels of PIX, byte 4 is the index of P1, byte 5 that of P2, and the
  // shared palette fills bytes 6 to 9.
  const std::vector<uint8_t> data = Block(10, JoinBytes({U16s({0x7FFF, 0x7C00}), {0, 1}, U16s({0x001F, 0x03E0})}));
  {
    const Opened opened = OpenPair(art, "conv", index, data, true);
    const auto* pixels = reinterpret_cast<const uint16_t*>(opened.Entry(art, "PIX")->GetPixels());
    EXPECT_EQ(pixels[0], 0xFFDF);
    EXPECT_EQ(pixels[1], 0xF800);
    const uint16_t* palette = opened.Entry(art, "P1")->GetPalette();
    EXPECT_EQ(palette, opened.Entry(art, "P2")->GetPalette());
    EXPECT_EQ(palette[0], 0x001F) << "the shared palette is converted once";
    // This entry is the one that shows a double conversion. Green 0x03E0 becomes 0x07C0, and
    // converting that again would give 0x0F80, while the pure blue of entry 0 stays 0x001F however
    // often it is converted.
    EXPECT_EQ(palette[1], 0x07C0);
    // Converting 0xFFDF a second time would give 0xFF9F, so the next check would notice it.
    opened.file->ConvertColors();
    EXPECT_EQ(pixels[0], 0xFFDF) << "a second call converts nothing";
  }
  const Opened plain = OpenPair(art, "conv", index, data, false);
  EXPECT_EQ(reinterpret_cast<const uint16_t*>(plain.Entry(art, "PIX")->GetPixels())[0], 0x7FFF);
}

TEST(ResFile, PalettesAndPixelsAtOddOffsetsReadAsWritten) {
  ArtFolder art;
  // Three index bytes, then the palette right after them at offset 3; a 16-bit image at 9.
  const std::vector<uint8_t> index =
      Block(120, JoinBytes({ImageRecord("P", 1, 3, 1, 0, 3, 3), ImageRecord("W", 2, 1, 1, 9)}));
  // The palette words start at 3, 5 and 7 and the image word at 9, all of them odd, and the block
  // ends at 11.
  const std::vector<uint8_t> data = Block(11, JoinBytes({{2, 1, 0}, U16s({0x0001, 0x0002, 0x7FFF}), U16s({0x1234})}));
  const Opened opened = OpenPair(art, "odd", index, data, true);
  const uint16_t* palette = opened.Entry(art, "P")->GetPalette();
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(palette) % 2, 0u);
  EXPECT_EQ(palette[2], 0xFFDF);
  EXPECT_EQ(palette[0], 0x0001);
  // The expected value is worked out by hand: 0x1234 has red 4, green 17 and blue 20, which gives
  // 0x2000 + 0x0440 + 0x0014 = 0x2454.
  const uint16_t w565 = ((0x1234 >> 10 & 31) << 11) | ((0x1234 >> 5 & 31) << 6) | (0x1234 & 31);
  EXPECT_EQ(Word(opened.Entry(art, "W")->GetPixels()), w565);
  // Loaded again, the data read the same.
  opened.file->LoadData();
  // A second load must start again from the file's colours. Converting the already converted
  // 0xFFDF would give 0xFF9F here.
  EXPECT_EQ(opened.Entry(art, "P")->GetPalette()[2], 0xFFDF);
  EXPECT_EQ(Word(opened.Entry(art, "W")->GetPixels()), w565);
  EXPECT_EQ(opened.Entry(art, "P")->GetRecord()->paletteOffset, 3u) << "the record keeps the file's offset";
}

// A palette image whose record counts no colours still reads its pixels' colours from the block:
// at an odd offset they too come from an aligned copy, every readable entry of it.
TEST(ResFile, AnOddPaletteOfNoCountedColoursReadsAlignedAsWritten) {
  ArtFolder art;
  const std::vector<uint8_t> index = Block(60, ImageRecord("Z", 1, 2, 1, 0, 0, 3));
  const std::vector<uint8_t> data = Block(9, JoinBytes({{1, 0, 0}, U16s({0x0011, 0x0022, 0x0033})}));
  const Opened opened = OpenPair(art, "zero", index, data);
  const C_ResEntry* entry = opened.Entry(art, "Z");
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(entry->GetPalette(), nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(entry->GetPalette()) % 2, 0u);
  // The count comes from the block and not from the record: from offset 3 to the end at 9 there
  // are 6 bytes, which makes 3 colours.
  ASSERT_EQ(entry->GetReadablePaletteCount(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(entry->GetPalette()[i], 0x11 * (i + 1)) << i;
}

TEST(ResFile, RecordsOutsideTheDataBlockAreDropped) {
  ArtFolder art;
  LogCapture log("gui");
  // The block is 12 bytes long. PIXELS needs 6 + 8 = 14 and PALETTE 8 + 4 * 2 = 16, so both run
  // over. COLOUR fits with its bytes, but its pixel asks for colour 5 of a palette of one. SOUND
  // starts exactly at the end, where no byte is left, while INSIDE starts at the last byte and
  // stays.
  const std::vector<uint8_t> index = Block(
      60 * 5 + 52 * 2 + 44,
      JoinBytes({ImageRecord("FITS", 2, 2, 2, 0), ImageRecord("PIXELS", 2, 2, 2, 6), ImageRecord("PALETTE", 1, 1, 1, 0, 4, 8),
                 ImageRecord("COLOUR", 1, 1, 1, 1, 1, 10), ImageRecord("EDGE", 1, 1, 1, 0, 1, 10),
                 SoundRecord("SOUND", 12), SoundRecord("INSIDE", 11), FlatRecord("FLAT", 13)}));
  // 12 bytes: pixels of FITS (0..7); index bytes 0x00 0x05 at 0 (EDGE) and 0x05 at 1 (COLOUR); a
  // one-colour palette at 10.
  const std::vector<uint8_t> data = Block(12, JoinBytes({{0, 5}, std::vector<uint8_t>(8, 0), U16s({0x7FFF})}));
  const Opened opened = OpenPair(art, "edges", index, data, true);
  for (const char* name : {"FITS", "EDGE", "INSIDE"}) EXPECT_NE(opened.Entry(art, name), nullptr) << name;
  for (const char* name : {"PIXELS", "PALETTE", "COLOUR", "SOUND", "FLAT"}) {
    EXPECT_EQ(opened.Entry(art, name), nullptr) << name;
    EXPECT_NE(log.Text().find(std::string("record ") + name + " is left out"), std::string::npos) << name;
  }
  EXPECT_NE(log.Text().find("edges.rsc"), std::string::npos);
  EXPECT_EQ(opened.Entry(art, "EDGE")->GetPalette()[0], 0xFFDF) << "a palette that just fits is used";
}

// Without a data block the record table stays, but none of the records whose bytes it lacks:
// an image of any size among them.
TEST(ResFile, ADataFileThatCannotBeReadLeavesTheIndexWithoutItsImages) {
  ArtFolder art;
  // HUGE needs 65535 * 65535 = 4294836225 bytes. That still fits in 32 unsigned bits but would be
  // negative as a signed 32-bit number, so a signed comparison with the block size would let it
  // pass.
  const std::vector<uint8_t> index =
      Block(60 * 2 + 52, JoinBytes({ImageRecord("A", 2, 1, 1, 0), ImageRecord("HUGE", 1, 65535, 65535, 0),
                                    SoundRecord("S", 0)}));
  struct Case {
    const char* name;
    std::vector<uint8_t> data;
    int state;
  };
  const std::vector<Case> cases = {
      {"size beyond the file", Block(100, {1, 2, 3, 4}), 1},
      {"no header", {1, 2, 3}, 1},
      {"size 0", Block(0, {}), 1},
      {"whole", Block(2, {1, 2}), 3},
  };
  for (const Case& c : cases) {
    const Opened opened = OpenPair(art, "data", index, c.data);
    EXPECT_EQ(opened.file->GetState(), c.state) << c.name;
    // A needs one 16-bit pixel, which the two bytes of the whole block just hold. In the failed
    // cases the state stays 1 and even this small record has to go.
    EXPECT_EQ(opened.Entry(art, "A") != nullptr, c.state == 3) << c.name;
    EXPECT_EQ(opened.Entry(art, "S") != nullptr, c.state == 3) << c.name;
    EXPECT_EQ(opened.Entry(art, "HUGE"), nullptr) << c.name;
  }
  DebugCapture debug;
  C_ResFile file;
  // Only the index is written, so Open succeeds and LoadData finds no data file. The records must
  // be dropped on this path as well.
  art.Write("nodata.idx", index);
  file.Open(1, "nodata", &art.ids);
  file.LoadData();
  EXPECT_EQ(file.GetState(), 1);
  EXPECT_EQ(file.Find(art.ids.FindText("HUGE")), nullptr);
  EXPECT_NE(debug.Text().find("Error: Can't open Datafile (nodata.rsc)"), std::string::npos) << debug.Text();
  C_ResFile missing;
  EXPECT_EQ(missing.Open(1, "absent", &art.ids), 0);
  EXPECT_NE(debug.Text().find("Error opening index file (absent.idx)"), std::string::npos) << debug.Text();
}

TEST(ResFile, ThePairIsLookedForInTheArtFoldersInOrder) {
  ArtFolder art;
  const TempFolder special, main;
  gFolders.uiArtSpecial = special.Path();
  std::snprintf(gGlobalSettings.uiArtDir, sizeof gGlobalSettings.uiArtDir, "%s", main.Path().c_str());
  // Each file holds the number of its folder, 1 for special, 2 for the theater's and 3 for main,
  // so the byte read back tells which copy was opened.
  testsupport::WriteBytes(special / "a.idx", {1});
  testsupport::WriteBytes(art.Path("a.idx"), {2});
  testsupport::WriteBytes(art.Path("b.idx"), {2});
  testsupport::WriteBytes(main / "b.idx", {3});
  testsupport::WriteBytes(main / "c.idx", {3});
  // Answers the first byte of the file that was found, or -1 when no folder has it.
  const auto first = [](const char* name) {
    std::string path;
    FILE* file = C_ResFile::OpenFile(name, "idx", "rb", &path);
    if (file == nullptr) return -1;
    const int byte = std::fgetc(file);
    std::fclose(file);
    return byte;
  };
  EXPECT_EQ(first("a"), 1) << "the special art folder comes first";
  EXPECT_EQ(first("b"), 2) << "then the theater's";
  EXPECT_EQ(first("c"), 3) << "then the main one";
  EXPECT_EQ(first("d"), -1);
  testsupport::WriteBytes(special / "x.idx", {1});
  EXPECT_EQ(first("..\\x"), -1) << "a name never climbs out of the folders";
  gFolders.uiArtSpecial.clear();
  EXPECT_EQ(first("a"), 2) << "an unset special folder is not searched";
}

TEST(ResFile, AHolderOfLoadedImages) {
  C_ResFile holder;
  EXPECT_EQ(holder.GetState(), 0);
  holder.InitLoaded(4);
  EXPECT_EQ(holder.GetFileState(), C_ResFile::kLoaded);
  // A null entry is refused, and the holder's state does not count it.
  EXPECT_EQ(holder.AddData(4, nullptr), 0);
  ResRecord* record = holder.NewRecord();
  // The entry is built on plain pointers to the holder and to a record the holder handed out, so
  // the holder has to outlive its entries.
  EXPECT_EQ(holder.AddData(4, std::make_unique<C_ResEntry>(4, &holder, record)), 1);
  EXPECT_EQ(holder.GetState(), 1);
  // For a holder filled by hand the state follows the same steps as for a file: 1 once an entry is
  // in, 3 with data, and 0 again after Cleanup.
  holder.SetLoadedData({1, 2}, true);
  EXPECT_EQ(holder.GetState(), 3);
  holder.Cleanup();
  EXPECT_EQ(holder.GetState(), 0);

  ArtFolder art;
  C_ResFile indexed;
  indexed.Open(1, "none", nullptr);
  EXPECT_EQ(indexed.AddData(1, std::make_unique<C_ResEntry>()), 0) << "refused for a file opened from an index";
}
