/*
 * Turns the text of a campaign AI profile into a CampAIInputs and back. A single list of keys is
 * walked by a reader that fills the fields or by a writer that prints them, so both use the same
 * sections, names and kinds. ReadCampAIInputs chooses the file, falling back to the default
 * profile and then to the built-in values, and puts the parsed result into the global
 * gCampAIInputs. That global starts from an empty text, so it holds usable values before a profile
 * is read. A missing or out-of-range value does not stop the parse: it is replaced, and named in
 * the log when a file name was given.
 */
#include "campaign/files/CampAIInputs.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/log/LogFile.h"
#include "app/Version.h"
#include "platform/files/ProfileText.h"
#include "resmgr/CampFile.h"
#include "resmgr/ResMgr.h"
#include "vortlib/classtable/WeaponScore.h"

namespace {

constexpr const char* kDefaultProfile = "Vortan4";
constexpr size_t kTextBuffer = 40;
// Milliseconds in a minute, the factor between file and memory for the Minutes kind.
constexpr int32_t kMinutes = 60000;
// No 32-bit number is below this, so a key with this minimum is never corrected.
constexpr int32_t kAny = INT32_MIN;

// The air tasking manager's keys.
template <class Values, class Fields>
void DescribeAirTasking(Values& v, Fields& f) {
  // The same call serves both directions. Reading passes a CampAIInputs whose field is bound by
  // reference and filled; writing passes a const one whose field is taken by value and printed.
  // The last two arguments, the built-in value and the least valid one, matter to the reader
  // alone.
  f.Int("ATM", "LongrangePlanMinTime", v.LongrangePlanMinTime, 0, kAny);
  f.Int("ATM", "MaxFlymissionThreat", v.MaxFlymissionThreat, 0, kAny);
  f.Int("ATM", "MaxFlymissionHighThreat", v.MaxFlymissionHighThreat, 0, kAny);
  f.Int("ATM", "MaxFlymissionNoThreat", v.MaxFlymissionNoThreat, 0, kAny);
  f.Int("ATM", "MinSeadescortThreat", v.MinSeadescortThreat, 0, kAny);
  f.Int("ATM", "MinAvoidThreat", v.MinAvoidThreat, 0, kAny);
  f.Int("ATM", "MinAssemblyPtDist", v.MinAssemblyPtDist, 0, kAny);
  f.Int("ATM", "BreakpointDist", v.BreakpointDist, 0, kAny);
  f.Int("ATM", "LoiterTurnDistance", v.LoiterTurnDistance, 0, kAny);
  f.Int("ATM", "TankerPatternDistance", v.TankerPatternDistance, 75, kAny);
  f.Int("ATM", "AWACSPatternDistance", v.AWACSPatternDistance, 150, kAny);
  f.Int("ATM", "JSTARPatternDistance", v.JSTARPatternDistance, 150, kAny);
  f.Int("ATM", "ECMPatternDistance", v.ECMPatternDistance, 100, kAny);
  f.Int("ATM", "SweepRadius", v.SweepRadius, 0, kAny);
  f.Int("ATM", "MinimumBDAPriority", v.MinimumBDAPriority, 0, kAny);
  f.Int("ATM", "MinimumAWACSDistance", v.MinimumAWACSDistance, 0, kAny);
  f.Int("ATM", "MaximumAWACSDistance", v.MaximumAWACSDistance, 0, kAny);
  f.Int("ATM", "MinimumJSTARDistance", v.MinimumJSTARDistance, 0, kAny);
  f.Int("ATM", "MaximumJSTARDistance", v.MaximumJSTARDistance, 0, kAny);
  f.Int("ATM", "MinimumTankerDistance", v.MinimumTankerDistance, 0, kAny);
  f.Int("ATM", "MaximumTankerDistance", v.MaximumTankerDistance, 0, kAny);
  f.Int("ATM", "MinimumECMDistance", v.MinimumECMDistance, 0, kAny);
  f.Int("ATM", "MaximumECMDistance", v.MaximumECMDistance, 0, kAny);
  f.Int("ATM", "FirstColonel", v.FirstColonel, 0, kAny);
  f.Int("ATM", "FirstCommander", v.FirstCommander, 0, kAny);
  f.Int("ATM", "FirstWingman", v.FirstWingman, 0, kAny);
  f.Int("ATM", "LastWingman", v.LastWingman, 0, kAny);
  // The built-in 0 lies below the least valid 1, so a file without this key ends up with 1, not 0.
  // The same holds wherever a key is listed with 0 and 1.
  f.Int("ATM", "BARCAPRequestInterval", v.BARCAPRequestInterval, 0, 1);
  f.Int("ATM", "OnCallFlightsPerRequest", v.OnCallFlightsPerRequest, 0, kAny);
  f.Int("ATM", "AirPlanTime", v.AirPlanTime, 0, 1);
  f.Int("ATM", "VictoryConditionTime", v.VictoryConditionTime, 0, 1);
  f.Int("ATM", "FlightMoveCheckInterval", v.FlightMoveCheckInterval, 0, 1);
  f.Short("ATM", "FlightCombatCheckInterval", v.FlightCombatCheckInterval, 0, 1);
  f.Int("ATM", "AirUpdateCheckInterval", v.AirUpdateCheckInterval, 0, 1);
  f.Int("ATM", "PackageCyclesToWait", v.PackageCyclesToWait, 0, kAny);
  f.Int("ATM", "AirPathMax", v.AirPathMax, 0, kAny);
  // This kind takes no minimum, so a number from the file is used without a range check.
  f.IntFloat("ATM", "MinimumIgnoreRange", v.MinimumIgnoreRange, 0);
  f.Int("ATM", "MaxSARDistance", v.MaxSARDistance, 0, kAny);
  f.Int("ATM", "MaxBAIDistance", v.MaxBAIDistance, 0, kAny);
  f.Int("ATM", "PilotAssignTime", v.PilotAssignTime, 0, kAny);
  f.Int("ATM", "AircraftTurnaroundMinutes", v.AircraftTurnaroundMinutes, 0, kAny);
  f.Int("ATM", "HighPriority", v.HighPriority, 150, kAny);
  f.IntFloat("ATM", "DeepStrikeRange", v.DeepStrikeRange, 100);
  f.Int("ATM", "MaxScrambleDistance", v.MaxScrambleDistance, 60, kAny);
  f.Int("ATM", "RequestsToSave", v.RequestsToSave, 10, kAny);

}

// The ground tasking manager's keys.
template <class Values, class Fields>
void DescribeGroundTasking(Values& v, Fields& f) {
  f.Int("GTM", "PrimaryObjPriority", v.PrimaryObjPriority, 0, kAny);
  f.Int("GTM", "SecondaryObjPriority", v.SecondaryObjPriority, 0, kAny);
  f.Int("GTM", "MaximumOffensiveLinks", v.MaximumOffensiveLinks, 0, kAny);
  f.Int("GTM", "MaximumDefensiveLinks", v.MaximumDefensiveLinks, 0, kAny);
  f.Int("GTM", "TaskGroundTime", v.TaskGroundTime, 0, 1);
  // Ground planning runs when an hourly counter reaches PlanGroundTime / 60.
  f.Int("GTM", "PlanGroundTime", v.PlanGroundTime, 0, 60);
  f.Int("GTM", "ResupplyInterval", v.ResupplyInterval, 0, 1);
  f.Int("GTM", "MoraleRegainRate", v.MoraleRegainRate, 0, kAny);
  f.Int("GTM", "TERegainRateMultiplier", v.TERegainRateMultiplier, 0, kAny);
  f.Int("GTM", "FootMoveCheckInterval", v.FootMoveCheckInterval, 0, 1);
  f.Int("GTM", "TrackedMoveCheckInterval", v.TrackedMoveCheckInterval, 0, 1);
  f.Short("GTM", "GroundCombatCheckInterval", v.GroundCombatCheckInterval, 0, 1);
  f.Int("GTM", "GroundUpdateCheckInterval", v.GroundUpdateCheckInterval, 0, 1);
  f.Int("GTM", "GroundPathMax", v.GroundPathMax, 0, kAny);
  f.Int("GTM", "ObjGroundPathMaxSearch", v.ObjGroundPathMaxSearch, 0, kAny);
  f.Int("GTM", "ObjGroundPathMaxCost", v.ObjGroundPathMaxCost, 0, kAny);
  f.Int("GTM", "MinFullOffensiveInitiative", v.MinFullOffensiveInitiative, 0, kAny);
  f.Int("GTM", "MinCounterAttackInitiative", v.MinCounterAttackInitiative, 0, kAny);
  f.Int("GTM", "MinExpToFirePreGuide", v.MinExpToFirePreGuide, 0, kAny);
  // 15 in the file becomes 900000 in memory.
  f.Minutes("GTM", "ActionPrepTime", v.ActionPrepTime, 0);

}

// The naval tasking manager's keys.
template <class Values, class Fields>
void DescribeNavalTasking(Values& v, Fields& f) {
  f.Int("NTM", "NavalCombatCheckInterval", v.NavalCombatCheckInterval, 0, 1);
  f.Int("NTM", "NavalMoveCheckInterval", v.NavalMoveCheckInterval, 0, 1);

}

// The other keys.
template <class Values, class Fields>
void DescribeOther(Values& v, Fields& f) {
  f.Int("Other", "LowAltitudeCutoff", v.LowAltitudeCutoff, 0, kAny);
  f.Int("Other", "GroundSearchDistance", v.GroundSearchDistance, 0, kAny);
  f.Int("Other", "AirSearchDistance", v.AirSearchDistance, 0, kAny);
  f.Int("Other", "NewCloudPercentage", v.NewCloudPercentage, 0, kAny);
  f.Int("Other", "DeleteCloudPercentage", v.DeleteCloudPercentage, 0, kAny);
  f.Int("Other", "PlayerTeam", v.PlayerTeam, 0, kAny);
  f.Int("Other", "BubbleRebuildTime", v.BubbleRebuildTime, 0, 1);
  f.Int("Other", "StandardEventqueueLength", v.StandardEventqueueLength, 0, kAny);
  f.Int("Other", "PriorityEventqueueLength", v.PriorityEventqueueLength, 0, kAny);
  f.Int("Other", "StatisticsRecalculationInterval", v.StatisticsRecalculationInterval, 0, 1);
  // 150 in the file becomes 1.5. ReadCampAIInputs hands this value on to the weapon ranges after
  // each read.
  f.Hundredths("Other", "LowAirRangeModifier", v.LowAirRangeModifier, 0);
  f.Int("Other", "MinimumStrength", v.MinimumStrength, 0, kAny);
  f.Int("Other", "MaximumDamageTries", v.MaximumDamageTries, 0, kAny);
  f.Hundredths("Other", "ReaggregationRatio", v.ReaggregationRatio, 0);
  f.IntFloat("Other", "SimBubbleSize", v.SimBubbleSize, 0);
  f.Int("Other", "InitiativeLeakPerHour", v.InitiativeLeakPerHour, 0, kAny);

}

// The campaign's keys.
template <class Values, class Fields>
void DescribeCampaign(Values& v, Fields& f) {
  // Unlike most keys above, several here have a built-in value other than 0, so a profile that
  // lacks them still gets working amounts.
  f.Int("Campaign", "StartOffBonusRepl", v.StartOffBonusRepl, 1000, kAny);
  f.Int("Campaign", "StartOffBonusSup", v.StartOffBonusSup, 5000, kAny);
  f.Int("Campaign", "StartOffBonusFuel", v.StartOffBonusFuel, 5000, kAny);
  f.Int("Campaign", "ActionRate", v.ActionRate, 8, 1);
  f.Int("Campaign", "ActionTimeOut", v.ActionTimeOut, 24, 1);
  f.Int("Campaign", "NoActionBonusProd", v.NoActionBonusProd, 0, kAny);
  f.Int("Campaign", "NoTypeBonusRepl", v.NoTypeBonusRepl, 0, kAny);
  f.Int("Campaign", "NewInitiativePoints", v.NewInitiativePoints, 0, kAny);
  f.Int("Campaign", "CampBugFixes", v.CampBugFixes, 0, kAny);
  // The built-in value is text because it goes through the same conversion as the text from the
  // file.
  f.Text("Campaign", "DataRateModRepl", v.DataRateModRepl, "1.0");
  f.Text("Campaign", "DataRateModSup", v.DataRateModSup, "1.0");
  f.Text("Campaign", "RelSquadBonus", v.RelSquadBonus, "4.0");
  // The key starts with a digit, which a C++ name cannot, so key and field are spelled
  // differently.
  f.Text("Campaign", "2DHitChanceAir", v.HitChanceAir2D, "3.5");
  f.Text("Campaign", "2DHitChanceGround", v.HitChanceGround2D, "1.5");
  f.Text("Campaign", "MinDeadPct", v.MinDeadPct, "0.6");
}

// Every key of the profile, in file order: the one list that reading and writing walk. Kinds:
//   Int        an integer
//   Short      an integer kept as 16 bits
//   Minutes    minutes in the file, milliseconds in memory
//   Hundredths an integer taken as 16 bits and divided by 100
//   IntFloat   an integer kept as a float
//   Text       a decimal number read as text (at most 39 characters)
// The last argument of Int and Short is the least valid value.
template <class Values, class Fields>
void Describe(Values& v, Fields& f) {
  // The keys of one section must stay together: the writer starts a new section heading whenever
  // the section changes, so a key moved elsewhere would print its heading twice. The order also
  // decides which missing key is named first.
  DescribeAirTasking(v, f);
  DescribeGroundTasking(v, f);
  DescribeNavalTasking(v, f);
  DescribeOther(v, f);
  DescribeCampaign(v, f);
}

// Faults change the theater's planning: each is named to the player unless `file` is null (the
// built-in values, read before the log exists).
class ReadFields {
 public:
  // Keeps a reference to the profile and the bare file name pointer, so both must outlive this
  // object.
  ReadFields(const platform::ProfileText& profile, const char* file) : profile_(profile), file_(file) {}

