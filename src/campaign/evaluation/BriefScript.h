#pragma once
// The briefing and debriefing scripts: small text files of the theater's campaign folder (".b"
// briefings, ".db" debriefings, ".gbd" single lines) that RunBriefScript reads line by line into
// text, from the evaluation records, the campaign entities, the weather and the string table.
//
// A script, one item a line (leading blanks ignored, "/" starts a comment line):
//
//   #IF_MISSION_EQ 13 14 15      conditions nest ten deep; "#ELSE", "#ENDIF"
//   100                          a number: that string-table entry
//   #SPACE                       directives: #EOL #SPACE #TAB n #COLOR n #FONT n #ENDFONT
//   TARGET_NAME F                #INC PILOT|WEAPON|DATA; everything else is an output keyword
//   #EOL
//   #ENDIF
//   #ENDSCRIPT
//
// Keywords are case-sensitive; an unknown line gives no text, an "#IF" naming no known condition is
// true. Script numbers that index a list (a threat, a feature, a vehicle slot, a related event)
// give no text and a false condition when out of range.
//
// Threads: run by the menus while a document is built, under "campCritical" (the evaluation's
// records and the campaign entities are read whole).
#include <cstdint>
#include <string>

class CampBaseClass;
class WayPointClass;
class MissionEvaluationClass;
struct FlightEvalRecord;
struct PilotEvalRecord;

// Where a script's text goes: a window (the briefing screen's) or plain text.
class BriefOutput {
 public:
  virtual ~BriefOutput() = default;
  // The assembled text of the line so far, output at the current position.
  virtual void BriefFlushLine(const std::string& text) = 0;
  virtual void BriefNewLine() = 0;
  virtual void BriefTab(int column) = 0;
  // Colour 1 and 2 the window's second and third colour, any other its first.
  virtual void BriefColor(int colour) = 0;
  // Font n remembered for the next text; -1 forgets it.
  virtual void BriefFont(int font) = 0;
};

// The plain-text sink: the text, a line end per new line and a tab character per column move;
// colours and fonts are not kept.
class BriefTextOutput : public BriefOutput {
 public:
  void BriefFlushLine(const std::string& text) override { text_ += text; }
  void BriefNewLine() override { text_ += '\n'; }
  void BriefTab(int) override { text_ += '\t'; }
  void BriefColor(int) override {}
  void BriefFont(int) override {}
  const std::string& Text() const { return text_; }
  void Clear() { text_.clear(); }

 private:
  std::string text_;
};

// What the documents set before running a script and the scripts share across nested runs.
struct BriefScriptGlobals {
  CampBaseClass* entity = nullptr;           // the ENTITY keywords' entity
  CampBaseClass* enemySquadron = nullptr;    // the interceptor squadron found near the target
  const WayPointClass* waypoint = nullptr;   // the WAYPOINT keywords' waypoint
  const WayPointClass* previousWaypoint = nullptr;
  PilotEvalRecord* displacedPilot = nullptr; // the AI record of a slot a human flew
  std::string eventText;                     // the SHOW_EVENT / SHOW_RESULT text still to show
};
BriefScriptGlobals& BriefGlobals();

// Runs the script of the campaign folder about the flight record. The line is the text being
// assembled (kept between lines, flushed at the line's end and by the directives). 1 after
// "#ENDSCRIPT" or at the file's end; 0 when nothing can run (no records, a first record without a
// campaign id, no flight record, no file) or the conditions nest deeper than ten.
int RunBriefScript(const char* script, std::string& line, BriefOutput* output, MissionEvaluationClass* evaluation,
                   FlightEvalRecord* flight);

// What the briefings ask of the tactical engagement, which registers its answers: the result text
// index of the engagement (TE_SUCCESS) and the loaded engagement's name (the debriefing header).
// Unset, the result is 0 and the name empty, each reported once as not built yet.
struct BriefTacticalSource {
  int (*resultText)() = nullptr;
  std::string (*missionName)() = nullptr;
};
void SetBriefTacticalSource(const BriefTacticalSource& source);
const BriefTacticalSource& CurrentBriefTacticalSource();
int TacticalResultText();
// Empty unless a tactical engagement mission is loaded.
std::string TacticalMissionName();

// The event text without its "@" marks.
std::string StripAtSign(const std::string& text);
