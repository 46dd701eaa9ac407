/*
 * Binds a context to the device it draws through, keeps its vertex buffer and brackets each frame
 * with the begin and end of a scene. Setup takes the device, makes the buffer and sets the base
 * render states; StartFrame, drawing and FinishFrame then repeat until Cleanup. Both frame calls
 * normally end in CheckLevel, which rebuilds buffer and state table when the buffer's level is not
 * the program-wide one. A lost surface raises that level, so other contexts rebuild at their own
 * next frame. The remembered state, texture and colour save repeated calls, and InvalidateState
 * forgets them where the device may differ.
 */
#include "graphics/device/ContextQLR.h"

#include <cstring>

#include "app/ConfigVars.h"
#include "app/crash/DebugPointers.h"
#include "app/log/LogFile.h"
#include "app/Version.h"
#include "graphics/device/ContextStateTable.h"
#include "graphics/device/DXContext.h"
#include "graphics/device/DeviceCallText.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/device/RenderOptions.h"
#include "graphics/device/TextureHandle.h"
#include "platform/video/VideoDisplay.h"
#include "platform/video/VideoSurface.h"

using platform::video::Result;
namespace video = platform::video;

namespace {
constexpr const char* kSource = "context";
// Marks that no colour is set, so that after InvalidateState an ordinary colour passed to SetColor
// is converted again.
constexpr uint32_t kNoColour = 0xFFFFFFFEu;  // -2
}  // namespace

std::atomic<int> ContextQLR::level_{0};
ContextQLR::TextureRestore ContextQLR::textureRestore_ = nullptr;

// Starting at the present level does not let primitives through: LockVB also wants a buffer, and
// there is none before CreateVB.
ContextQLR::ContextQLR() : vbLevel_(Level()) {}

ContextQLR::~ContextQLR() = default;

void ContextQLR::LogFailure(Result result, const std::string& call, int line) const {
  LogPrint(LogCat::graphics, LogLevel::notice, " %s failed with %s in %s:%d", call.c_str(), video::ResultText(result),
           kSource, line);
}

// Uses m_pD3DD without a test, as TSS and Texture0 do; callers make sure that a device is set.
Result ContextQLR::RS(uint32_t state, uint32_t value, int line, const char* valueText) {
  const Result result = m_pD3DD->SetRenderState(state, value);
  if (Failed(result)) LogFailure(result, RenderStateCallText(state, value, valueText), line);
  return result;
}

Result ContextQLR::TSS(int stage, uint32_t state, uint32_t value, int line, const char* valueText,
                       const char* stageText) {
  const Result result = m_pD3DD->SetTextureStageState(stage, state, value);
  // The call's text is built only on failure. stageText puts a caller's own wording, such as a
  // loop variable, in place of the stage number.
  if (Failed(result)) {
    const std::string number = std::to_string(stage);
    LogFailure(result, StageStateCallText(stageText != nullptr ? stageText : number.c_str(), state, value, valueText),
               line);
  }
  return result;
}

Result ContextQLR::Texture0(std::shared_ptr<video::Surface> texture, int line) {
  // Noted before the move, which leaves texture empty and would make every failure read as a call
  // with NULL.
  const bool none = texture == nullptr;
  const Result result = m_pD3DD->SetTexture(0, std::move(texture));
  if (Failed(result)) LogFailure(result, none ? "m_pD3DD->SetTexture(0, NULL)" : "m_pD3DD->SetTexture(0, texture)", line);
  return result;
}

// Without a display object the level counts as not held.
bool ContextQLR::CooperativeLevelHeld() const {
  return directDraw_ != nullptr && !Failed(directDraw_->TestCooperativeLevel());
}

void ContextQLR::InvalidateState() {
  currentState_ = -1;
  // An empty optional means unknown, which differs from a known null texture:
  // SelectTexture(nullptr) still reaches the device after this.
  currentTexture_.reset();
  colour_ = kNoColour;
}