  // Number must run before Corrected, because it notes whether the key is in the file and
  // Corrected stays silent when it is not.
  void Int(const char* section, const char* key, int32_t& value, int32_t fallback, int32_t minimum) {
    value = Number(section, key, fallback);
    if (value < minimum) value = Corrected(section, key, value, minimum);
  }
  void Short(const char* section, const char* key, int16_t& value, int32_t fallback, int32_t minimum) {
    // Read at full width and checked before it is narrowed. 40000 is thus corrected to 32767,
    // where a direct cast to 16 bits would turn it negative.
    int32_t read = Number(section, key, fallback);
    if (read < minimum || read > INT16_MAX) read = Corrected(section, key, read, read < minimum ? minimum : INT16_MAX);
    value = static_cast<int16_t>(read);
  }
  void Minutes(const char* section, const char* key, int32_t& value, int32_t fallback) {
    // Multiplied as unsigned, because overflow of a signed product is undefined. The largest
    // number of minutes whose product fits the field is 35791.
    value = static_cast<int32_t>(static_cast<uint32_t>(Number(section, key, fallback)) * kMinutes);
  }
  void Hundredths(const char* section, const char* key, float& value, int32_t fallback) {
    value = static_cast<int16_t>(Number(section, key, fallback)) / 100.0f;
  }
  void IntFloat(const char* section, const char* key, float& value, int32_t fallback) {
    value = static_cast<float>(Number(section, key, fallback));
  }
  void Text(const char* section, const char* key, float& value, const char* fallback) {
    const std::string text = profile_.GetString(section, key, fallback, kTextBuffer);
    char* end = nullptr;
    // strtod stops at the first character it cannot use and leaves its position in end. "1.5x"
    // gives 1.5 with end at the x, and a text without a number gives 0 with end at its start.
    value = static_cast<float>(std::strtod(text.c_str(), &end));
    // Present comes first in the condition because it also counts the key: behind the text check
    // it would be skipped for good values and the totals would be wrong. A built-in value is not
    // reported, since the key is then absent.
    if (Present(section, key) && (end == text.c_str() || *end != '\0')) {
      char shown[32];
      std::snprintf(shown, sizeof shown, "%g", static_cast<double>(value));
      NotANumber(section, key, text, shown);
    }
  }

