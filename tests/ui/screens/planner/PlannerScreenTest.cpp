// The planner's own rules: the countdown's text, the viewer cameras' limits, the aircraft buttons
// of the munitions window, the ".str" loadout files (written, read back, short and foreign ones),
// the save that asks before overwriting, and the start choice of the countdown window.
#include "ui/screens/planner/PlannerScreen.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ExternalTool.h"
#include "FlightWorld.h"
#include "app/GlobalSettings.h"
#include "campaign/units/air/Flight.h"
#include "ui/controls/C_EditBox.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/planner/CountdownWindow.h"
#include "ui/screens/planner/LoadoutFiles.h"
#include "ui/screens/planner/MunitionsWorkingCopy.h"
#include "ui/screens/planner/PlannerViewers.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuDatabase.h"
#include "TempFolder.h"

// The text has a ceiling as well as a floor: 16:59:59 is the longest time shown, and both 17 hours
// or more and a negative count read as zeros. In between it is plain division, so 3725 s = 1 x
// 3600 + 2 x 60 + 5 gives "01:02:05".
TEST(PlannerScreenTest, TheCountdownShowsHoursMinutesAndSeconds) {
  struct Case {
    int64_t seconds;
    const char* text;
  } const cases[] = {
      {3725, "01:02:05"}, {0, "00:00:00"}, {59, "00:00:59"}, {17 * 3600 - 1, "16:59:59"},
      {17 * 3600, "00:00:00"}, {30 * 3600, "00:00:00"}, {-5, "00:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(CountdownText(c.seconds), c.text) << c.seconds;
}

TEST(PlannerScreenTest, TheViewerPitchStaysBetweenTenAndNinety) {
  ViewerCamera camera;
  camera.pitch = 12.5f;
  // A positive last argument lowers the pitch and a negative one raises it. Both runs start 2.5
  // degrees from the limit and take five steps, so they end exactly on the limit only if the pitch
  // is clamped.
  for (int i = 0; i < 5; ++i) RotateViewerCamera(camera, 0, 1);
  EXPECT_FLOAT_EQ(camera.pitch, 10.0f);
  camera.pitch = 87.5f;
  for (int i = 0; i < 5; ++i) RotateViewerCamera(camera, 0, -1);
  EXPECT_FLOAT_EQ(camera.pitch, 90.0f);
  camera.heading = 1.0f;
  RotateViewerCamera(camera, 1, 0);
  // One step takes 2.5 degrees off the heading: 1.0 - 2.5 = -1.5, which comes back into the circle
  // as 358.5.
  EXPECT_FLOAT_EQ(camera.heading, 358.5f) << "the heading wraps";
  camera.minDistance = 100.0f;
  camera.maxDistance = 5000.0f;
  camera.distance = 200.0f;
  // The limits belong to the camera itself, so they have to be set before ranging. Each call asks
  // for far more than the room left, and the distance stops on the nearer or farther limit.
  RangeViewerCamera(camera, -50);
  EXPECT_FLOAT_EQ(camera.distance, 100.0f);
  RangeViewerCamera(camera, 1000);
  EXPECT_FLOAT_EQ(camera.distance, 5000.0f);
}

TEST(PlannerScreenTest, TheOnlySelectedAircraftStaysSelected) {
  // The working copy is shared by everything that calls MunitionsCopy(), so it is reset before use
  // and again at the end. A selection left behind would change what later tests see.
  MunitionsWorkingCopy& copy = MunitionsCopy();
  copy.Reset();
  copy.aircraftCount = 4;
  copy.selected[2] = true;
  // The return value is the state the aircraft ends up in, not whether something changed. Aircraft
  // 2 is the only one selected, so the toggle leaves it on and answers true.
  EXPECT_TRUE(MunitionsAircraftToggle(2));
  EXPECT_TRUE(copy.selected[2]);
  EXPECT_TRUE(MunitionsAircraftToggle(0));
  EXPECT_FALSE(MunitionsAircraftToggle(2)) << "with another selected it goes off";
  EXPECT_FALSE(copy.selected[2]);
  copy.Reset();
}

class LoadoutFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = temp_.Path();
    // Reading a loadout checks its ids against these global tables, so they need a weapon 5 for
    // the round trip to keep that id. TearDown clears them again, because they outlive the
    // fixture.
    gClassTables.entries.resize(20);
    gClassTables.weapons.resize(10);
    gClassTables.weapons[5].Index = 15;
  }
  void TearDown() override {
    gClassTables.Clear();
  }
  std::string Path(const char* name) const { return LoadoutFilePath(folder_.string(), name); }
  TempFolder temp_;
  std::filesystem::path folder_;
};