bool ContextQLR::Setup(ImageBuffer* image, DXContext* context) {
  lastState_ = -1;
  LogPrint(LogCat::graphics, LogLevel::notice, "ContextQLR::Setup(0x%X, 0x%X)\n",
           static_cast<unsigned>(reinterpret_cast<uintptr_t>(image)),
           static_cast<unsigned>(reinterpret_cast<uintptr_t>(context)));
  m_pCtxDX = context;
  if (context == nullptr) {
    LogError("Failed to create device!", __LINE__, kSource, kBuildDate);
    return false;
  }
  if (image == nullptr) return false;
  image_ = image;
  SetRenderTargetSurface(image->SharedBackSurface());
  directDraw_ = context->DirectDraw();
  // A device given through SetDevice takes precedence, hence it has to be set before Setup.
  m_pD3DD = deviceOverride_ != nullptr ? deviceOverride_ : context->Device();
  CreateVB();
  // A missing buffer is an error only while the cooperative level is held. Without the level Setup
  // carries on, and LockVB refuses primitives for lack of a buffer.
  if (vb_ == nullptr && CooperativeLevelHeld()) {
    LogPrint(LogCat::graphics, LogLevel::fatal, "ContextQLR::Setup - Error %s\n", video::ResultText(Result::outOfMemory));
    return false;
  }
  // Needs directDraw_ and m_pD3DD, both set above.
  RestoreRenderingStates();
  scissorLeft_ = scissorTop_ = scissorRight_ = scissorBottom_ = 0;
  viewportLocked_ = false;
  pool_.Create();
  StartAlphaBatch();
  FlushAlphaBatch();
  return true;
}

void ContextQLR::Cleanup() {
  LogPrint(LogCat::graphics, LogLevel::notice, "ContextQLR::Cleanup()\n");
  if (gContextStateTableCount != 0) CleanupQLRState(1);
  m_pCtxDX = nullptr;
  if (vb_ != nullptr && vb_->Locked()) vb_->Unlock();
  vb_.reset();
  indices_.clear();
  // clear alone keeps the allocation; this asks for the memory to be given back.
  indices_.shrink_to_fit();
  pendingVertices_ = pendingIndices_ = writeStart_ = 0;
  primitiveType_ = 0;
  image_ = nullptr;
  locked_ = nullptr;
  zAttached_ = false;
  // The entry pointers are dropped before the pool is freed, so that none is left pointing into
  // it.
  firstEntry_ = currentEntry_ = lastEntry_ = nullptr;
  batching_ = false;
  pool_.Free();
}

void ContextQLR::CreateVB() {
  // Leaves the old buffer and vbLevel_ alone. If the level was out of date it stays so, and
  // CheckLevel tries again at the next frame call.
  if (!CooperativeLevelHeld()) {
    LogPrint(LogCat::graphics, LogLevel::warn, "ContextQLR::CreateVB - No Cooperative Level present, levels from %d from %d",
             Level(), vbLevel_);
    return;
  }
  if (vb_ != nullptr && vb_->Locked()) vb_->Unlock();
  vb_.reset();
  // The pointer led into the buffer just released; kept, it would let LockVB hand out dead memory.
  locked_ = nullptr;
  const int kind = m_pCtxDX != nullptr ? m_pCtxDX->DeviceKind() : DXContext::kSoftware;
  video::VertexBufferDesc desc;
  desc.caps = video::VertexBufferCaps::writeOnly | video::VertexBufferCaps::doNotClip;
  if (kind < 3) desc.caps |= video::VertexBufferCaps::systemMemory;
  desc.format = video::kTLVertexFormat;
  // Kinds below 3 get 16383 vertices in system memory, the others 2000. Either count keeps the
  // run-relative indices within 16 bits.
  desc.vertexCount = kind < 3 ? 0x3FFF : 2000;
  if (m_pD3DD == nullptr) return;
  if (const Result made = m_pD3DD->CreateVertexBuffer(desc, &vb_); Failed(made)) {
    LogFailure(made, "m_pD3D->CreateVertexBuffer(&vbDesc, &m_pVB, 0)", __LINE__);
    return;
  }
  capacity_ = static_cast<int>(desc.vertexCount);
  writeStart_ = pendingVertices_ = 0;
  // Three indices per vertex bound the worst case: a fan of n vertices needs 3 * (n - 2).
  indices_.assign(static_cast<size_t>(capacity_) * 3, 0);
  pendingIndices_ = 0;
  // Recorded only once the buffer exists, so that a failed creation is not taken for an up-to-date
  // buffer.
  vbLevel_ = Level();
}