  // Names the keys the file lacks, in one line.
  void ReportMissing() const {
    // Silent for the built-in values, where the whole list is missing by design.
    if (file_ == nullptr || missing_ == 0) return;
    LogDataFileProblem(LogCat::campaign, true, "AI input %s lacks %d of its %d keys (the first is %s): their built-in "
                       "values are used", file_, missing_, keys_, firstMissing_.c_str());
  }

 private:
  // Counts as well as answers, so it must be called exactly once for each key. Number and Text
  // each do so, and ReportMissing prints the totals.
  bool Present(const char* section, const char* key) {
    ++keys_;
    if (profile_.Has(section, key)) return true;
    // The count is tested before it is raised, so only the first missing key is kept, in the form
    // [Section] Key.
    if (missing_++ == 0) firstMissing_ = std::string("[") + section + "] " + key;
    return false;
  }
  // The key's number; a value that is not one whole (the number at its start is taken) is named.
  int32_t Number(const char* section, const char* key, int32_t fallback) {
    // The value is taken whatever its text looks like; the checks below only decide whether it is
    // reported.
    const int32_t value = profile_.GetInt(section, key, fallback);
    given_ = Present(section, key);
    if (given_) {
      const std::string text = profile_.GetString(section, key, "", kTextBuffer);
      // A search for the prefix that may match only at position 0, which makes it a test of how
      // the text begins.
      const bool hex = text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0;
      // The number of characters before the digits: 2 for 0x1F, 1 for -12 and 0 for 12. A sign in
      // front of 0x is not taken as hexadecimal, so the x is then reported.
      const size_t start = hex ? 2 : (!text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0);
      const size_t end = text.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789", start);
      // The first test catches text with no digits, such as an empty value or a lone sign; the
      // second catches other characters after them, as in 12abc.
      if (text.size() == start || end != std::string::npos) NotANumber(section, key, text, std::to_string(value));
    }
    return value;
  }
  void NotANumber(const char* section, const char* key, const std::string& text, const std::string& used) const {
    if (file_ == nullptr) return;
    LogDataFileProblem(LogCat::campaign, true, "AI input %s [%s] %s = \"%s\" is not a number: %s is read", file_,
                       section, key, text.c_str(), used.c_str());
  }
  // A missing key's built-in value held to its range is no fault of the file (the keys it lacks are
  // named together).
  int32_t Corrected(const char* section, const char* key, int32_t read, int32_t used) const {
    // given_ still describes the key that Number has just read, so this must be called before the
    // next key is read.
    if (file_ == nullptr || !given_) return used;
    LogDataFileProblem(LogCat::campaign, true, "AI input %s [%s] %s = %d is out of range: %d is used", file_, section,
                       key, read, used);
    return used;
  }

