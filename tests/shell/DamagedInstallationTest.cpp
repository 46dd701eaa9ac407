// The program on the sample installation, whole and with each file it reads at start-up damaged:
// the whole installation starts without a warning, and a damaged file is named with what is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "SampleInstallation.h"

namespace {

// The lines of the log at warning level or worse, and of standard error, that a start-up of the
// sample installation may show: the menus are not built yet, so they cannot start.
const char* const kMenusCannotStart[] = {
    "Message box \"Could not start User Interface !!!\": Please consult the manual or request online support.",
    "[Could not start User Interface !!!] Please consult the manual or request online support.",
};

bool Expected(const std::string& line) {
  return std::any_of(std::begin(kMenusCannotStart), std::end(kMenusCannotStart),
                     [&](const char* allowed) { return line.find(allowed) != std::string::npos; });
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The log's lines at warning level or worse.
std::vector<std::string> Warnings(const std::string& log) {
  std::vector<std::string> found;
  const std::regex warning(R"(^[0-9]+\.[0-9]{3}\([0-9]+\) <[a-z_]+/(warn|fatal)>:)");
  for (const std::string& line : Lines(log)) {
    if (std::regex_search(line, warning)) found.push_back(line);
  }
  return found;
}

// Runs each job on a few threads at once; each job starts the program once.
void RunInParallel(size_t jobs, const std::function<void(size_t)>& job) {
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  const size_t count = std::min<size_t>(jobs, std::max(2u, std::thread::hardware_concurrency() / 2));
  for (size_t w = 0; w < count; ++w) {
    workers.emplace_back([&] {
      for (size_t i; (i = next++) < jobs;) job(i);
    });
  }
  for (std::thread& worker : workers) worker.join();
}

// File names compare without regard to case in this system ("Can't open commfile.bin").
bool Names(const std::string& text, const std::string& name) {
  const auto lower = [](std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
  };
  return lower(text).find(lower(name)) != std::string::npos;
}

// What a run ended with that no damaged file may cause: a sanitizer's report or a signal.
std::string Crash(const ProgramRun& run) {
  if (run.exitCode < 0) return "the program did not exit (a signal or the time-out ended it)";
  for (const char* report : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"}) {
    if (run.errors.find(report) != std::string::npos) return std::string("the sanitizers report: ") + report;
  }
  return {};
}

}  // namespace

TEST(SampleInstallation, StartsWithoutAWarning) {
  const Installation install;
  const ProgramRun run = install.Run("");
  EXPECT_EQ(run.exitCode, kStartEndsAtTheMenus) << run.errors;
  for (const std::string& line : Warnings(install.Log())) EXPECT_TRUE(Expected(line)) << "in the log: " << line;
  for (const std::string& line : Lines(run.errors)) EXPECT_TRUE(Expected(line)) << "on the terminal: " << line;
}

// Every file start-up reads, emptied and cut to half its size in turn: the program ends without a
// crash, and its terminal or its log names the file. (The sample calix.cfg holds nothing but
// comments.)
TEST(DamagedInstallation, EveryFileReadAtStartUpIsNamedWhenEmptyOrCutToHalf) {
  const std::vector<std::string> files = {
      "Campaign/Save/Strings.idx", "Campaign/Save/Strings.wch", "Campaign/Save/Vortan4.AII", "Campaign/Save/atc.ini",
      "Campaign/Save/attrit.pri", "Campaign/Save/cas.pri", "Campaign/Save/defense.pri", "Campaign/Save/intdict.pri",
      "Campaign/Save/offense.pri", "Campaign/Save/visid.map", "Campaign/Save/voicerange.dat", "Zips/korea.zip",
      "config/Viper.pop2", "config/Viper.rul", "config/display.dsp", "config/keystrokes.key", "config/options.cfg",
      "global.cfg", "movies/Common/intro.avi", "sim/acdata/actypes.lst", "sim/acdata/lightfighter.bad",
      "sounds/altitude.wav", "sounds/bingo.wav", "sounds/boomg1.wav", "sounds/caution.wav", "sounds/cockpit/icp1.wav",
      "sounds/cockpit/mfd.wav", "sounds/commFile.bin", "sounds/evalFile.bin", "sounds/f16ext.wav",
      "sounds/f16int.wav", "sounds/fragFile.bin", "sounds/growl.wav", "sounds/lock.wav", "sounds/mikeclick.wav",
      "sounds/pullup.wav", "sounds/thunder.wav", "sounds/vortan.tlk", "sounds/warning.wav", "sounds/wind.wav",
      "terrdata/objects/Rack.dat", "terrdata/objects/RudazEre.HDR", "terrdata/objects/RudazEre.LOD",
      "terrdata/objects/RudazEre.TEX", "terrdata/objects/Vortan4.ACD", "terrdata/objects/Vortan4.DDP",
      "terrdata/objects/Vortan4.FCD", "terrdata/objects/Vortan4.FED", "terrdata/objects/Vortan4.ICD",
      "terrdata/objects/Vortan4.OCD", "terrdata/objects/Vortan4.PD", "terrdata/objects/Vortan4.PHD",
      "terrdata/objects/Vortan4.RCD", "terrdata/objects/Vortan4.RKT", "terrdata/objects/Vortan4.SSD",
      "terrdata/objects/Vortan4.SWD", "terrdata/objects/Vortan4.UCD", "terrdata/objects/Vortan4.UI",
      "terrdata/objects/Vortan4.VCD", "terrdata/objects/Vortan4.WCD", "terrdata/objects/Vortan4.WLD",
      "terrdata/objects/Vortan4.ct", "terrdata/objects/Vortan4.rwd", "terrdata/objects/Vortan4.vsd",
      "terrdata/objects/zksndtbl.sfx", "terrdata/theaterdefinition/korea.tdf", "terrdata/korea/weather/todtable.dat",
      "terrdata/korea/weather/weathertable.dat", "theater.lst", "version.cfg",
      "ziplist.fil", "terrdata/korea/terrain/Theater.map", "terrdata/korea/terrain/Theater.MEA",
      "terrdata/korea/terrain/Theater.o0", "terrdata/korea/terrain/Theater.o4", "terrdata/korea/terrain/Theater.l0",
      "terrdata/korea/terrain/Theater.l3",
  };
  struct Outcome {
    std::string file, damage, crash, log, errors;
    bool named = false;
  };
  const Installation original;
  std::vector<Outcome> outcomes(2 * files.size());
  RunInParallel(outcomes.size(), [&](size_t i) {
    Outcome& outcome = outcomes[i];
    outcome.file = files[i / 2];
    outcome.damage = i % 2 == 0 ? "empty" : "cut to half";
    const Installation install(Installation::Copy{}, original);
    const size_t size = std::filesystem::file_size(install.PathOf(outcome.file));
    install.Cut(outcome.file, i % 2 == 0 ? 0 : size / 2);
    const bool movie = outcome.file.find(".avi") != std::string::npos;
    const ProgramRun run = install.Run(movie ? "" : "-nomovie");
    outcome.crash = Crash(run);
    outcome.log = install.Log();
    outcome.errors = run.errors;
    const std::string name = std::filesystem::path(outcome.file).filename();
    outcome.named = Names(run.errors, name);
    for (const std::string& line : Warnings(outcome.log)) outcome.named |= Names(line, name);
  });
  for (const Outcome& o : outcomes) {
    EXPECT_EQ(o.crash, "") << o.file << " " << o.damage << "\n" << o.errors;
    EXPECT_TRUE(o.named) << o.file << " " << o.damage << " is not named\nterminal:\n" << o.errors << "log:\n" << o.log;
  }
}

// Damage that was once blamed on another file, or ended as a success.
TEST(DamagedInstallation, EachFaultNamesTheFileThatHasIt) {
  const Installation original;
  struct Case {
    const char* name;
    std::function<void(const Installation&)> damage;
    std::vector<std::string> told;  // on the terminal and in the log
    const char* notTold;            // nowhere
    bool failed;                    // the program ends as failed
  };
  // An objective entry of the class table made to point far past the objective records.
  const auto pointPastTheObjectives = [](const Installation& install) {
    std::string table = ReadFile(install.PathOf("terrdata/objects/Vortan4.ct"));
    for (size_t at = 2; at + 81 <= table.size(); at += 81) {
      if (table[at + 76] != 3) continue;
      table[at + 77] = '\x5c';
      table[at + 78] = '\x01';
      break;
    }
    WriteFile(install.PathOf("terrdata/objects/Vortan4.ct"), table);
  };
  const std::vector<Case> cases = {
      {"a theater list whose comment lost its #",
       [](const Installation& install) {
         const std::string list = ReadFile(install.PathOf("theater.lst"));
         WriteFile(install.PathOf("theater.lst"), list.substr(list.find('#') + 1));
       },
       {"theater.lst, line 1: the theater definition \" Installed theaters: one definition file per line.\" cannot be "
        "opened"},
       nullptr, false},
      {"a class-table entry past the objective records", pointPastTheObjectives,
       {"Failed to load class table (Vortan4.ct, entry ", ": names record 348 of Vortan4.OCD, which holds "},
       nullptr, true},
      {"a text file cut short",
       [](const Installation& install) { install.Cut("Campaign/Save/Strings.wch", 100); },
       {"Text table \"Strings.wch\": 100 bytes, but Strings.idx says its texts end at "}, "Text table \"Strings.idx\"",
       false},
      {"a settings file whose baseDir names another folder",
       [](const Installation& install) {
         const std::string settings = ReadFile(install.PathOf("global.cfg"));
         WriteFile(install.PathOf("global.cfg"), "gs_baseDir=/elsewhere\n" + settings.substr(settings.find('\n') + 1));
       },
       {"Parameter baseDir=\"/elsewhere\" specified in \""}, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Installation install(Installation::Copy{}, original);
    c.damage(install);
    const ProgramRun run = install.Run("-nomovie");
    const std::string log = install.Log();
    EXPECT_EQ(Crash(run), "");
    if (c.failed) {
      EXPECT_TRUE(run.exitCode == kExitStartFailed || run.exitCode == 255) << run.exitCode;
      EXPECT_NE(run.exitCode, 0);
    }
    for (const std::string& told : c.told) {
      EXPECT_NE(run.errors.find(told), std::string::npos) << told << "\n" << run.errors;
      EXPECT_NE(log.find(told), std::string::npos) << told << "\n" << log;
    }
    if (c.notTold != nullptr) {
      EXPECT_EQ(run.errors.find(c.notTold), std::string::npos) << run.errors;
      EXPECT_EQ(log.find(c.notTold), std::string::npos) << log;
    }
  }
}