void ContextQLR::SetRenderTargetSurface(std::shared_ptr<video::Surface> surface) {
  renderTarget_ = std::move(surface);
  // A null surface leaves zAttached_ at its former value.
  if (renderTarget_ != nullptr) zAttached_ = renderTarget_->HasAttachedZBuffer();
}

void ContextQLR::UpdateViewport() {
  if (viewportLocked_ || m_pD3DD == nullptr) return;
  // Read first because only position and size are replaced below; the remaining fields go back as
  // the device had them.
  video::Viewport viewport;
  if (Failed(m_pD3DD->GetViewport(&viewport))) return;
  if (scissor_) {
    // An empty scissor would make a viewport without area, so the present one stays.
    if (scissorLeft_ == scissorRight_ || scissorTop_ == scissorBottom_) return;
    viewport.x = static_cast<uint32_t>(scissorLeft_);
    viewport.y = static_cast<uint32_t>(scissorTop_);
    viewport.width = static_cast<uint32_t>(scissorRight_ - scissorLeft_);
    viewport.height = static_cast<uint32_t>(scissorBottom_ - scissorTop_);
  } else {
    if (renderTarget_ == nullptr) return;
    viewport.x = viewport.y = 0;
    viewport.width = static_cast<uint32_t>(renderTarget_->Desc().width);
    viewport.height = static_cast<uint32_t>(renderTarget_->Desc().height);
  }
  if (const Result set = m_pD3DD->SetViewport(viewport); Failed(set)) {
    LogPrint(LogCat::graphics, LogLevel::warn, "ContextQLR::UpdateViewport - Error %s\n", video::ResultText(set));
    m_pD3DD->GetViewport(&viewport);
  }
}

void ContextQLR::SetScissorRect(int left, int top, int right, int bottom) {
  // A rectangle passed while the viewport is locked is discarded, not kept for the unlock.
  if (viewportLocked_) return;
  scissorLeft_ = left;
  scissorTop_ = top;
  scissorRight_ = right;
  scissorBottom_ = bottom;
  UpdateViewport();
}

void ContextQLR::Clear(uint32_t flags) {
  if (m_pD3DD == nullptr) return;
  uint32_t clear = 0;
  if ((flags & 0x1) != 0) clear |= video::ClearFlags::target;
  // Depth is cleared on request, and also unasked when a Z buffer is attached and in use.
  if ((flags & 0x4) != 0 || (zAttached_ && g_bZBuffer)) clear |= video::ClearFlags::zBuffer;
  const platform::Rect rect{scissorLeft_, scissorTop_, scissorRight_, scissorBottom_};
  // Bit 0x20 clears the whole target. Otherwise the scissor rectangle limits the clear, even while
  // scissoring is off.
  const bool whole = (g_nZBufferTest & 0x20) != 0;
  if (const Result result = m_pD3DD->Clear(whole ? nullptr : &rect, clear, clearColourDevice_, 1.0f); Failed(result)) {
    LogFailure(result, "m_pD3DD->Clear(1, &rect, dwClearFlags, m_colBG_D3D, 1.0f, 0)", __LINE__);
  }
}

void ContextQLR::SetColor(uint32_t colour) {
  // Compares the colour as passed, before conversion. No flush is needed, since each vertex
  // already queued carries its own colour.
  if (colour == colour_) return;
  colour_ = colour;
  // Red and blue change places: 0x80102030 becomes 0x80302010.
  currentColour_ = QLRColor2D3DRGBA(colour);
}

void ContextQLR::SetClearColor(uint32_t colour) {
  if (colour == clearColour_) return;
  clearColour_ = colour;
  clearColourDevice_ = QLRColor2D3DRGBA(colour);
}