  const platform::ProfileText& profile_;
  const char* file_;
  int keys_ = 0, missing_ = 0;
  bool given_ = false;  // the last number's key is in the file
  std::string firstMissing_;
};

// Has the same methods as ReadFields, so that Describe can call either. The built-in value and the
// minimum are left unnamed because writing has no use for them: values are printed as they stand,
// without a range check.
class WriteFields {
 public:
  void Int(const char* section, const char* key, int32_t value, int32_t, int32_t) { Line(section, key, Number(value)); }
  void Short(const char* section, const char* key, int16_t value, int32_t, int32_t) { Line(section, key, Number(value)); }
  void Minutes(const char* section, const char* key, int32_t value, int32_t) {
    // Whole minutes only: 900000 gives 15, and a part of a minute is dropped. Values that came
    // from a file are whole minutes already.
    Line(section, key, Number(value / kMinutes));
  }
  void Hundredths(const char* section, const char* key, float value, int32_t) {
    // Rounded, not cut off, because a fraction such as 0.29 has no exact float and its product
    // could fall just below the whole number.
    Line(section, key, Number(static_cast<int32_t>(std::lround(value * 100.0f))));
  }
  void IntFloat(const char* section, const char* key, float value, int32_t) {
    // Drops a fraction. Values that came from a file have none, as they were read as integers.
    Line(section, key, Number(static_cast<int32_t>(value)));
  }
  void Text(const char* section, const char* key, float value, const char*) {
    char text[kTextBuffer];
    // Seven significant digits at most and no trailing zeros, so 3.5 is written as 3.5 and 1.0 as
    // 1.
    std::snprintf(text, sizeof text, "%.7g", value);
    Line(section, key, text);
  }

