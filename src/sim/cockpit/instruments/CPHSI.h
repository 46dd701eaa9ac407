#pragma once
// The horizontal situation indicator of the 2D cockpit: a compass card (a round picture of the
// template) turned with the heading, and drawn over it in the HSI's viewport the course arrow with
// its deviation bar and dots, the TO/FROM triangle, the range flag, the bearing pointer, the
// heading marker and the fixed aircraft symbol; the course-warning flag in its own rectangle. The
// numbers are the cockpit's HsiData, brought up to date by the object's update.
#include <memory>
#include <vector>

#include "graphics/device/ImageBuffer.h"
#include "sim/cockpit/instruments/CPLitImage.h"
#include "sim/cockpit/instruments/CPObject.h"

class HsiData;

class CPHSI : public CPObject {
 public:
  enum Colour : int {
    kToFromFill = 0, kToFromOutline, kWarningFlag, kHeadingMarker, kBearingPointer, kCourseArrow, kAircraft,
    kDots, kDeviationBar, kRangeFlag, kColours
  };
  // What an HSI is made of, from its record (kind 8), by its rectangles A to F: the warning flag A,
  // the card destination B, the stored byte C, the needles' viewport D, the card picture E and
  // the 3D pivot's reference F, the ten colours and the pivot.
  struct Setup {
    CockpitRect a, b;
    int c = 0;
    CockpitRect d, e, f;
    int colours[kColours] = {};
    int pivot[2] = {};
  };
  CPHSI(const CPObjectInit& init, const Setup& setup);
  template <class Record>
  CPHSI(const CPObjectInit& init, const Record& r) : CPHSI(init, SetupOf(r)) {}
  ~CPHSI() override;

  void Exec(SimVehicleClass* vehicle) override;
  void DisplayBlit() override;
  void DisplayDraw() override;
  void DisplayBlit3D() override;
  void CreateLit() override;
  void DiscardLit() override;

  // The card's turn for a heading in degrees (radians, as the card is drawn).
  static float CardAngle(float heading);
  // The deviation bar's offset across the course line in the viewport's -1..1 frame.
  static float DeviationOffset(float deviation, float fullScale, float degreesPerDot);

  HsiData* data = nullptr;
  CockpitRect cardSource;
  CPScreenRect cardDest, flagRect, dest3D;
  float viewport[4] = {};  // left, top, right, bottom in -1..1
  std::vector<ImageBuffer::Span> spanTable;
  uint32_t colours[kColours] = {}, nvgColours[kColours] = {};
  int storedC = 0;
  float pivotX = 0.0f, pivotY = 0.0f;
  CPImageRecord cardImage;

 private:
  template <class Record>
  static Setup SetupOf(const Record& r) {
    Setup s{r.a, r.b, r.c, r.d, r.e, r.f, {}, {r.more[0], r.more[1]}};
    for (int i = 0; i < kColours; ++i) s.colours[i] = r.ints[i];
    return s;
  }
  uint32_t Colour(int n) const;
  void Rectangle(float left, float right, float bottom, float top) const;
  void DrawCourse(float heading) const;
};