TEST_F(LoadoutFilesTest, ALoadoutIsWrittenAsFortyEightBytesAndReadBack) {
  LoadoutStruct loadout;
  loadout.WeaponID[3] = 5;
  loadout.WeaponCount[3] = 2;
  // This id needs both of its bytes, which shows the byte order in the file: 0x05 first, then
  // 0x01. It is also 261, far past the ten weapons of the fixture, so reading has to drop it.
  loadout.WeaponID[15] = 0x0105;
  ASSERT_TRUE(WriteLoadoutFile(Path("strike"), loadout));
  const std::vector<uint8_t> bytes = testsupport::ReadBytes(folder_ / "strike.str");
  ASSERT_EQ(bytes.size(), 48u);
  // The file holds sixteen two-byte ids followed by sixteen one-byte counts, 32 + 16 = 48 bytes.
  // The id of station 3 therefore starts at byte 6, that of station 15 at byte 30, and the count
  // of station 3 is byte 35.
  EXPECT_EQ(bytes[6], 5);
  EXPECT_EQ(bytes[7], 0);
  EXPECT_EQ(bytes[30], 0x05) << "little-endian ids";
  EXPECT_EQ(bytes[31], 0x01);
  EXPECT_EQ(bytes[32 + 3], 2);
  LoadoutStruct read;
  ASSERT_EQ(ReadLoadoutFile(Path("strike"), read), LoadoutReadResult::ok);
  EXPECT_EQ(read.WeaponID[3], 5);
  EXPECT_EQ(read.WeaponCount[3], 2);
  EXPECT_EQ(read.WeaponID[15], 0) << "an id the class table does not know is dropped";
}

TEST_F(LoadoutFilesTest, ShortMissingAndUnsafeFilesAreRefused) {
  // One byte less than a full loadout. The 9 put into the struct beforehand shows that a refused
  // file leaves the caller's loadout untouched.
  testsupport::WriteBytes(folder_ / "short.str", std::vector<uint8_t>(47, 1));
  LoadoutStruct read;
  read.WeaponID[1] = 9;
  EXPECT_EQ(ReadLoadoutFile(Path("short"), read), LoadoutReadResult::tooShort);
  EXPECT_EQ(read.WeaponID[1], 9) << "nothing applied";
  EXPECT_EQ(ReadLoadoutFile(Path("none"), read), LoadoutReadResult::missing);
  // A name with a path separator, or no name, gives an empty path, so callers must test for empty
  // before they open anything.
  EXPECT_TRUE(Path("..\\..\\etc").empty());
  EXPECT_TRUE(Path("a/b").empty());
  EXPECT_TRUE(Path("").empty());
}

namespace {

// The local player's session.
class PlayerSession : public VortanSessionEntity {
 public:
  // The session takes the local session's id and is its own owner, so that it can stand in for the
  // local player.
  explicit PlayerSession(VU_ID local) : VortanSessionEntity(0xFFFFFFFFu, "player") {
    SetId(local);
    SetOwnerIdQuietly(local);
  }
};

}  // namespace

