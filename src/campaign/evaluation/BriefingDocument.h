#pragma once
// The briefing and the debriefing of the player's mission, assembled section by section from the
// campaign folder's scripts into a sink: a menu window (ui/screens/shared/BriefingWindow.h) or
// plain text (for printing and the briefing file). Single briefing lines (the flight's name, its
// task, the mission, the steerpoint table's rows) go to the kneeboard and the mission screens.
//
// Threads: each document holds "campCritical" for its whole run.
#include <cstddef>
#include <string>
#include <vector>

#include "campaign/evaluation/BriefScript.h"

class MissionEvaluationClass;

// What a document adds to the script sink: separator lines and, in a window, the event lists.
class BriefDocumentOutput : public BriefOutput {
 public:
  // A thin line across the document (nothing in text).
  virtual void BriefSeparator() = 0;
  // True when events go into list boxes (BriefEventList) rather than through their scripts.
  virtual bool ListsEvents() const = 0;
  // A list whose first item is the heading and whose items follow it; the next output starts on a
  // new line below it.
  virtual void BriefEventList(const std::string& heading, const std::vector<std::string>& items) = 0;
};

// Plain text: the line's text, a LF per new line and, for a column move, blanks up to
// column / 7 - 1 characters into the line (none when the line is already past it).
class BriefDocumentText : public BriefDocumentOutput {
 public:
  void BriefFlushLine(const std::string& text) override;
  void BriefNewLine() override;
  void BriefTab(int column) override;
  void BriefColor(int) override {}
  void BriefFont(int) override {}
  void BriefSeparator() override {}
  bool ListsEvents() const override { return false; }
  void BriefEventList(const std::string&, const std::vector<std::string>&) override {}
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  size_t lineStart_ = 0;
};

// The documents of the evaluation into the sink; both return 1 (an absent evaluation gives an
// empty document).
int BuildBriefing(MissionEvaluationClass* evaluation, BriefDocumentOutput& output);
int BuildDebriefing(MissionEvaluationClass* evaluation, BriefDocumentOutput& output);
// The campaign's evaluation's documents as text (the text is replaced).
void BriefingToText(std::string& text);
void DebriefingToText(std::string& text);

// One briefing line of the campaign's evaluation into the buffer (always terminated at size - 1):
//   1 the player flight's name and the player's aircraft slot + 1   2 "task.gbd" of the player flight
//   3 entry 107     4 "mission.gbd" of the primary flight
//   5 the name of flight record index (from 0)    6 entry 300 + that record's mission
//   7 the steerpoint table's heading   8 steerpoint index's row   9 the row without its description
//   10 the steerpoint's description alone
// 1, or -1 when the item does not exist (no player flight, an index past the records or the route,
// an unknown kind, no buffer).
int GetBriefingLine(int kind, int index, char* buffer, size_t size);
int GetBriefingLine(MissionEvaluationClass* evaluation, int kind, int index, char* buffer, size_t size);