void ContextQLR::SelectTexture(const TextureHandle* handle) {
  // With g_bSlowButSafe on, an unreadable handle leaves the present texture selected.
  if (g_bSlowButSafe && handle != nullptr && DebugIsBadReadPtr(handle, 48)) return;
  video::Surface* surface = handle != nullptr ? handle->surface.get() : nullptr;
  if (currentTexture_ && *currentTexture_ == surface) return;
  // The pending vertices belong to the former texture and must be drawn before it is replaced.
  FlushPrimitives();
  currentTexture_ = surface;
  // The shared reference keeps the surface alive while its bare address is remembered. Otherwise a
  // new surface at the same address could pass for the old one.
  currentTextureRef_ = handle != nullptr ? handle->surface : nullptr;
  if (m_pD3DD != nullptr) Texture0(currentTextureRef_, __LINE__);
}

void ContextQLR::SetFog(uint32_t colour, float percentage) {
  SetState(19, colour);
  uint32_t bits = 0;
  // State 20 travels as the bit pattern of the float, not as a converted integer: 0.5 is sent as
  // 0x3F000000.
  std::memcpy(&bits, &percentage, sizeof bits);
  SetState(20, bits);
}

// Needs directDraw_ to be set.
void ContextQLR::RestoreLostSurfaces(const char* who) {
  LogPrint(LogCat::graphics, LogLevel::trace, "ContextQLR::%s - Restoring all surfaces...\n", who);
  if (const Result restored = directDraw_->RestoreAllSurfaces(); Failed(restored)) {
    LogPrint(LogCat::graphics, LogLevel::fatal, "ContextQLR::%s - RestoreAllSurfaces() failed %s\n", who,
             video::ResultText(restored));
  } else {
    LogPrint(LogCat::graphics, LogLevel::trace, "ContextQLR::%s - RestoreAllSurfaces() succeded", who);
  }
  // Runs even when restoring the surfaces failed.
  if (textureRestore_ != nullptr) textureRestore_();
}

// Does nothing while the levels agree, so the cost of a rebuild falls only on the frame call after
// a change of level.
void ContextQLR::CheckLevel(const char* who) {
  if (vbLevel_ == Level()) return;
  LogPrint(LogCat::graphics, LogLevel::warn, "ContextQLR::%s - Rebuilding VB to level %d from %d", who, Level(),
           vbLevel_);
  CreateVB();
  // Without the cooperative level the state table is left as it is; CreateVB has kept the old
  // level too, so the next frame call comes back here.
  if (!CooperativeLevelHeld()) return;
  LogPrint(LogCat::graphics, LogLevel::warn, "ContextQLR::StartFrame - Restoring state table (%d)",
           gContextStateTableCount);
  // The clean-up runs with a count of 1, and the saved count is put back afterwards, so the
  // rebuild does not alter it for the contexts sharing the table.
  const int count = gContextStateTableCount;
  gContextStateTableCount = 1;
  CleanupQLRState(1);
  RestoreRenderingStates();
  gContextStateTableCount = count;
}

void ContextQLR::StartFrame() {
  if (m_pD3DD == nullptr || m_pCtxDX == nullptr) return;
  // The Z buffer and the viewport depend on the target, so both are looked at again when
  // SetRenderTarget reports true.
  if (renderTarget_ != nullptr && m_pCtxDX->SetRenderTarget(renderTarget_)) {
    zAttached_ = renderTarget_->HasAttachedZBuffer();
    UpdateViewport();
  }
  // Other contexts draw through the same device between this one's frames, so what was remembered
  // may no longer hold.
  InvalidateState();
  if (zAttached_ && g_bZBuffer) {
    const platform::Rect rect{scissorLeft_, scissorTop_, scissorRight_, scissorBottom_};
    const bool whole = (g_nZBufferTest & 0x20) != 0;
    if (const Result cleared = m_pD3DD->Clear(whole ? nullptr : &rect, video::ClearFlags::zBuffer, 0, 1.0f);
        Failed(cleared)) {
      // The device reports no Z buffer to clear; later frames then skip this clear until the flag
      // is read again from the target.
      if (cleared == Result::notFound) zAttached_ = false;
      LogPrint(LogCat::graphics, LogLevel::fatal, "Context::StartFrame() Error D3D Clear Failed (%s)",
               video::ResultText(cleared));
    }
  }
  if (const Result begun = m_pD3DD->BeginScene(); Failed(begun)) {
    LogPrint(LogCat::graphics, LogLevel::warn, "ContextQLR::StartFrame - BeginScene failed %s\n",
             video::ResultText(begun));
    // Only a lost surface is worth a second attempt; other failures are just logged.
    if (begun == Result::surfaceLost) {
      RestoreLostSurfaces("StartFrame");
      // Puts every context's buffer out of date, this one's included, so CheckLevel below rebuilds
      // it in the same call.
      NewLevel();
      if (const Result again = m_pD3DD->BeginScene(); Failed(again)) {
        LogPrint(LogCat::graphics, LogLevel::fatal, "ContextQLR::StartFrame - Retry for BeginScene failed %s\n",
                 video::ResultText(again));
        return;
      }
      LogPrint(LogCat::graphics, LogLevel::warn, "ContextQLR::StartFrame - Retry for BeginScene succeded");
    }
  }
  CheckLevel("StartFrame");
}

