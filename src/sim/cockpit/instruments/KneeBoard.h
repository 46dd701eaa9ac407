#pragma once
// The kneeboard: the paper display on one 2D cockpit panel, with three pages the player turns
// (the page key and three cockpit buttons):
//   0 the briefing: title, task, mission and the package's flights, then the status line
//   1 the map: the theater's KneeMap.gif around the player's route, the route drawn on it and
//     the aircraft's symbol (blinking on the map's edge when it is off the map)
//   2 the steerpoints: the route's table and, on the ground with realistic avionics and the INS,
//     the aircraft's latitude, longitude and altitude for the alignment; then the status line
// It is a 2D renderer of its own over an image buffer the size of its panel rectangle, which the
// map page is drawn into every update and blitted onto the panel; pages 0 and 2 and the aircraft
// symbol are drawn with the main renderer over the finished panel (CPKneeView.h).
//
// Theater coordinates are feet, x north and y east; the theater spans the weather map's cells.
// The map picture is 8-bit, row 0 at the north edge and column 0 at the west edge. A map pixel
// becomes a zoom x zoom block of the buffer; reads past the picture's edges draw black.
//
// Split by concern: KneeBoard.cpp (set-up, pages, blit, display, the aircraft symbol),
// KneeBoardMap.cpp (map window, map picture, route), KneeBoardText.cpp (the text pages).
//
// Threads: the sim loop only, inside the cockpit's update and drawing; the page key and the
// buttons run there too.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/render/Render2D.h"
#include "platform/video/VideoDevice3D.h"
#include "platform/Rect.h"

class DXContext;
class DisplayDevice;
class ImageBuffer;
class SimVehicleClass;

// Whether the local session's current game (not the player pool) is instant action or a campaign.
bool IsInstantActionGame();
bool IsCampaignGame();

// A latitude or longitude in degrees as the steerpoint page shows it: "LAT N %3d* %02.2f'\n" and
// its S, "LNG E" and W forms (whole degrees of the magnitude, then the remaining minutes).
std::string KneeLatitudeLine(float degrees);
std::string KneeLongitudeLine(float degrees);
// The position's latitude and longitude (degrees) from the theater's origin (degrees) and the
// position's x (north) and y (east) in feet.
void KneePositionLatLong(float originLat, float originLon, float x, float y, float* lat, float* lon);

// Formats `format` with the expected conversions only ("" none, "s" one text, "sdd" a text and
// two ints): a string from a data file never reaches printf with conversions it does not match.
// False (and `out` empty) when the format asks for anything else.
bool KneeFormat(char* out, size_t size, const char* format, const char* expected, const char* text = "", int a = 0,
                int b = 0);

// Where the aircraft symbol goes: a coordinate beyond 0.95 either way sits on that edge, and the
// symbol is hidden while bit value 512 of the real-time clock (ms) is set; false when hidden.
bool KneeSymbolPlace(float* v, float* h, uint32_t now);

// What the map window is computed from: the aircraft, its route in list order, the flight's
// waypoint (when set), the theater's extents and the sizes of the map picture and the buffer.
struct KneeMapInputs {
  float ownX = 0.0f, ownY = 0.0f;
  std::vector<std::pair<float, float>> route;  // (x, y)
  bool hasFlightPoint = false;
  float flightX = 0.0f, flightY = 0.0f;
  float extentX = 0.0f, extentY = 0.0f;
  int imageWidth = 0, imageHeight = 0;
  int width = 0, height = 0;
};
// The part of the theater the map page shows.
struct KneeMapWindow {
  float kmPerPixelX = 0.0f, kmPerPixelY = 0.0f;
  float centreX = 0.0f, centreY = 0.0f, halfX = 1.0f, halfY = 1.0f;
  int zoom = 1;
};
// The window over the inputs; false (window untouched) without a map picture, buffer or theater.
bool ComputeKneeMapWindow(const KneeMapInputs& in, KneeMapWindow* window);

// The 3D device is shared by every renderer: the kneeboard's own set-up and frames move its
// render target and viewport to the kneeboard's buffer. This puts both back as they were when it
// goes, so that the renderer drawing the screen goes on where it was.
class KneeDeviceGuard {
 public:
  explicit KneeDeviceGuard(DXContext* shared);
  ~KneeDeviceGuard();
  KneeDeviceGuard(const KneeDeviceGuard&) = delete;
  KneeDeviceGuard& operator=(const KneeDeviceGuard&) = delete;

