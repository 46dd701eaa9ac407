// The INS knob's key commands through the key command table: the knob's order, the setters' INS
// page on the up-front controls and the power-off.
#include <gtest/gtest.h>

#include "AvionicsTestSupport.h"
#include "app/ConfigVars.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/avionics/navigation/Ins.h"
#include "sim/cockpit/InsKeyCommands.h"
#include "sim/input/KeyCommandTable.h"

namespace avionicstest {
namespace {

constexpr int32_t kPlayerControl = 0x10000;

// Each test starts with the INS option on, the knob at off and the player-control flag set.
class InsKeysTest : public AvionicsTest {
 protected:
  void SetUp() override {
    AvionicsTest::SetUp();
    SetLevel(3);
    // The option is program-wide, so its old value is kept before the overwrite and put back in
    // TearDown.
    savedIns_ = g_bINS;
    g_bINS = true;
    RegisterInsKeyCommands();
    aircraft->SetFlagNoDirty(kPlayerControl);
    aircraft->insFlags = ins::kOff;
    icp_ = avionicshook::UpFrontControls();
  }
  void TearDown() override {
    g_bINS = savedIns_;
    AvionicsTest::TearDown();
  }
  // Looks the command up by name and calls the result unchecked, so the name must already be
  // registered. It sends a key press only, with key 0 and no button.
  static void Call(const char* name) { FindKeyCommand(name)(0, KeyState::down, nullptr); }
  // Masks out the knob's position, so other bits in the flags word don't disturb a comparison.
  uint32_t Knob() const { return aircraft->insFlags & ins::kKnob; }

  ICPClass* icp_ = nullptr;

 private:
  bool savedIns_ = true;
};

TEST_F(InsKeysTest, TheKnobStepsThroughItsOrderAndShowsTheInsPage) {
  ASSERT_NE(icp_, nullptr);
  // The in-flight position is refused on the ground, so the climb through the order needs this
  // flag cleared.
  aircraft->UnSetFlag(SimFlag::onGround);
  Call("SimINSInc");
  EXPECT_EQ(Knob(), ins::kNorm);
  EXPECT_EQ(icp_->page, 23);
  EXPECT_NE(icp_->flags & ICPClass::ICP_LIST, 0u);
  EXPECT_EQ(icp_->insEntry.row, 0);
  Call("SimINSInc");
  EXPECT_EQ(Knob(), ins::kNav);
  Call("SimINSInc");
  EXPECT_EQ(Knob(), ins::kInFlight);
  // The selected row follows the knob: 0 at the first step, 3 at in-flight.
  EXPECT_EQ(icp_->insEntry.row, 3);
  Call("SimINSDec");
  EXPECT_EQ(Knob(), ins::kNav);
  Call("SimINSDec");
  EXPECT_EQ(Knob(), ins::kNorm);
  // Plants a status of 70 so that the reset on power-off shows.
  aircraft->insAlignStatus = 70;
  Call("SimINSDec");
  // Compares the whole flags word rather than the masked knob, so a leftover bit would fail too.
  EXPECT_EQ(aircraft->insFlags, ins::kOff);
  EXPECT_EQ(aircraft->insAlignStatus, ins::kNoStatus);
  EXPECT_EQ(aircraft->insAwaitingPosition, 1);
}

TEST_F(InsKeysTest, TheStepsNeedTheInsOptionButTheDirectPositionsDoNot) {
  g_bINS = false;
  Call("SimINSInc");
  EXPECT_EQ(Knob(), ins::kOff);
  Call("SimINSNorm");
  EXPECT_EQ(Knob(), ins::kNorm);
  // On the ground the in-flight command leaves the knob at its previous position, while the nav
  // command that follows still moves it.
  aircraft->SetFlag(SimFlag::onGround);
  Call("SimINSInFlt");
  EXPECT_EQ(Knob(), ins::kNorm) << "refused on the ground";
  Call("SimINSNav");
  EXPECT_EQ(Knob(), ins::kNav);
  Call("SimINSOff");
  EXPECT_EQ(Knob(), ins::kOff);
}

}  // namespace
}  // namespace avionicstest
