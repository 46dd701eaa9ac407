// The cockpit file's records: framing, the typed readers, the field lists walked both ways, and
// bodies that would be read past their end.
#include <gtest/gtest.h>

#include "sim/cockpit/panels/CockpitRecordReader.h"
#include "sim/cockpit/panels/CockpitRecords.h"

namespace {

// Builds one record as the reader expects it: a kind byte, the body's length in two bytes with the
// low byte first, then the body. A body of 300 bytes gets the length bytes 0x2C and 0x01. The size
// has to stay below 65536, because higher bits of it are dropped.
std::vector<uint8_t> Framed(int kind, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> out = {static_cast<uint8_t>(kind), static_cast<uint8_t>(body.size()),
                              static_cast<uint8_t>(body.size() >> 8)};
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

TEST(CockpitRecordReader, FramesRecordsAndReadsTheTypedFields) {
  std::vector<uint8_t> body = {7, 0, 0, 0,                    // int 7
                               0, 0, 0x80, 0x3F,              // float 1.0
                               200,                           // byte 200
                               0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 19, 0, 0, 0,  // rect 0 9 0 19
                               3, 0, 'a', 'b', 'c',           // string "abc"
                               2, 5, 0, 0, 0, 6, 0, 0, 0};    // int list {5, 6}
  std::vector<uint8_t> file = Framed(3, body);
  const std::vector<uint8_t> second = Framed(9, {});
  // The two frames sit back to back with nothing between them, so the second is found only by
  // stepping over the first by its length: 3 header bytes and a body of 4 + 4 + 1 + 16 + 5 + 9 =
  // 39.
  file.insert(file.end(), second.begin(), second.end());
  CockpitRecordReader reader(file);
  ASSERT_EQ(reader.NextRecord(), 3);
  // Offsets start at 8 for the first record, although the vector holds nothing in front of it. The
  // second record is therefore reported at 8 + 3 + 39 = 50.
  EXPECT_EQ(reader.RecordOffset(), 8u);
  EXPECT_EQ(reader.ReadInt(), 7);
  EXPECT_EQ(reader.ReadFloat(), 1.0f);
  EXPECT_EQ(reader.ReadByte(), 200);
  const CockpitRect r = reader.ReadRect();
  // Top 0, bottom 9, left 0, right 19: a piece 20 pixels wide and 10 high.
  EXPECT_EQ(r.right - r.left + 1, 20);
  EXPECT_EQ(r.bottom - r.top + 1, 10);
  // Room for two characters and the terminator. The reader must still step over the 'c' that does
  // not fit, or the list read next would take it for its count.
  char buffer[3];
  reader.ReadString(buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "ab");
  EXPECT_EQ(reader.ReadIntArray(), (std::vector<int32_t>{5, 6}));
  EXPECT_FALSE(reader.Failed());
  EXPECT_EQ(reader.Remaining(), 0u);
  ASSERT_EQ(reader.NextRecord(), 9);
  EXPECT_EQ(reader.RecordOffset(), 8u + 3 + body.size());
  // The end of the file and a broken frame both give -1; Truncated() is what tells them apart.
  EXPECT_EQ(reader.NextRecord(), -1);
  EXPECT_FALSE(reader.Truncated());
}

TEST(CockpitRecordReader, NothingIsReadPastABody) {
  struct Case {
    const char* what;
    std::vector<uint8_t> body;
    void (*read)(CockpitRecordReader&);
  };
  // Each body promises more than it holds: an int needs 4 bytes and has 3, the string has one
  // character behind its length, and three rects need 48 bytes where 16 follow the count. The
  // lambdas capture nothing, which lets them convert to the plain function pointer.
  const Case cases[] = {
      {"an int in three bytes", {1, 2, 3}, [](CockpitRecordReader& r) { EXPECT_EQ(r.ReadInt(), 0); }},
      {"a string of 0xFFFF characters", {0xFF, 0xFF, 'x'}, [](CockpitRecordReader& r) { EXPECT_EQ(r.ReadString(), ""); }},
      {"a rect list of 3 in 16 bytes", {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       [](CockpitRecordReader& r) { EXPECT_TRUE(r.ReadRectArray().empty()); }},
  };
  for (const Case& c : cases) {
    CockpitRecordReader reader(Framed(2, c.body));
    ASSERT_EQ(reader.NextRecord(), 2) << c.what;
    c.read(reader);
    EXPECT_TRUE(reader.Failed()) << c.what;
    // Failure sticks to the record. In the first case three unread bytes could still be there, yet
    // a further read gives 0 instead of making a value from them.
    EXPECT_EQ(reader.ReadInt(), 0) << c.what << ": a failed record reads as zeros";
    EXPECT_EQ(reader.NextRecord(), -1) << c.what;
  }
}

TEST(CockpitRecordReader, AFrameCutShortEndsTheFileAsTruncated) {
  std::vector<uint8_t> file = Framed(2, {1, 2, 3, 4});
  // The header still announces four bytes while three are left, so the record is refused as a
  // whole and not handed out short.
  file.pop_back();
  CockpitRecordReader reader(file);
  EXPECT_EQ(reader.NextRecord(), -1);
  EXPECT_TRUE(reader.Truncated());
  EXPECT_EQ(reader.Kind(), 2) << "named in the report";
}

TEST(CockpitRecordReader, StringsAreClippedToTheirBuffers) {
  CPSurfaceRecord surface{5, std::string(40, 's'), {1, 2, 3, 4}};
  CPFontRecord font{3, {std::string(70, 'f'), "b", "c", "d"}};
  std::vector<uint8_t> file = Framed(2, EncodeCockpitRecordBody({2, surface}));
  const std::vector<uint8_t> second = Framed(20, EncodeCockpitRecordBody({20, font}));
  file.insert(file.end(), second.begin(), second.end());
  CockpitRecordReader reader(file);
  ASSERT_EQ(reader.NextRecord(), 2);
  CPSurfaceRecord s;
  ASSERT_TRUE(reader.Read(s));
  // 31 characters and a terminator fill a 32-byte name; the font names below keep 63 for the same
  // reason. The fields behind each clipped string must still read correctly, which the rect and
  // the last font name show.
  EXPECT_EQ(s.name, std::string(31, 's'));
  EXPECT_EQ(s.source, (CockpitRect{1, 2, 3, 4}));
  ASSERT_EQ(reader.NextRecord(), 20);
  CPFontRecord f;
  ASSERT_TRUE(reader.Read(f));
  EXPECT_EQ(f.names[0], std::string(63, 'f'));
  EXPECT_EQ(f.names[3], "d");
}

TEST(CockpitRecordReader, APanelWalksItsConditionalFieldsBothWays) {
  CPPanelRecord panel;
  panel.idNum = 1100;
  panel.viewports[0] = {10, 20, 30, 40};  // left MFD: 20 float pairs follow
  // Index 39 is the last of the 40 floats in the 20 pairs, so a walk that stopped early or slipped
  // by one would lose it.
  panel.mfdPairs[0][39] = 2.5f;
  panel.viewports[2] = {1, 2, 3, 4};
  panel.adjacent[2] = 1300;
  panel.further[5] = 77;
  panel.surfaces = {{1, 1, 0, {0, 9, 0, 19}}, {2, 0, 1, {5, 6, 7, 8}}};
  panel.objects = {11, 12};
  panel.buttonViews = {31};
  panel.pan = 45.0f;
  panel.cursor = -1;
  // The version decides which fields are in the body, so the encoder and the reader must be given
  // the same one. With different versions the fields behind the difference would be read from the
  // wrong bytes.
  for (const int version : {1, 2}) {
    const std::vector<uint8_t> body = EncodeCockpitRecordBody({10, panel}, version);
    CockpitRecordReader reader(Framed(10, body));
    ASSERT_EQ(reader.NextRecord(), 10);
    CPPanelRecord back;
    ASSERT_TRUE(reader.Read(back, version));
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_EQ(back.mfdPairs[0][39], 2.5f);
    EXPECT_EQ(back.viewports[2], panel.viewports[2]);
    // Version 1 does not carry this field, so the fresh record keeps its default of -1.
    EXPECT_EQ(back.further[5], version >= 2 ? 77 : -1);
    EXPECT_EQ(back.surfaces, panel.surfaces);
    EXPECT_EQ(back.objects, panel.objects);
    EXPECT_EQ(back.buttonViews, panel.buttonViews);
    EXPECT_EQ(back.pan, 45.0f);
    EXPECT_EQ(back.cursor, -1);
  }
}

TEST(CockpitRecordReader, APanelSurfaceCountTheBodyCannotHoldFailsTheRecord) {
  CPPanelRecord panel;
  std::vector<uint8_t> body = EncodeCockpitRecordBody({10, panel});
  // The surface count lies after id, 4 ints, 4 rects, the mask and 16 neighbour ids.
  const size_t at = 4 * 5 + 16 * 5 + 4 * 16;
  // The offset comes to 20 + 80 + 64 = 164, and the four bytes there, low byte first, make a count
  // of 65535.
  body[at] = 0xFF, body[at + 1] = 0xFF, body[at + 2] = 0, body[at + 3] = 0;
  CockpitRecordReader reader(Framed(10, body));
  ASSERT_EQ(reader.NextRecord(), 10);
  CPPanelRecord back;
  EXPECT_FALSE(reader.Read(back, 2));
  // The count is refused before any entry reaches the list, so a caller does not find a partly
  // filled one.
  EXPECT_TRUE(back.surfaces.empty());
}

}  // namespace