 private:
  DXContext* shared_ = nullptr;
  bool hadViewport_ = false;
  platform::video::Viewport viewport_;
  std::shared_ptr<platform::video::Surface> target_;
};

class KneeBoard : public Render2D {
 public:
  enum Page { kBriefingPage = 0, kMapPage = 1, kSteerpointPage = 2 };
  static constexpr const char* kMapName = "KneeMap.gif";

  // `kneeFont` answers the cockpit's kneeboard font (CockpitManager::KneeFont); none: font 0.
  explicit KneeBoard(std::function<int()> kneeFont = {});
  ~KneeBoard() override;

  using Render2D::Setup;
  // Keeps the panel rectangle, page 0, reads the map (fatal when it cannot be read) and sets the
  // renderer up on an image buffer of the rectangle's size on the device.
  virtual void Setup(DisplayDevice* device, int top, int left, int bottom, int right);
  void Cleanup() override;
  // KneeMap.gif of the campaign folder, else of art\ckptart\Common; a picture that cannot be read
  // ends the program ("Failed to read kneeboard image.").
  void ReadMapImage();
  // Takes a decoded 8-bit map (palette red in the low byte); one of no size leaves none loaded.
  bool SetMapImage(int width, int height, std::vector<uint8_t> pixels, std::vector<uint32_t> palette);

  // Every update, whatever the page: the window, the map picture and, where the display driver
  // can run windowed, the route over it.
  void Update(SimVehicleClass* ownship);
  void UpdateMapWindow(SimVehicleClass* ownship);
  void RenderMap();
  void DrawRoute(SimVehicleClass* ownship);
  // Page 1: the map picture onto the panel image at the kneeboard's rectangle.
  void Blit(ImageBuffer* panelImage);
  // On the main renderer over the panel: the text page (0, 2) or the aircraft symbol (1).
  void Display(ImageBuffer* panelImage, Render2D* renderer, SimVehicleClass* ownship);
  void DrawOwnship(Render2D* renderer, SimVehicleClass* ownship);
  void DrawTextPage(Render2D* renderer);

  // The pages: the key runs 0, 2, 1, 0; the buttons choose one.
  int GetPage() const { return page_; }
  void SetPage(int page) { page_ = page; }
  void TogglePage();

  // The window computed from the inputs (UpdateMapWindow gathers them from the aircraft), over
  // the loaded map and the kneeboard's own size whatever the inputs say of them.
  void SetMapWindow(const KneeMapInputs& inputs);
  // The status line (step 4 of the text pages) as drawn.
  std::string StatusLine() const;

  bool MapLoaded() const { return mapLoaded_; }
  const KneeMapWindow& Window() const { return window_; }
  float ExtentX() const { return extentX_; }
  float ExtentY() const { return extentY_; }
  int FirstRow() const { return firstRow_; }
  int FirstColumn() const { return firstColumn_; }
  int MapWidth() const { return imageWidth_; }
  int MapHeight() const { return imageHeight_; }
  ImageBuffer* OwnBuffer() const { return ownBuffer_.get(); }
  const platform::Rect& Rectangle() const { return rect_; }
  int Width() const { return rect_.Width(); }
  int Height() const { return rect_.Height(); }

 private:
  KneeMapInputs GatherInputs(SimVehicleClass* ownship) const;
  // The renderer on ownBuffer, set up the first time the route is drawn.
  bool ReadyToDraw();
  // Each returns where its last item ended.
  float DrawBriefing(Render2D* renderer, float lineHeight);
  float DrawSteerpoints(Render2D* renderer, float lineHeight);
  void DrawStatus(Render2D* renderer, float lineHeight, float y);

  std::function<int()> kneeFont_;
  int page_ = 0;
  platform::Rect rect_;
  std::unique_ptr<ImageBuffer> ownBuffer_;
  bool mapLoaded_ = false;
  int imageWidth_ = 0, imageHeight_ = 0;
  std::vector<uint8_t> mapPixels_;
  std::vector<uint32_t> mapPalette_;
  KneeMapWindow window_;
  float extentX_ = 0.0f, extentY_ = 0.0f;
  int firstRow_ = 0, firstColumn_ = 0;
};
