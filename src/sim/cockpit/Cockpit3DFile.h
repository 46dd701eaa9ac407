#pragma once
// The 3D cockpit's layout file, 3dckpit.dat: where the flat panels sit in the cockpit model, the
// needle dials, the colours of the padlock symbols and the model ids. Reading it is one pass over
// the text; nothing is built here (the driver makes the panels and dials from the result).
//
// Text, read in lines of at most 511 characters; a line that is empty or starts with "/" is
// skipped. The first token ends at a space, comma, "=", ";", tab or line end and is compared
// without regard to case; unknown keywords are ignored. A panel line holds nine numbers (three
// corners x y z: the top-left, the top-right and the bottom-left) up to "=", ";" or the line end,
// each multiplied by the scale in force at that line:
//
//   3dscale 0.08772
//   hud 20.5 -2.7 -3.9  20.5 2.7 -3.9  20.2 -2.7 1.1
//   rwr ... / DED ... / MACHASI ... / mfdleft ... / mfdright ...
//   padlockbg ff000000            (hexadecimal ARGB; also padlockliftline, padlockvpside,
//                                  padlockvptop, padlocktick, needlecolor0, needlecolor1,
//                                  dedcolor, liftlinecolor)
//   cockpitmodel 1                (decimal; also cockpitdfmodel, mainmodel, damagedmodel)
//   DIAL
//   numendpoints 3
//   points 0 500 1000
//   values 1.57 0 -1.57           (needle angles, radians)
//   radius0 0.8
//   color0 ff00ff00
//   callbackslot 40
//   destloc 18 -1 9  18 1 9  17.8 -1 11
//   #end
//
// A panel line without nine numbers leaves that panel out. In a DIAL block "numendpoints" comes
// before "points" and "values" (which are otherwise ignored); numbers past the count are dropped
// and missing ones stay 0.
#include <cstdint>
#include <string>
#include <vector>

// The program-wide values the file sets and later loads start from: the cockpit scale and the
// HUD panel's corners (the MFDs' corners are the MFD layout's).
struct Cockpit3DGeometry {
  float scale = 0.08772f;
  float hudCorners[3][3] = {};
};
extern Cockpit3DGeometry TheCockpit3DGeometry;

// One DIAL block as read.
struct Dial3DSpec {
  float radius = 0.0f;
  uint32_t color = 0;
  int callbackSlot = 0;
  int count = 0;
  std::vector<float> points, values;
  bool hasPanel = false;
  float corners[3][3] = {};
};

struct Cockpit3DFile {
  enum Panel : int { kHud, kRwr, kDed, kMachAsi, kMfdLeft, kMfdRight, kPanels };
  // The colour keys in the order of the driver's padlock colours.
  static constexpr int kColors = 8;
  static constexpr const char* kColorKeys[kColors] = {"padlockbg",   "padlockliftline", "padlockvpside", "padlockvptop",
                                                      "padlocktick", "needlecolor0",    "needlecolor1",  "dedcolor"};
  static constexpr int kModels = 4;
  static constexpr const char* kModelKeys[kModels] = {"cockpitmodel", "cockpitdfmodel", "mainmodel", "damagedmodel"};
  // The largest dial table kept.
  static constexpr int kMaxEndPoints = 256;

  // Per panel: whether its keyword came (last) with nine numbers, and its scaled corners. `seen`
  // says a keyword came at all.
  bool seen[kPanels] = {};
  bool hasPanel[kPanels] = {};
  float panels[kPanels][3][3] = {};
  bool hasColor[kColors] = {};
  uint32_t colors[kColors] = {};
  bool hasLiftLineColor = false;
  uint32_t liftLineColor = 0;
  bool hasModel[kModels] = {};
  int models[kModels] = {};
  std::vector<Dial3DSpec> dials;

  // Reads the text; `scale` is the scale in force at its start and is left at its end.
  static Cockpit3DFile Parse(const std::string& text, float* scale);
  // The file's text for this content at one scale: "3dscale" first, the corners divided by it.
  std::string Encode(float scale) const;
  // The HUD on its glass panel (corners top-left, top-right, bottom-left; x ahead, y right, z
  // down): the half angle (degrees) its half width spans from the eye, and where its boresight
  // lies on the glass (-1 bottom, 1 top) for the view along the nose. False, nothing set, for
  // corners with no depth or no height.
  static bool HudPlacement(const float corners[3][3], float* halfAngleDegrees, float* boresight);
  // Nine numbers "%f" x 9 from the rest of a line (up to "=", ";" or the line end), scaled.
  static bool ParsePanel3D(const char* rest, float scale, float corners[3][3]);
};
