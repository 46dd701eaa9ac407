// The kneeboard's map page: the window of the theater it shows, the map picture drawn into the
// kneeboard's own buffer and the route drawn over it.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/ConfigVars.h"
#include "app/DisplayOptions.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/air/Flight.h"
#include "graphics/device/DeviceManager.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/device/TimeOfDayLight.h"
#include "sim/cockpit/instruments/KneeBoard.h"
#include "sim/core/environment/Weather.h"
#include "sim/core/objects/SimVehicle.h"

namespace {

constexpr float kKmPerFoot = 0.0003048f;
constexpr float kKmPerFootBothSides = 0.0006096f;  // a half-width in feet to a full width in km
constexpr float kFeetPerKm = 3279.98f;
// Half of the box plus a twentieth of that half: points 100,000 feet apart give a half-width of
// 52,500 feet, so the outermost ones do not sit on the window's edge.
constexpr float kBoxMargin = 0.525f;
constexpr int kNvgBrightness = 46080;  // 0.703 in 16.16
// Keeps the middle colour byte, green, and drops the two on either side of it.
constexpr uint32_t kNvgMask = 0xFF00FF00u;
constexpr float kWaypointRadius = 0.03f, kFlightPointHalfSide = 0.08f;
constexpr uint32_t kRouteColour = 0xFFFFFFFFu, kNvgGreen = 0xFF00FF00u;

// The window's centre kept so that the window ends half a foot inside the theater.
void KeepInside(float& centre, float half, float extent) {
  // The far edge is tested last and wins when the window is larger than the theater; the near side
  // then sticks out, and RenderMap paints that part black.
  if (centre - half <= 0.0f) centre = half + 0.5f;
  if (half + centre >= extent) centre = extent - half - 0.5f;
}

// One channel scaled by the brightness (16.16), held to a byte.
uint32_t Scaled(uint32_t channel, int64_t brightness) {
  // The product is formed in 64 bits so that it cannot wrap. A channel of 200 at 46080 gives 140.
  return static_cast<uint32_t>(std::min<int64_t>(255, static_cast<int64_t>(channel) * brightness / 65536));
}

}  // namespace

// The box around the ownship, the route and the flight point gives the centre and the largest
// whole zoom that still shows it; the window's real half sizes then follow from that zoom. On
// false *window is left as it was.
bool ComputeKneeMapWindow(const KneeMapInputs& in, KneeMapWindow* window) {
  if (in.imageWidth <= 0 || in.imageHeight <= 0 || in.width <= 0 || in.height <= 0 || in.extentX <= 0.0f ||
      in.extentY <= 0.0f || window == nullptr) {
    return false;
  }
  KneeMapWindow w;
  // X runs up the picture and Y across it, so X goes with the image height and Y with the width.
  // 1,000,000 feet over 1000 rows is 0.3048 km per pixel.
  w.kmPerPixelX = in.extentX * kKmPerFoot / static_cast<float>(in.imageHeight);
  w.kmPerPixelY = in.extentY * kKmPerFoot / static_cast<float>(in.imageWidth);

  float minX = in.ownX, maxX = in.ownX, minY = in.ownY, maxY = in.ownY;
  const auto widen = [&](float x, float y) {
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  };
  for (const auto& [x, y] : in.route) widen(x, y);
  if (in.hasFlightPoint) widen(in.flightX, in.flightY);

  w.centreX = (minX + maxX) * 0.5f;
  w.centreY = (minY + maxY) * 0.5f;
  w.halfY = (maxY - minY) * kBoxMargin;
  w.halfX = (maxX - minX) * kBoxMargin;
  if (w.halfY >= in.extentY) w.halfY = in.extentY - 1.0f;
  if (w.halfX >= in.extentX) w.halfX = in.extentX - 1.0f;

  // A span of 0 (the route is one point) sets no limit: the picture's own candidate decides.
  const float spanY = w.halfY * kKmPerFootBothSides / w.kmPerPixelY;
  // Both spans are the box's size in picture pixels, which makes the kneeboard's size divided by a
  // span the zoom at which the box just fits.
  const float spanX = w.halfX * kKmPerFootBothSides / w.kmPerPixelX;
  // The picture's own limit: a kneeboard 512 high over a picture of 1024 rows allows at most zoom
  // 2.
  float best = 4.0f * static_cast<float>(in.height) / static_cast<float>(in.imageHeight);
  if (spanY > 0.0f) best = std::min(best, static_cast<float>(in.width) / spanY);
  if (spanX > 0.0f) best = std::min(best, static_cast<float>(in.height) / spanX);
  // Rounded down because RenderMap repeats whole pixels and a larger zoom would cut the box: 512
  // pixels for a span of 200 give 2.56, hence 2.
  w.zoom = static_cast<int>(std::floor(best));
  // The box needs more picture pixels than the kneeboard has. The map is then shown pixel for
  // pixel around the ownship, and distant waypoints may fall outside.
  if (w.zoom < 1) {
    w.zoom = 1;
    w.centreX = in.ownX;
    w.centreY = in.ownY;
  }

  const float zoom = static_cast<float>(w.zoom);
  // The half sizes are taken again from the whole zoom, so that they match what RenderMap draws
  // and DrawRoute's marks land on the right spot. A width of 512 at zoom 2 shows 128 picture
  // pixels to each side, about 127,966 feet at 0.3048 km per pixel.
  w.halfY = static_cast<float>(in.width) * 0.5f / zoom * w.kmPerPixelY * kFeetPerKm;
  w.halfX = static_cast<float>(in.height) * 0.5f / zoom * w.kmPerPixelX * kFeetPerKm;
  KeepInside(w.centreY, w.halfY, in.extentY);
  KeepInside(w.centreX, w.halfX, in.extentX);
  *window = w;
  return true;
}

