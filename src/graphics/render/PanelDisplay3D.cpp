/*
 * Turns normalised panel coordinates into world points or screen positions and passes them to the
 * target renderer. Shapes go through Transformed, are clipped or clamped to the square from -1 to
 * 1, and then reach the world through PanelToWorld. Text is measured in pixels and converted to
 * panel units by the panel's projected size, so its measurements change with the view.
 * SetPanelCorners stores the panel at rest, and Update derives the placed centre and axes that the
 * drawing reads.
 */
#include "graphics/render/PanelDisplay3D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/log/LogFile.h"
#include "graphics/render/Render3D.h"

namespace {

// Bits, so that a point beyond a corner carries two: left and above together give 5.
constexpr int kLeft = 1, kRight = 2, kAbove = 4, kBelow = 8;
constexpr int kCircleSegments = 90;
// A clipped end this far outside the square means the line missed it.
constexpr float kClipSlack = 1.0e-4f;

float Length(const float v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// Moves (px, py) along the line towards (qx, qy) onto the sides it lies beyond, x first; the sides
// it was beyond.
int MoveOntoSquare(float& px, float& py, float qx, float qy) {
  int sides = 0;
  // From (-2, 0) towards (0, 1), x moves to -1 and y to 0 + 1 * 1 / 2 = 0.5. The y test below then
  // works on the moved point, so its side bit describes where the line meets the x edge.
  if (px < -1.0f || px > 1.0f) {
    const float edge = px < -1.0f ? -1.0f : 1.0f;
    sides |= px < -1.0f ? kLeft : kRight;
    // With equal x values there is no crossing to compute; the test avoids a division by zero.
    if (qx != px) py += (qy - py) * (edge - px) / (qx - px);
    px = edge;
  }
  if (py < -1.0f || py > 1.0f) {
    const float edge = py < -1.0f ? -1.0f : 1.0f;
    sides |= py < -1.0f ? kBelow : kAbove;
    if (qy != py) px += (qx - px) * (edge - py) / (qy - py);
    py = edge;
  }
  return sides;
}

// A point exactly on an edge counts as inside.
int SidesOf(float x, float y) {
  return (x < -1.0f ? kLeft : 0) | (x > 1.0f ? kRight : 0) | (y > 1.0f ? kAbove : 0) | (y < -1.0f ? kBelow : 0);
}

bool OnSquare(float x, float y) {
  return std::abs(x) <= 1.0f + kClipSlack && std::abs(y) <= 1.0f + kClipSlack;
}

}  // namespace

void PanelDisplay3D::Setup(Render3D* target) {
  target_ = target;
  xRes = target != nullptr ? target->XRes() : 0;
  yRes = target != nullptr ? target->YRes() : 0;
  // The rotated copies start equal to the resting axes, so the panel can be drawn before the first
  // Update.
  for (int i = 0; i < 3; ++i) {
    centre_[i] = currentCentre_[i] = 0.0f;
    hAxis_[i] = hRotated_[i] = i == 1 ? 1.0f : 0.0f;
    vAxis_[i] = vRotated_[i] = i == 2 ? 1.0f : 0.0f;
  }
  hHalf_ = vHalf_ = 1.0f;
  Display2D::Setup();
}

void PanelDisplay3D::SetRenderer(Render3D* target) {
  target_ = target;
  if (target == nullptr) return;
  xRes = target->XRes();
  yRes = target->YRes();
  // Applies the same viewport bounds again now that the new target's size is in place.
  SetViewport(left, top, right, bottom);
}

// Corners (0, 0, 0), (0, 2, 0) and (0, 0, 1) give half lengths 1 and 0.5 and the centre (0, 1,
// 0.5). The panel point (-1, 1) then leads back to the first corner.
bool PanelDisplay3D::SetPanelCorners(const float corners[3][3]) {
  float h[3], v[3];
  for (int i = 0; i < 3; ++i) {
    h[i] = corners[1][i] - corners[0][i];
    v[i] = corners[2][i] - corners[0][i];
  }
  const float hLength = Length(h), vLength = Length(v);
  // Written as a negated comparison so that a NaN length is refused too; nothing has been stored
  // at this point.
  if (!(hLength > 0.0f) || !(vLength > 0.0f)) {
    LogPrint(LogCat::graphics, LogLevel::warn,
             "Panel corners (%g %g %g) (%g %g %g) (%g %g %g) give an edge of no length: the panel keeps its place",
             corners[0][0], corners[0][1], corners[0][2], corners[1][0], corners[1][1], corners[1][2], corners[2][0],
             corners[2][1], corners[2][2]);
    return false;
  }
  std::memcpy(corners_, corners, sizeof corners_);
  hHalf_ = hLength / 2.0f;
  vHalf_ = vLength / 2.0f;
  for (int i = 0; i < 3; ++i) {
    hAxis_[i] = hRotated_[i] = h[i] / hLength;
    vAxis_[i] = vRotated_[i] = v[i] / vLength;
    centre_[i] = currentCentre_[i] = corners[0][i] + hHalf_ * hAxis_[i] + vHalf_ * vAxis_[i];
  }
  return true;
}

// Starts from the resting values, so repeated calls do not accumulate. The rotation turns the
// panel about its own centre, and the centre itself is just shifted by the position.
void PanelDisplay3D::Update(const float position[3], const float rotation[3][3]) {
  for (int i = 0; i < 3; ++i) {
    currentCentre_[i] = centre_[i] + position[i];
    hRotated_[i] = rotation[i][0] * hAxis_[0] + rotation[i][1] * hAxis_[1] + rotation[i][2] * hAxis_[2];
    vRotated_[i] = rotation[i][0] * vAxis_[0] + rotation[i][1] * vAxis_[1] + rotation[i][2] * vAxis_[2];
  }
}

void PanelDisplay3D::Transformed(float x, float y, float* tx, float* ty) const {
  *tx = x * r00 + y * r01 + originX;
  *ty = x * r10 + y * r11 + originY;
}

// The vertical axis runs from the top corner to the one below it, while panel y grows upwards,
// hence the minus sign.
void PanelDisplay3D::PanelToWorld(float x, float y, double out[3]) const {
  for (int i = 0; i < 3; ++i) {
    out[i] = static_cast<double>(currentCentre_[i] + x * hHalf_ * hRotated_[i] - y * vHalf_ * vRotated_[i]);
  }
}

void PanelDisplay3D::Point(float x, float y) {
  if (target_ == nullptr) return;
  float tx = 0.0f, ty = 0.0f;
  Transformed(x, y, &tx, &ty);
  // A point off the panel is dropped, not moved to the edge.
  if (SidesOf(tx, ty) != 0) return;
  double p[3];
  PanelToWorld(tx, ty, p);
  target_->Render3DPoint(p);
}

void PanelDisplay3D::Line(float x0, float y0, float x1, float y1) {
  if (target_ == nullptr) return;
  float ax = 0.0f, ay = 0.0f, bx = 0.0f, by = 0.0f;
  Transformed(x0, y0, &ax, &ay);
  Transformed(x1, y1, &bx, &by);
  const int first = MoveOntoSquare(ax, ay, bx, by);
  // If the second end lies beyond a side the first was moved from, the whole line is outside that
  // side.
  if ((SidesOf(bx, by) & first) != 0) return;
  // The line from (0, 3) to (-2, 0) gets past the test above: its first end moves to (-1.33, 1),
  // beyond the top alone, while the second is beyond the left. The square test below then drops
  // it.
  MoveOntoSquare(bx, by, ax, ay);
  // A line passing beside a corner is moved onto the edges' lines but not onto the square.
  if (!OnSquare(ax, ay) || !OnSquare(bx, by)) return;
  double a[3], b[3];
  // Clamping removes the small excess that kClipSlack lets through, so the ends lie on the panel.
  PanelToWorld(std::clamp(ax, -1.0f, 1.0f), std::clamp(ay, -1.0f, 1.0f), a);
  PanelToWorld(std::clamp(bx, -1.0f, 1.0f), std::clamp(by, -1.0f, 1.0f), b);
  target_->Render3DLine(a, b);
}

void PanelDisplay3D::Triangle(float x0, float y0, float x1, float y1, float x2, float y2) {
  if (target_ == nullptr) return;
  const float in[3][2] = {{x0, y0}, {x1, y1}, {x2, y2}};
  double world[3][3];
  for (int i = 0; i < 3; ++i) {
    float tx = 0.0f, ty = 0.0f;
    Transformed(in[i][0], in[i][1], &tx, &ty);
    // Corners are moved one by one, so a triangle stays a triangle: a corner at (2, 0.5) is drawn
    // at (1, 0.5), which changes the slope of its sides.
    PanelToWorld(std::clamp(tx, -1.0f, 1.0f), std::clamp(ty, -1.0f, 1.0f), world[i]);
  }
  target_->Render3DTriangle(world[0], world[1], world[2]);
}

void PanelDisplay3D::Circle(float x, float y, float r) {
  // Radii are fractions of the half lengths. On a panel with halves 2 and 1, r = 0.5 gives ry = 1,
  // and both measure 1 in the world.
  const float ry = r * (hHalf_ / vHalf_);
  for (int i = 0; i < kCircleSegments; ++i) {
    // The segments go through Line, so a circle that crosses the panel's edge is clipped piece by
    // piece.
    Line(x + r * CircleCos(i), y + ry * CircleNegSin(i), x + r * CircleCos(i + 1), y + ry * CircleNegSin(i + 1));
  }
}

// Uses the same vertical radius as Circle, so an arc follows the circle of the same r.
void PanelDisplay3D::Arc(float x, float y, float r, float start, float end) {
  OvalArc(x, y, r, r * (hHalf_ / vHalf_), start, end);
}

// The result is signed: it is negative when the axis runs leftwards or upwards on the screen. The
// measuring methods treat that like a panel seen edge-on and return 0.
float PanelDisplay3D::ProjectedSpan(const float axis[3], float half, bool horizontal) const {
  if (target_ == nullptr) return 0.0f;
  float from[3], to[3];
  for (int i = 0; i < 3; ++i) {
    from[i] = currentCentre_[i] - half * axis[i];
    to[i] = currentCentre_[i] + half * axis[i];
  }
  ClipVertex a{}, b{};
  target_->TransformPoint(from, &a);
  target_->TransformPoint(to, &b);
  return horizontal ? b.x - a.x : b.y - a.y;
}

// The panel is 2 units wide, so half the span is the pixels per unit: a 50 pixel text on a 200
// pixel span measures 50 / 100 = 0.5.
float PanelDisplay3D::TextWidth(const char* text) {
  const float span = ProjectedSpan(hRotated_, hHalf_, true);
  return span > 0.0f ? ScreenTextWidth(text) / (span / 2.0f) : 0.0f;
}

float PanelDisplay3D::CharWidth(const char* text) {
  const float span = ProjectedSpan(hRotated_, hHalf_, true);
  return span > 0.0f ? ScreenCharWidth(text) / (span / 2.0f) : 0.0f;
}

float PanelDisplay3D::TextHeight(const char* text) {
  const float span = ProjectedSpan(vRotated_, vHalf_, false);
  return span > 0.0f ? ScreenTextHeight(text) / (span / 2.0f) : 0.0f;
}

float PanelDisplay3D::PixelStep() const {
  const float span = ProjectedSpan(vRotated_, vHalf_, false);
  // At half a span per unit this comes to four pixels: a span of 400 gives 0.02, and 0.02 * 200 =
  // 4.
  return span > 0.0f ? 8.0f / span : 0.0f;
}

void PanelDisplay3D::TextTopLeft(float x, float y, const char* text, int style) {
  if (target_ == nullptr || text == nullptr || text[0] == '\0') return;
  float tx = 0.0f, ty = 0.0f;
  Transformed(x, y, &tx, &ty);
  // The starting point decides for the whole text: if it is off the panel, nothing is drawn.
  if (SidesOf(tx, ty) != 0) return;
  double start[3], edge[3];
  PanelToWorld(tx, ty, start);
  // The point at the right edge with the same y gives both the slope of the baseline and the
  // screen x where the text must stop.
  PanelToWorld(1.0f, ty, edge);
  ClipVertex s{}, e{};
  target_->TransformPoint(start, &s);
  target_->TransformPoint(edge, &e);
  if ((s.clipFlag & ClipFlag::nearPlane) != 0) return;
  const float dx = e.x - s.x;
  const float slope = dx != 0.0f ? (e.y - s.y) / dx : 0.0f;
  float penX = s.x, penY = s.y;
  for (const char* c = text; *c != '\0'; ++c) {
    const char glyph[2] = {*c, '\0'};
    const float width = ScreenTextWidth(glyph);
    // With the start at 100, the edge at 130 and glyphs 12 wide, two are drawn and the third would
    // reach 136. Returning here also leaves out the frame, so text that is cut short has none.
    if (penX + width >= e.x) return;
    // Bit 2 is the part of the style passed to the glyph drawing; the frame styles are handled by
    // DrawFrame.
    target_->ScreenText(penX, penY, glyph, style & 2);
    penX += width;
    penY += width * slope;
  }
  DrawFrame(s.x, s.y, penX, penY, style);
}

// Needs a target, which TextTopLeft has checked. The start and the final pen position are the
// upper corners, so the top and bottom lines follow the slope while the ends stay vertical. Style
// 1 draws a box, 4 a box pointed on the left and 8 one pointed on the right; the whole value must
// match.
void PanelDisplay3D::DrawFrame(float sx, float sy, float ex, float ey, int style) {
  const float h = ScreenTextHeight(nullptr);
  const auto line = [this](float x0, float y0, float x1, float y1) { target_->PixelLine(x0, y0, x1, y1, 0.0f, 0.0f); };
  switch (style) {
    case 1:
      line(sx - 3.0f, sy, ex, ey);
      line(sx - 3.0f, sy + h, ex, ey + h);
      line(sx - 3.0f, sy, sx - 3.0f, sy + h);
      line(ex, ey, ex, ey + h);
      break;
    case 4:
      line(sx, sy, ex, ey);
      line(sx, sy + h, ex, ey + h);
      line(ex, ey, ex, ey + h);
      line(sx, sy, sx - 5.0f, sy + h / 2.0f);
      line(sx, sy + h, sx - 5.0f, sy + h / 2.0f);
      break;
    case 8:
      line(sx - 3.0f, sy, ex, ey);
      line(sx - 3.0f, sy + h, ex, ey + h);
      line(sx - 3.0f, sy, sx - 3.0f, sy + h);
      line(ex, ey, ex + 5.0f, ey + h / 2.0f);
      line(ex, ey + h, ex + 5.0f, ey + h / 2.0f);
      break;
    default: break;
  }
}

void PanelDisplay3D::PlaceOnPanel(float x, float y, const char* text, int style, float across, float down) {
  if (text == nullptr || text[0] == '\0') return;
  // The offsets are in panel units and are applied before the origin and rotation. Text 0.4 wide
  // centred on x = 0 starts at -0.2, and a full height added to y puts the text's bottom on the
  // point. When the panel has no positive span, the sizes are 0 and the text starts at the point
  // itself.
  TextTopLeft(x - across * TextWidth(text), y + down * TextHeight(nullptr), text, style);
}

void PanelDisplay3D::TextTopRight(float x, float y, const char* text, int style) {
  PlaceOnPanel(x, y, text, style, 1.0f, 0.0f);
}
void PanelDisplay3D::TextMiddleLeft(float x, float y, const char* text, int style) {
  PlaceOnPanel(x, y, text, style, 0.0f, 0.5f);
}
void PanelDisplay3D::TextMiddleRight(float x, float y, const char* text, int style) {
  PlaceOnPanel(x, y, text, style, 1.0f, 0.5f);
}
void PanelDisplay3D::TextTopCentre(float x, float y, const char* text, int style) {
  PlaceOnPanel(x, y, text, style, 0.5f, 0.0f);
}
void PanelDisplay3D::TextMiddleCentre(float x, float y, const char* text, int style) {
  PlaceOnPanel(x, y, text, style, 0.5f, 0.5f);
}
void PanelDisplay3D::TextBottomLeft(float x, float y, const char* text, int style) {
  PlaceOnPanel(x, y, text, style, 0.0f, 1.0f);
}
void PanelDisplay3D::TextBottomRight(float x, float y, const char* text, int style) {
  PlaceOnPanel(x, y, text, style, 1.0f, 1.0f);
}
void PanelDisplay3D::TextBottomCentre(float x, float y, const char* text, int style) {
  PlaceOnPanel(x, y, text, style, 0.5f, 1.0f);
}

// Colour is kept by the target, so without one the answer is 0 and the setters do nothing.
uint32_t PanelDisplay3D::GetColor() { return target_ != nullptr ? target_->GetColor() : 0; }

void PanelDisplay3D::SetColor(uint32_t colour) {
  if (target_ != nullptr) target_->SetColor(colour);
}

void PanelDisplay3D::SetBackground(uint32_t colour) {
  if (target_ != nullptr) target_->SetBackground(colour);
}

// Pixel coordinates bypass the panel's geometry and clipping, and the given depth is replaced by
// 0.
void PanelDisplay3D::PixelPoint(float px, float py, float) {
  if (target_ != nullptr) target_->PixelPoint(px, py, 0.0f);
}

void PanelDisplay3D::PixelLine(float px0, float py0, float px1, float py1, float, float) {
  if (target_ != nullptr) target_->PixelLine(px0, py0, px1, py1, 0.0f, 0.0f);
}
