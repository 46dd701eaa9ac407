#pragma once
// The data entry display (kind 0) or the fault list (kind 1) of the up-front controls: five rows
// of 26 character cells in the DED font, inverse cells (attribute 2) drawn as filled blocks.
// Without realistic avionics only the data entry display draws, as the basic panel's three lines.
// Nothing shows while the DED has failed or lacks its power.
#include <string>

#include "sim/cockpit/instruments/CPObject.h"
#include "sim/cockpit/instruments/CPTextViewport.h"

class ICPClass;

class CPDED : public CPObject {
 public:
  static constexpr int kRows = 5, kCells = 26;
  static constexpr uint32_t kDedPower = 0x8, kFaultListPower = 0x80000;
  static constexpr int kDedFault = 27;

  // The record's colour and its int B (the kind).
  CPDED(const CPObjectInit& init, uint32_t colour, int kind);
  template <class Record>
  CPDED(const CPObjectInit& init, const Record& r) : CPDED(init, static_cast<uint32_t>(r.colour), static_cast<int>(r.b)) {}

  void Exec(SimVehicleClass* vehicle) override;
  void DisplayDraw() override;

  // The cell width for a row from `left` to `right` (5 when the row is too narrow).
  int CellWidth() const;
  // The basic panel's three lines.
  void BasicLines(const ICPClass& icp, std::string lines[3]) const;
  // The player's aircraft reports the DED failed; the display of this kind has its power.
  static bool Failed();
  bool Powered() const;

  uint32_t colour = 0, nvgColour = 0;
  int kind = 0;
  CPViewport viewport;
  int rowHeight = 0;
  int rowLeft = 0, rowRight = 0, rowY[kRows] = {};

 private:
  void DrawCells(const ICPClass& icp);
};
