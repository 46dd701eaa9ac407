/*
 * Checks and stores the surface, render states and textures a 3D device works with, and clears its
 * target through OpenGL. Creation and a change of target go through the same check, so the device
 * holds a non-null target of an accepted kind from Create onwards. The setters only record what
 * they are given; Clear makes the display's context current, and once it has drawn it leaves the
 * scissor test off and framebuffer 0 bound.
 */
#include "platform/VideoDevice3D.h"

#include <epoxy/gl.h>

#include "platform/GlContext.h"
#include "platform/VideoDisplay.h"
#include "platform/VideoSurface.h"

namespace platform::video {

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
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<Device3D> device(new Device3D());
  device->display_ = std::move(display);
  device->target_ = std::move(target);
  device->states_[RenderState::zEnable] = 1;
  if (result != nullptr) *result = Result::ok;
  return device;
}

Device3D::~Device3D() = default;

Result Device3D::SetRenderTarget(std::shared_ptr<Surface> target) {
  if (target == nullptr) return Result::invalidParams;
  // A refused surface leaves the previous target in place.
  if (const Result usable = CheckTarget(*target); Failed(usable)) return usable;
  target_ = std::move(target);
  return Result::ok;
}

Result Device3D::SetRenderState(uint32_t state, uint32_t value) {
  // The array has 256 entries, so 255 is the highest number accepted.
  if (state >= RenderState::count) return Result::invalidParams;
  states_[state] = value;
  return Result::ok;
}

Result Device3D::SetTexture(int stage, std::shared_ptr<Surface> texture) {
  if (stage < 0 || stage > 7) return Result::invalidParams;
  textures_[static_cast<size_t>(stage)] = std::move(texture);
  return Result::ok;
}

Result Device3D::Clear(const Rect* rect, uint32_t flags, uint32_t color, float z) {
  if (Failed(target_->IsLost())) return Result::surfaceLost;
  if (target_->Locked()) return Result::surfaceBusy;
  // The GL calls below need the context current, so the scope lives to the end of the function.
  GlContext::Scope scope(*display_->Gl());
  if (!scope.Current()) return Result::noDevice;
  // A depth request without an attached Z-buffer is dropped, and the rest of the clear goes on.
  const bool depth = (flags & ClearFlags::zBuffer) != 0 && target_->HasAttachedZBuffer();
  if (target_->SyncToGpu() == nullptr) return Result::outOfVideoMemory;
  const uint32_t framebuffer = gpu::Framebuffer(target_->GpuImage(), target_->HasAttachedZBuffer());
  if (framebuffer == 0) return Result::generic;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  // Surface rows run from the top, GL's from the bottom: a target's row r is GL row r, so
  // everything drawn into a target is drawn upside down in GL's terms.
  const Rect whole{0, 0, target_->Desc().width, target_->Desc().height};
  const Rect area = rect != nullptr ? *rect : whole;
  // glClear ignores the viewport but obeys the scissor box, which is what confines it to the area.
  glEnable(GL_SCISSOR_TEST);
  glScissor(area.left, area.top, area.Width(), area.Height());
  GLbitfield mask = 0;
  if ((flags & ClearFlags::target) != 0) {
    // For example, 0x80FF0000 gives red 1.0, green and blue 0, and alpha 128/255, about 0.5.
    glClearColor(static_cast<float>((color >> 16) & 0xff) / 255.0f, static_cast<float>((color >> 8) & 0xff) / 255.0f,
                 static_cast<float>(color & 0xff) / 255.0f, static_cast<float>(color >> 24) / 255.0f);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  if (depth) {
    // glClear leaves the depth buffer untouched while depth writes are masked off.
    glDepthMask(GL_TRUE);
    glClearDepth(z);
    mask |= GL_DEPTH_BUFFER_BIT;
  }
  if (mask != 0) glClear(mask);
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if ((flags & ClearFlags::target) != 0) target_->MarkGpuWritten();
  return Result::ok;
}

}  // namespace platform::video
