#pragma once
// The model of the flight-recording viewer: a DrawableBSP with six data labels under it (heading,
// altitude, speed, turn rate, turn radius, range), a pole down to the ground and a box around it
// on the screen. The viewer fills the labels, sets the box, and points the drawable at its display
// options (which labels and whether the pole are shown; none without them).
#include <cstdint>

#include "graphics/drawables/DrawableBSP.h"

class Render2D;

// The viewer's seven display options.
struct TapeDisplayOptions {
  bool pole = false;
  bool labels[6] = {};  // by label kind
};

class DrawableTapeObject : public DrawableBSP {
 public:
  enum LabelKind : int { kHeading = 0, kAltitude, kSpeed, kTurnRate, kTurnRadius, kRange, kLabelKinds };
  static constexpr int kMaxDataLabel = 31;
  static constexpr uint32_t kPoleColour = 0xffff0000u, kLabelColour = 0xff00ffffu;
  static constexpr float kBoxHalf = 7.0f, kLabelGap = 12.0f, kLineStep = 10.0f;

  DrawableTapeObject(int id, const Tpoint& position, const Pmatrix& orientation, float scale);

  // Kinds 0 to 5 take the text (at most 31 characters) and its half width; others nothing.
  void SetDataLabel(int kind, const char* text);
  void SetDisplayOptions(const TapeDisplayOptions* options) { options_ = options; }
  const char* DataLabel(int kind) const { return labels_[kind].text; }
  int DataLabelHalfWidth(int kind) const { return labels_[kind].halfWidth; }

  void Draw(RenderOTW* renderer, int terrainLevel) override;
  using DrawableBSP::Draw;
  // The box of half size 7 around the screen point; a side off the screen is not drawn.
  void DrawBox(Render2D* renderer, float x, float y) const;

  int32_t boxFlag = 0;
  uint32_t boxColour = 0;

 private:
  struct DataText {
    char text[kMaxDataLabel + 1] = {};
    int32_t halfWidth = 0;
  };
  bool Shown(int kind) const { return options_ != nullptr && options_->labels[kind]; }
  void DrawLabels(RenderOTW* renderer, float x, float y) const;

  DataText labels_[kLabelKinds];
  const TapeDisplayOptions* options_ = nullptr;
};
