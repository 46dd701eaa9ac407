// A needle dial of the 3D cockpit (CockpitDial3D.h).
#include "sim/cockpit/CockpitDial3D.h"

#include <cmath>
#include <numbers>

#include "graphics/render/PanelDisplay3D.h"
#include "sim/cockpit/HeadRotation.h"
#include "sim/cockpit/instruments/CPDial.h"

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A CPDial used only for its callback and the value it holds; Draw never draws it.
std::unique_ptr<CPDial> CallbackInput(int slot) {
  CPObjectInit init;
  init.callbackSlot = slot;
  init.destRect = CockpitRect{0, 1, 0, 1};
  return std::make_unique<CPDial>(init, CPDial::Setup{});
}

}  // namespace

CockpitDial3D::CockpitDial3D(const Dial3DSpec& spec, Render3D* renderer)
    : radius(spec.radius),
      color(spec.color),
      nvgColor(NVGColor(spec.color)),
      callbackSlot(spec.callbackSlot),
      count(spec.count),
      points(spec.points),
      values(spec.values),
      input_(CallbackInput(spec.callbackSlot)) {
  // NeedleAngle indexes both tables by count, so shorter ones are filled up with zeros and longer
  // ones cut.
  points.resize(static_cast<size_t>(count), 0.0f);
  values.resize(static_cast<size_t>(count), 0.0f);
  for (const float v : values) {
    cosines.push_back(std::cos(v));
    sines.push_back(std::sin(v));
  }
  // Without a renderer there is no panel, yet Draw still updates value and lastAngle.
  if (renderer != nullptr) {
    panel = std::make_unique<PanelDisplay3D>();
    panel->Setup(renderer);
    panel->SetPanelCorners(spec.corners);
    const float zero[3] = {};
    const float identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    panel->Update(zero, identity);
  }
}

CockpitDial3D::~CockpitDial3D() {
  if (panel != nullptr) panel->Cleanup();
}

bool CockpitDial3D::HasCallback() const { return input_->execFunction != nullptr; }

// Inputs outside the table hold the first or last angle. Between them the search expects the
// points in ascending order.
float CockpitDial3D::NeedleAngle(float input) const {
  if (count <= 0) return 0.0f;
  if (input <= points[0]) return values[0];
  if (input >= points[static_cast<size_t>(count - 1)]) return values[static_cast<size_t>(count - 1)];
  // Stops at count - 2 at the latest, so the breakpoint after it exists.
  int i = 0;
  while (i + 1 < count - 1 && input >= points[static_cast<size_t>(i + 1)]) ++i;
  const float from = points[static_cast<size_t>(i)], to = points[static_cast<size_t>(i + 1)];
  // Equal breakpoints have no span to cover: the needle shows the first one's angle.
  if (to == from) return values[static_cast<size_t>(i)];
  // The needle moves toward smaller angles as the input rises, so a positive difference is taken
  // the other way round. From 1.57 to 0 over 0 to 500, an input of 250 gives 0.785; from -3 to 3
  // the step is 6 - 6.283 = -0.283, a short move across the half turn.
  float d = values[static_cast<size_t>(i + 1)] - values[static_cast<size_t>(i)];
  if (d > 0.0f) d -= kTwoPi;
  return WrapHeadAngle(values[static_cast<size_t>(i)] + (input - from) * d / (to - from));
}

void CockpitDial3D::Draw(SimVehicleClass* vehicle, bool nightVision) {
  ownship = vehicle;
  if (!HasCallback() || count <= 0) return;
  // Set before the call because the callback receives only the CPDial; its result is then read
  // back from value.
  input_->ownship = vehicle;
  input_->execFunction(input_.get());
  value = input_->value;
  lastAngle = NeedleAngle(value);
  if (panel == nullptr) return;
  panel->SetColor(nightVision ? nvgColor : color);
  // Drawn from the panel's centre, with the radius as the needle's length.
  panel->Line(0.0f, 0.0f, radius * std::cos(lastAngle), radius * std::sin(lastAngle));
}
