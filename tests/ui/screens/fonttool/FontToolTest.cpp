// The font tool: the system's TrueType faces against fc-list, a DejaVu Sans font made, saved and
// read back by an independent Python reader that compares every glyph with Pillow's rendering,
// the spacing buttons' arithmetic, a size beyond the rendering area, and the tool opened from the
// sample installation's main screen.
#include "ui/screens/fonttool/FontTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "LogCapture.h"
#include "RunProgram.h"
#include "SampleScreens.h"
#include "TempFolder.h"
#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/C_Hash.h"
#include "ui/screens/MainScreen.h"
#include "ui/text/C_Font.h"
#include "ui/text/C_FontList.h"

namespace {

// Turns the Python reader's output into a map, one entry for each "key=value" line. The split is
// at the first '=', so a value may hold more of them; lines without '=' are skipped, and a
// repeated key keeps its last value.
std::map<std::string, std::string> Fields(const std::string& output) {
  std::map<std::string, std::string> fields;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    const size_t equals = line.find('=');
    if (equals != std::string::npos) fields[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return fields;
}

// Builds the font request used by the tests below. The heights passed here are negative, and the
// Python reader is given the same size without its sign (-16 here, 16 there). snprintf cuts a name
// too long for faceName and still terminates it.
LogFont Face(const char* name, int height, int weight = 400) {
  LogFont font;
  font.height = height;
  font.weight = weight;
  std::snprintf(font.faceName, sizeof font.faceName, "%s", name);
  return font;
}

TEST(FontRasterizer, ListsTheTrueTypeFacesFcListNames) {
  TempFolder folder;
  const ProgramRun run = RunProgram("fc-list", "':fontformat=TrueType:outline=True' file", folder.Path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  std::set<std::string> files;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    // fc-list ends the path with a colon. Cutting at the last one keeps colons inside the path,
    // and the set folds repeated paths into one.
    files.insert(line.substr(0, line.rfind(':')));
  }
  const std::vector<SystemFont> fonts = ListSystemFonts();
  ASSERT_FALSE(fonts.empty());
  // The list holds one entry per file, up to kMaxSystemFonts. With 5 files, the default call gives
  // 5 if the cap allows, and the call with a limit of 3 below gives 3.
  EXPECT_EQ(fonts.size(), std::min<size_t>(files.size(), kMaxSystemFonts));
  for (const SystemFont& font : fonts) EXPECT_TRUE(files.count(font.file) == 1) << font.file;
  EXPECT_EQ(ListSystemFonts(3).size(), std::min<size_t>(files.size(), 3));
}

TEST(FontRasterizer, DejaVuSans16SavesAFileThePythonReaderAndPillowAgreeWith) {
  std::unique_ptr<C_Font> font = CreateFontData(kGeneratedFontID, Face("DejaVu Sans", -16));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->GetID(), kGeneratedFontID);
  EXPECT_EQ(font->GetFirst(), 32);
  EXPECT_EQ(font->GetLast(), 255);
  // Rows are sized from the widest glyph.
  int widest = 0, advances = 0;
  // The loop counts in int because a uint8_t can never exceed 255, so the condition would never
  // become false.
  for (int code = 32; code <= 255; ++code) widest = std::max<int>(widest, font->GetChar(static_cast<uint8_t>(code))->width);
  // The division rounds down before the 1 is added: a widest glyph of 15 pixels gives 2 bytes per
  // row, and one of 16 gives 3.
  EXPECT_EQ(font->GetBytesPerRow(), widest / 8 + 1);
  for (const char c : std::string("Hello")) advances += font->GetChar(static_cast<uint8_t>(c))->Advance();
  // A string measures one pixel more than the sum of its glyph advances.
  EXPECT_EQ(font->StrWidth("Hello"), advances + 1);

  TempFolder folder;
  const std::string file = folder / "dejavu16.fnt";
  ASSERT_EQ(font->Save(file.c_str()), 1);
  // The reader gets the very file that the face request resolves to, so Pillow renders the same
  // outlines at the same size as the font under test.
  const std::string face = MatchFontFile(Face("DejaVu Sans", -16));
  const ProgramRun run = RunProgram(SYSTEM_PYTHON, "'" + std::string(CALIX_TEST_SOURCE) + "/fonttool/read_font.py' '" + file +
                                                       "' '" + face + "' 16", folder.Path());
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  const auto fields = Fields(run.output);
  EXPECT_EQ(fields.at("name"), "DejaVu Sans");
  // Codes 32 to 255 make 255 - 32 + 1 = 224 glyphs.
  EXPECT_EQ(fields.at("count"), "224");
  EXPECT_EQ(std::stoi(fields.at("pairs")), static_cast<int>(font->GetKerning().size()));
  EXPECT_EQ(std::stoi(fields.at("height")), font->GetHeight());
}

TEST(FontRasterizer, AFaceWithoutKerningWritesNoKerningTable) {
  std::unique_ptr<C_Font> font = CreateFontData(kGeneratedFontID, Face("DejaVu Sans Mono", -12));
  ASSERT_NE(font, nullptr);
  ASSERT_TRUE(font->GetKerning().empty());
  for (int code = 32; code <= 255; ++code) EXPECT_EQ(font->GetChar(static_cast<uint8_t>(code))->kerningFlag, 0) << code;
  const std::vector<uint8_t> bytes = font->Encode();
  // The size leaves no room for kerning data: 56 fixed bytes, 4 for each of the 224 glyphs, then
  // the bitmaps. At a height of 14 with 2 bytes per row that is 56 + 896 + 6272 = 7224 bytes.
  EXPECT_EQ(bytes.size(), 56u + 4u * 224u + 224u * static_cast<size_t>(font->GetHeight() * font->GetBytesPerRow()));
}

TEST(FontRasterizer, AGlyphBeyondTheRenderingAreaRefusesTheFontWithALogLine) {
  LogCapture log("gui");
  EXPECT_EQ(CreateFontData(kGeneratedFontID, Face("DejaVu Sans", -600)), nullptr);
  EXPECT_NE(log.Text().find("larger than the 500x500 rendering area"), std::string::npos) << log.Text();
  // A large size that still fits is accepted, so the refusal above comes from the rendering area
  // and not from large heights in general.
  EXPECT_NE(CreateFontData(kGeneratedFontID, Face("DejaVu Sans", -200)), nullptr);
}

TEST(FontSpacing, AAndCWrapInEightBitsAndBStaysInsideTheRow) {
  const struct {
    int32_t button;
    FontCharMetric before;
    FontCharMetric after;
  } cases[] = {
      {988776614, {0, 5, 127, 0}, {0, 5, -128, 0}},   // A + 1 at 127
      {988776613, {0, 5, -128, 0}, {0, 5, 127, 0}},   // A - 1 at -128
      {988776618, {0, 5, 0, 127}, {0, 5, 0, -128}},   // C + 1 at 127
      {988776617, {0, 5, 0, 3}, {0, 5, 0, 2}},        // C - 1
      {988776616, {0, 5, 0, 0}, {0, 6, 0, 0}},        // B + 1
      {988776616, {0, 16, 0, 0}, {0, 16, 0, 0}},      // B + 1 at the row's 16 pixels
      {988776615, {0, 0, 0, 0}, {0, 0, 0, 0}},        // B - 1 at 0
  };
  for (const auto& c : cases) {
    FontCharMetric metric = c.before;
    // The last argument is the bytes per row: 2 bytes hold 16 pixels, the upper limit for B. The
    // call returns true even when B is already at a limit and stays as it was.
    ASSERT_TRUE(StepSpacing(c.button, metric, 2));
    EXPECT_EQ(metric.before, c.after.before) << c.button;
    EXPECT_EQ(metric.width, c.after.width) << c.button;
    EXPECT_EQ(metric.after, c.after.after) << c.button;
  }
  FontCharMetric metric;
  // An id that is not one of the six spacing buttons is answered with false.
  EXPECT_FALSE(StepSpacing(988776619, metric, 2));
}

constexpr int32_t kMainWindow = 5000, kFontToolButton = 988776601;

class FontToolScreenTest : public SampleScreens {
 protected:
  void SetUpScreen() override {
    for (const int32_t id : {kMainWindow, kFontViewWindow, kFontEditorWindow}) HookupMainWindow(id);
    gFontList = &fonts_;
  }
  // The tool's state and the font table outlive a single step of the tool, so the generated font
  // is taken out of the table and the state is reset. The table is checked first because it may
  // not exist.
  void TearDownScreen() override {
    if (fonts_.GetTable() != nullptr) fonts_.GetTable()->Remove(kGeneratedFontID);
    FontTool() = FontToolState{};
  }
  // Counts the codes that have a control at base + code. A font covering 32 to 255 gives 224 of
  // the 256 possible.
  int CountControls(int32_t window, int32_t base) {
    int count = 0;
    for (int code = 0; code < 256; ++code) count += Control(window, base + code) != nullptr ? 1 : 0;
    return count;
  }
};

TEST_F(FontToolScreenTest, TheMainScreenOpensTheToolWhichMakesShowsAdjustsAndSavesAFont) {
  ASSERT_NE(Window(kFontViewWindow), nullptr);
  ASSERT_NE(Window(kFontEditorWindow), nullptr);
  Press(kMainWindow, kFontToolButton);
  auto* faces = Get<C_ListBox>(kFontEditorWindow, 988776639);
  ASSERT_NE(faces, nullptr);
  const std::vector<SystemFont> system = ListSystemFonts();
  EXPECT_EQ(faces->GetItemCount(), static_cast<int16_t>(system.size()));
  // The sample's font 1 is shown first.
  EXPECT_EQ(CountControls(kFontViewWindow, kCharButtonBase), 224);

  size_t sans = 0;
  // The name alone could also match a bold or italic face, so weight and slant are compared too.
  while (sans < system.size() && !(std::string(system[sans].logFont.faceName) == "DejaVu Sans" && system[sans].logFont.weight == 400 &&
                                   system[sans].logFont.italic == 0)) {
    ++sans;
  }
  ASSERT_LT(sans, system.size());
  // List values start at 1 while the vector starts at 0: the face at index 4 has the value 5.
  faces->SetValue(static_cast<int32_t>(sans + 1));
  Press(kFontEditorWindow, 988776639, C_TYPE_SELECT);
  EXPECT_EQ(EditText(kFontEditorWindow, 988776636), "DejaVu Sans");
  Type(kFontEditorWindow, 988776622, "-20");
  Press(kFontViewWindow, 988776612);
  ASSERT_NE(FontTool().generated, nullptr);
  EXPECT_EQ(FontTool().currentFont, kGeneratedFontID);
  // The font list and the tool's state share one font object, so a spacing change made through the
  // tool also reaches text drawn from the list.
  EXPECT_EQ(fonts_.GetFont(kGeneratedFontID), FontTool().generated);
  EXPECT_EQ(Text(kFontViewWindow, 988776608), "DejaVu Sans");
  EXPECT_EQ(CountControls(kFontViewWindow, kCharButtonBase), 224);
  EXPECT_EQ(CountControls(kFontViewWindow, kPairButtonBase), 224);

  // Select "A", nudge its space before it, save.
  Press(kFontViewWindow, kCharButtonBase + 'A');
  // A copy, not a reference: the button press changes the glyph in place, and the old value is
  // needed for the comparisons.
  const FontCharMetric before = *FontTool().generated->GetChar('A');
  EXPECT_EQ(Text(kFontViewWindow, kATextID), std::to_string(before.before));
  Press(kFontViewWindow, 988776614);
  EXPECT_EQ(FontTool().generated->GetChar('A')->before, before.before + 1);
  EXPECT_EQ(Text(kFontViewWindow, kATextID), std::to_string(before.before + 1));
  const std::string file = Data() + "/tool.fnt";
  Type(kFontViewWindow, 988776611, file.c_str());
  Press(kFontViewWindow, 988776638);
  // Loading into a separate font proves that the change reached the file and not just the font in
  // memory.
  C_Font saved;
  saved.Load(1, file.c_str());
  ASSERT_NE(saved.GetChar('A'), nullptr);
  EXPECT_EQ(saved.GetChar('A')->before, before.before + 1);
  // The file was written into the sample's data folder, so it is removed again.
  std::filesystem::remove(file);
}

}  // namespace