  std::string text;

 private:
  static std::string Number(int32_t value) { return std::to_string(value); }
  void Line(const char* section, const char* key, const std::string& value) {
    // Compares the text, not the pointers. section_ starts empty, so the first key writes a
    // heading; later headings get a blank line before them.
    if (section_ != section) {
      text += (text.empty() ? "[" : "\n[") + std::string(section) + "]\n";
      section_ = section;
    }
    text += std::string(key) + "=" + value + "\n";
  }

  std::string section_;
};

// The name goes into the path as given, so ReadCampAIInputs checks it before it calls this.
std::string ProfilePath(const char* profile) { return CampFileFolder("AII") + "\\" + profile + ".AII"; }

// The profile's text; false when it cannot be opened.
bool ReadProfileText(const std::string& path, std::string* text) {
  // Opened as binary so the line ends arrive unchanged; ParseCampAIInputs looks at the last
  // character to tell whether the file is complete.
  FILE* file = ResFOpen(path.c_str(), "rb");
  // The caller's text is untouched on this path, so the next file can be read into the same
  // string.
  if (file == nullptr) return false;
  char buffer[4096];
  size_t read;
  while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) text->append(buffer, read);
  ResFClose(file);
  return true;
}

}  // namespace

// The defaults held to their ranges, without a log line (the log may not exist yet).
CampAIInputs gCampAIInputs = ParseCampAIInputs("", nullptr);

