// The program on the sample installation, whole and with each file it reads at start-up damaged:
// the whole installation starts without a warning, and a damaged file is named with what is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <atomic>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "DamagedFiles.h"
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
  // Made once: the sweep reads logs on several threads, and compiling a pattern fills the
  // locale's shared tables.
  static const std::regex warning(R"(^[0-9]+\.[0-9]{3}\([0-9]+\) <[a-z_]+/(warn|fatal)>:)");
  for (const std::string& line : Lines(log)) {
    if (std::regex_search(line, warning)) found.push_back(line);
  }
  return found;
}

// Runs each job on a few threads at once; each job starts the program once.
void RunInParallel(size_t jobs, const std::function<void(size_t)>& job) {
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  // Six at a time: the machine running the tests is shared.
  const size_t count = std::min<size_t>(jobs, 6);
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

namespace {

// Runs the program once on the installation under strace, closed once its menus are up, and lists
// the installation's files it opened for reading (names relative to the data folder). LeakSanitizer
// cannot run under a tracer, so it is off for this one run.
std::vector<std::string> FilesOpenedAtStartUp(const Installation& install) {
  const std::string trace = install.Config() + "/../opens.txt";
  const std::string script = install.Config() + "/../traced.sh";
  WriteFile(script,
            "#!/bin/sh\n" +
                std::string(kTraceOpens) + " -o '" + trace + "' \"$@\" & tracer=$!\n"
            "for step in $(seq 1 600); do\n"
            "  kill -0 $tracer 2>/dev/null || break\n"
            "  if grep -qs '" + std::string(kMenusUp) + "' Calixlog.txt; then break; fi\n"
            "  sleep 0.1\n"
            "done\n"
            "kill -TERM $(cat /proc/$tracer/task/$tracer/children 2>/dev/null) 2>/dev/null\n"
            "wait $tracer\n");
  std::filesystem::create_directories(install.Config());
  const ProgramRun run = RunProgram("/bin/sh", "'" + script + "' '" + std::string(CALIX_PROGRAM) + "' " + kMenusLog,
                                    install.Data(),
                                    "XDG_CONFIG_HOME='" + install.Config() + "' ASAN_OPTIONS=detect_leaks=0");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  return FilesInTrace(ReadFile(trace), install.Data());
}

// What a damaged run came to, from the worst.
enum class Outcome { crash, silent, inTheLog, onTheTerminal, refused };
const char* NameOf(Outcome outcome) {
  switch (outcome) {
    case Outcome::crash: return "crash or hang";
    case Outcome::silent: return "says nothing";
    case Outcome::inTheLog: return "starts, names it in the log only";
    case Outcome::onTheTerminal: return "starts, names it on the terminal";
    case Outcome::refused: return "refused, naming it";
  }
  return "";
}

struct SweepRun {
  std::string file;
  Damage damage = Damage::empty;
  Outcome outcome = Outcome::silent;
  std::string why, errors, log;
  bool alone = false;  // the outcome is of a run with no other file damaged
  // Cut just after a line end: what is left reads as a whole, shorter text file (a list that
  // lost its last lines), which no reader can tell from one written so.
  bool cutAtALineEnd = false;
};

// Runs of one damage gathered by up to eight, no two files of one name together (a file is told
// by its name); the intro movie, which only a start with the movie opens, alone.
std::vector<std::vector<size_t>> Batches(const std::vector<SweepRun>& runs) {
  constexpr size_t kPerBatch = 8;
  std::vector<std::vector<size_t>> batches;
  std::vector<bool> placed(runs.size(), false);
  for (size_t first = 0; first < runs.size(); ++first) {
    if (placed[first]) continue;
    std::vector<size_t> batch{first};
    placed[first] = true;
    std::set<std::string> names{std::filesystem::path(runs[first].file).filename()};
    const bool alone = runs[first].file.find(".avi") != std::string::npos;
    for (size_t i = first + 1; !alone && i < runs.size() && batch.size() < kPerBatch; ++i) {
      const std::string name = std::filesystem::path(runs[i].file).filename();
      if (placed[i] || runs[i].damage != runs[first].damage || names.count(name) != 0 ||
          runs[i].file.find(".avi") != std::string::npos) {
        continue;
      }
      batch.push_back(i);
      placed[i] = true;
      names.insert(name);
    }
    batches.push_back(batch);
  }
  return batches;
}

Outcome Classify(const ProgramRun& run, const std::string& log, const std::string& file, std::string* why) {
  *why = Crash(run);
  if (!why->empty()) return Outcome::crash;
  const std::string name = std::filesystem::path(file).filename();
  bool inLog = false;
  for (const std::string& line : Warnings(log)) inLog |= Names(line, name);
  const bool onTerminal = Names(run.errors, name);
  if (run.exitCode != kStartEndsAtTheMenus && (onTerminal || inLog)) return Outcome::refused;
  if (onTerminal) return Outcome::onTheTerminal;
  return inLog ? Outcome::inTheLog : Outcome::silent;
}

// Files a start-up closed at its menus need not name: the sample calix.cfg holds only comments,
// so its damage changes nothing; the menu music's pieces are read by the music stream as they
// come to play, which may be after the close (their reader names a damaged one then).
bool MayPassUnnamed(const std::string& file) { return file == "calix.cfg" || file.rfind("sounds/music/", 0) == 0; }

}  // namespace

// Every file the program opens at start-up (traced, not listed by hand), emptied, cut to half and
// given three seeded byte flips: no run crashes or hangs, and an empty or cut file is named on the
// terminal or in the log. The table of outcomes is printed. One test per damage, each within the
// time a test is given on a loaded machine.
class DamagedInstallationSweep : public testing::TestWithParam<Damage> {};

TEST_P(DamagedInstallationSweep, EveryFileOpenedAtStartUpIsNamedWhenEmptyOrCutAndNoDamageCrashes) {
  const Installation original;
  const std::vector<std::string> files = FilesOpenedAtStartUp(Installation(Installation::Copy{}, original));
  // The trace finds the files the program is known to read at start-up, in every kind of folder.
  for (const char* known : {"global.cfg", "theater.lst", "Campaign/Save/Strings.idx", "config/Viper.lbk",
                            "terrdata/korea/terrain/Theater.map", "terrdata/objects/Vortan4.ct", "Art/main/main.scf",
                            "Art/main_scf.lst", "sounds/commFile.bin", "terrdata/korea/weather/star.dat"}) {
    EXPECT_NE(std::find(files.begin(), files.end(), known), files.end()) << known << " is not among the files traced";
  }
  std::vector<SweepRun> runs;
  {
    const Damage damage = GetParam();
    for (const std::string& file : files) {
      SweepRun run;
      run.file = file;
      run.damage = damage;
      if (damage == Damage::half) {
        const std::string bytes = ReadFile(original.PathOf(file));
        run.cutAtALineEnd = bytes.size() >= 2 && bytes[bytes.size() / 2 - 1] == '\n';
      }
      runs.push_back(run);
    }
  }
  // Start-ups are slow, so a first pass damages several files of different names at once; a file
  // that pass leaves unnamed, and every file of a run that crashed or was refused, is then damaged
  // alone, so that each outcome belongs to its own file.
  std::vector<std::vector<size_t>> batches = Batches(runs);
  const auto runBatches = [&] {
    RunInParallel(batches.size(), [&](size_t b) {
      const Installation install(Installation::Copy{}, original);
      bool movie = false;
      for (const size_t i : batches[b]) {
        Apply(runs[i].damage, install.PathOf(runs[i].file), runs[i].file);
        movie |= runs[i].file.find(".avi") != std::string::npos;
      }
      const ProgramRun run = install.Run(movie ? "" : "-nomovie");
      const std::string log = install.Log();
      for (const size_t i : batches[b]) {
        SweepRun& r = runs[i];
        r.log = log;
        r.errors = run.errors;
        r.outcome = Classify(run, log, r.file, &r.why);
        r.alone = batches[b].size() == 1;
      }
    });
  };
  runBatches();
  batches.clear();
  for (size_t i = 0; i < runs.size(); ++i) {
    const SweepRun& r = runs[i];
    const bool unnamed = r.outcome == Outcome::silent && r.damage != Damage::flips;
    if (!r.alone && (unnamed || r.outcome == Outcome::crash || r.outcome == Outcome::refused)) batches.push_back({i});
  }
  runBatches();

  std::map<std::pair<Outcome, Damage>, int> table;
  for (const SweepRun& r : runs) ++table[{r.outcome, r.damage}];
  std::ostringstream report;
  report << files.size() << " files opened at start-up, damage: " << NameOf(GetParam()) << "\n";
  for (const Outcome outcome : {Outcome::crash, Outcome::silent, Outcome::inTheLog, Outcome::onTheTerminal,
                                Outcome::refused}) {
    report << "  " << std::left << std::setw(36) << NameOf(outcome);
    report << "  " << std::setw(4) << table[{outcome, GetParam()}];
    report << "\n";
  }
  for (const SweepRun& r : runs) {
    if (r.outcome == Outcome::silent) {
      report << "  says nothing: " << r.file << " " << NameOf(r.damage) << (r.cutAtALineEnd ? " (at a line end)" : "")
             << "\n";
    }
  }
  std::cout << report.str();

  for (const SweepRun& r : runs) {
    EXPECT_NE(r.outcome, Outcome::crash) << r.file << " " << NameOf(r.damage) << ": " << r.why << "\n" << r.errors;
    if (r.damage != Damage::flips && !r.cutAtALineEnd && !MayPassUnnamed(r.file)) {
      EXPECT_NE(r.outcome, Outcome::silent) << r.file << " " << NameOf(r.damage) << " is not named\nterminal:\n"
                                            << r.errors << "log:\n" << r.log;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedInstallationSweep, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& info) {
                           std::string name = NameOf(info.param);
                           name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                           for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// Damage that was once blamed on another file, or ended as a success.
TEST(DamagedInstallation, EachFaultNamesTheFileThatHasIt) {
  const Installation original;
  struct Case {
    const char* name;
    std::function<void(const Installation&)> damage;
    std::vector<std::string> told;  // on the terminal and in the log
    const char* notTold;            // nowhere
    bool failed;                    // the program ends as failed
    int exitCode = -1;              // the status it ends with, when it matters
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
  const auto half = [](const char* file) {
    return [file](const Installation& install) {
      install.Cut(file, std::filesystem::file_size(install.PathOf(file)) / 2);
    };
  };
  const auto empty = [](const char* file) { return [file](const Installation& install) { install.Cut(file, 0); }; };
  // Level 0 of the map made one block row longer than its offset file holds.
  const auto longerLevel = [](const Installation& install) {
    std::string map = ReadFile(install.PathOf("terrdata/korea/terrain/Theater.map"));
    map[1052] = static_cast<char>(map[1052] + 1);
    WriteFile(install.PathOf("terrdata/korea/terrain/Theater.map"), map);
  };
  const std::vector<Case> cases = {
      {"the main screen's script cut to half", half("Art/main/main.scf"),
       {"LoadScript: art\\main\\main.scf, line ", ": the last line has no line end: the file is cut short"},
       nullptr, false, kStartEndsAtTheMenus},
      {"the main screen's script empty", empty("Art/main/main.scf"),
       {"art\\main\\main.scf is empty", "its scripts give no window of the main screen", "Could not start User Interface !!!"},
       nullptr, true, kExitStartFailed},
      {"the main screen's script cut after its last set-up keyword", [](const Installation& install) {
         const std::string script = ReadFile(install.PathOf("Art/main/main.scf"));
         const size_t keyword = script.rfind("[SETUP]");
         WriteFile(install.PathOf("Art/main/main.scf"), script.substr(0, keyword + 7) + "\r\n");
       },
       {"main.scf, line ", ": the keyword [SETUP] has no values: the file is cut short"}, nullptr, false},
      {"a menu list cut to half", half("Art/main_scf.lst"), {"main_scf.lst, line ", "the file is cut short"}, nullptr,
       false},
      {"the far texture palette cut short", [](const Installation& install) {
         install.Cut("terrdata/korea/texture/FarTiles.PAL", 100);
       },
       {"FarTiles.PAL:  Couldn't read far texture palette. (the file holds 100 bytes; the palette needs 1024"},
       "No such file or directory", true, 255},
      {"the texture archive cut to half", half("terrdata/korea/texture/Texture.zip"),
       {"Texture.zip:  the texture archive is damaged and cannot be read"}, nullptr, true, 255},
      {"a level of the map longer than its offset file", longerLevel,
       {"Theater.o0:  Couldn't read block offset data", "Theater.map counts them"}, nullptr, true, 255},
      {"the cockpit art list cut to half", half("Art/ckptart/Common/ckpittypes.dat"),
       {"ckpittypes.dat, line "}, nullptr, false},
      {"the star catalogue cut to half", half("terrdata/korea/weather/star.dat"),
       {"star.dat: the file ends before its "}, nullptr, false},
      {"a raw weather file cut to half", half("terrdata/korea/weather/raw/storm.wth"),
       {"raw\\storm.wth: the weather file cannot be read: ", "do not hold its layout"}, nullptr, false,
       kStartEndsAtTheMenus},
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
    if (c.exitCode != -1) {
      EXPECT_EQ(run.exitCode, c.exitCode);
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

// A pilot's logbook cut short is named, and kept aside where the new pilot's logbook cannot
// overwrite it.
TEST(DamagedInstallation, ADamagedPilotFileIsNamedAndKeptAside) {
  const Installation original;
  const Installation install(Installation::Copy{}, original);
  install.Cut("config/Viper.lbk", std::filesystem::file_size(install.PathOf("config/Viper.lbk")) / 2);
  const std::string damaged = ReadFile(install.PathOf("config/Viper.lbk"));
  const ProgramRun run = install.Run("-nomovie");
  EXPECT_EQ(Crash(run), "");
  const std::string told = "Viper.lbk: " + std::to_string(damaged.size()) + " bytes, where a logbook holds ";
  EXPECT_NE(run.errors.find(told), std::string::npos) << run.errors;
  EXPECT_NE(install.Log().find(told), std::string::npos) << install.Log();
  EXPECT_NE(run.errors.find("the damaged file is kept as "), std::string::npos) << run.errors;
  ASSERT_TRUE(std::filesystem::exists(install.PathOf("config/Viper.lbk.damaged")));
  EXPECT_EQ(ReadFile(install.PathOf("config/Viper.lbk.damaged")), damaged);
}
