// The cockpit manager over files of its own: the Python peer's file of every record kind, the
// sample installation's cockpits, the faults of bad files, the cockpit choice, panel requests and
// the font queries.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "CockpitFileFixture.h"
#include "LogCapture.h"
#include "datafile/ImageFile.h"
#include "graphics/render/Render2D.h"
#include "resmgr/ResMgr.h"
#include "sim/cockpit/panels/CPButtonObject.h"
#include "sim/cockpit/panels/CPButtonView.h"
#include "sim/cockpit/panels/CockpitTypes.h"

namespace {

namespace K = CockpitRecordKind;

// Start of a shell command for the Python peer; callers append the subcommand with its leading
// space, then the paths.
std::string Peer() { return std::string(SYSTEM_PYTHON) + " " + COCKPIT_PEER; }

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class CockpitManagerFile : public CockpitFileFixture {};

TEST_F(CockpitManagerFile, ReadsAndLinksThePeersFileOfEveryKind) {
  // The peer writes straight into the cockpit folder, which exists by now because SetUp put the
  // bitmaps there. A non-zero exit stops the test before a missing file can confuse the later
  // checks.
  ASSERT_EQ(std::system((Peer() + " write " + (root_ / (std::string(kFolder) + "bcockpit.dat"))).c_str()), 0);
  // Its one font names only the 1024 entry, from the common fonts folder.
  WriteFile(root_ / "art/ckptart/Common/fonts/peerfont.rct", EncodeFontRects({FontRect{'0', 0, 0, 5, 7, 1, 0}}));
  std::vector<uint32_t> palette(256, 0xFFFFFFFFu);
  WriteFile(root_ / "art/ckptart/Common/fonts/peerfont.gif",
            [&] {
              const std::vector<uint8_t> gif = EncodeGifImage(256, 256, palette, std::vector<uint8_t>(256 * 256, 0));
              return std::string(gif.begin(), gif.end());
            }());
  // Mounted only now, after the cockpit file and both font files are in place.
  Mount();
  LogCapture& log = log_;
  const auto manager = Load();
  ASSERT_TRUE(manager->Loaded());
  // Surfaces, panels, fourth, objects, buttons, button views.
  EXPECT_EQ(std::vector<int>(manager->Tallies(), manager->Tallies() + 6), (std::vector<int>{2, 2, 0, 12, 1, 1}));
  EXPECT_EQ(manager->VerifierText(), "No errors.");
  // A font record has four entries, one for each resolution. With only the 1024 entry named, the
  // other three are logged as missing, yet the font still counts as loaded.
  EXPECT_EQ(log.Count("Missing font definition"), 3);
  EXPECT_TRUE(CockpitManager::fontLoaded[0]);
  EXPECT_EQ(CockpitManager::loadedFontCount, 1);
  const CPPanel* forward = manager->GetPanel(0);
  ASSERT_NE(forward, nullptr);
  EXPECT_EQ(forward->idNum, 1100);
  // The sizes are asserted, not just expected, because the lines after them index into the
  // vectors.
  ASSERT_EQ(forward->objects.size(), 3u);
  for (size_t i = 0; i < 3; ++i) ASSERT_NE(forward->objects[i], nullptr);
  EXPECT_EQ(forward->objects[2]->idNum, 13);
  ASSERT_EQ(forward->surfaces.size(), 1u);
  EXPECT_NE(forward->surfaces[0].surface, nullptr);
  ASSERT_EQ(forward->buttonViews.size(), 1u);
  EXPECT_NE(forward->buttonViews[0], nullptr);
  // Object 99 of the second panel matches nothing and stays unlinked.
  const CPPanel* side = manager->GetPanel(1);
  ASSERT_EQ(side->objects.size(), 2u);
  // An id that matches no object keeps its place in the list as a null pointer, so code that walks
  // a panel's objects has to allow for null entries.
  EXPECT_EQ(side->objects[1], nullptr);
  // The view knows its button, the button its view; the sound numbers became sound ids.
  ASSERT_EQ(manager->ButtonViews().size(), 1u);
  ASSERT_EQ(manager->Buttons().size(), 1u);
  CPButtonObject* button = manager->Buttons()[0].get();
  // The link is checked from both ends and by address: the view's button, the button's views and
  // the panel's view must be the very objects the manager owns, not equal copies.
  EXPECT_EQ(manager->ButtonViews()[0]->Button(), button);
  EXPECT_EQ(button->Views(), (std::vector<CPButtonView*>{manager->ButtonViews()[0].get()}));
  EXPECT_EQ(forward->buttonViews[0], manager->ButtonViews()[0].get());
  EXPECT_EQ(button->GetSound(1), 116);
  EXPECT_EQ(button->GetSound(2), 117);
  EXPECT_EQ(manager->GetButtonPointer(button->GetId()), button);
}

// Runs the peer's check over both cockpit files at both sizes. The exit status carries its
// verdict; the text it prints is searched only for the counts of two record kinds, with exactly
// one line of kind 1 expected to begin with 1.
TEST_F(CockpitManagerFile, ThePeerDecodesTheSampleCockpitsFieldForField) {
  for (const char* size : {"Res_1024", "Res_800"}) {
    for (const char* file : {"bcockpit.dat", "bpadlock.dat"}) {
      const std::string path = std::string(CALIX_SAMPLE_DATA) + "/Art/ckptart/" + size + "/V16A50/Default/" + file;
      const std::string out = root_ / "counts.json";
      ASSERT_EQ(std::system((Peer() + " check " + path + " > " + out).c_str()), 0) << path;
      const std::string counts = ReadFile(out);
      EXPECT_NE(counts.find("\"1\": 1"), std::string::npos) << counts;
      EXPECT_NE(counts.find("\"10\": "), std::string::npos) << counts;
    }
  }
}

TEST_F(CockpitManagerFile, TheSampleCockpitsLoadWithoutVerifierErrors) {
  // The same steps as Mount, but on the sample installation in place of the temporary folder. The
  // cockpit list is replaced too, so that index 0 is the 1024 size and index 1 the 800 size.
  ResExit();
  ResInit(nullptr);
  ASSERT_EQ(ResCreatePath(CALIX_SAMPLE_DATA, false), 1);
  ASSERT_EQ(ResAddPath((std::string(CALIX_SAMPLE_DATA) + "/Art").c_str(), true), 1);
  ResSetDirectory(CALIX_SAMPLE_DATA);
  gCockpitTypes = {{1024, 768, "Default", "V16A50", 1}, {800, 600, "Default", "V16A50", 1}};
  for (const int index : {0, 1}) {
    // The template is static and outlives its manager. Clearing it before each size means that the
    // one checked below was loaded in this pass and not left by the previous one.
    CockpitManager::sharedTemplate.reset();
    const auto cockpit = std::make_unique<CockpitManager>(nullptr, index, 1, 1.0f, 0, 0);
    // The third argument picks the file: 1 reads the cockpit, with four panels, and 0 reads the
    // padlock view, with one.
    const auto padlock = std::make_unique<CockpitManager>(nullptr, index, 0, 1.0f, 0, 0);
    EXPECT_EQ(cockpit->VerifierText(), "No errors.");
    EXPECT_EQ(padlock->VerifierText(), "No errors.");
    EXPECT_EQ(cockpit->PanelCount(), 4);
    EXPECT_EQ(padlock->PanelCount(), 1);
    EXPECT_EQ(CockpitManager::loadedFontCount, 4);
    EXPECT_EQ(log_.Count("Bad record"), 0) << log_.Text();
    EXPECT_EQ(log_.Count("could not be read"), 0) << log_.Text();
    ASSERT_NE(CockpitManager::sharedTemplate, nullptr);
    // The template is expected to have the same 384 x 320 pixels at both screen sizes.
    EXPECT_EQ(CockpitManager::sharedTemplate->pixels.size(), 384u * 320u);
    for (const auto& surface : cockpit->Surfaces()) {
      EXPECT_EQ(surface->Pixels().size(), static_cast<size_t>(surface->Width()) * surface->Height());
    }
  }
}

// The manager makes its up-front controls with itself and hands them the cockpit's A-A
// master-mode button (1013) and COMM button (1011) once the buttons are made; a cockpit without
// them leaves the panel without buttons.
TEST_F(CockpitManagerFile, TheUpFrontControlsKnowTheirManagerAndGetItsMasterModeAndCommButtons) {
  // Mounts the sample installation, since the buttons asked for below come from its cockpit file.
  ResExit();
  ResInit(nullptr);
  ASSERT_EQ(ResCreatePath(CALIX_SAMPLE_DATA, false), 1);
  ASSERT_EQ(ResAddPath((std::string(CALIX_SAMPLE_DATA) + "/Art").c_str(), true), 1);
  ResSetDirectory(CALIX_SAMPLE_DATA);
  gCockpitTypes = {{1024, 768, "Default", "V16A50", 1}};
  CockpitManager::sharedTemplate.reset();
  const auto cockpit = std::make_unique<CockpitManager>(nullptr, 0, 1, 1.0f, 0, 0);
  const auto padlock = std::make_unique<CockpitManager>(nullptr, 0, 0, 1.0f, 0, 0);
  // Both buttons must exist first; otherwise the comparisons below could pass with null on both
  // sides.
  ASSERT_NE(cockpit->GetButtonPointer(1013), nullptr);
  ASSERT_NE(cockpit->GetButtonPointer(1011), nullptr);
  EXPECT_EQ(cockpit->Icp()->Manager(), cockpit.get());
  EXPECT_EQ(cockpit->Icp()->GetMasterButton(), cockpit->GetButtonPointer(1013));
  EXPECT_EQ(cockpit->Icp()->GetCommButton(), cockpit->GetButtonPointer(1011));
  // Loading hands over only the master-mode and COMM buttons; the mode button is still null at
  // this point.
  EXPECT_EQ(cockpit->Icp()->GetModeButton(), nullptr);
  EXPECT_EQ(padlock->Icp()->Manager(), padlock.get());
  // Shows that the padlock file has no such button, which is why the null pointers below are the
  // right answer and not a lost link.
  EXPECT_EQ(padlock->GetButtonPointer(1013), nullptr);
  EXPECT_EQ(padlock->Icp()->GetMasterButton(), nullptr);
  EXPECT_EQ(padlock->Icp()->GetCommButton(), nullptr);
}

TEST_F(CockpitManagerFile, AFileOfOnlyTheManagerRecordLoadsAnEmptyCockpit) {
  WriteCockpit({Record(K::manager, Manager())});
  Mount();
  const auto manager = Load();
  EXPECT_TRUE(manager->Loaded());
  EXPECT_EQ(manager->PanelCount(), 0);
  EXPECT_EQ(manager->VerifierText(), "No errors.");
  // With no active panel the manager answers -1 for the mask top.
  EXPECT_EQ(manager->GetCockpitMaskTop(), -1.0f);
}

// The file holds a good panel record, so a panel count of 0 shows that the records were left
// unread because of the version. Asking such a manager for a panel must still work and leave no
// panel active.
TEST_F(CockpitManagerFile, AnotherVersionIsNotRead) {
  WriteCockpit({Record(K::manager, Manager(0, 1)), Record(K::panel, Panel(1100))}, 3);
  Mount();
  const auto manager = Load();
  EXPECT_FALSE(manager->Loaded());
  EXPECT_EQ(manager->PanelCount(), 0);
  manager->SetActivePanel(1100);
  manager->ActivatePendingPanel();
  EXPECT_EQ(manager->GetActivePanel(), nullptr);
}

TEST_F(CockpitManagerFile, TheVerifierListsDeclaredCountsAgainstTallies) {
  // Two panels are declared and one is written. A single mismatch makes the text list every pair,
  // matching ones included, with the numbers padded to three digits.
  WriteCockpit({Record(K::manager, Manager(0, 2)), Record(K::panel, Panel(1100))});
  Mount();
  const auto manager = Load();
  EXPECT_EQ(manager->VerifierText(),
            "Verify error detected!\nNumSurfaces:\t000\tSurfaceTally:\t000\nNumObjects:\t000\tObjectTally:\t000"
            "\nNumPanels:\t002\tPanelTally:\t001\nNumButtons:\t000\tButtonTally:\t000"
            "\nNumButtonViews:\t000\tButtonViewTally:\t000");
}

// Each bad record is refused with a message naming its kind and offset; the records after it load.
TEST_F(CockpitManagerFile, BadRecordsAreRefusedAndTheRestLoads) {
  // A surface placed ahead of the manager record is the first fault. The manager then declares one
  // panel and one sound, which makes the second sound below one too many.
  std::vector<uint8_t> file = EncodeCockpitFile({Record(K::surface, CPSurfaceRecord{1, "early", {0, 1, 0, 1}}),
                                                 Record(K::manager, Manager(0, 1, 0, 1))});
  // Appends a record by hand: a kind byte, the body length as two bytes with the low one first,
  // then the body. A 7-byte body is framed as 7, 0. This allows bodies that the encoder would not
  // write.
  auto append = [&](int kind, std::vector<uint8_t> body) {
    file.push_back(static_cast<uint8_t>(kind));
    file.push_back(static_cast<uint8_t>(body.size()));
    file.push_back(static_cast<uint8_t>(body.size() >> 8));
    file.insert(file.end(), body.begin(), body.end());
  };
  std::vector<uint8_t> truncated = EncodeCockpitRecordBody({K::surface, CPSurfaceRecord{2, "cut", {0, 1, 0, 1}}});
  // The length is taken from the shortened body, so the framing stays right and only the fields
  // run short. The reader can therefore still find the next record.
  truncated.resize(truncated.size() - 4);
  append(K::surface, truncated);
  append(K::surface, {3, 0, 0, 0, 0xFF, 0xFF, 'x'});  // a string of 0xFFFF characters in 7 bytes
  append(K::font, EncodeCockpitRecordBody({K::font, CPFontRecord{40, {"a", "a", "a", "a"}}}));
  append(K::sound, EncodeCockpitRecordBody({K::sound, CPSoundRecord{1, 116}}));
  append(K::sound, EncodeCockpitRecordBody({K::sound, CPSoundRecord{2, 117}}));
  append(K::panel, EncodeCockpitRecordBody({K::panel, Panel(1100)}));
  WriteCockpitBytes(file);
  Mount();
  LogCapture& log = log_;
  const auto manager = Load();
  // The first record starts at offset 8. The space after the number keeps offsets such as 80 from
  // matching. The three refused records of kind 2 are the early surface, the cut one and the one
  // with the overlong string.
  EXPECT_EQ(log.Count("Bad record of kind 2 at offset 8 "), 1) << log.Text();
  EXPECT_EQ(log.Count("Bad record of kind 2 at offset"), 3) << log.Text();
  EXPECT_EQ(log.Count("font number 40 is not one of 0 to 11"), 1) << log.Text();
  EXPECT_EQ(log.Count("more sound records than the 1 the manager declared"), 1) << log.Text();
  EXPECT_EQ(manager->Tallies()[0], 0);
  // The panel is the last record in the file, so its presence shows that reading went on past
  // every refused one.
  EXPECT_EQ(manager->PanelCount(), 1);
  EXPECT_EQ(CockpitManager::loadedFontCount, 0);
}

TEST_F(CockpitManagerFile, ASurfaceOutsideItsBitmapIsKeptZeroFilled) {
  // The rectangle is given as top, bottom, left, right, and a record's bottom and right are
  // inclusive. Here that makes 4 rows of 10 columns, hence the 40 zero bytes below; column 19 lies
  // past the bitmap's last column, 15.
  WriteCockpit({Record(K::manager, Manager(1)), Record(K::bitmap, CPBitmapRecord{0, "peersurf.gif", 16, 8}),
                Record(K::surface, CPSurfaceRecord{1, "wide", {0, 3, 10, 19}})});
  Mount();
  LogCapture& log = log_;
  const auto manager = Load();
  EXPECT_EQ(log.Count("CockpitManager::ImageCopy() error in Surface 1 parameters w:16 h:8 RECT t:0 b:3 l:10 r:19"), 1)
      << log.Text();
  ASSERT_EQ(manager->Surfaces().size(), 1u);
  EXPECT_EQ(manager->Surfaces()[0]->Pixels(), std::vector<uint8_t>(40, 0));
}

TEST_F(CockpitManagerFile, ASurfaceOfNoSensibleSizeGetsNoPixels) {
  // The width would be 2147483647 + 2000000000 + 1 = 4147483648, more than a signed 32-bit integer
  // holds. The surface stays in the list, so later positions do not shift, but it has width 0 and
  // no pixels.
  WriteCockpit({Record(K::manager, Manager(1)), Record(K::bitmap, CPBitmapRecord{0, "peersurf.gif", 16, 8}),
                Record(K::surface, CPSurfaceRecord{1, "huge", {0, 2000000000, -2000000000, 2147483647}})});
  Mount();
  const auto manager = Load();
  ASSERT_EQ(manager->Surfaces().size(), 1u);
  EXPECT_TRUE(manager->Surfaces()[0]->Pixels().empty());
  EXPECT_EQ(manager->Surfaces()[0]->Width(), 0);
}

TEST_F(CockpitManagerFile, ASurfaceIsCutFromTheBitmap) {
  // Rows 2 and 3, columns 4 to 6, both ends included. The first pixel is 2 * 16 + 4 = 36 and the
  // second row starts at 3 * 16 + 4 = 52.
  WriteCockpit({Record(K::manager, Manager(1)), Record(K::bitmap, CPBitmapRecord{0, "peersurf.gif", 16, 8}),
                Record(K::surface, CPSurfaceRecord{1, "piece", {2, 3, 4, 6}})});
  Mount();
  const auto manager = Load();
  ASSERT_EQ(manager->Surfaces().size(), 1u);
  // The bitmap's pixel at (x, y) is y * 16 + x.
  EXPECT_EQ(manager->Surfaces()[0]->Pixels(), (std::vector<uint8_t>{36, 37, 38, 52, 53, 54}));
}

TEST_F(CockpitManagerFile, AWrongMagicEndsTheProgramWithAFailure) {
  std::vector<uint8_t> file = EncodeCockpitFile({Record(K::manager, Manager())});
  // Flipping every bit of the first byte guarantees a mismatch whatever the magic is.
  file[0] ^= 0xFF;
  WriteCockpitBytes(file);
  Mount();
  // The load ends the process, so the death test runs it in a child and looks at the exit status,
  // which is 255 for an exit code of -1.
  EXPECT_EXIT(Load(), testing::ExitedWithCode(255), "");
}

TEST_F(CockpitManagerFile, WithoutTheFileOrItsFallBackTheProgramEndsWithAFailure) {
  // Nothing but the bitmaps has been written, so neither the padlock file nor the fall-back can be
  // found.
  Mount();
  EXPECT_EXIT(Load(0), testing::ExitedWithCode(255), "");
}

TEST_F(CockpitManagerFile, TheFallBackFileIsReadButNeverDrawn) {
  // The fall-back is looked for at the root of the tree, not in the cockpit's folder. SetUp clears
  // the static flag, so finding it true below is the work of this load.
  WriteFile(root_ / "8_ckpit.dat", [] {
    const std::vector<uint8_t> file = EncodeCockpitFile({{K::manager, Manager(0, 1)}, {K::panel, Panel(1100)}});
    return std::string(file.begin(), file.end());
  }());
  Mount();
  const auto manager = Load();
  EXPECT_TRUE(CockpitManager::fallbackFile);
  EXPECT_EQ(log_.Count("Can't open cockpit file art\\ckptart\\Res_1024\\V16A50\\Default\\bcockpit.dat"), 1) << log_.Text();
  manager->SetActivePanel(1100);
  manager->ActivatePendingPanel();
  // Panel requests still work on the fall-back file, but the mask top is the -1 given when no
  // panel is active, although panel 1100 is.
  EXPECT_EQ(manager->ActivePanelId(), 1100);
  EXPECT_EQ(manager->GetCockpitMaskTop(), -1.0f) << "the manager's own answers";
}

TEST_F(CockpitManagerFile, AnUnknownPanelFallsBackToTheForwardPanelOnce) {
  WriteCockpit({Record(K::manager, Manager(0, 2)), Record(K::panel, Panel(1100)), Record(K::panel, Panel(1200))});
  Mount();
  const auto manager = Load();
  // No panel has this id, so the request turns into one for panel 1100. SetActivePanel only
  // records the panel wanted; ActivatePendingPanel makes the swap.
  manager->SetActivePanel(4242);
  manager->ActivatePendingPanel();
  ASSERT_NE(manager->GetActivePanel(), nullptr);
  EXPECT_EQ(manager->ActivePanelId(), 1100);
  manager->SetActivePanel(1200);
  EXPECT_EQ(manager->ActivePanelId(), 1100) << "the swap waits for the frame";
  manager->ActivatePendingPanel();
  EXPECT_EQ(manager->ActivePanelId(), 1200);
  // Unlike the other requests, -1 takes effect at once, without a call to ActivatePendingPanel.
  manager->SetActivePanel(-1);
  EXPECT_EQ(manager->GetActivePanel(), nullptr);
}

TEST_F(CockpitManagerFile, WithoutTheIdOrTheForwardPanelTheActivePanelStays) {
  WriteCockpit({Record(K::manager, Manager(0, 1)), Record(K::panel, Panel(1200))});
  Mount();
  const auto manager = Load();
  manager->SetActivePanel(1200);
  manager->ActivatePendingPanel();
  // Neither 4242 nor the forward panel 1100 is in this file. Nothing becomes pending, and
  // activating nothing must leave panel 1200 in place.
  manager->SetActivePanel(4242);
  EXPECT_EQ(manager->PendingPanel(), nullptr);
  manager->ActivatePendingPanel();
  EXPECT_EQ(manager->ActivePanelId(), 1200);
}

// The results are -1 for a missing source, 0 for a rectangle that is refused and 1 for a copy
// made.
TEST(CockpitImageCopy, GivesItsThreeResults) {
  const uint8_t source[4 * 3] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  uint8_t out[12] = {};
  LogCapture log("cockpit");
  EXPECT_EQ(CockpitManager::ImageCopy(nullptr, out, 4, 3, {0, 1, 0, 1}), -1);
  EXPECT_EQ(log.Count("CockpitManager::ImageCopy() no source buffer passed in w:4 h:3 RECT t:0 b:1 l:0 r:1"), 1);
  struct Case {
    CockpitRect rect;  // right and bottom exclusive
    int result;
  };
  // In order: negative top, negative left, right past the width of 4, bottom past the height of 3,
  // no rows at all, and last a good 2 x 2 piece.
  for (const Case& c : {Case{{-1, 1, 0, 1}, 0}, Case{{0, 1, -1, 1}, 0}, Case{{0, 1, 0, 5}, 0}, Case{{0, 4, 0, 1}, 0},
                        Case{{1, 1, 0, 2}, 0}, Case{{1, 3, 1, 3}, 1}}) {
    EXPECT_EQ(CockpitManager::ImageCopy(source, out, 4, 3, c.rect), c.result);
  }
  // Rows 1 and 2, columns 1 and 2 of a source 4 wide: 1 * 4 + 1 = 5, then 6, 9 and 10. The output
  // is packed, with no gap between rows.
  EXPECT_EQ(std::vector<uint8_t>(out, out + 4), (std::vector<uint8_t>{5, 6, 9, 10}));
}

// --- The cockpit choice ---

class CockpitChoiceTest : public CockpitFileFixture {
 protected:
  // Writes a file for each entry marked present, then installs the list. The choice needs only the
  // file to exist, so its content is a single letter. Files of earlier calls stay in the folder,
  // because it lasts for the whole test.
  void Entries(const std::vector<CockpitTypeEntry>& entries, const std::vector<bool>& present) {
    for (size_t i = 0; i < entries.size(); ++i) {
      if (!present[i]) continue;
      const CockpitTypeEntry& e = entries[i];
      WriteFile(root_ / ("art/ckptart/Res_" + std::to_string(e.width) + "/" + e.cockpit + "/" + e.variant + "/bcockpit.dat"),
                "x");
    }
    Mount();
    gCockpitTypes = entries;
  }
};

TEST_F(CockpitChoiceTest, ScoresAndPlacesTheArtOnTheScreen) {
  const CockpitTypeEntry exact{1024, 768, "Default", "V16A50", 1};
  // An entry that matches the screen size, the aircraft and the variant scores 10.
  EXPECT_EQ(CockpitScore(exact, 1024, 768, "V16A50", "Default"), 10.0);
  struct Case {
    const char* why;
    int artW, artH, screenW, screenH;
    float scale;
    int x, y;
  };
  // The scale is the smaller of the width and height ratios, and the space left over is split
  // evenly. For 1600 x 1200 on 1280 x 1024 the ratios are 0.8 and 0.853; at 0.8 the art is 960
  // high, leaving (1024 - 960) / 2 = 32 above it.
  for (const Case& c : {Case{"the same size", 1024, 768, 1024, 768, 1.0f, 0, 0},
                        Case{"1600 x 1200 on 1280 x 1024", 1600, 1200, 1280, 1024, 0.8f, 0, 32},
                        Case{"1024 x 768 on 1280 x 1024", 1024, 768, 1280, 1024, 1.25f, 0, 32},
                        Case{"1024 x 768 on a wide 1280 x 720", 1024, 768, 1280, 720, 0.9375f, 160, 0}}) {
    Entries({{c.artW, c.artH, "Default", "V16A50", 0}}, {true});
    const CockpitChoice choice = ChooseCockpit(c.screenW, c.screenH, "V16A50", "Default");
    EXPECT_EQ(choice.index, 0) << c.why;
    EXPECT_FLOAT_EQ(choice.scale, c.scale) << c.why;
    EXPECT_EQ(choice.xOffset, c.x) << c.why;
    EXPECT_EQ(choice.yOffset, c.y) << c.why;
  }
}

TEST_F(CockpitChoiceTest, PicksAmongPresentEntriesAndTheLaterOnTies) {
  struct Case {
    const char* why;
    std::vector<CockpitTypeEntry> entries;
    std::vector<bool> present;
    int index;
  };
  // The order matters, since files remain from case to case: "nothing present" has to come before
  // the cases that create the 1024 file of V16A50. In the tie neither entry is the wanted F99, so
  // both score the same.
  const std::vector<Case> cases = {
      {"only another aircraft and variant is present",
       {{1024, 768, "Default", "V16A50", 0}, {800, 600, "Night", "F99", 0}}, {false, true}, 1},
      {"nothing present", {{1024, 768, "Default", "V16A50", 0}}, {false}, -1},
      {"an entry of no width counts as absent", {{0, 768, "Default", "V16A50", 0}, {800, 600, "Other", "F99", 0}},
       {true, true}, 1},
      {"equal scores: the later entry", {{1024, 768, "Default", "V16A50", 0}, {1024, 768, "Default", "v16a50", 0}},
       {true, true}, 1},
      {"the wanted cockpit over the sample's", {{1024, 768, "Default", "F99", 0}, {1024, 768, "Default", "V16A50", 0}},
       {true, true}, 0},
  };
  for (const Case& c : cases) {
    Entries(c.entries, c.present);
    EXPECT_EQ(ChooseCockpit(1024, 768, "F99", "Default").index, c.index) << c.why;
    for (size_t i = 0; i < c.entries.size(); ++i) {
      // The entries go in with a present flag of 0, so a flag found set was written by
      // ChooseCockpit. A width of 0 keeps it clear even where the file exists.
      EXPECT_EQ(gCockpitTypes[i].present != 0, c.present[i] && c.entries[i].width > 0) << c.why << " entry " << i;
    }
  }
}

// --- Fonts ---

TEST_F(CockpitManagerFile, FontQueriesAcceptOnlyTheFontsLoaded) {
  WriteCockpit({Record(K::manager, Manager(0, 1)), Record(K::panel, Panel(1100))});
  Mount();
  const auto manager = Load();
  // No font is loaded here; the count is set by hand because the range checks compare against it
  // alone.
  CockpitManager::loadedFontCount = 9;
  LogCapture& log = log_;
  manager->SetStoredFont(CockpitManager::kKnee, 15);
  EXPECT_EQ(manager->KneeFont(), 0);
  EXPECT_EQ(manager->StoredFont(CockpitManager::kKnee), 0);
  EXPECT_EQ(log.Count("WARNING: bad KneeFont definition in cockpit manager panel (15 - only 9 fonts loaded)"), 1);
  // Valid indices run from 0 to the count less one, so with 9 fonts 8 is the highest accepted. A
  // refused index reads back as 0.
  manager->SetStoredFont(CockpitManager::kLabel, 9);
  EXPECT_EQ(manager->LabelFont(), 0) << "index 9 of 9 fonts is past the last";
  manager->SetStoredFont(CockpitManager::kLabel, 8);
  EXPECT_EQ(manager->LabelFont(), 8);
  manager->SetStoredFont(CockpitManager::kHud, 9);
  EXPECT_EQ(manager->HudFont(), 0);
  EXPECT_EQ(log.Count("WARNING: bad HudFont definition in cockpit manager panel (9 - only 9 fonts loaded)"), 1);
  // The MFD and DED queries ask the active panel before the manager, so a panel has to be active
  // for the checks that follow.
  manager->SetActivePanel(1100);
  manager->ActivatePendingPanel();
  manager->SetStoredFont(CockpitManager::kMfd, 3);
  EXPECT_EQ(manager->MFDFont(), 3) << "a panel's -1 takes the manager's";
  // With no fonts even index 0 is out of range. The query logs the -1 it found, with the panel's
  // id, and still returns 0.
  CockpitManager::loadedFontCount = 0;
  EXPECT_EQ(manager->DEDFont(), 0);
  EXPECT_EQ(log.Count("WARNING: bad DEDFont value -1 on panel ID 1100 - only 0 fonts loaded"), 1) << log.Text();
}

TEST(CockpitFonts, TheResolutionIndexFollowsTheScreenWidth) {
  // The pairs sit on both sides of the steps: 1023 gives 0 and 1024 gives 1, 1279 gives 1 and 1280
  // gives 2.
  for (const auto& [width, index] : {std::pair{640, 0}, {1023, 0}, {1024, 1}, {1279, 1}, {1280, 2}, {1600, 3}}) {
    EXPECT_EQ(CockpitManager::GetResolutionIndex(width), index) << width;
  }
}

TEST_F(CockpitManagerFile, APlusFontComesFromTheCockpitsOwnFontsFolder) {
  // The plus sign is a marker and not part of the file name: "+mine" is read from mine.rct and
  // mine.gif in the fonts folder beside the cockpit file.
  WriteFolderFile("fonts/mine.rct", [] {
    const std::string text = EncodeFontRects({FontRect{'1', 0, 0, 4, 6, 1, 0}});
    return std::vector<uint8_t>(text.begin(), text.end());
  }());
  WriteFolderFile("fonts/mine.gif", EncodeGifImage(256, 256, std::vector<uint32_t>(256, 0xFFFFFFFFu),
                                                   std::vector<uint8_t>(256 * 256, 0)));
  // The first record fills only entry 2, which is enough to load font 5. The second names the same
  // font again through entry 0 and is skipped, so the count stays at 1 and the missing entry 0 is
  // logged just once.
  WriteCockpit({Record(K::manager, Manager()), Record(K::font, CPFontRecord{5, {"", "", "+mine", ""}}),
                Record(K::font, CPFontRecord{5, {"+mine", "", "", ""}})});
  Mount();
  LogCapture& log = log_;
  const auto manager = Load();
  EXPECT_TRUE(CockpitManager::fontLoaded[5]);
  EXPECT_EQ(CockpitManager::loadedFontCount, 1);
  EXPECT_EQ(log.Count("Missing font definition for resolution 0 on font number 5"), 1);
  EXPECT_EQ(log.Count("Already loaded font #5 - skipping double entry in line 0"), 1);
  EXPECT_EQ(log.Count("could not be read"), 0) << log.Text();
}

}  // namespace