void KneeBoard::SetMapWindow(const KneeMapInputs& inputs) {
  if (!mapLoaded_) return;
  // Always over the map that is loaded and the kneeboard's own size.
  KneeMapInputs in = inputs;
  in.imageWidth = imageWidth_, in.imageHeight = imageHeight_;
  // With an empty rectangle the caller's own size stands.
  if (!rect_.Empty()) in.width = Width(), in.height = Height();
  // The extents change only together with the window, since RenderMap measures the window's rows
  // from extentX_; a refused input keeps the previous pair.
  if (ComputeKneeMapWindow(in, &window_)) extentX_ = in.extentX, extentY_ = in.extentY;
}

// Serves both the window and DrawRoute, so the points that size the window are the ones drawn over
// it.
KneeMapInputs KneeBoard::GatherInputs(SimVehicleClass* ownship) const {
  KneeMapInputs in;
  in.imageWidth = imageWidth_, in.imageHeight = imageHeight_;
  in.width = Width(), in.height = Height();
  if (TheWeather != nullptr) {
    // The weather grid's height counts cells along X and its width cells along Y.
    in.extentX = static_cast<float>(TheWeather->Height()) * WeatherMapClass::kCellSize;
    in.extentY = static_cast<float>(TheWeather->Width()) * WeatherMapClass::kCellSize;
  }
  // Without an ownship the sizes and the extents are filled in, but no route or flight point.
  if (ownship == nullptr) return in;
  in.ownX = static_cast<float>(ownship->XPos());
  in.ownY = static_cast<float>(ownship->YPos());
  for (WayPointClass* w = ownship->firstWaypoint; w != nullptr; w = w->GetNextWP()) {
    float x = 0, y = 0, z = 0;
    w->GetLocation(&x, &y, &z);
    in.route.emplace_back(x, y);
  }
  if (auto* flight = dynamic_cast<FlightClass*>(ownship->GetCampaignObject())) {
    if (WayPointClass* loadout = flight->GetLoadoutRecord()) {
      float z = 0;
      loadout->GetLocation(&in.flightX, &in.flightY, &z);
      in.hasFlightPoint = true;
    }
  }
  return in;
}

void KneeBoard::UpdateMapWindow(SimVehicleClass* ownship) {
  if (mapLoaded_) SetMapWindow(GatherInputs(ownship));
}

// The window has to be set before RenderMap reads it, and the route goes last because the map
// covers the whole buffer. The map is drawn even when the driver test below leaves the route out.
void KneeBoard::Update(SimVehicleClass* ownship) {
  if (g_bVoodoo12Compatible) return;
  UpdateMapWindow(ownship);
  RenderMap();
  const DeviceManager::DDDriverInfo* driver = TheDeviceManager.GetDriver(gDisplayOptions.DispVideoDriver);
  if (driver != nullptr && driver->SupportsWindowedMode() && ReadyToDraw()) {
    const KneeDeviceGuard guard(context.DeviceContext());
    StartFrame();
    DrawRoute(ownship);
    FinishFrame();
  }
}