void ContextQLR::FinishFrame() {
  if (m_pD3DD == nullptr) return;
  // Primitives waiting in the buffer go first, because the blended ones in the batch have to be
  // drawn over them. Both must be out before EndScene.
  FlushPrimitives();
  FlushAlphaBatch();
  if (const Result ended = m_pD3DD->EndScene(); Failed(ended)) {
    LogPrint(LogCat::graphics, LogLevel::trace, "ContextQLR::FinishFrame - EndScene failed %s\n",
             video::ResultText(ended));
    if (ended == Result::surfaceLost) {
      RestoreLostSurfaces("FinishFrame");
      const Result again = m_pD3DD->EndScene();
      // Raised after the retry, whatever its result. On the way through CheckLevel this context
      // rebuilds at once, the others at their next frame.
      NewLevel();
      // The scene itself has ended: only the lost surface was reported.
      if (Failed(again) && again != Result::notInScene) {
        LogPrint(LogCat::graphics, LogLevel::fatal, "ContextQLR::FinishFrame - Retry for EndScene failed %s\n",
                 video::ResultText(again));
        return;
      }
      LogPrint(LogCat::graphics, LogLevel::warn, "ContextQLR::FinishFrame - Retry for EndScene succeded");
    }
  }
  CheckLevel("FinishFrame");
}

bool ContextQLR::AlphaCompareCaps() const {
  const D3DDeviceDesc* desc = m_pCtxDX != nullptr ? m_pCtxDX->m_pD3DHWDeviceDesc.get() : nullptr;
  // One of the three compare capabilities is enough; without a device description the answer is
  // no.
  return desc != nullptr && (desc->dpcTriCaps.alphaCmpCaps & (CompareCaps::never | CompareCaps::less | CompareCaps::equal)) != 0;
}

void ContextQLR::RunFogCheck() {
  // The result is shared by all contexts, so the test runs to its end once.
  if (gContextHardwareCheck.fogCheckDone) return;
  // Skipping does not mark the check as done: a later call tests again if the fog bit is set by
  // then.
  if (m_pD3DD == nullptr || (g_nFogRenderState & 0x4) == 0) {
    LogPrint(LogCat::graphics, LogLevel::notice, "ContextQLR::RestoreRenderingStates - Skipping Voodoo check for now");
    return;
  }
  // Fog is switched on just for the validation, which judges the states in force at that moment,
  // and off again after it.
  SetState(1, Fog);
  uint32_t passes = 0;
  const bool valid = !Failed(m_pD3DD->ValidateDevice(&passes));
  SetState(2, Fog);
  const DeviceIdentifier& id = m_pCtxDX->Identifier();
  if (id.vendorId == 0x121A && ((id.deviceId >= 1 && id.deviceId <= 5) || id.deviceId == 87)) {
    gContextHardwareCheck.earlyVoodoo = true;
    LogPrint(LogCat::graphics, LogLevel::warn, "ContextQLR::Setup - Running on Voodoo 1 or 2\n");
  }
  // The override wins over both the identifier and a failed validation, leaving bit 0x4 set.
  if (g_bOverrideVoodooCheck) {
    LogPrint(LogCat::graphics, LogLevel::warn, "ContextQLR::Setup - Overriding Voodoo 1/2/3 check for 2nd texture stage \n");
    gContextHardwareCheck.earlyVoodoo = false;
  } else if (gContextHardwareCheck.earlyVoodoo || !valid) {
    // DrawPoly reads this bit: once it is clear, textured polygons take their alpha from
    // fogPercent instead of fogRemainder.
    g_nFogRenderState &= ~0x4;
    LogPrint(LogCat::graphics, LogLevel::warn,
             "ContextQLR::Setup - Disabling 2nd stage fog blending - HW doesn't support it.\n");
  }
  gContextHardwareCheck.fogCheckDone = true;
}

