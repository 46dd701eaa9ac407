#pragma once
// The row of the victory tree that edits one condition: the number, the team, the kind of result,
// the target, the argument (tenths or aircraft) and the points, side by side (the control row's
// six children). The row keeps the condition it edits; its children carry the row in user pointer
// kRowPointer so that their callbacks find it. Main (menu) thread.
#include <cstdint>

#include "ui/controls/CompositeRows.h"

class VictoryConditionClass;

class C_VictoryRow : public C_ControlRow {
 public:
  static constexpr int32_t kRowPointer = 40;
  enum Column : int { number = 0, team = 1, type = 2, target = 3, argument = 4, points = 5 };

  explicit C_VictoryRow(VictoryConditionClass* condition) : condition_(condition) {}
  VictoryConditionClass* Condition() const { return condition_; }
  // Stores a column's offset and moves its child to the row's x + offset.
  void SetRowColumnX(Column column, int32_t x) { SetChildOffset(column, x); }

  // The row of a child control (null for any other control).
  static C_VictoryRow* Of(C_Base* control);

 private:
  VictoryConditionClass* condition_ = nullptr;
};