void KneeBoard::RenderMap() {
  // The kilometres per pixel are divisors below, so a window without them draws nothing.
  if (!mapLoaded_ || ownBuffer_ == nullptr || window_.kmPerPixelX <= 0.0f || window_.kmPerPixelY <= 0.0f) return;
  const TimeOfDayLight light = CurrentTimeOfDayLight();
  const int64_t brightness = light.nightVision ? kNvgBrightness : std::llround(light.Level() * 65536.0f);
  const uint32_t mask = light.nightVision ? kNvgMask : 0xFFFFFFFFu;
  const uint32_t bits = ownBuffer_->BitsPerPixel();
  // Depths of 16 to 23 bits are written as two bytes and 32 as four; the others are not drawn.
  if (bits < 16 || (bits > 23 && bits != 32)) return;
  uint32_t table[256];
  // Light, mask and pixel format are applied once to each of the 256 colours, which leaves a plain
  // lookup for each pixel.
  for (int i = 0; i < 256; ++i) {
    const uint32_t c = mapPalette_[static_cast<size_t>(i)];
    const uint32_t scaled = Scaled(c & 0xFF, brightness) | Scaled((c >> 8) & 0xFF, brightness) << 8 |
                            Scaled((c >> 16) & 0xFF, brightness) << 16;
    table[i] = ownBuffer_->Pixel32toPixel(scaled & mask & 0xFFFFFFu);
  }
  const uint32_t black = ownBuffer_->Pixel32toPixel(0);
  // Rows count down from the theater's top edge while X grows upward, so the first row is measured
  // from extentX_. With an extent of 1,000,000, a centre of 500,000 and a half of 100,000 feet,
  // 400,000 feet remain above: row 400 at 0.3048 km per pixel.
  firstRow_ = static_cast<int>(std::lround((extentX_ - (window_.halfX + window_.centreX)) * kKmPerFoot / window_.kmPerPixelX));
  firstColumn_ = static_cast<int>(std::lround((window_.centreY - window_.halfY) * kKmPerFoot / window_.kmPerPixelY));

  uint8_t* memory = ownBuffer_->Lock();
  if (memory == nullptr) return;
  const size_t bytes = bits == 32 ? 4 : 2;
  const int zoom = window_.zoom;
  for (int i = 0; i < Height(); ++i) {
    uint8_t* out = memory + static_cast<ptrdiff_t>(i) * ownBuffer_->Pitch();
    // Each picture row fills zoom screen rows: at zoom 2, screen rows 0 and 1 both read firstRow_.
    const int64_t row = i / zoom + int64_t{firstRow_};
    const bool rowInside = row >= 0 && row < imageHeight_;
    const uint8_t* in = rowInside ? mapPixels_.data() + row * imageWidth_ : nullptr;
    for (int j = 0; j < Width(); ++j) {
      const int64_t column = int64_t{firstColumn_} + j / zoom;
      // The row test comes first because `in` is null for a row outside the picture.
      const uint32_t pixel = rowInside && column >= 0 && column < imageWidth_ ? table[in[column]] : black;
      // For two-byte formats this copies the low half of the pixel, which relies on little-endian
      // order.
      std::memcpy(out + static_cast<size_t>(j) * bytes, &pixel, bytes);
    }
  }
  ownBuffer_->Unlock();
}

void KneeBoard::DrawRoute(SimVehicleClass* ownship) {
  if (ownship == nullptr) return;
  // Feet become display coordinates from -1 to 1 across the window, Y to the right and X up; a
  // point at centreY + halfY lands at 1, and one outside the window goes beyond it.
  const auto h = [&](float y) { return (y - window_.centreY) / window_.halfY; };
  const auto v = [&](float x) { return (x - window_.centreX) / window_.halfX; };
  SetColor(CurrentTimeOfDayLight().nightVision ? kNvgGreen : kRouteColour);
  const KneeMapInputs in = GatherInputs(ownship);
  for (size_t n = 0; n < in.route.size(); ++n) {
    const auto [x, y] = in.route[n];
    Circle(h(y), v(x), kWaypointRadius);
    if (n > 0) Line(h(y), v(x), h(in.route[n - 1].second), v(in.route[n - 1].first));
  }
  if (!in.hasFlightPoint) return;
  const float cx = h(in.flightY), cy = v(in.flightX), d = kFlightPointHalfSide;
  Line(cx - d, cy - d, cx + d, cy - d);
  Line(cx + d, cy - d, cx + d, cy + d);
  Line(cx + d, cy + d, cx - d, cy + d);
  Line(cx - d, cy + d, cx - d, cy - d);
}
