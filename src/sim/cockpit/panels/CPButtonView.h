#pragma once
// CPButtonView: the picture of one cockpit button on a panel. The panel art shows every control
// in its normal state, so a view draws only while its button is in another state: the source
// rectangle of that state, out of the template image, over the panel image at the view's
// destination (colour-keyed when transparent), or that state's lit piece through the 3D device.
// Every draw lets the button count its delay down (CPButtonObject::UpdateStatus).
//
// The destination is the record's rectangle scaled and moved by the cockpit's offsets; a click
// hits it edges included. A view whose button id matched no button is never drawn changed and
// never clicked.
#include <vector>

#include "sim/cockpit/instruments/CPLitImage.h"
#include "sim/cockpit/instruments/CPObject.h"
#include "sim/cockpit/panels/CockpitRecords.h"

class CPButtonObject;

class CPButtonView : public CPObject {
 public:
  // `init` carries the record's id, transparency, persistence and destination.
  CPButtonView(const CPObjectInit& init, const CPButtonViewRecord& record);
  ~CPButtonView() override;

  // True when (x, y) lies on the view: the cursor becomes the button's and the button runs its
  // click path with the flags.
  bool HandleEvent(int* cursor, int flags, int x, int y);
  void DisplayBlit() override;
  void DisplayBlit3D() override;
  void CreateLit() override;
  void DiscardLit() override;

  void SetButton(CPButtonObject* button) { button_ = button; }
  CPButtonObject* Button() const { return button_; }
  int ButtonId() const { return buttonId_; }
  int NumStates() const { return static_cast<int>(sources_.size()); }
  // The source rectangles, right and bottom exclusive.
  const std::vector<CockpitRect>& Sources() const { return sources_; }
  // The destination of the hit test (edges included).
  const CPScreenRect& HitRect() const { return hitRect_; }
  const std::vector<CPImageRecord>& Pieces() const { return pieces_; }

 private:
  // The state the view shows, or -1 when it shows the panel art (normal state, no button, or a
  // state the view has no picture of).
  int ShownState() const;

  int buttonId_ = 0;
  CPButtonObject* button_ = nullptr;
  std::vector<CockpitRect> sources_;
  CPScreenRect hitRect_;
  std::vector<CPImageRecord> pieces_;
};
