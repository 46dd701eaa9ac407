// Pieces of wreckage asked for by the sim: each becomes a sim object of its own that the effect
// carries (the burning debris of an explosion, the tumbling parts of a break-up), drawn with its
// visual and falling from where it was thrown.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LogCapture.h"
#include "SfxTestSupport.h"
#include "graphics/drawables/DrawableBSP.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimBase.h"
#include "sim/sfx/SfxHooks.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

using SfxWreckageTest = SfxTest;

constexpr int kFighterType = 117;
// Heights are negative upwards, so a falling piece's z rises towards 0.
constexpr float kHeight = -3000.0f;

// The attitude, the rates and the velocity parts all have different values, so a field copied into
// the wrong place shows up in the checks.
SimSfxRequest Piece(SimSfxRequest::Form form, int kind, int flags, int visual) {
  SimSfxRequest r;
  r.form = form;
  r.kind = kind, r.flags = flags;
  r.x = 1000.0f, r.y = 2000.0f, r.z = kHeight;
  r.dx = 300.0f, r.dy = -20.0f, r.dz = 0.0f;
  r.timeToLive = 30.0f, r.scale = 1.0f;
  r.moving = true;
  r.piece.entityType = kFighterType;
  r.piece.visual = visual;
  r.piece.yaw = 0.5f, r.piece.pitch = 0.1f, r.piece.roll = -0.2f;
  r.piece.rollRate = 10.0f, r.piece.pitchRate = 0.3f, r.piece.yawRate = -0.4f;
  return r;
}

// A negative visual stands for a piece without a drawable; its object is still made and still has
// to fall.
struct PieceCase {
  const char* what;
  SimSfxRequest::Form form;
  int kind, flags, visual;
};

const PieceCase kCases[] = {
    {"the short burning piece", SimSfxRequest::Form::piece, 4, 7, 356},
    {"a long burning piece", SimSfxRequest::Form::piece, 3, 39, 358},
    {"a breaking part", SimSfxRequest::Form::tumblingPiece, 3, static_cast<int>(0x80000021u), 1288},
    {"a piece without a debris visual", SimSfxRequest::Form::piece, 3, 39, -1},
};

TEST_F(SfxWreckageTest, EachPieceIsASimObjectTheEffectCarriesDownWithoutAnError) {
  const LogCapture log;
  for (const PieceCase& c : kCases) {
    QueueSfxRequest(Piece(c.form, c.kind, c.flags, c.visual));
    ASSERT_EQ(OTWDriver.QueuedSfxCount(), 1u) << c.what;
    // The front is this case's own effect because the count was just checked to be one and each
    // round ends by clearing the lists.
    auto* effect = dynamic_cast<SfxClass*>(OTWDriver.QueuedSfx().front());
    ASSERT_NE(effect, nullptr) << c.what;
    SimBaseClass* piece = effect->entity;
    ASSERT_NE(piece, nullptr) << c.what << ": the effect carries the piece's object";
    EXPECT_EQ(piece->Type(), kFighterType) << c.what;
    EXPECT_FLOAT_EQ(piece->Yaw(), 0.5f) << c.what;
    EXPECT_FLOAT_EQ(piece->Pitch(), 0.1f) << c.what;
    EXPECT_FLOAT_EQ(piece->Roll(), -0.2f) << c.what;
    EXPECT_FLOAT_EQ(piece->RollDelta(), 10.0f) << c.what;
    EXPECT_FLOAT_EQ(piece->YawDelta(), -0.4f) << c.what;
    EXPECT_FLOAT_EQ(piece->XDelta(), 300.0f) << c.what;
    // The cast gives null for the piece without a visual, and the model check after the flight
    // relies on that.
    const auto* model = dynamic_cast<const DrawableBSP*>(piece->Drawable());
    if (c.visual < 0) {
      EXPECT_EQ(piece->Drawable(), nullptr) << c.what;
    } else {
      ASSERT_NE(model, nullptr) << c.what;
      EXPECT_EQ(model->GetID(), MapVisId(c.visual)) << c.what;
    }
    // It flies on and falls over the next two seconds.
    for (unsigned ms = 10000; ms <= 12000; ms += 50) Frame(ms);
    // The 41 passes of 0.05 s cover about 2 s. At 300 ft/s that is some 600 ft, so the 400 asked
    // for below leaves room for slowing down. The count may exceed one, as the piece's own fire or
    // smoke can share its type.
    ASSERT_GE(SfxOfType(c.kind), 1) << c.what << ": still in the air (besides the fire and smoke it gives off)";
    EXPECT_GT(piece->ZPos(), kHeight + 20.0f) << c.what << ": it falls";
    EXPECT_GT(piece->XPos(), 1000.0 + 400.0) << c.what << ": it keeps its speed";
    if (model != nullptr) {
      EXPECT_NEAR(model->X(), piece->XPos(), 1.0) << c.what << ": its model goes with it";
    }
    // This ends the effect, so `effect`, `piece` and `model` must not be used after it. The next
    // case needs the empty queue for its count of one.
    OTWDriver.ClearSfxLists();
    OTWDriver.RunDeferredListChanges();
  }
  EXPECT_EQ(log.Count("Bad SFX Type"), 0);
}

TEST_F(SfxWreckageTest, TheCockpitPartIsTheDeathViewsAndTurnsAboutItsSlot) {
  // These flags differ from the breaking part's 0x80000021 only in the bit 0x40000000, which marks
  // the part with the cockpit.
  SimSfxRequest r = Piece(SimSfxRequest::Form::tumblingPiece, 3, static_cast<int>(0xC0000021u), 1288);
  // The rest attitude is in radians: -5 degrees of pitch and 40 degrees of roll.
  r.piece.restPitch = -0.0872665f, r.piece.restRoll = 0.6981316f;
  QueueSfxRequest(r);
  ASSERT_EQ(OTWDriver.QueuedSfxCount(), 1u);
  auto* effect = dynamic_cast<SfxClass*>(OTWDriver.QueuedSfx().front());
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(sfxCameraTarget, effect) << "the view follows the part with the cockpit";
  EXPECT_FALSE(sfxCameraDetached);
  EXPECT_NE(effect->flags & sfxflag::kTumbling, 0);
  EXPECT_FLOAT_EQ(effect->restPitch, -0.0872665f);
  EXPECT_FLOAT_EQ(effect->restRoll, 0.6981316f);
  EXPECT_FLOAT_EQ(effect->pivot[0], 1000.0f) << "it turns about the point it left";
  OTWDriver.ClearSfxLists();
  // Clearing the lists also lets go of the camera target, before the deferred changes run. The
  // null is needed for the next check, which shows that an unmarked part does not set it.
  EXPECT_EQ(sfxCameraTarget, nullptr);
  // Without the cockpit mark the view is left alone.
  QueueSfxRequest(Piece(SimSfxRequest::Form::tumblingPiece, 3, static_cast<int>(0x80000021u), 1288));
  EXPECT_EQ(sfxCameraTarget, nullptr);
}

TEST_F(SfxWreckageTest, OutsideAFlightNoPieceIsMade) {
  OTWDriver.simRunning = 0;
  QueueSfxRequest(Piece(SimSfxRequest::Form::piece, 4, 7, 356));
  QueueSfxRequest(Piece(SimSfxRequest::Form::tumblingPiece, 3, static_cast<int>(0x80000021u), 1288));
  EXPECT_EQ(OTWDriver.QueuedSfxCount(), 0u);
  // Nothing is live either, so no effect was built and left outside the queue.
  EXPECT_EQ(SfxLive(), 0);
  OTWDriver.simRunning = 1;
}

}  // namespace