void ContextQLR::SetBaseStates() {
  using namespace video;
  RS(RenderState::colorVertex, 1, __LINE__);
  RS(RenderState::lighting, 0, __LINE__);
  RS(RenderState::cullMode, Cull::none, __LINE__);
  RS(RenderState::zEnable, 0, __LINE__);
  RS(RenderState::fogEnable, 0, __LINE__);
  RS(RenderState::stippledAlpha, 0, __LINE__);
  RS(RenderState::colorKeyEnable, 0, __LINE__);
  RS(RenderState::stencilEnable, 0, __LINE__);
  // Every stage is switched off first. The lines after the loop set only the arguments of stage 0,
  // whose operations stay disabled here.
  for (int i = 0; i < kStageCount; ++i) {
    TSS(i, StageState::colorOp, TextureOp::disable, __LINE__, nullptr, "i");
    TSS(i, StageState::alphaOp, TextureOp::disable, __LINE__, nullptr, "i");
  }
  TSS(0, StageState::colorArg1, TextureArg::texture, __LINE__);
  TSS(0, StageState::colorArg2, TextureArg::current, __LINE__);
  TSS(0, StageState::alphaArg1, TextureArg::texture, __LINE__);
  TSS(0, StageState::alphaArg2, TextureArg::current, __LINE__);
  if (PlayerMipMappedTerrain() || PlayerMipMappedObjects()) {
    uint32_t bias = 0;
    // The device takes the bias as the bits of a float, so it is copied and not converted.
    std::memcpy(&bias, &g_fMipLodBias, sizeof bias);
    TSS(0, StageState::mipMapLodBias, bias, __LINE__, "*((LPDWORD) (&g_fMipLodBias))");
    TSS(0, StageState::mipFilter, MipFilter::linear, __LINE__);
  }
}

void ContextQLR::RestoreRenderingStates() {
  const D3DDeviceDesc* desc = m_pCtxDX != nullptr ? m_pCtxDX->m_pD3DHWDeviceDesc.get() : nullptr;
  const uint32_t both = FilterCaps::magfAnisotropic | FilterCaps::minfAnisotropic;
  // Both the magnifying and the minifying capability are required; one alone does not count.
  if (desc != nullptr && (desc->dpcTriCaps.textureFilterCaps & both) == both) {
    anisotropic_ = PlayerAnisotropicFiltering();
  } else {
    LogPrint(LogCat::graphics, LogLevel::notice, "ContextQLR::RestoreRenderingStates - Can't do anisotropic!");
    anisotropic_ = false;
  }
  // Passes over the capability test but not over the player's own setting.
  if (g_bAlwaysAnisotropic && PlayerAnisotropicFiltering()) anisotropic_ = true;
  if (m_pD3DD == nullptr) LogPrint(LogCat::graphics, LogLevel::anytime, "ContextQLR::Setup - missing m_pD3DD!?!?");
  // A missing display object is treated like a lost cooperative level: no state is sent, and the
  // remembered ones are forgotten.
  if (const Result level = directDraw_ != nullptr ? directDraw_->TestCooperativeLevel() : Result::noCooperativeLevel;
      Failed(level)) {
    LogPrint(LogCat::graphics, LogLevel::notice, "%s failure (%s)", "ContextQLR::RestoreRenderingStates - TestCooperativeLevel()",
             video::ResultText(level));
    InvalidateState();
    return;
  }
  if (m_pD3DD == nullptr) return;
  // May clear a bit of g_nFogRenderState, so it comes before the states are set up.
  RunFogCheck();
  SetBaseStates();
  SetupQLRState(1);
  // The set-up has changed the device behind the remembered values. They are forgotten first, so
  // that state 0 is not taken for one already in force.
  InvalidateState();
  RestoreState(0);
}
