// The numbered state table: each state is a fixed sequence of SetState calls recorded once into a
// device state block, shared by the contexts of a device, applied by RestoreState.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "ContextFixture.h"
#include "graphics/device/TextureHandle.h"
#include "platform/video/VideoDeviceStates.h"
#include "platform/video/VideoDisplay.h"
#include "platform/video/VideoSurface.h"

using namespace platform::video;
using testsupport::RecordingDevice;
using testsupport::SetStateCall;

namespace {

// The table as it is specified, column by column.
struct Row {
  // The number handed to RestoreState. Expected turns the other columns into calls, except for
  // also, which the first test checks against the device's texture stage.
  int state;
  // Flag masks for the call of type 2 (off) and the call of type 1 (on). They can share bits:
  // state 14 has 0x400 in both, so the off call has to come first or the flag would end up
  // cleared.
  uint32_t off, on;
  const char* perspective;  // "on", "off", "-"
  const char* filters;      // "M", "L", "LC" in order
  const char* op;           // "modulate" or "-"
  const char* blend;        // "yes" or "-"
  const char* dither;       // "off", "flag", "on"
  // Value of the type 9 call, which is expected only with a Z buffer. It does not follow from
  // blend: states 55 to 57 blend and have 1, while 41 and 43 have 0 without blending.
  uint32_t zWrite;
  const char* also;         // "alpha": stage 0 ALPHAOP MODULATE; "blendtex": BLENDTEXTUREALPHA of DIFFUSE, CURRENT
};

// Rows run in state order from 0 to 89. Equal rows, such as 36 and 50 or 82 and 84, are still
// separate states with a block each, so they must not be merged. Every off mask contains
// 0x10000000 and 0x8, so dithering and Z buffering start out cleared and are on only if a later
// call sets them.
const Row kRows[] = {
    {0, 0x3000661f, 0x0, "-", "-", "-", "-", "off", 1, "-"},
    {1, 0x3000661e, 0x1, "-", "-", "-", "-", "flag", 1, "-"},
    {2, 0x3000661d, 0x2, "off", "M", "-", "-", "flag", 1, "-"},
    {3, 0x3000661d, 0x2, "on", "M", "-", "-", "flag", 1, "-"},
    {4, 0x3000261d, 0x4002, "off", "M", "-", "-", "flag", 1, "-"},
    {5, 0x3000261d, 0x4002, "on", "M", "-", "-", "flag", 1, "-"},
    {6, 0x30006619, 0x6, "off", "M", "modulate", "-", "flag", 1, "-"},
    {7, 0x30006619, 0x6, "on", "M", "modulate", "-", "flag", 1, "-"},
    {8, 0x30002619, 0x4006, "off", "M", "modulate", "-", "flag", 1, "-"},
    {9, 0x30002619, 0x4006, "on", "M", "modulate", "-", "flag", 1, "-"},
    {10, 0x30006618, 0x7, "off", "M", "modulate", "-", "flag", 1, "-"},
    {11, 0x30002618, 0x4007, "off", "M", "modulate", "-", "flag", 1, "-"},
    {12, 0x30006618, 0x7, "on", "M", "modulate", "-", "flag", 1, "-"},
    {13, 0x30002618, 0x4007, "on", "M", "modulate", "-", "flag", 1, "-"},
    {14, 0x3000661f, 0x400, "-", "-", "-", "yes", "flag", 0, "-"},
    {15, 0x3000661e, 0x401, "-", "-", "-", "yes", "flag", 0, "-"},
    {16, 0x3000661d, 0x402, "off", "M", "-", "yes", "flag", 0, "-"},
    {17, 0x3000661d, 0x402, "on", "M", "-", "yes", "flag", 0, "-"},
    {18, 0x3000261d, 0x4402, "off", "M", "-", "yes", "flag", 0, "-"},
    {19, 0x3000261d, 0x4402, "on", "M", "-", "yes", "flag", 0, "-"},
    {20, 0x30006619, 0x406, "off", "M", "modulate", "yes", "flag", 0, "-"},
    {21, 0x30006619, 0x406, "on", "M", "modulate", "yes", "flag", 0, "-"},
    {22, 0x30002619, 0x4406, "off", "M", "modulate", "yes", "flag", 0, "-"},
    {23, 0x30002619, 0x4406, "on", "M", "modulate", "yes", "flag", 0, "-"},
    {24, 0x3000661d, 0x403, "off", "M", "-", "yes", "flag", 0, "-"},
    {25, 0x3000261d, 0x4403, "off", "M", "-", "yes", "flag", 0, "-"},
    {26, 0x3000661d, 0x403, "on", "M", "-", "yes", "flag", 0, "-"},
    {27, 0x3000261d, 0x4403, "on", "M", "-", "yes", "flag", 0, "-"},
    {28, 0x30006618, 0x407, "off", "M", "modulate", "yes", "flag", 0, "-"},
    {29, 0x30006218, 0x407, "on", "M", "modulate", "yes", "flag", 0, "alpha"},
    {30, 0x30002618, 0x4407, "off", "M", "modulate", "yes", "flag", 0, "-"},
    {31, 0x30002618, 0x4407, "on", "M", "modulate", "yes", "flag", 0, "-"},
    {32, 0x3000660d, 0x12, "off", "M", "-", "-", "flag", 1, "-"},
    {33, 0x3000660d, 0x12, "on", "M, L", "-", "-", "flag", 1, "-"},
    {34, 0x3000260d, 0x4012, "off", "M", "-", "-", "flag", 1, "-"},
    {35, 0x3000260d, 0x4012, "on", "M", "-", "-", "flag", 1, "-"},
    {36, 0x30006609, 0x16, "off", "M", "modulate", "-", "flag", 1, "-"},
    {37, 0x30006609, 0x16, "on", "M, L", "modulate", "-", "flag", 1, "-"},
    {38, 0x30002609, 0x4016, "off", "M", "modulate", "-", "flag", 1, "-"},
    {39, 0x30002609, 0x4016, "on", "M", "modulate", "-", "flag", 1, "-"},
    {40, 0x3000660d, 0x13, "off", "M", "-", "-", "flag", 1, "-"},
    {41, 0x3000260d, 0x4413, "off", "L", "-", "-", "on", 0, "-"},
    {42, 0x3000660d, 0x13, "on", "M", "-", "-", "flag", 1, "-"},
    {43, 0x3000260d, 0x4413, "on", "L", "-", "-", "on", 0, "-"},
    {44, 0x30006608, 0x17, "off", "M", "modulate", "-", "flag", 1, "-"},
    {45, 0x30006608, 0x17, "on", "L", "modulate", "-", "flag", 1, "-"},
    {46, 0x30002608, 0x4017, "off", "M", "modulate", "-", "flag", 1, "-"},
    {47, 0x30002608, 0x4017, "on", "M", "modulate", "-", "flag", 1, "-"},
    {48, 0x3000461d, 0x2002, "off", "M, LC", "-", "-", "flag", 1, "-"},
    {49, 0x3000461d, 0x2002, "on", "M, LC", "-", "-", "flag", 1, "-"},
    {50, 0x30006609, 0x16, "off", "M", "modulate", "-", "flag", 1, "-"},
    {51, 0x10206608, 0x17, "on", "M", "modulate", "-", "flag", 1, "-"},
    {52, 0x10204609, 0x2016, "on", "M, LC", "modulate", "-", "flag", 1, "-"},
    {53, 0x30204618, 0x2017, "on", "M, LC", "modulate", "-", "flag", 1, "-"},
    {54, 0x3000461d, 0x2402, "on", "M, LC", "-", "yes", "flag", 0, "-"},
    {55, 0x1000460d, 0x2412, "on", "M, LC", "-", "yes", "flag", 1, "-"},
    {56, 0x1000660d, 0x412, "on", "M", "-", "yes", "flag", 1, "-"},
    {57, 0x1000660d, 0x413, "on", "M", "-", "yes", "flag", 1, "-"},
    {58, 0x10006619, 0x2006, "off", "M, L", "modulate", "-", "flag", 1, "-"},
    {59, 0x10006618, 0x2007, "off", "M, L", "modulate", "-", "flag", 1, "-"},
    {60, 0x1000261d, 0x6002, "off", "M, L", "-", "-", "flag", 1, "-"},
    {61, 0x10002619, 0x6006, "off", "M, L", "modulate", "-", "flag", 1, "-"},
    {62, 0x10002618, 0x6007, "off", "M, L", "modulate", "-", "flag", 1, "-"},
    {63, 0x10002618, 0x6007, "on", "M, L", "modulate", "-", "flag", 1, "-"},
    {64, 0x10002619, 0x6006, "on", "M, L", "modulate", "-", "flag", 1, "-"},
    {65, 0x1000261d, 0x6002, "on", "M, L", "-", "-", "flag", 1, "-"},
    {66, 0x10006618, 0x2007, "on", "M, L", "modulate", "-", "flag", 1, "-"},
    {67, 0x10006619, 0x2006, "on", "M, L", "modulate", "-", "flag", 1, "-"},
    {68, 0x1000661d, 0x2002, "on", "M, L", "-", "-", "flag", 1, "-"},
    {69, 0x1000661d, 0x2402, "off", "M, L", "-", "yes", "flag", 0, "-"},
    {70, 0x10006619, 0x2406, "off", "M, L", "modulate", "yes", "flag", 0, "-"},
    {71, 0x1000661d, 0x2403, "off", "M, L", "-", "yes", "flag", 0, "-"},
    {72, 0x10006618, 0x20002407, "off", "M, L", "modulate", "yes", "flag", 0, "-"},
    {73, 0x30006618, 0x2407, "off", "M, L", "modulate", "yes", "on", 0, "-"},
    {74, 0x3000261d, 0x6402, "off", "M, L", "-", "yes", "flag", 0, "-"},
    {75, 0x30002619, 0x6406, "off", "M, L", "modulate", "yes", "flag", 0, "-"},
    {76, 0x3000261d, 0x6403, "off", "M, L", "-", "yes", "flag", 0, "-"},
    {77, 0x30002618, 0x6407, "off", "M, L", "modulate", "yes", "flag", 0, "-"},
    {78, 0x30002618, 0x6407, "off", "M, L", "modulate", "yes", "on", 0, "-"},
    {79, 0x3000661d, 0x2402, "on", "M, L", "-", "yes", "flag", 0, "-"},
    {80, 0x30006619, 0x2406, "on", "M, L", "modulate", "yes", "flag", 0, "-"},
    {81, 0x3000661d, 0x2403, "on", "M, L", "-", "yes", "flag", 0, "-"},
    {82, 0x30006618, 0x2407, "on", "M, L", "modulate", "yes", "flag", 0, "-"},
    {83, 0x30006218, 0x2407, "on", "M, L", "modulate", "yes", "on", 0, "alpha"},
    {84, 0x30006618, 0x2407, "on", "M, L", "modulate", "yes", "flag", 0, "-"},
    {85, 0x30002619, 0x6406, "on", "M, L", "modulate", "yes", "flag", 0, "-"},
    {86, 0x3000261d, 0x6403, "on", "M, L", "-", "yes", "flag", 0, "-"},
    {87, 0x30002618, 0x6407, "on", "M, L", "modulate", "yes", "flag", 0, "-"},
    {88, 0x3000661d, 0x402, "on", "L", "-", "yes", "flag", 0, "blendtex"},
    {89, 0x3000660d, 0x412, "on", "L", "-", "yes", "flag", 0, "blendtex"},
};

// Flags that Expected sets or clears in calls of their own, apart from the on column.
// kNoPerspective is inverted: perspective "off" turns the flag on, and perspective "on" turns it
// off.
constexpr uint32_t kNoPerspective = 0x200000, kDithering = 0x10000000, kZBuffering = 0x8;

// The order of the pushes matters, because the tests compare whole sequences. State 2 with zBuffer
// true and flags 1 gives (2, 0x3000661d), (1, 0x2), (1, 0x200000), (5, 10), (1, 0x8), (10, 3), (9,
// 1). Of flags, only the bit with value 2 is read.
std::vector<SetStateCall> Expected(const Row& row, bool zBuffer, int flags) {
  std::vector<SetStateCall> calls{{2, row.off}};
  // A zero mask makes no call at all; state 0 is the only such row.
  if (row.on != 0) calls.emplace_back(1, row.on);
  // The columns are C strings, so they are wrapped in std::string to compare their text; == on the
  // pointers would compare addresses.
  const std::string perspective = row.perspective;
  if (perspective == "off") calls.emplace_back(1, kNoPerspective);
  // States 51 to 53 already have 0x200000 in their off mask, so no second call is expected for
  // them. State 3 has 0x3000661d, which lacks the bit, and therefore gets (2, 0x200000).
  if (perspective == "on" && (row.off & kNoPerspective) == 0) calls.emplace_back(2, kNoPerspective);
  std::istringstream filters(row.filters);
  for (std::string filter; filters >> filter;) {
    // Splitting at spaces turns "M, LC" into "M," and "LC". Without dropping the comma the first
    // would match no filter and its call would be lost. The calls follow the order in the string,
    // here (5, 10) and then (5, 1); "-" matches nothing.
    if (filter.back() == ',') filter.pop_back();
    if (filter == "M") calls.emplace_back(5, 10);
    if (filter == "L") calls.emplace_back(5, 14);
    if (filter == "LC") calls.emplace_back(5, 1);
  }
  if (std::string(row.op) == "modulate") calls.emplace_back(6, 2);
  const std::string dither = row.dither;
  // State 0 clears dithering again although its off mask already holds the bit; the repeated call
  // belongs to the sequence.
  if (dither == "off") calls.emplace_back(2, kDithering);
  // For a "flag" row, flags 1 gives 1 & 2 = 0 and no call, while flags 2 gives the call. An "on"
  // row has it with either value.
  if (dither == "on" || (dither == "flag" && (flags & 2) != 0)) calls.emplace_back(1, kDithering);
  if (std::string(row.blend) == "yes") {
    calls.emplace_back(3, 5);
    calls.emplace_back(4, 6);
  }
  if (zBuffer) {
    // This has to follow the off mask, which contains 0x8 in every row and would otherwise switch
    // Z buffering off again.
    calls.emplace_back(1, kZBuffering);
    calls.emplace_back(10, 3);
    calls.emplace_back(9, row.zWrite);
  }
  return calls;
}

// Sequences are compared as text so that a failure prints both in full. The type is decimal and
// the value hexadecimal, as in "(5, 0xa) ". std::hex stays in force on a stream, so without
// std::dec a later type 10 would print as "a".
std::string Text(const std::vector<SetStateCall>& calls) {
  std::ostringstream out;
  for (const auto& [type, value] : calls) out << "(" << type << ", 0x" << std::hex << value << std::dec << ") ";
  return out.str();
}

using ContextStateTable = ContextFixture;

TEST_F(ContextStateTable, EachStateAppliesItsSequenceOfStateCalls) {
  RecordingDevice& device = recorder_;
  auto& context = MakeContext(device);
  // Ties the table to the 90 blocks the sharing test counts, so a dropped or added row stops the
  // test here.
  ASSERT_EQ(std::size(kRows), 90u);
  for (const Row& row : kRows) {
    // Restoring the state that is already current makes no calls, so the context is first moved to
    // a different one: 1 before testing state 0, and 0 before all others. The log is cleared
    // afterwards, which leaves just the calls of the state under test.
    context.RestoreState(row.state == 0 ? 1 : 0);
    device.applied.clear();
    context.RestoreState(row.state);
    // Flags 1 lacks the dithering bit, so only the "on" rows are expected to turn dithering on.
    EXPECT_EQ(Text(device.applied), Text(Expected(row, true, 1))) << "state " << row.state;
    EXPECT_EQ(context.LastAppliedState(), row.state);
    const std::string also = row.also;
    // Read back from the device because the also column adds nothing to Expected. It applies to
    // states 29 and 83 (alpha) and 88 and 89 (blendtex).
    const uint32_t alphaOp = device.GetTextureStageState(0, StageState::alphaOp);
    if (also == "alpha") {
      EXPECT_EQ(alphaOp, TextureOp::modulate) << "state " << row.state;
    }
    if (also == "blendtex") {
      EXPECT_EQ(device.GetTextureStageState(0, StageState::colorOp), TextureOp::blendTextureAlpha);
      EXPECT_EQ(device.GetTextureStageState(0, StageState::colorArg1), TextureArg::diffuse);
      EXPECT_EQ(device.GetTextureStageState(0, StageState::colorArg2), TextureArg::current);
    }
  }
}

TEST_F(ContextStateTable, WithoutTheZBufferNoStateTouchesDepth) {
  // Must be set before MakeContext: the sequences are recorded when the table is built, so a later
  // change would not reach the blocks.
  g_bZBuffer = false;
  RecordingDevice& device = recorder_;
  auto& context = MakeContext(device);
  for (const Row& row : kRows) {
    context.RestoreState(row.state == 0 ? 1 : 0);
    device.applied.clear();
    context.RestoreState(row.state);
    EXPECT_EQ(Text(device.applied), Text(Expected(row, false, 1))) << "state " << row.state;
    // Every off mask clears 0x8, no on mask contains it, and without the Z buffer no separate call
    // sets it, so depth testing has to be off after each state.
    EXPECT_EQ(device.GetRenderState(RenderState::zEnable), 0u) << "state " << row.state;
  }
}

TEST_F(ContextStateTable, TheDitheringFlagOffersDitherWhereTheTableSaysFlag) {
  RecordingDevice& device = recorder_;
  auto& context = MakeContext(device);
  context.SetupQLRState(2);  // not shared: rebuilds the table with dithering offered
  for (const Row& row : kRows) {
    context.RestoreState(row.state == 0 ? 1 : 0);
    device.applied.clear();
    context.RestoreState(row.state);
    // Flags 2 adds (1, 0x10000000) to each "flag" row, after the filter and op calls and before
    // the blend and depth calls. State 0 still expects its explicit clear.
    EXPECT_EQ(Text(device.applied), Text(Expected(row, true, 2))) << "state " << row.state;
  }
}

TEST_F(ContextStateTable, RestoringTheCurrentStateDoesNothing) {
  RecordingDevice& device = recorder_;
  auto& context = MakeContext(device);
  context.RestoreState(1);
  // Leaves one vertex waiting in the context, so the test can tell a true no-op from a restore
  // that flushes first.
  context.Draw2DPoint(3, 4);
  const size_t calls = device.calls.size();
  context.RestoreState(1);
  EXPECT_EQ(device.calls.size(), calls);
  EXPECT_EQ(context.PendingVertices(), 1);
  // The waiting point belongs to state 1, so it has to be drawn before the device takes on state
  // 0.
  context.RestoreState(0);
  EXPECT_EQ(device.draws.size(), 1u) << "a change of state draws what is pending";
}

// The context remembers which texture it last selected in order to skip repeated binds. That
// memory must be dropped together with the device's binding, or a later select of the same handle
// would be skipped with nothing bound.
TEST_F(ContextStateTable, LeavingATexturedStateForgetsTheTexture) {
  RecordingDevice& device = recorder_;
  auto& context = MakeContext(device);
  const auto texture = MakeTexture(8, 8, kFormat8888);
  TextureHandle& handle = *texture;
  // Counts the binds to stage 0 in the device's log, which is how a skipped bind shows up.
  const auto binds = [&] { return std::count(device.calls.begin(), device.calls.end(), "TEX 0 set"); };
  context.RestoreState(2);
  context.SelectTexture(&handle);
  context.SelectTexture(&handle);
  // Two selects of the same handle make one bind.
  EXPECT_EQ(binds(), 1);
  context.RestoreState(3);  // textured to textured: still bound
  context.SelectTexture(&handle);
  EXPECT_EQ(binds(), 1);
  context.RestoreState(0);
  EXPECT_EQ(device.GetTexture(0), nullptr);
  context.SelectTexture(&handle);
  // The same handle is bound anew because state 0 cleared the stage; a stale memory of it would
  // leave the count at 1.
  EXPECT_EQ(binds(), 2);
}

// gContextStateTableCount counts the contexts using the table. The first setup makes the 90
// blocks, further setups only raise the count, and the blocks go when it falls to zero.
TEST_F(ContextStateTable, ContextsShareOneTableThatTheLastCleanUpDeletes) {
  RecordingDevice& device = recorder_;
  auto& first = MakeContext(device);
  EXPECT_EQ(gContextStateTableCount, 1);
  EXPECT_EQ(device.blocksMade, 90);
  testsupport::RecordingContext second(&LogOf(0));
  second.SetDevice(&device);
  ASSERT_TRUE(second.Setup(&device_.Image(), device_.Context()));
  EXPECT_EQ(gContextStateTableCount, 2);
  EXPECT_EQ(device.blocksMade, 90);
  second.Cleanup();
  EXPECT_EQ(gContextStateTableCount, 1);
  // The first context still applies these blocks, so the second one's clean-up must leave them
  // alone.
  EXPECT_EQ(device.blocksDeleted, 0);
  first.Cleanup();
  EXPECT_EQ(gContextStateTableCount, 0);
  EXPECT_EQ(device.blocksDeleted, 90);
  // The handles are global and outlive both contexts, so they are zeroed; a value left behind
  // would name a deleted block.
  for (const uint32_t handle : gContextStateBlocks) EXPECT_EQ(handle, 0u);
}

TEST_F(ContextStateTable, ANewLevelRebuildsTheBufferAndTheTableAtTheNextFrame) {
  RecordingDevice& device = recorder_;
  auto& context = MakeContext(device);
  context.Draw2DPoint(1, 1);
  context.FlushPrimitives();
  // The flushed point moved the write position to 1, so the 0 found after the rebuild can only
  // come from a fresh start.
  ASSERT_EQ(context.WriteStart(), 1);
  // A static call that takes no context; the rebuild is looked for after this context's next
  // StartFrame.
  ContextQLR::NewLevel();
  context.StartFrame();
  EXPECT_EQ(context.WriteStart(), 0) << "a new buffer";
  EXPECT_EQ(device.blocksDeleted, 90);
  // The 90 blocks of the first table plus 90 new ones. The old 90 were deleted and the use count
  // is still 1, so the rebuild neither leaks blocks nor counts the context twice.
  EXPECT_EQ(device.blocksMade, 180);
  EXPECT_EQ(gContextStateTableCount, 1);
  context.FinishFrame();
  EXPECT_EQ(device.blocksMade, 180) << "one rebuild per level";
}

TEST_F(ContextStateTable, ABadCurrentStateIsCaughtAndReset) {
  RecordingDevice& device = recorder_;
  auto& context = MakeContext(device);
  context.RestoreState(5);
  // The table ends at 89. The refused number must not be stored, so state 5 stays current.
  context.RestoreState(200);  // out of the table: refused
  EXPECT_EQ(context.CurrentState(), 5);
  context.InvalidateState();
  // State 5 was current before the invalidation; asking for it again must still succeed and leave
  // a valid state.
  context.RestoreState(5);
  EXPECT_EQ(context.CurrentState(), 5);
}

}  // namespace
