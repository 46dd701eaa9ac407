/*
 * Draws a model with optional extras: a pole down to the ground, a stack of data labels under it
 * and a box around it. The pole is drawn in the scene before the model, while the labels and the
 * box are placed on screen afterwards from the projected position.
 */
#include "graphics/drawables/DrawableTapeObject.h"

#include <cmath>
#include <cstring>

#include "graphics/otw/RenderOTW.h"

DrawableTapeObject::DrawableTapeObject(int id, const Tpoint& p, const Pmatrix& rotation, float s)
    : DrawableBSP(id, p, rotation, s) {}

void DrawableTapeObject::SetDataLabel(int kind, const char* text) {
  // A kind outside the table is ignored, which keeps the index into labels_ valid.
  if (kind < 0 || kind >= kLabelKinds) return;
  DataText& label = labels_[kind];
  std::strncpy(label.text, text != nullptr ? text : "", kMaxDataLabel);
  label.text[kMaxDataLabel] = '\0';
  // The half width centres the text later and also marks a label as empty when it is 0.
  label.halfWidth = static_cast<int32_t>(std::nearbyint(Display2D::ScreenTextWidth(label.text))) >> 1;
}

void DrawableTapeObject::Draw(RenderOTW* renderer, int terrainLevel) {
  if (options_ != nullptr && options_->pole && renderer->Viewpoint() != nullptr) {
    renderer->SetColor(kPoleColour);
    const double ground[3] = {positionX, positionY, renderer->Viewpoint()->GetGroundLevel(positionX, positionY)};
    const double at[3] = {positionX, positionY, positionZ};
    renderer->Render3DLine(ground, at);
  }
  DrawableBSP::Draw(renderer, terrainLevel);
  const double at[3] = {positionX, positionY, positionZ};
  ClipVertex screen{};
  renderer->TransformPoint(at, &screen);
  // A clipped position has no usable screen point, so labels and box are both skipped; the pole
  // and model have been drawn by then.
  if (screen.clipFlag != 0) return;
  DrawLabels(renderer, screen.x, screen.y + kLabelGap);
  if (boxFlag != 0) DrawBox(renderer, screen.x, screen.y);
}

void DrawableTapeObject::DrawLabels(RenderOTW* renderer, float x, float y) const {
  renderer->SetColor(kLabelColour);
  for (const int kind : {kSpeed, kAltitude, kHeading, kTurnRate, kTurnRadius, kRange}) {
    const DataText& label = labels_[kind];
    if (!Shown(kind) || label.halfWidth == 0) continue;
    renderer->TextWithShadow(x - static_cast<float>(label.halfWidth), y, label.text, 0);
    // Only a drawn label moves y on, so hidden or empty kinds leave no gap: with only speed and
    // range shown, range sits directly under speed.
    y += kLineStep;
  }
}

void DrawableTapeObject::DrawBox(Render2D* renderer, float x, float y) const {
  // The last pixel is one less than the resolution, so a width of 640 gives a right limit of 639.
  const float right = static_cast<float>(renderer->XRes() - 1), bottom = static_cast<float>(renderer->YRes() - 1);
  float l = x - kBoxHalf, t = y - kBoxHalf, r = x + kBoxHalf, b = y + kBoxHalf;
  // These flags must be taken before the edges are clamped, since afterwards every edge would seem
  // to be on screen. A left edge at -6 is not drawn, and the top and bottom lines then start at 0.
  const bool drawLeft = l >= 0.0f, drawTop = t >= 0.0f, drawRight = r <= right, drawBottom = b <= bottom;
  if (!drawLeft) l = 0.0f;
  if (!drawTop) t = 0.0f;
  if (!drawRight) r = right;
  if (!drawBottom) b = bottom;
  renderer->SetColor(boxColour);
  if (drawLeft) renderer->PixelLine(l, t, l, b, 0.0f, 0.0f);
  if (drawTop) renderer->PixelLine(l, t, r, t, 0.0f, 0.0f);
  if (drawRight) renderer->PixelLine(r, t, r, b, 0.0f, 0.0f);
  if (drawBottom) renderer->PixelLine(l, b, r, b, 0.0f, 0.0f);
}
