// The status line of the outside views: a band across the bottom of the screen naming the camera
// and the object in view with its speed, heading, altitude and, for an aircraft, Mach, load
// factor, angle of attack and engine speed, then the game's time of day.
#include <cmath>
#include <cstdio>
#include <string>

#include "app/ConfigVars.h"
#include "graphics/otw/RenderOTW.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/OTWDriverTexts.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/objects/SimBase.h"
#include "vu/base/VuTime.h"

namespace {

constexpr float kFpsToKnots = 0.592474f;
constexpr float kDegrees = 57.29578f;

template <class... Args>
void Append(std::string& line, const char* format, Args... args) {
  char part[64];
  std::snprintf(part, sizeof part, format, args...);
  line += part;
}

StatusFigures FiguresOf(const SimBaseClass& object) {
  StatusFigures f;
  const auto* aircraft = dynamic_cast<const AircraftClass*>(&object);
  const AirframeClass* af = aircraft != nullptr ? aircraft->theAirframe.get() : nullptr;
  f.aircraft = af != nullptr;
  f.speedFps = object.GetVt();
  float heading = object.Yaw() * kDegrees;
  if (heading < 0.0f) heading += 360.0f;
  f.headingDeg = heading;
  f.altitude = static_cast<float>(-object.ZPos());
  if (af != nullptr) {
    f.ias = af->vcas;
    f.mach = af->mach;
    f.g = af->nzcgb;
    f.aoa = af->alpha;
    f.rpm = af->rpm * 100.0f;
    f.fuel = af->fuel + af->externalFuel;
  }
  return f;
}

}  // namespace

std::string StatusLineText(const char* cameraName, const char* label, const StatusFigures* figures, bool debug,
                           uint32_t gameTimeMs) {
  std::string line = cameraName;
  line += ": ";
  if (label != nullptr && label[0] != '\0') line += std::string(label).substr(0, 32);
  line += "   ";
  if (figures != nullptr) {
    const StatusFigures& f = *figures;
    if (f.aircraft) {
      Append(line, "  IAS:%4.0f kts", static_cast<double>(f.ias));
      Append(line, "  %0.2fM", static_cast<double>(f.mach));
    } else {
      Append(line, "  SPD:%4.0f kts", static_cast<double>(f.speedFps * kFpsToKnots));
    }
    Append(line, "  HDG: %03.0f*", static_cast<double>(f.headingDeg));
    Append(line, "  ALT:%6.0f ft", static_cast<double>(f.altitude));
    if (f.aircraft) {
      Append(line, "  %+2.1fG", static_cast<double>(f.g));
      Append(line, "  AOA:%+3.0f*", static_cast<double>(f.aoa));
      Append(line, "  RPM:%3.0f%%", static_cast<double>(f.rpm));
      if (debug) Append(line, "  FUEL:%5.2f", static_cast<double>(f.fuel));
    }
  }
  const uint32_t dayMs = gameTimeMs % 86400000u;
  Append(line, "  %02d:%02d:%02d.%02d", static_cast<int>(dayMs / 3600000u), static_cast<int>(dayMs / 60000u % 60u),
         static_cast<int>(dayMs / 1000u % 60u), static_cast<int>(dayMs / 10u % 100u));
  return line;
}

void OTWDriverClass::DrawStatusBox(int cameraIndex) {
  if (renderer == nullptr || cameraIndex < 0 || cameraIndex >= kCameraNames) return;
  RenderOTW* r = renderer;
  const float h = 0.75f * r->TextHeight();
  r->SetColor(onScreenColours.statusBox);
  const float top = 2.0f * h - 1.0f;
  r->Triangle(-1.0f, top, 1.0f, top, 1.0f, -1.0f);
  r->Triangle(-1.0f, top, 1.0f, -1.0f, -1.0f, -1.0f);
  const auto* viewed = dynamic_cast<const SimBaseClass*>(viewObject);
  const SimDrawable* drawable = viewed != nullptr ? viewed->Drawable() : nullptr;
  StatusFigures figures;
  if (viewed != nullptr) figures = FiguresOf(*viewed);
  const std::string line = StatusLineText(cameraNames[cameraIndex], drawable != nullptr ? drawable->Label() : nullptr,
                                          viewed != nullptr ? &figures : nullptr, g_bActivateDebugStuff,
                                          vuxGameTime.load());
  r->SetColor(onScreenColours.statusText);
  r->TextMiddleCentre(0.0f, h - 1.0f, line.c_str());
}