// A null file name means the built-in values are wanted and turns off every report. With a name,
// faults are logged, yet a full set of values is returned in either case.
CampAIInputs ParseCampAIInputs(std::string_view text, const char* file) {
  const platform::ProfileText profile(text);
  CampAIInputs values;
  ReadFields fields(profile, file);
  Describe(values, fields);
  // One message for an empty file, in place of the line that would list all its keys as missing.
  if (file != nullptr && text.empty()) {
    LogDataFileProblem(LogCat::campaign, true, "AI input %s: the file is empty: the built-in values are used", file);
  } else {
    fields.ReportMissing();
  }
  // An empty text is ruled out before back(), which may not be called on one. A file with Windows
  // line ends passes as well, since those also finish with a line feed.
  if (file != nullptr && !text.empty() && text.back() != '\n') {
    LogDataFileProblem(LogCat::campaign, true, "AI input %s: the last line has no line end: the file is cut short",
                       file);
  }
  return values;
}

// The values are const here, so Describe can only print them. The text ends with a line feed,
// which ParseCampAIInputs expects of a complete file.
std::string EncodeCampAIInputs(const CampAIInputs& values) {
  WriteFields fields;
  Describe(values, fields);
  return fields.text;
}

// Tries the wanted profile, then the default one, then the built-in values, so gCampAIInputs is
// replaced on every path through here.
void ReadCampAIInputs(const char* profile) {
  // The null check comes first, so a null name is never handed to the name check; it is treated
  // like a refused one and leads to the default profile.
  const bool safe = profile != nullptr && ResDataNameIsSafe(profile);
  if (!safe) {
    LogPrint(LogCat::campaign, LogLevel::warn, "AI input profile name \"%s\" is refused: it names a place outside its folder\n",
             profile != nullptr ? profile : "");
  }
  const std::string wanted = ProfilePath(safe ? profile : kDefaultProfile);
  const std::string fallback = ProfilePath(kDefaultProfile);
  std::string path = wanted;
  std::string text;
  if (!ReadProfileText(path, &text)) {
    // Reported as an error only when another profile was asked for; if the default itself is
    // absent, the warning below says so.
    if (wanted != fallback) {
      const std::string message = "Couldn't access " + wanted + " in ReadCampAIInputs - using Vortan4.AII";
      LogError(message.c_str(), __LINE__, "CampAIInputs", kBuildDate);
    }
    path = fallback;
    // When the default was the one wanted, it has just failed, so it is not tried a second time.
    // If both fail, the text stays empty and the parse yields the built-in values.
    if (wanted == fallback || !ReadProfileText(path, &text)) {
      LogPrint(LogCat::campaign, LogLevel::warn, "AI input profile %s is missing: the built-in values are used\n",
               path.c_str());
    }
  }
  // path names the file last tried, so a fault found in the default profile is not blamed on the
  // wanted one.
  gCampAIInputs = ParseCampAIInputs(text, path.c_str());
  // The weapon ranges of the game layer scale low-air ranges by it.
  SetLowAirRangeModifier(gCampAIInputs.LowAirRangeModifier);
}