// Gives the save callbacks a handler with two windows, 500 with the name box and 19500 for the
// message, and points the campaign save folder at a temporary one. The handler pointer and the
// folder are globals, so TearDown puts them back. It detaches the windows while the handler still
// exists, and leaves the flight world, set up first, until last.
class PlannerWindowsTest : public FlightWorldTest {
 protected:
  void SetUp() override {
    FlightWorldTest::SetUp();
    folder_ = temp_.Path();
    savedFolder_ = gFolders.campaignSave;
    gFolders.campaignSave = folder_.string();
    gMainHandler = &handler_;
    for (C_Window* w : {&file_, &message_}) {
      w->Setup(w == &file_ ? 500 : 19500, 0, 400, 300);
      ASSERT_EQ(handler_.AddWindow(w, 0), 1);
    }
    // The callbacks are called with a null control, so the name to save under comes from this box
    // and not from an argument.
    name_ = new C_EditBox();
    name_->Setup(501, C_TYPE_NORMAL);
    file_.AddControl(name_);
  }
  void TearDown() override {
    for (C_Window* w : {&file_, &message_}) {
      handler_.RemoveWindow(w);
      w->Cleanup();
    }
    gMainHandler = nullptr;
    gFolders.campaignSave = savedFolder_;
    MunitionsCopy().Reset();
    FlightWorldTest::TearDown();
  }
  C_Handler handler_;
  C_Window file_, message_;
  C_EditBox* name_ = nullptr;
  TempFolder temp_;
  std::filesystem::path folder_;
  std::string savedFolder_;
};

TEST_F(PlannerWindowsTest, SavingUnderAnExistingNameAsksFirst) {
  MunitionsWorkingCopy& copy = MunitionsCopy();
  copy.aircraftCount = 1;
  copy.selected[0] = true;
  copy.loadout[0].WeaponID[2] = 7;
  name_->SetText("cap");
  ConfirmSaveLoadoutCB(0, C_TYPE_LMOUSEUP, nullptr);
  ASSERT_TRUE(std::filesystem::exists(folder_ / "cap.str")) << "a new name saves at once";
  EXPECT_EQ(handler_.GetWindowFlags(19500) & C_BIT_ENABLED, 0u);
  copy.loadout[0].WeaponID[2] = 8;
  ConfirmSaveLoadoutCB(0, C_TYPE_LMOUSEUP, nullptr);
  // Byte 4 is the low byte of the id at station 2 (2 x 2). It still holds the first save's 7
  // although the working copy already says 8.
  EXPECT_EQ(testsupport::ReadBytes(folder_ / "cap.str")[4], 7) << "not overwritten before the answer";
  name_->SetText("");
  ConfirmSaveLoadoutCB(0, C_TYPE_LMOUSEUP, nullptr);
  EXPECT_FALSE(std::filesystem::exists(folder_ / ".str")) << "an empty name is refused";
  // This callback writes without asking first, so it has to refuse the empty name by itself.
  SaveLoadoutFileCB(0, C_TYPE_LMOUSEUP, nullptr);
  EXPECT_FALSE(std::filesystem::exists(folder_ / ".str"));
}

TEST_F(PlannerWindowsTest, TheTaxiStartClearsTheRampBitAndSetsStartModeZero) {
  FlightClass* flight = Flight({{1, 0x80}, {7, 0x100}});
  // Bit 64 is set first so that the taxi choice has something to clear.
  flight->SetStatusBits(64, false);
  auto* session = new PlayerSession(vuLocalSession);
  // The reference keeps the session alive for the whole test. It is given back only after the
  // global pointer has its previous value again, so the global is not left pointing at a released
  // entity.
  VuReferenceEntity(session);
  VuSessionEntity* previous = vuLocalSessionEntity;
  vuLocalSessionEntity = session;
  session->SetPlayerFlightId(flight->Id());
  // Mode 2 is neither of the two modes checked below, so both 0 and 1 must have been written by
  // the callback.
  session->SetStartMode(2);
  planner::StartModeCB(6016, C_TYPE_LMOUSEUP, nullptr);
  EXPECT_EQ(flight->GetStatusBits() & 64, 0);
  EXPECT_EQ(session->StartMode(), 0);
  EXPECT_EQ(CountdownStartChoice(), 1);
  // The other button reverses the first: bit 64 comes back and the session's start mode becomes 1.
  planner::StartModeCB(6017, C_TYPE_LMOUSEUP, nullptr);
  EXPECT_NE(flight->GetStatusBits() & 64, 0);
  EXPECT_EQ(session->StartMode(), 1);
  vuLocalSessionEntity = previous;
  VuDeReferenceEntity(session);
  // The start choice is kept outside the session and the flight, so it needs its own reset.
  ResetCountdownWindow();
}
