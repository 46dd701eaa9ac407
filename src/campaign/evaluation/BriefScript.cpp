// The script interpreter's line loop: the condition stack, the start checks and the script file.
#include "campaign/evaluation/BriefScript.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "app/NamedCriticalSection.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/entities/Find.h"
#include "campaign/evaluation/BriefScriptLocal.h"
#include "campaign/files/CampaignText.h"
#include "platform/DebugOutput.h"
#include "resmgr/CampFile.h"
#include "vortlib/entities/GameThreads.h"

namespace {

// Level 0 is the script itself, so nine conditions can be open at once and a tenth "#IF" stops the
// run.
constexpr int kStackLevels = 10;
constexpr int kLineLength = 120;  // 119 characters kept

BriefTacticalSource gTactical;

// The script file of the campaign folder: "threat.b" is the name "threat" of kind "b".
FILE* OpenScript(const char* script) {
  const std::string name(script);
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return OpenCampFile(name.c_str(), "", "r");
  return OpenCampFile(name.substr(0, dot).c_str(), name.substr(dot + 1).c_str(), "r");
}

// Closes the file on each way out of RunBriefScript. It must not be copied, since each copy would
// close the same file.
struct ScriptFile {
  FILE* file;
  ~ScriptFile() {
    if (file != nullptr) CloseCampFile(file);
  }
};

// The flight is matched by address, so it must be one of the evaluation's own records; an equal
// copy is refused. It is not dereferenced here.
bool Runnable(const MissionEvaluationClass* evaluation, const FlightEvalRecord* flight) {
  if (evaluation == nullptr || flight == nullptr || evaluation->Flights().empty()) return false;
  if (evaluation->Flights().front()->campId == 0) return false;
  for (const auto& record : evaluation->Flights()) {
    if (record.get() == flight) return true;
  }
  return false;
}

}  // namespace

namespace brief_local {

// The line is cleared even without an output, so its text is then dropped rather than carried into
// the next line.
void BriefRun::Flush() {
  if (output != nullptr && !line.empty()) output->BriefFlushLine(line);
  line.clear();
}

void BriefRun::NewLine() {
  Flush();
  if (output != nullptr) output->BriefNewLine();
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Reading starts one past the keyword, over the blank: "#IF_MISSION_EQ 13 14 15" has a keyword of
// 14 characters, so it starts at index 15 and gives 13, 14, 15. Anything that is not a number, or
// does not fit an int, ends the list and keeps what came before. With zeroEnds, "13 0 15" gives
// only 13.
std::vector<int> NumberList(std::string_view text, size_t keywordLength, bool zeroEnds) {
  std::vector<int> numbers;
  size_t at = keywordLength + 1;
  while (at < text.size()) {
    while (at < text.size() && text[at] == ' ') ++at;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (error != std::errc()) break;
    if (value == 0 && zeroEnds) break;
    numbers.push_back(value);
    at = static_cast<size_t>(end - text.data());
  }
  return numbers;
}

// A missing number and a written 0 both give 0.
int NumberAfter(std::string_view text, size_t keywordLength) {
  const std::vector<int> numbers = NumberList(text, keywordLength, false);
  return numbers.empty() ? 0 : numbers.front();
}

}  // namespace brief_local

// One instance for the whole program; RunBriefScript does not reset it, so values stay set from
// one run to the next.
BriefScriptGlobals& BriefGlobals() {
  static BriefScriptGlobals globals;
  return globals;
}

void SetBriefTacticalSource(const BriefTacticalSource& source) { gTactical = source; }
const BriefTacticalSource& CurrentBriefTacticalSource() { return gTactical; }

int TacticalResultText() { return CallHook(gTactical.resultText, "GetTEResultText"); }

std::string TacticalMissionName() { return CallHook(gTactical.missionName, "TacticalEngagementMissionName"); }

int RunBriefScript(const char* script, std::string& line, BriefOutput* output, MissionEvaluationClass* evaluation,
                   FlightEvalRecord* flight) {
  using namespace brief_local;
  if (script == nullptr) return 0;
  // Taken before Runnable, which already reads the records. The file is declared later and so is
  // closed before the lock is released.
  const NamedLockGuard lock(campCritical);
  if (!Runnable(evaluation, flight)) return 0;
  const ScriptFile file{OpenScript(script)};
  if (file.file == nullptr) return 0;
  // Both targets are looked up once for the whole run and may be null, so conditions have to test
  // them.
  BriefRun run{*evaluation, *flight, FindCampEntityById(flight->target), FindCampEntityById(evaluation->primaryTarget),
               line, output};
  std::array<int32_t, kStackLevels> stack{1};
  int depth = 0;
  char buffer[kLineLength];
  for (;;) {
    SkipBlankLines(file.file);
    if (ReadScriptLine(file.file, buffer, kLineLength) == nullptr) break;
    const std::string_view text(buffer);
    if (text.empty()) continue;
    if (StartsWith(text, "#IF")) {
      if (depth + 1 >= kStackLevels) {
        platform::DebugOutputF("<Brief Reading Error - stack overflow. Max stacks = %d", kStackLevels);
        return 0;
      }
      ++depth;
      // The new level starts from its parent. Under a skipped parent it is 0 and the condition is
      // never evaluated, but the level is still pushed so that its "#ENDIF" matches.
      stack[static_cast<size_t>(depth)] = stack[static_cast<size_t>(depth - 1)] != 0 ? 1 : 0;
    } else if (StartsWith(text, "#ELSE")) {
      // Flips only under a live parent; otherwise the "#ELSE" of a condition nested in a skipped
      // branch would switch its text on.
      if (depth >= 1 && stack[static_cast<size_t>(depth - 1)] != 0) {
        stack[static_cast<size_t>(depth)] = stack[static_cast<size_t>(depth)] != 0 ? 0 : 1;
      }
      continue;
    } else if (StartsWith(text, "#ENDIF")) {
      if (depth == 0) {
        platform::DebugOutput("<Brief reading Error - unmatched #ENDIF>\n");
      } else {
        --depth;
      }
      continue;
    } else if (StartsWith(text, "#ENDSCRIPT")) {
      // Handled before the skip test, so it ends the run even within a skipped branch. Text not
      // yet flushed stays in the caller's line.
      return 1;
    }
    if (stack[static_cast<size_t>(depth)] == 0) continue;
    if (StartsWith(text, "#IF")) {
      // Reached only under a live parent; the result replaces the provisional 1 set above.
      stack[static_cast<size_t>(depth)] = EvaluateCondition(run, text) ? 1 : 0;
    } else if (!RunDirective(run, text)) {
      RunKeyword(run, text);
    }
  }
  return 1;  // a script without "#ENDSCRIPT" ends at its end
}
