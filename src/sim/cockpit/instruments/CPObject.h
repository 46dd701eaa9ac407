#pragma once
// The base of every instrument object of a 2D cockpit panel (a light, a digit counter, a dial, a
// tape, the attitude ball, the HSI, a text display, the kneeboard). The cockpit data file makes
// the objects, the cockpit manager owns them, a panel runs and draws those it shows:
//   Exec (ownship)    the update, in the frames whose bit the object's cycle bits hold
//   DisplayBlit       software drawing from the template image into the panel image
//   DisplayDraw       drawing with the main renderer over the finished panel image
//   CreateLit         lit textures for the 3D-device path (DiscardLit frees them)
//   DisplayBlit3D     those textures drawn through the rendering context
// The base class does nothing in any of them; the kinds of record whose classes are not built
// yet are kept as plain CPObjects, drawn as nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "sim/cockpit/instruments/CockpitRect.h"

class CockpitHost;
class CockpitManager;
class ImageBuffer;
class PaletteHandle;
class SimVehicleClass;
class TextureHandle;
class CPObject;

// One row of the object callback table: what an object runs to take its value from the aircraft.
using CPCallback = void (*)(CPObject* object);
struct CPCallbackRow {
  CPCallback exec = nullptr, second = nullptr, third = nullptr;
};
inline constexpr int kCPCallbackSlots = 151;  // slots 0..150

// The row of a slot 0..150. The object callbacks come with the cockpit's instrument values; until
// then every row is empty.
CPCallbackRow CPObjectCallbacks(int slot);

// The common values every instrument object is built from: read from its record, then the
// manager's. Values a record kind does not carry are 0.
struct CPObjectInit {
  int idNum = 0, callbackSlot = 0, transparencyType = 0, cycleBits = 0, persistence = 0, backgroundId = 0;
  CockpitRect backgroundSource, backgroundDest, destRect;
  ImageBuffer* panelImage = nullptr;
  ImageBuffer* templateImage = nullptr;
  CockpitManager* manager = nullptr;
  CockpitHost* host = nullptr;  // the same cockpit, as the objects may ask it
  float scale = 1.0f;
  int xOffset = 0, yOffset = 0;
};

// A rectangle in screen pixels, right and bottom exclusive.
struct CPScreenRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const CPScreenRect&) const = default;
};

// 32-bit colour for night vision: alpha kept, red and blue 0, green the mean of the three.
uint32_t NVGColor(uint32_t colour);

class CPObject {
 public:
  explicit CPObject(const CPObjectInit& init);
  virtual ~CPObject();
  CPObject(const CPObject&) = delete;
  CPObject& operator=(const CPObject&) = delete;

  virtual void Exec(SimVehicleClass*) {}
  virtual void DisplayBlit() {}
  virtual void DisplayDraw() {}
  virtual void CreateLit() {}
  virtual void DiscardLit();
  virtual void OfferPalette32(const uint32_t*) {}
  virtual void OfferPalette16(const uint16_t*) {}
  virtual void DisplayBlit3D() {}
  virtual void SetLightLevel(float) {}

  // True when the object updates in the frame of this bit (or mask).
  bool RunsIn(int bits) const { return (cycleBits & bits) != 0; }

  int idNum = 0;
  int callbackSlot = 0;
  int transparencyType = 0;
  float scale = 1.0f;
  int xOffset = 0, yOffset = 0;
  int width = 0, height = 0;
  CPScreenRect destRect;
  int cycleBits = 0;
  int dirty = 1;
  int persistence = 0, backgroundId = 0;
  CockpitRect backgroundSource, backgroundDest;
  SimVehicleClass* ownship = nullptr;
  ImageBuffer* panelImage = nullptr;
  ImageBuffer* templateImage = nullptr;
  CockpitManager* manager = nullptr;
  CockpitHost* host = nullptr;
  std::unique_ptr<PaletteHandle> palette;
  std::vector<std::unique_ptr<TextureHandle>> tiles;
  CPCallback execFunction = nullptr, secondFunction = nullptr, thirdFunction = nullptr;
};

// A pixel position of the art times the cockpit's scale (single precision, truncated), held within
// the range of an int whatever the file gave.
int ScalePixel(int64_t value, float scale);

// The destination of an init in screen pixels: right and bottom made exclusive, scaled (single
// precision, truncated) and shifted by the offsets.
CPScreenRect ScaledDestination(const CockpitRect& dest, float scale, int xOffset, int yOffset);
