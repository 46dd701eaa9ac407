// What the up-front controls' MARK asks of the front MFDs: FCR shown in an air-to-ground radar
// mode on MFD 0 or 1.
#include <gtest/gtest.h>

#include <vector>

#include "MfdTestSupport.h"
#include "sim/avionics/mfd/MfdIcpHooks.h"

namespace avionicstest {
namespace {

// Its ground mode is fixed at construction, so one test can hold an air-to-air radar and a
// ground-mode radar at the same time.
class ModeRadar : public SensorClass {
 public:
  ModeRadar(SimMoverClass* platform, bool ground) : SensorClass(platform), ground_(ground) { sensorType = kRadar; }
  bool IsAirToGround() const override { return ground_; }

 private:
  bool ground_;
};

TEST_F(MfdTest, OnlyAFrontFcrPageInAGroundModeMarksTheRadarsPoint) {
  ModeRadar airToAir(aircraft, false), groundMap(aircraft, true);
  struct Screen {
    int mode;
    DrawableClass* page;
  };
  struct Case {
    const char* what;
    std::vector<Screen> mfds;  // MFDs 0..3
    bool ground;
  };
  const Screen off{MFDClass::HSD, nullptr};
  // Two rows expect true: a ground map in FCR mode on MFD 1, and the same on MFD 0. The false rows
  // each lack one condition: no ground mode, HSD instead of FCR, a null page, or the radar on MFD
  // 2.
  const std::vector<Case> cases = {
      {"left air-to-air, right ground map", {{MFDClass::FCR, &airToAir}, {MFDClass::FCR, &groundMap}, off, off}, true},
      {"left ground map", {{MFDClass::FCR, &groundMap}, off, off, off}, true},
      {"both air-to-air", {{MFDClass::FCR, &airToAir}, {MFDClass::FCR, &airToAir}, off, off}, false},
      {"a ground-mode radar on another page", {{MFDClass::HSD, &groundMap}, off, off, off}, false},
      {"FCR without its page", {{MFDClass::FCR, nullptr}, off, off, off}, false},
      {"only a rear MFD", {off, off, {MFDClass::FCR, &groundMap}, off}, false},
  };
  // The two radars are locals of this test, so the MFDs must have their own pages and modes back
  // before it returns; TearDown deletes the MFDs after that.
  std::vector<DrawableClass*> saved;
  std::vector<int> savedModes;
  for (int i = 0; i < MFDClass::kMfds; ++i) {
    saved.push_back(Mfd(i).drawable);
    savedModes.push_back(Mfd(i).mode);
  }
  for (const Case& c : cases) {
    for (int i = 0; i < MFDClass::kMfds; ++i) {
      // Writing the fields directly allows pairs such as HSD mode with a radar as its page.
      Mfd(i).mode = c.mfds[static_cast<size_t>(i)].mode;
      Mfd(i).drawable = c.mfds[static_cast<size_t>(i)].page;
    }
    EXPECT_EQ(FrontMfdShowsGroundRadar(), c.ground) << c.what;
  }
  for (int i = 0; i < MFDClass::kMfds; ++i) {
    Mfd(i).drawable = saved[static_cast<size_t>(i)];
    Mfd(i).mode = savedModes[static_cast<size_t>(i)];
  }
}

}  // namespace
}  // namespace avionicstest
