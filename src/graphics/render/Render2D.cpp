// Render2D: set-up on an image buffer, frames, colours, the clip rectangle and the pixel primitives.
#include "graphics/render/Render2D.h"

#include <cmath>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "app/Version.h"
#include "graphics/device/DisplayDevice.h"
#include "graphics/device/ImageBuffer.h"
#include "platform/video/VideoDeviceStates.h"

namespace {
// Connects the 2D display interface to a rendering context that draws into an image buffer. Setup
// or SetImageBuffer chooses the target and takes its size; after that, frame, colour and viewport
// calls are passed to the context. Primitives without depth use the context's own point and line
// calls, while those with depth, and triangles, are built as vertices here.
constexpr const char* kSource = "Render2d";
namespace Primitive = platform::video::Primitive;

// A vertex drawn in the current colour (position and depth only).
ContextQLR::VertexRecord At(float px, float py, float z) {
  // Everything but the position stays zero, texture coordinates included.
  ContextQLR::VertexRecord v{};
  v.x = px;
  v.y = py;
  v.z = z;
  return v;
}
}  // namespace

void Render2D::Setup(ImageBuffer* buffer) {
  image = buffer;
  DXContext* device = buffer != nullptr && buffer->Device() != nullptr ? buffer->Device()->Context() : nullptr;
  // The null test comes first, so context.Setup is never reached without a buffer; a buffer
  // without a device still gets there, with a null device.
  if (buffer == nullptr || !context.Setup(buffer, device)) {
    ErrorExit("Failed to setup rendering context", __LINE__, kSource, kBuildDate);
  }
  xRes = buffer->Width();
  yRes = buffer->Height();
  SetColor(0xFFFFFFFFu);
  SetBackground(0xFF000000u);
  Display2D::Setup();
}

void Render2D::SetImageBuffer(ImageBuffer* buffer) {
  // A null buffer changes nothing: the renderer goes on drawing into the one it has.
  if (buffer == nullptr) return;
  image = buffer;
  context.SetRenderTargetSurface(buffer->SharedBackSurface());
  context.InvalidateState();
  context.RestoreState(0);
  xRes = buffer->Width();
  yRes = buffer->Height();
  SetViewport(-1.0f, 1.0f, 1.0f, -1.0f);
  ResetTransform();
}

void Render2D::Cleanup() {
  context.Cleanup();
  Display2D::Cleanup();
}

void Render2D::StartFrame() { context.StartFrame(); }
void Render2D::ClearFrame(int flags) { context.Clear(static_cast<uint32_t>(flags)); }
void Render2D::FinishFrame() { context.FinishFrame(); }

// The context keeps the colour in the device's order; the swap of red and blue is its own inverse.
uint32_t Render2D::GetColor() { return QLRColor2D3DRGBA(context.CurrentColour()); }

void Render2D::SetColor(uint32_t colour) {
  // State 0 is selected before the colour is set, so a colour change also ends any textured state
  // in force.
  context.RestoreState(0);
  context.SetColor(colour);
}

void Render2D::SetBackground(uint32_t colour) { context.SetState(8, colour); }

void Render2D::SetViewport(float l, float t, float r, float b) {
  Display2D::SetViewport(l, t, r, b);
  context.SetState(1, ContextQLR::Scissoring);
  // Left and top round down, right and bottom round up, so partly covered pixels stay inside: 10.4
  // to 20.2 becomes 10 to 21. The step through int matters because converting a negative float
  // straight to unsigned is undefined.
  context.SetState(22, static_cast<uint32_t>(static_cast<int>(std::floor(topPx))));
  context.SetState(21, static_cast<uint32_t>(static_cast<int>(std::floor(leftPx))));
  context.SetState(23, static_cast<uint32_t>(static_cast<int>(std::ceil(rightPx))));
  context.SetState(24, static_cast<uint32_t>(static_cast<int>(std::ceil(bottomPx))));
}

void Render2D::PixelPoint(float px, float py, float z) {
  if (z == 0.0f) {
    context.Draw2DPoint(px, py);
    return;
  }
  const ContextQLR::VertexRecord v = At(px, py, z);
  context.DrawVertices(Primitive::pointList, 0, 1, &v, sizeof v);
}

void Render2D::PixelLine(float px0, float py0, float px1, float py1, float z0, float z1) {
  // One end with a depth is enough to send the whole line through the vertex path.
  if (z0 == 0.0f && z1 == 0.0f) {
    context.Draw2DLine(px0, py0, px1, py1);
    return;
  }
  const ContextQLR::VertexRecord v[2] = {At(px0, py0, z0), At(px1, py1, z1)};
  context.DrawVertices(Primitive::lineList, 0, 2, v, sizeof v[0]);
}

void Render2D::PixelTriangle(float px0, float py0, float px1, float py1, float px2, float py2, float z0, float z1,
                             float z2) {
  // A triangle is not cut at the viewport: one corner outside drops all of it.
  if (!InsidePixelViewport(px0, py0) || !InsidePixelViewport(px1, py1) || !InsidePixelViewport(px2, py2)) return;
  const ContextQLR::VertexRecord v[3] = {At(px0, py0, z0), At(px1, py1, z1), At(px2, py2, z2)};
  context.DrawVertices(Primitive::triangleList, 0, 3, v, sizeof v[0]);
}
