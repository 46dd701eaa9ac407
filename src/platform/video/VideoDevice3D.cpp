/*
 * Keeps the fixed-function states, textures, state blocks and viewport that a later draw reads,
 * and clears the render target through OpenGL. The setters check their arguments and then either
 * change the device or, between BeginStateBlock and EndStateBlock, append to a recording that
 * ApplyStateBlock later feeds back through the same setters. BeginScene takes the display's lock
 * and GL context and EndScene gives them back, so both belong on one thread. Clear opens a scope
 * of its own and works outside a scene too.
 */
#include "platform/video/VideoDevice3D.h"

#include <epoxy/gl.h>

#include "platform/video/GlContext.h"
#include "platform/video/VideoDisplay.h"
#include "platform/video/VideoGpu.h"
#include "platform/video/VideoSurface.h"

namespace platform::video {

// Holds the display (its lock, then its GL context) on the drawing thread from BeginScene to
// EndScene.
class Device3D::SceneScope {
 public:
  explicit SceneScope(Display& display) : scope_(display) {}
  bool Current() const { return scope_.Current(); }

 private:
  Display::GlScope scope_;
};

VertexBuffer::VertexBuffer(const VertexBufferDesc& desc)
    : desc_(desc), memory_(static_cast<size_t>(desc.vertexCount) * kTLVertexSize) {}

// The flags are recorded but do not change what is handed out: even with discardContents the
// caller gets the same memory with its old bytes, and the discard is merely counted. A refused
// lock leaves the pointer null. Locks do not nest, and Device3D::Draw refuses a buffer that is
// still locked.
Result VertexBuffer::Lock(uint32_t flags, uint8_t** data, uint32_t* size) {
  *data = nullptr;
  if (locked_) return Result::surfaceBusy;
  locked_ = true;
  lastLockFlags_ = flags;
  if ((flags & LockFlags::discardContents) != 0) ++discards_;
  *data = memory_.data();
  if (size != nullptr) *size = static_cast<uint32_t>(memory_.size());
  return Result::ok;
}

Result VertexBuffer::Unlock() {
  if (!locked_) return Result::notLocked;
  locked_ = false;
  return Result::ok;
}

Device3D::Device3D() { SetDefaultStates(); }

// Zero is the starting value of a state not named here, which leaves blending, fog, specular, the
// alpha test and dithering off. Stage 0 starts with texture times current colour and the texture's
// alpha; stages 1 to 7 start disabled, so a fresh device draws with one stage.
void Device3D::SetDefaultStates() {
  states_.fill(0);
  states_[RenderState::texturePerspective] = 1;
  states_[RenderState::zEnable] = 1;
  states_[RenderState::shadeMode] = Shade::gouraud;
  states_[RenderState::zWriteEnable] = 1;
  states_[RenderState::srcBlend] = Blend::one;
  states_[RenderState::destBlend] = Blend::zero;
  states_[RenderState::cullMode] = Cull::ccw;
  states_[RenderState::zFunc] = Compare::lessEqual;
  states_[RenderState::alphaFunc] = Compare::always;
  states_[RenderState::textureFactor] = 0xFFFFFFFF;
  states_[RenderState::clipping] = 1;
  states_[RenderState::lighting] = 1;
  states_[RenderState::colorVertex] = 1;
  for (int stage = 0; stage < kStageCount; ++stage) {
    auto& s = stageStates_[static_cast<size_t>(stage)];
    s.fill(0);
    s[StageState::colorOp] = stage == 0 ? TextureOp::modulate : TextureOp::disable;
    s[StageState::colorArg1] = TextureArg::texture;
    s[StageState::colorArg2] = TextureArg::current;
    s[StageState::alphaOp] = stage == 0 ? TextureOp::selectArg1 : TextureOp::disable;
    s[StageState::alphaArg1] = TextureArg::texture;
    s[StageState::alphaArg2] = TextureArg::current;
    s[StageState::address] = s[StageState::addressU] = s[StageState::addressV] = Address::wrap;
    s[StageState::magFilter] = MagFilter::point;
    s[StageState::minFilter] = MinFilter::point;
    s[StageState::mipFilter] = MipFilter::none;
    s[StageState::maxAnisotropy] = 1;
  }
}

// Create and SetRenderTarget share this test, so the target of a finished device has the device3D
// capability and is not palettised.
Result Device3D::CheckTarget(const Surface& target) {
  if ((target.Desc().caps & Caps::device3D) == 0) return Result::invalidParams;
  if (target.Desc().format.palettized) return Result::invalidMode;
  return Result::ok;
}

std::unique_ptr<Device3D> Device3D::Create(std::shared_ptr<Display> display, std::shared_ptr<Surface> target,
                                           Result* result) {
  const auto fail = [&](Result failure) {
    if (result != nullptr) *result = failure;
    return nullptr;
  };
  if (display == nullptr || target == nullptr) return fail(Result::invalidParams);
  if (display->Gl() == nullptr) return fail(Result::noCooperativeLevel);
  if (const Result usable = CheckTarget(*target); Failed(usable)) return fail(usable);
  std::unique_ptr<Device3D> device(new Device3D());
  device->display_ = std::move(display);
  device->SetRenderTarget(std::move(target));
  if (result != nullptr) *result = Result::ok;
  return device;
}

Device3D::~Device3D() {
  // Closing an open scene gives back the lock and context it held. The shader programs then go
  // inside a scope of their own, because GL objects can be deleted only while their context is
  // current.
  scene_.reset();
  if (fixedFunction_ != nullptr) {
    Display::GlScope scope(*display_);
    if (scope.Current()) fixedFunction_.reset();
  }
}

Result Device3D::SetRenderTarget(std::shared_ptr<Surface> target) {
  if (target == nullptr) return Result::invalidParams;
  if (const Result usable = CheckTarget(*target); Failed(usable)) return usable;
  target_ = std::move(target);
  viewport_ = Viewport{0, 0, static_cast<uint32_t>(target_->Desc().width), static_cast<uint32_t>(target_->Desc().height),
                       0.0f, 1.0f};
  return Result::ok;
}

Result Device3D::SetRenderState(uint32_t state, uint32_t value) {
  if (state >= RenderState::count) return Result::invalidParams;
  // A recorded call leaves states_ alone, so GetRenderState keeps returning the device's value
  // until the block is applied. The number is checked before recording, which is why
  // ApplyStateBlock can ignore the setters' results.
  if (recording_) {
    recording_->push_back(BlockEntry{BlockEntry::render, 0, state, value, nullptr});
  } else {
    states_[state] = value;
  }
  return Result::ok;
}

Result Device3D::SetTextureStageState(int stage, uint32_t state, uint32_t value) {
  if (stage < 0 || stage >= kStageCount || state >= StageState::count) return Result::invalidParams;
  if (recording_) {
    recording_->push_back(BlockEntry{BlockEntry::stage, static_cast<uint8_t>(stage), state, value, nullptr});
    return Result::ok;
  }
  auto& s = stageStates_[static_cast<size_t>(stage)];
  s[state] = value;
  // The combined address state writes both axes, so order matters: address = clamp followed by
  // addressU = wrap ends with U wrapping and V clamping, the reverse order with both clamping.
  if (state == StageState::address) s[StageState::addressU] = s[StageState::addressV] = value;
  return Result::ok;
}

uint32_t Device3D::GetTextureStageState(int stage, uint32_t state) const {
  if (stage < 0 || stage >= kStageCount || state >= StageState::count) return 0;
  return stageStates_[static_cast<size_t>(stage)][state];
}

Result Device3D::SetTexture(int stage, std::shared_ptr<Surface> texture) {
  if (stage < 0 || stage >= kStageCount) return Result::invalidParams;
  if (recording_) {
    recording_->push_back(BlockEntry{BlockEntry::texture, static_cast<uint8_t>(stage), 0, 0, std::move(texture)});
  } else {
    textures_[static_cast<size_t>(stage)] = std::move(texture);
  }
  return Result::ok;
}

Surface* Device3D::GetTexture(int stage) const {
  return stage >= 0 && stage < kStageCount ? textures_[static_cast<size_t>(stage)].get() : nullptr;
}

Result Device3D::BeginStateBlock() {
  if (recording_) return Result::generic;
  recording_.emplace();
  return Result::ok;
}

Result Device3D::EndStateBlock(uint32_t* handle) {
  *handle = 0;
  if (!recording_) return Result::generic;
  // A deleted block's place is taken again.
  size_t slot = 0;
  while (slot < blocks_.size() && blocks_[slot]) ++slot;
  if (slot == blocks_.size()) blocks_.emplace_back();
  // Handles are slot + 1, so 0 can mean no block. With blocks 1, 2 and 3 made and 2 deleted, the
  // next one recorded becomes 2 again.
  blocks_[slot] = std::move(*recording_);
  // Moving from the vector leaves the optional engaged; the reset is what ends recording mode.
  recording_.reset();
  *handle = static_cast<uint32_t>(slot + 1);
  return Result::ok;
}

// Refused while recording, since the setters would then append to the new block instead of
// changing the device. Entries run in the order they were recorded, so a state set twice ends with
// its later value.
Result Device3D::ApplyStateBlock(uint32_t handle) {
  if (recording_ || handle == 0 || handle > blocks_.size() || !blocks_[handle - 1]) return Result::invalidParams;
  for (const BlockEntry& entry : *blocks_[handle - 1]) {
    switch (entry.kind) {
      case BlockEntry::render: SetRenderState(entry.state, entry.value); break;
      case BlockEntry::stage: SetTextureStageState(entry.stageNumber, entry.state, entry.value); break;
      case BlockEntry::texture: SetTexture(entry.stageNumber, entry.surface); break;
    }
  }
  return Result::ok;
}

Result Device3D::DeleteStateBlock(uint32_t handle) {
  if (handle == 0 || handle > blocks_.size() || !blocks_[handle - 1]) return Result::invalidParams;
  // The slot is emptied, not erased, because erasing would shift the later blocks and change what
  // their handles mean.
  blocks_[handle - 1].reset();
  return Result::ok;
}

Result Device3D::ValidateDevice(uint32_t* passes) {
  // Every combination of the stages draws in one pass of the shader family.
  if (passes != nullptr) *passes = 1;
  return Result::ok;
}

Result Device3D::BeginScene() {
  if (scene_ != nullptr) return Result::inScene;
  if (Failed(target_->IsLost())) return Result::surfaceLost;
  // The scope stays in a local until its context is known to be current, so an early return
  // releases the display again.
  auto scene = std::make_unique<SceneScope>(*display_);
  if (!scene->Current()) return Result::noDevice;
  scene_ = std::move(scene);
  return Result::ok;
}

Result Device3D::EndScene() {
  if (scene_ == nullptr) return Result::notInScene;
  // Released before the lost check, so a target lost during the scene still frees the display's
  // lock and context.
  scene_.reset();
  if (Failed(target_->IsLost())) return Result::surfaceLost;
  return Result::ok;
}

Result Device3D::GetViewport(Viewport* viewport) const {
  *viewport = viewport_;
  return Result::ok;
}

Result Device3D::SetViewport(const Viewport& viewport) {
  // Summed in 64 bits: x = 0xFFFFFFFF with width 2 would wrap to 1 in 32 bits and pass as inside
  // the target.
  const uint64_t right = uint64_t{viewport.x} + viewport.width, bottom = uint64_t{viewport.y} + viewport.height;
  if (viewport.width == 0 || viewport.height == 0 || right > static_cast<uint64_t>(target_->Desc().width) ||
      bottom > static_cast<uint64_t>(target_->Desc().height)) {
    return Result::invalidParams;
  }
  viewport_ = viewport;
  return Result::ok;
}

Result Device3D::Clear(const Rect* rect, uint32_t flags, uint32_t color, float z) {
  if (Failed(target_->IsLost())) return Result::surfaceLost;
  if (target_->Locked()) return Result::surfaceBusy;
  Display::GlScope scope(*display_);
  if (!scope.Current()) return Result::noDevice;
  // A depth clear asked of a target without a Z-buffer is dropped and the call still succeeds.
  const bool depth = (flags & ClearFlags::zBuffer) != 0 && target_->HasAttachedZBuffer();
  if (target_->SyncToGpu() == nullptr) return Result::outOfVideoMemory;
  const uint32_t framebuffer = gpu::Framebuffer(target_->GpuImage(), target_->HasAttachedZBuffer());
  if (framebuffer == 0) return Result::generic;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  // Surface rows run from the top, GL's from the bottom: a target's row r is GL row r, so
  // everything drawn into a target is drawn upside down in GL's terms.
  const Rect view{static_cast<int>(viewport_.x), static_cast<int>(viewport_.y),
                  static_cast<int>(viewport_.x + viewport_.width), static_cast<int>(viewport_.y + viewport_.height)};
  // With a viewport of 100,100 to 300,300, a rect of 0,0 to 150,200 clears 100,100 to 150,200.
  const Rect area = rect != nullptr ? blit::Intersect(*rect, view) : view;
  if (area.Empty()) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return Result::ok;
  }
  // A clear of the whole target takes GL's fast path; a scissored one draws.
  const Rect whole{0, 0, target_->Desc().width, target_->Desc().height};
  if (area == whole) {
    glDisable(GL_SCISSOR_TEST);
  } else {
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.left, area.top, area.Width(), area.Height());
  }
  GLbitfield mask = 0;
  if ((flags & ClearFlags::target) != 0) {
    // glClear obeys the colour mask, the depth mask and the scissor, so masks left by an earlier
    // draw must be opened before it. Colour 0x80FF4000 becomes red 1.0, green 64/255, blue 0 and
    // alpha 128/255.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(static_cast<float>((color >> 16) & 0xff) / 255.0f, static_cast<float>((color >> 8) & 0xff) / 255.0f,
                 static_cast<float>(color & 0xff) / 255.0f, static_cast<float>(color >> 24) / 255.0f);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  if (depth) {
    glDepthMask(GL_TRUE);
    glClearDepth(z);
    mask |= GL_DEPTH_BUFFER_BIT;
  }
  if (mask != 0) glClear(mask);
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // A clear of depth alone leaves the colours as they were, so the target is not marked.
  if ((flags & ClearFlags::target) != 0) target_->MarkGpuWritten();
  return Result::ok;
}

Result Device3D::CreateVertexBuffer(const VertexBufferDesc& desc, std::unique_ptr<VertexBuffer>* made) {
  made->reset();
  if (desc.format != kTLVertexFormat) return Result::unsupported;
  // 65536 vertices is as far as 16-bit indices reach; at 32 bytes each that is 2 MiB.
  if (desc.vertexCount == 0 || desc.vertexCount > 65536) return Result::invalidParams;
  *made = std::make_unique<VertexBuffer>(desc);
  return Result::ok;
}

}  // namespace platform::video
