// The 3D device's draws: the states turned into a program of the shader family and GL state.
#include <bit>
#include <string>

#include "platform/video/GlContext.h"
#include "platform/video/VideoDevice3D.h"
#include "platform/video/VideoDisplay.h"
#include "platform/video/VideoGpu.h"
#include "platform/video/VideoSurface.h"

namespace platform::video {
namespace {

// Tells whether an operation would sample the texture, so that StageOf can replace it when there
// is none. The two texture-alpha blends read it whatever their arguments say. The mask strips
// modifiers: texture with alphaReplicate, 0x22, still compares as texture, 2.
bool ReadsTexture(uint32_t op, uint32_t arg1, uint32_t arg2) {
  if (op == TextureOp::blendTextureAlpha || op == TextureOp::blendTextureAlphaPM) return true;
  const auto texture = [](uint32_t arg) { return (arg & TextureArg::selectMask) == TextureArg::texture; };
  if (op == TextureOp::selectArg1) return texture(arg1);
  if (op == TextureOp::selectArg2) return texture(arg2);
  return texture(arg1) || texture(arg2);
}

// One stage's operations; false when the stage's colour operation ends the stages.
bool StageOf(const std::array<uint32_t, StageState::count>& s, bool hasTexture, gpu::StageSetup& out) {
  const uint32_t colorOp = s[StageState::colorOp];
  if (colorOp == TextureOp::disable || colorOp == 0) return false;
  const auto narrow = [](uint32_t v) { return static_cast<uint8_t>(v & 0xff); };
  out.colorOp = narrow(colorOp);
  out.colorArg1 = narrow(s[StageState::colorArg1]);
  out.colorArg2 = narrow(s[StageState::colorArg2]);
  // Without a texture, a modulate of texture and current becomes a plain selection of current, so
  // the incoming colour passes on unchanged.
  if (!hasTexture && ReadsTexture(colorOp, out.colorArg1, out.colorArg2)) {
    out.colorOp = TextureOp::selectArg1;
    out.colorArg1 = TextureArg::current;
  }
  const uint32_t alphaOp = s[StageState::alphaOp];
  out.alphaOp = narrow(alphaOp);
  out.alphaArg1 = narrow(s[StageState::alphaArg1]);
  out.alphaArg2 = narrow(s[StageState::alphaArg2]);
  // The alpha side never ends the stages: a disabled alpha operation, or one that lacks its
  // texture, hands the current alpha on while the colour operation still runs.
  if (alphaOp == TextureOp::disable || alphaOp == 0 ||
      (!hasTexture && ReadsTexture(alphaOp, out.alphaArg1, out.alphaArg2))) {
    out.alphaOp = TextureOp::selectArg1;
    out.alphaArg1 = TextureArg::current;
  }
  return true;
}

// Splits 0xAARRGGBB into red, green, blue, alpha order on a scale of 0 to 1: 0xFF804000 gives
// 128/255, 64/255, 0 and 1.
void Channels(uint32_t argb, float* rgba) {
  rgba[0] = static_cast<float>((argb >> 16) & 0xff) / 255.0f;
  rgba[1] = static_cast<float>((argb >> 8) & 0xff) / 255.0f;
  rgba[2] = static_cast<float>(argb & 0xff) / 255.0f;
  rgba[3] = static_cast<float>(argb >> 24) / 255.0f;
}

// Gives the texture kind of the program key: 1 for colours with alpha, 2 for colours without, 3
// for palette indices. Draw uses 0 for no texture.
uint8_t TextureKind(const Surface& texture) {
  const PixelFormat& format = texture.Desc().format;
  if (format.palettized) return 3;
  return format.alphaMask != 0 ? 1 : 2;
}

}  // namespace

Result Device3D::DrawPrimitiveVB(uint32_t type, const VertexBuffer& buffer, uint32_t start, uint32_t count) {
  return Draw(type, buffer, start, count, nullptr, 0);
}

Result Device3D::DrawIndexedPrimitiveVB(uint32_t type, const VertexBuffer& buffer, uint32_t start, uint32_t count,
                                        const uint16_t* indices, uint32_t indexCount) {
  if (indices == nullptr || indexCount == 0) return Result::invalidParams;
  // Indices are relative to start, because Draw moves the vertex pointer there. With start 100 and
  // count 4, indices 0 to 3 reach vertices 100 to 103, and an index of 4 is refused since it would
  // leave the range given.
  for (uint32_t i = 0; i < indexCount; ++i) {
    if (indices[i] >= count) return Result::invalidParams;
  }
  return Draw(type, buffer, start, count, indices, indexCount);
}

// Both public draws end here. The checks that need no GL come first, followed by the context, the
// programs, the target's image and its framebuffer. MarkGpuWritten comes last, so a draw that
// fails does not mark the target.
Result Device3D::Draw(uint32_t type, const VertexBuffer& buffer, uint32_t start, uint32_t count,
                      const uint16_t* indices, uint32_t indexCount) {
  if (type < Primitive::pointList || type > Primitive::triangleFan) return Result::invalidParams;
  if (buffer.Locked()) return Result::surfaceBusy;
  if (count == 0 || uint64_t{start} + count > buffer.Capacity()) return Result::invalidParams;
  if (Failed(target_->IsLost())) return Result::surfaceLost;
  if (target_->Locked()) return Result::surfaceBusy;
  Display::GlScope scope(*display_);
  if (!scope.Current()) return Result::noDevice;
  if (fixedFunction_ == nullptr) {
    // Programs are created at the first draw, when a context is current. A failure is remembered,
    // so later draws give up at once instead of trying to build them again.
    if (fixedFunctionFailed_) return Result::noDevice;
    std::string error;
    fixedFunction_ = gpu::FixedFunction::Create(&error);
    fixedFunctionFailed_ = fixedFunction_ == nullptr;
    if (fixedFunctionFailed_) return Result::noDevice;
  }
  if (target_->SyncToGpu() == nullptr) return Result::outOfVideoMemory;

  gpu::DrawSetup setup;
  setup.framebuffer = gpu::Framebuffer(target_->GpuImage(), target_->HasAttachedZBuffer());
  if (setup.framebuffer == 0) return Result::generic;
  setup.targetWidth = target_->Desc().width;
  setup.targetHeight = target_->Desc().height;
  setup.scissor = Rect{static_cast<int>(viewport_.x), static_cast<int>(viewport_.y),
                       static_cast<int>(viewport_.x + viewport_.width), static_cast<int>(viewport_.y + viewport_.height)};

  Surface* texture = textures_[0].get();
  // A lost or locked texture does not fail the draw; the stage is treated as having none.
  if (texture != nullptr && (Failed(texture->IsLost()) || texture->Locked())) texture = nullptr;
  if (texture != nullptr) setup.texture = texture->SyncToGpu();
  const bool hasTexture = setup.texture != nullptr;
  gpu::ProgramKey& key = setup.key;
  key.texture = hasTexture ? TextureKind(*texture) : 0;
  // At most two stages take part in a draw; the settings of stages 2 to 7 are stored but not read
  // here.
  for (int stage = 0; stage < 2; ++stage) {
    // Only stage 0 samples a texture; a later stage's texture reads pass the colour on.
    if (!StageOf(stageStates_[static_cast<size_t>(stage)], hasTexture && stage == 0, key.stages[stage])) break;
    key.stageCount = static_cast<uint8_t>(stage + 1);
  }
  for (int stage = key.stageCount; stage < 2; ++stage) key.stages[stage] = gpu::StageSetup{};
  key.flat = states_[RenderState::shadeMode] == Shade::flat ? 1 : 0;
  key.perspective = states_[RenderState::texturePerspective] != 0 ? 1 : 0;
  key.fog = states_[RenderState::fogEnable] != 0 ? 1 : 0;
  key.specular = states_[RenderState::specularEnable] != 0 ? 1 : 0;
  const uint32_t alphaFunc = states_[RenderState::alphaFunc];
  // 0 means no alpha test. The comparison always maps to it too, since it would reject nothing,
  // and so do numbers outside 1 to 8; never stays a real test.
  key.alphaFunc = states_[RenderState::alphaTestEnable] != 0 && alphaFunc >= Compare::never && alphaFunc < Compare::always
                      ? static_cast<uint8_t>(alphaFunc)
                      : 0;
  // Kept on the 0 to 255 scale, unlike the colours that Channels divides by 255.
  setup.alphaRef = static_cast<float>(states_[RenderState::alphaRef] & 0xff);
  float fog[4];
  Channels(states_[RenderState::fogColor], fog);
  setup.fogColor[0] = fog[0];
  setup.fogColor[1] = fog[1];
  setup.fogColor[2] = fog[2];
  Channels(states_[RenderState::textureFactor], setup.textureFactor);

  const auto& s0 = stageStates_[0];
  setup.sampler.magFilter = s0[StageState::magFilter];
  setup.sampler.minFilter = s0[StageState::minFilter];
  setup.sampler.mipFilter = s0[StageState::mipFilter];
  setup.sampler.addressU = s0[StageState::addressU];
  setup.sampler.addressV = s0[StageState::addressV];
  setup.sampler.maxAnisotropy = s0[StageState::maxAnisotropy];
  // The state holds a float's bit pattern: 0x3F000000 means 0.5, where a numeric conversion would
  // give about 1.06 billion.
  setup.sampler.lodBias = std::bit_cast<float>(s0[StageState::mipMapLodBias]);

  setup.blend = states_[RenderState::alphaBlendEnable] != 0;
  setup.srcBlend = states_[RenderState::srcBlend];
  setup.destBlend = states_[RenderState::destBlend];
  // zEnable is on by default, so a target without a Z-buffer has to switch the test off here.
  setup.depthTest = states_[RenderState::zEnable] != 0 && target_->HasAttachedZBuffer();
  setup.depthWrite = states_[RenderState::zWriteEnable] != 0;
  setup.depthFunc = states_[RenderState::zFunc];
  setup.cull = states_[RenderState::cullMode];
  setup.dither = states_[RenderState::ditherEnable] != 0;

  const uint8_t* vertices = buffer.Data() + static_cast<size_t>(start) * kTLVertexSize;
  if (!fixedFunction_->Draw(setup, type, vertices, count, indices, indexCount)) return Result::generic;
  target_->MarkGpuWritten();
  return Result::ok;
}

}  // namespace platform::video
