// The rendering context's state changes by type, its viewport and scissor, its frames and the
// hardware checks of its set-up, seen as the device calls they make.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ContextFixture.h"
#include "graphics/device/ImageBuffer.h"
#include "platform/video/VideoDevice3D.h"
#include "platform/video/VideoDisplay.h"
#include "platform/video/VideoSurface.h"

using namespace platform::video;
using testsupport::RecordingDevice;

namespace {

// Spells a call the way the recording device logs it, with numbers in decimal, so expected and
// recorded calls compare as plain strings. A change to the log's format must be made here and in
// Tss as well.
std::string Rs(uint32_t state, uint32_t value) { return "RS " + std::to_string(state) + " " + std::to_string(value); }
std::string Tss(int stage, uint32_t state, uint32_t value) {
  return "TSS " + std::to_string(stage) + " " + std::to_string(state) + " " + std::to_string(value);
}

// One call of SetState and the complete list of device calls it must make, in order. An empty list
// means that the device must not be touched, not that its calls go unchecked.
struct Case {
  const char* name;
  std::function<void()> settings;  // before the context is set up
  uint16_t type;
  uint32_t value;
  std::vector<std::string> calls;
};

void None() {}

// The table is built at run time, as the anisotropic case expects the limit of the device in use.
std::vector<Case> Cases(uint32_t maxAnisotropy) {
  // Assigns the whole word, so bit 0x4, which stands for fog in the second texture stage, is clear
  // along with the others except 0x10.
  const auto fogWithoutSecondStage = [] { g_nFogRenderState = 0x10; };
  // With the option at 1, filter 14 asks for anisotropic filtering at the device's limit; at 0 it
  // asks for bilinear.
  const auto anisotropic = [] { gPlayerOptions.TextureOption = 1; };
  const auto plain = [] { gPlayerOptions.TextureOption = 0; };
  // Types 1 and 2 switch on and off the features whose bits are in the value. With several bits
  // the calls come in the context's own order, not that of the expression: modulation, then
  // shading, then texturing. Type 14 swaps red and blue for the device, 0x44112233 to 0x44332211,
  // and sets the texture factor too when second-stage fog is in use. Values such as 2 for z write
  // or 8 for z function, and types such as 12 and 16, make no call; turning filtering on makes
  // none either.
  return {
      {"modulation on", None, 1, ContextQLR::Modulation, {Tss(0, StageState::colorOp, TextureOp::modulate)}},
      {"modulation off", None, 2, ContextQLR::Modulation, {Tss(0, StageState::colorOp, TextureOp::selectArg1)}},
      {"texturing on", None, 1, ContextQLR::Texturing,
       {Tss(0, StageState::colorArg1, TextureArg::texture), Tss(0, StageState::colorArg2, TextureArg::current)}},
      {"texturing off", None, 2, ContextQLR::Texturing, {"TEX 0 none"}},
      {"gouraud on", None, 1, ContextQLR::Gouraud, {Rs(RenderState::shadeMode, Shade::gouraud)}},
      {"gouraud off", None, 2, ContextQLR::Gouraud, {Rs(RenderState::shadeMode, Shade::flat)}},
      {"blending on", None, 1, ContextQLR::Blending,
       {Rs(RenderState::alphaBlendEnable, 1), Rs(RenderState::alphaTestEnable, 0),
        Tss(0, StageState::alphaOp, TextureOp::modulate)}},
      {"blending on without fog bit 6", fogWithoutSecondStage, 1, ContextQLR::Blending,
       {Rs(RenderState::alphaBlendEnable, 1), Rs(RenderState::alphaTestEnable, 0)}},
      {"blending off", None, 2, ContextQLR::Blending,
       {Rs(RenderState::alphaBlendEnable, 0), Tss(0, StageState::alphaOp, TextureOp::selectArg1)}},
      {"filtering on", None, 1, ContextQLR::Filtering, {}},
      {"filtering off", None, 2, ContextQLR::Filtering,
       {Tss(0, StageState::magFilter, MagFilter::point), Tss(0, StageState::minFilter, MinFilter::point)}},
      {"transparency on", None, 1, ContextQLR::Transparency,
       {Rs(RenderState::alphaTestEnable, 1), Rs(RenderState::alphaRef, 1), Rs(RenderState::alphaFunc, Compare::greaterEqual),
        Rs(RenderState::alphaBlendEnable, 1), Rs(RenderState::srcBlend, Blend::srcAlpha),
        Rs(RenderState::destBlend, Blend::invSrcAlpha)}},
      {"transparency off", None, 2, ContextQLR::Transparency,
       {Rs(RenderState::alphaTestEnable, 0), Rs(RenderState::alphaFunc, Compare::always),
        Rs(RenderState::alphaBlendEnable, 0)}},
      {"no perspective on", None, 1, ContextQLR::NoPerspective, {Rs(RenderState::texturePerspective, 0)}},
      {"no perspective off", None, 2, ContextQLR::NoPerspective, {Rs(RenderState::texturePerspective, 1)}},
      {"dithering on", None, 1, ContextQLR::Dithering,
       {Rs(RenderState::ditherEnable, 1), Tss(0, StageState::address, Address::clamp)}},
      {"dithering off", None, 2, ContextQLR::Dithering, {Rs(RenderState::ditherEnable, 0)}},
      {"clipping on", None, 1, ContextQLR::Clipping, {Rs(RenderState::clipping, 1)}},
      {"clipping off", None, 2, ContextQLR::Clipping, {Rs(RenderState::clipping, 0)}},
      {"fog on", None, 1, ContextQLR::Fog,
       {Rs(RenderState::fogEnable, 1), Rs(RenderState::specularMaterialSource, MaterialSource::color2)}},
      {"fog off", None, 2, ContextQLR::Fog,
       {Rs(RenderState::fogEnable, 0), Tss(1, StageState::colorOp, TextureOp::disable)}},
      {"fog off without the second stage", fogWithoutSecondStage, 2, ContextQLR::Fog, {Rs(RenderState::fogEnable, 0)}},
      {"z buffering on", None, 1, ContextQLR::ZBuffering, {Rs(RenderState::zEnable, 1)}},
      {"z buffering on without the setting", [] { g_bZBuffer = false; }, 1, ContextQLR::ZBuffering, {}},
      {"z buffering off", None, 2, ContextQLR::ZBuffering, {Rs(RenderState::zEnable, 0)}},
      {"fog stage on", None, 1, ContextQLR::FogStage,
       {Rs(RenderState::specularMaterialSource, MaterialSource::color2), Tss(1, StageState::colorArg1, TextureArg::current),
        Tss(1, StageState::colorOp, TextureOp::addSigned), Tss(1, StageState::colorArg2, TextureArg::specular)}},
      {"fog stage on without the second stage", fogWithoutSecondStage, 1, ContextQLR::FogStage, {}},
      {"fog stage off", None, 2, ContextQLR::FogStage, {Tss(1, StageState::colorOp, TextureOp::disable)}},
      {"enables in their order", None, 1, ContextQLR::Texturing | ContextQLR::Gouraud | ContextQLR::Modulation,
       {Tss(0, StageState::colorOp, TextureOp::modulate), Rs(RenderState::shadeMode, Shade::gouraud),
        Tss(0, StageState::colorArg1, TextureArg::texture), Tss(0, StageState::colorArg2, TextureArg::current)}},
      {"disables in their order", None, 2, ContextQLR::ZBuffering | ContextQLR::Texturing | ContextQLR::Modulation,
       {Tss(0, StageState::colorOp, TextureOp::selectArg1), "TEX 0 none", Rs(RenderState::zEnable, 0)}},
      {"source blend", None, 3, Blend::srcAlpha, {Rs(RenderState::srcBlend, Blend::srcAlpha)}},
      {"destination blend", None, 4, Blend::invSrcAlpha, {Rs(RenderState::destBlend, Blend::invSrcAlpha)}},
      {"point filter 0", None, 5, 0,
       {Tss(0, StageState::magFilter, MagFilter::point), Tss(0, StageState::minFilter, MinFilter::point)}},
      {"point filter 2", None, 5, 2,
       {Tss(0, StageState::magFilter, MagFilter::point), Tss(0, StageState::minFilter, MinFilter::point)}},
      {"bilinear 14", plain, 5, 14,
       {Tss(0, StageState::magFilter, MagFilter::linear), Tss(0, StageState::minFilter, MinFilter::linear)}},
      {"bilinear and clamp 1", plain, 5, 1,
       {Tss(0, StageState::magFilter, MagFilter::linear), Tss(0, StageState::minFilter, MinFilter::linear),
        Tss(0, StageState::address, Address::clamp)}},
      {"anisotropic 14", anisotropic, 5, 14,
       {Tss(0, StageState::magFilter, MagFilter::anisotropic), Tss(0, StageState::minFilter, MinFilter::anisotropic),
        Tss(0, StageState::maxAnisotropy, maxAnisotropy)}},
      {"mip filter by MIP 0 without mipmaps", [] { g_nMIP = 0; }, 5, 10, {Tss(0, StageState::mipFilter, MipFilter::point)}},
      {"mip filter by MIP 0 with mipmapped terrain", [] { g_nMIP = 0; gPlayerOptions.SetupOptionB = 1; }, 5, 10,
       {Tss(0, StageState::mipFilter, MipFilter::linear)}},
      {"mip filter by MIP 1", [] { g_nMIP = 1; }, 5, 10, {Tss(0, StageState::mipFilter, MipFilter::none)}},
      {"mip filter by MIP 2", [] { g_nMIP = 2; }, 5, 10, {Tss(0, StageState::mipFilter, MipFilter::point)}},
      {"mip filter by MIP 3", [] { g_nMIP = 3; }, 5, 10, {Tss(0, StageState::mipFilter, MipFilter::linear)}},
      {"mip filter 12", None, 5, 12, {Tss(0, StageState::mipFilter, MipFilter::linear)}},
      {"filter 7", None, 5, 7, {}},
      {"colour operation 2", None, 6, 2, {Tss(0, StageState::colorOp, TextureOp::modulate)}},
      {"colour operation 4", None, 6, 4, {Tss(0, StageState::colorOp, TextureOp::blendDiffuseAlpha)}},
      {"colour operation 3", None, 6, 3, {}},
      {"z write 0", None, 9, 0, {Rs(RenderState::zWriteEnable, 0)}},
      {"z write 1", None, 9, 1, {Rs(RenderState::zWriteEnable, 1)}},
      {"z write 2", None, 9, 2, {}},
      {"z function 0", None, 10, 0, {Rs(RenderState::zFunc, Compare::never)}},
      {"z function 3", None, 10, 3, {Rs(RenderState::zFunc, Compare::lessEqual)}},
      {"z function 7", None, 10, 7, {Rs(RenderState::zFunc, Compare::always)}},
      {"z function 8", None, 10, 8, {}},
      {"fog colour", None, 14, 0x44112233,
       {Rs(RenderState::fogColor, 0x44332211), Rs(RenderState::textureFactor, 0x44332211)}},
      {"fog colour without the second stage", fogWithoutSecondStage, 14, 0x44112233,
       {Rs(RenderState::fogColor, 0x44332211)}},
      {"type 19", None, 19, 0x123456, {}},
      {"type 20", None, 20, 0x3f000000, {}},
      {"type 12", None, 12, 1, {}},
      {"type 16", None, 16, 1, {}},
  };
}

using ContextSetState = ContextFixture;

TEST_F(ContextSetState, EachTypeMakesItsDeviceCalls) {
  const uint32_t most = device_.Context()->m_pD3DHWDeviceDesc->dwMaxAnisotropy;
  for (const Case& c : Cases(most)) {
    // The saved settings go back before a case applies its own. Otherwise the second-stage fog
    // that one case turns off would be missing from the calls of the next.
    saved_.Put();
    c.settings();
    auto& context = MakeContext(recorder_);
    // Making the context calls the device too. Those calls are dropped, so that the record holds
    // SetState's alone.
    recorder_.calls.clear();
    context.SetState(c.type, c.value);
    EXPECT_EQ(recorder_.calls, c.calls) << c.name;
    context.Cleanup();
  }
}

TEST_F(ContextSetState, ADeviceChangeDrawsWhatIsPendingFirstButEnablingFogDoesNot) {
  auto& context = MakeContext(recorder_);
  context.Draw2DPoint(1, 1);
  // Fog is switched on in the device while the point stays pending, so the point is drawn later
  // with fog already on. Modulation draws the pending run first and then makes its change.
  context.SetState(1, ContextQLR::Fog);
  EXPECT_TRUE(recorder_.draws.empty());
  context.SetState(1, ContextQLR::Modulation);
  EXPECT_EQ(recorder_.draws.size(), 1u);
}

TEST_F(ContextSetState, ColoursAreKeptAsPassedAndInTheDevicesOrder) {
  auto& context = MakeContext(recorder_);
  // Type 7 takes red in the lowest byte, while the device wants blue there: 0x33 and 0x11 change
  // places, and green and alpha stay.
  context.SetState(7, 0x80112233);
  EXPECT_EQ(context.CurrentColour(), 0x80332211u);
  context.Draw2DPoint(0, 0);
  context.FlushPrimitives();
  ASSERT_EQ(recorder_.draws.size(), 1u);
  EXPECT_EQ(recorder_.draws[0].vertices[0].diffuse, 0x80332211u);
}

TEST_F(ContextSetState, TheScissorSetsTheViewportOnlyWhenItChanges) {
  auto& context = MakeContext(recorder_);
  // The edges are given as left, top, right and bottom, and the viewport takes a size: 110 - 10 =
  // 100 wide and 70 - 20 = 50 high.
  context.SetScissorRect(10, 20, 110, 70);
  recorder_.viewports.clear();
  context.SetState(1, ContextQLR::Scissoring);
  ASSERT_EQ(recorder_.viewports.size(), 1u);
  EXPECT_EQ(recorder_.viewports[0], (Viewport{10, 20, 100, 50, 0.0f, 1.0f}));
  context.SetState(1, ContextQLR::Scissoring);
  EXPECT_EQ(recorder_.viewports.size(), 1u) << "already on: the viewport is not touched";
  context.SetState(23, 110);
  EXPECT_EQ(recorder_.viewports.size(), 1u) << "the same edge again";
  // Type 23 moves the right edge alone, so the new width is 130 - 10 = 120.
  context.SetState(23, 130);
  ASSERT_EQ(recorder_.viewports.size(), 2u);
  EXPECT_EQ(recorder_.viewports[1].width, 120u);
  context.SetScissorRect(40, 20, 40, 70);
  EXPECT_EQ(recorder_.viewports.size(), 2u) << "a scissor of zero width leaves the viewport";
  context.LockViewport();
  // Changes made under the lock are remembered though not sent: once it is lifted, the update
  // finds the scissor off and sets the full 640 x 480.
  context.SetScissorRect(0, 0, 10, 10);
  context.SetState(2, ContextQLR::Scissoring);
  EXPECT_EQ(recorder_.viewports.size(), 2u) << "a locked viewport stays";
  context.UnlockViewport();
  context.UpdateViewport();
  ASSERT_EQ(recorder_.viewports.size(), 3u);
  EXPECT_EQ(recorder_.viewports[2], (Viewport{0, 0, 640, 480, 0.0f, 1.0f})) << "without the scissor: the whole target";
}

TEST_F(ContextSetState, ClearAddsTheZBufferWhenTheTargetHasOne) {
  auto& context = MakeContext(recorder_);
  ASSERT_TRUE(context.ZAttached());
  recorder_.calls.clear();
  context.Clear(1);
  g_nZBufferTest |= 0x20;
  context.Clear(1);
  g_bZBuffer = false;
  context.Clear(1);
  context.Clear(4);
  // The logged number is 1 for the colours plus 2 for the Z buffer. The first clear gains the 2
  // because a Z buffer is attached; bit 0x20 then widens it from a rectangle to the whole target;
  // without the Z setting the 2 goes away. The context's own 4 asks for the Z buffer alone and is
  // logged as 2, even with the setting off.
  EXPECT_EQ(recorder_.calls, (std::vector<std::string>{"CLEAR 3 rect", "CLEAR 3 all", "CLEAR 1 all", "CLEAR 2 all"}));
}

TEST_F(ContextSetState, AnEarlyVoodooLosesSecondStageFogOnceForTheRun) {
  DeviceIdentifier voodoo;
  voodoo.vendorId = 0x121A;
  voodoo.deviceId = 2;
  // The identifier must be in place before the context is made, because the check runs during
  // set-up.
  device_.Context()->SetIdentifier(voodoo);
  g_nFogRenderState |= 0x4;
  auto& first = MakeContext(recorder_);
  (void)first;
  EXPECT_EQ(g_nFogRenderState & 0x4, 0);
  EXPECT_TRUE(gContextHardwareCheck.fogCheckDone);
  // gContextHardwareCheck is shared by the contexts and remembers that the check is done, so the
  // bit set again here is left alone by a second set-up and by RestoreRenderingStates.
  g_nFogRenderState |= 0x4;
  auto& second = MakeContext(recorder_);
  second.RestoreRenderingStates();
  EXPECT_EQ(g_nFogRenderState & 0x4, 0x4) << "the check runs once per run";
}

TEST_F(ContextSetState, TheFogCheckWaitsForSecondStageFogAndAFailedValidationEndsIt) {
  // With the bit clear there is nothing to check yet. The check must not be marked done then, or
  // second-stage fog switched on later would go untested.
  g_nFogRenderState &= ~0x4;
  auto& context = MakeContext(recorder_);
  EXPECT_FALSE(gContextHardwareCheck.fogCheckDone) << "skipped for now";
  g_nFogRenderState |= 0x4;
  // One refused validation is enough to end the check and clear the bit, with no need for a
  // particular device identifier.
  recorder_.validateResult = Result::unsupported;
  context.RestoreRenderingStates();
  EXPECT_TRUE(gContextHardwareCheck.fogCheckDone);
  EXPECT_EQ(g_nFogRenderState & 0x4, 0);
}

TEST_F(ContextSetState, TwoRenderersOnOneDeviceTakeTheZBufferWithTheirFrames) {
  auto other = RenderBuffer(320, 240, kFormat565);
  ASSERT_TRUE(other->IsReady());
  auto& first = MakeContext(recorder_);
  // Each context logs to its own recorder, but both targets share one Z buffer. It moves at
  // StartFrame and stays after FinishFrame until the other context starts a frame.
  RecordingDevice secondDevice;
  auto& second = MakeContext(secondDevice, other.get());
  Surface* firstTarget = device_.Image().BackSurface();
  Surface* secondTarget = other->BackSurface();
  first.StartFrame();
  first.FinishFrame();
  EXPECT_TRUE(firstTarget->HasAttachedZBuffer());
  second.StartFrame();
  EXPECT_TRUE(secondTarget->HasAttachedZBuffer());
  EXPECT_FALSE(firstTarget->HasAttachedZBuffer());
  EXPECT_TRUE(second.ZAttached());
  second.FinishFrame();
  first.StartFrame();
  EXPECT_TRUE(firstTarget->HasAttachedZBuffer());
  EXPECT_FALSE(secondTarget->HasAttachedZBuffer());
  first.FinishFrame();
  // MakeContext returns a reference, so the context is not a local of this test, while its device
  // and target are. It is cleaned up before they go.
  second.Cleanup();
}

TEST_F(ContextSetState, ALostSceneRestoresTheSurfacesAndAdvancesTheLevel) {
  auto& context = MakeContext(recorder_);
  const int level = ContextQLR::Level();
  context.Draw2DPoint(1, 1);
  // The point is drawn, not just added, so that the write position is 1; the 0 expected after the
  // rebuild then proves that it was reset.
  context.FlushPrimitives();
  ASSERT_EQ(context.WriteStart(), 1);
  recorder_.beginSceneResult = Result::surfaceLost;
  context.StartFrame();
  // A lost surface is answered by restoring the surfaces and beginning again, so one StartFrame
  // counts two begins.
  EXPECT_EQ(recorder_.beginScenes, 2);
  EXPECT_EQ(ContextQLR::Level(), level + 1);
  EXPECT_EQ(context.WriteStart(), 0) << "a new buffer at once for the new level";
  // The count runs from the start of the test, so 180 covers the table made at set-up as well as
  // the new one.
  EXPECT_EQ(recorder_.blocksMade, 180) << "and a new state table";
  context.Draw2DPoint(1, 1);
  context.FinishFrame();
  // One draw comes from before the loss and one from after it: the context can draw in the same
  // frame that rebuilt it, without waiting for the next.
  EXPECT_EQ(recorder_.draws.size(), 2u);
}

}  // namespace
