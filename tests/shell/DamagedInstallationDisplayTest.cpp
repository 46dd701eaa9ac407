// The program on a real X display (Xvfb) with a damaged sample installation: a main screen whose
// script was cut short is shown as far as it goes and named; a fatal error's box ends on a
// termination request; and the files one instant-action flight opens (traced), damaged, neither
// crash nor hang the flight and are named when emptied or cut.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <iostream>
#include <map>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "DamagedFiles.h"
#include "ProgramOnDisplay.h"
#include "TempFolder.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Pixel;

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
// The sample main screen's buttons: 240 x 36 from (72, 176), 45 apart; Instant Action is the
// first. The instant-action settings window's Fly button.
constexpr int kButtonX = 72, kFirstButtonY = 176, kButtonStep = 45, kButtonW = 240, kButtonH = 36;
constexpr int kFlyX = 40 + 330 + 55, kFlyY = 110 + 292 + 12;
constexpr const char* kAttached = "Attaching player to aircraft";
// Every message box is logged as it opens.
constexpr const char* kBoxShown = "Message box \"";

bool Bright(const Pixel& p) { return p[0] + p[1] + p[2] > 200; }

// File names compare without regard to case in this system.
bool Names(std::string text, std::string name) {
  const auto lower = [](std::string& s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  };
  lower(text);
  lower(name);
  return text.find(name) != std::string::npos;
}

// The process has ended (a zombie left to a parent that does not reap it counts as ended).
bool Gone(int id) {
  const std::string stat = ReadFile("/proc/" + std::to_string(id) + "/stat");
  const size_t close = stat.rfind(')');
  return close == std::string::npos || stat.compare(close, 3, ") Z") == 0;
}

// The processes started by any thread of the process.
std::vector<int> ChildrenOf(int id) {
  std::vector<int> children;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(id) + "/task", error)) {
    std::istringstream list(ReadFile((task.path() / "children").string()));
    for (int child; list >> child;) children.push_back(child);
  }
  return children;
}

}  // namespace

// The main screen's script cut in half: the terminal and the log name it with the line where it
// stops, and the screen shows the buttons its first half describes.
TEST(DamagedInstallationDisplay, AMainScreenScriptCutInHalfIsNamedAndShownAsFarAsItGoes) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  const std::string script = program.PathOf("Art/main/main.scf");
  const std::string whole = ReadFile(script);
  WriteFile(script, whole.substr(0, whole.size() / 2));
  program.Start(server);
  ASSERT_TRUE(program.WaitForMenus()) << program.Log() << program.Output();
  const std::regex named(R"(main\.scf, line [0-9]+: the last line has no line end: the file is cut short)");
  EXPECT_TRUE(std::regex_search(program.Output(), named)) << program.Output();
  EXPECT_TRUE(std::regex_search(program.Log(), named)) << program.Log();
  EXPECT_NE(program.Output().find("[Damaged data file] "), std::string::npos);

  // The first button of the main screen is drawn over its backdrop.
  testsupport::ScreenShot shot;
  const auto drawn = [&] {
    shot = program.Shoot("main.png");
    return shot.Whole() && shot.Matching(0, 0, 1024, 768, Bright, 4) > 1000;
  };
  ASSERT_TRUE(WaitFor(drawn, 60s)) << "the main screen is drawn";
  EXPECT_GT(shot.Matching(kButtonX, kFirstButtonY, kButtonX + kButtonW, kFirstButtonY + kButtonH, Bright, 1), 50)
      << "the first button";
  ASSERT_TRUE(program.Stop());
  EXPECT_EQ(program.ExitCode(), 0) << program.Output();
}

// A box at start-up waits for the player, and the program with it: the fatal box of a texture
// archive cut in half, and the warning box of an empty far texture file, after which the start
// goes on. A termination request closes either box, and the program ends at once and cleanly,
// leaving no process behind.
TEST(DamagedInstallationDisplay, AMessageBoxEndsOnATerminationRequest) {
  struct Case {
    const char* file;
    size_t keep;  // the bytes left of the file, 0 for none
    const char* box;    // on the terminal once the box is shown
    const char* named;  // the damage, named on the terminal
    int exitCode;
  };
  const Case cases[] = {
      {"terrdata/korea/texture/Texture.zip", 2, "Press OK to Quit", "Texture.zip:  the texture archive is damaged", 255},
      {"terrdata/korea/texture/FarTiles.RAW", 0, "[Proceeding with Empty List] ", "FarTiles.RAW", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const TempFolder root;
    const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
    if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
    testsupport::ProgramOnDisplay program(root.Path());
    const std::string path = program.PathOf(c.file);
    const std::string whole = ReadFile(path);
    WriteFile(path, whole.substr(0, c.keep == 0 ? 0 : whole.size() / c.keep));
    program.Start(server);
    ASSERT_TRUE(WaitFor([&] { return program.Output().find(c.box) != std::string::npos; }, 120s))
        << program.Output();
    EXPECT_NE(program.Output().find(c.named), std::string::npos) << program.Output();
    std::this_thread::sleep_for(3s);
    ASSERT_FALSE(program.Ended()) << "the box waits for the player\n" << program.Output();

    const int id = program.ProgramId();
    ASSERT_GT(id, 0);
    const std::vector<int> children = ChildrenOf(id);
    ::kill(id, SIGTERM);
    ASSERT_TRUE(program.WaitForEnd(20s)) << "the box did not close on SIGTERM";
    EXPECT_EQ(program.ExitCode(), c.exitCode) << program.Output();
    EXPECT_EQ(program.Output().find("terminate called"), std::string::npos) << program.Output();
    // No process of the program (the box's own among them) outlives it.
    for (const int child : children) EXPECT_TRUE(WaitFor([&] { return Gone(child); }, 10s)) << "process " << child;
  }
}

namespace {

void ClickInstantActionThenFly(const testsupport::ProgramOnDisplay& program) {
  program.Click(kButtonX + kButtonW / 2, kFirstButtonY + kButtonH / 2);
  std::this_thread::sleep_for(2s);
  program.Click(kFlyX, kFlyY);
}

// The installation's files the program opens from its main screen through Instant Action and Fly
// until the player sits in his aircraft: strace attached once the menus are up.
std::vector<std::string> FilesOpenedByAFlight(const Installation& original) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) return {};
  testsupport::ProgramOnDisplay program(root.Path(), original);
  program.Start(server);
  EXPECT_TRUE(program.WaitForMenus()) << program.Log();
  const std::string trace = root / "opens.txt";
  testsupport::RunTool(std::string(kTraceOpens) + " -o '" + trace + "' -p " + std::to_string(program.ProgramId()) +
          " >/dev/null 2>&1 & echo $! >'" + root / "tracer" + "'");
  std::this_thread::sleep_for(2s);
  ClickInstantActionThenFly(program);
  EXPECT_TRUE(WaitFor([&] { return program.LogHas(kAttached); }, 180s)) << program.Log();
  std::this_thread::sleep_for(5s);
  const int tracer = std::atoi(ReadFile(root / "tracer").c_str());
  if (tracer > 0) ::kill(tracer, SIGTERM);
  std::this_thread::sleep_for(1s);
  program.Stop();
  return FilesInTrace(ReadFile(trace), program.Data());
}

enum class FlightOutcome { crash, silent, named, refused };
const char* NameOf(FlightOutcome outcome) {
  switch (outcome) {
    case FlightOutcome::crash: return "crash or hang";
    case FlightOutcome::silent: return "says nothing";
    case FlightOutcome::named: return "flies, names it";
    case FlightOutcome::refused: return "no flight, names it";
  }
  return "";
}

void PrintTo(FlightOutcome outcome, std::ostream* out) { *out << NameOf(outcome); }

// The menu music's pieces are read by the music stream as they come to play, and named by their
// reader then: a flight may start before that.
bool MayPassUnnamed(const std::string& file) { return file.rfind("sounds/music/", 0) == 0; }

struct FlightRun {
  std::string file;
  FlightOutcome outcome = FlightOutcome::silent;
  bool alone = false;  // the outcome is of a flight with no other file damaged
  std::string output, log;
};

// What one flight of an installation with some files damaged came to.
struct Flight {
  bool flew = false, crashed = false;
  std::string output, log;
};

// One damaged installation flown: from the main screen to the player in his aircraft, or to the
// program's end, then closed.
Flight Fly(const Installation& original, const std::vector<std::string>& files, Damage damage) {
  Flight flight;
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) return flight;
  testsupport::ProgramOnDisplay program(root.Path(), original);
  for (const std::string& file : files) Apply(damage, program.PathOf(file), file);
  program.Start(server, kMenusLog, 400);
  // A message box waits for the player: the damage is his to see, and the run ends there.
  const auto boxed = [&] { return program.LogHas(kBoxShown); };
  if (WaitFor([&] { return program.LogHas(kMenusUp) || program.Ended() || boxed(); }, 180s) && !boxed() &&
      program.WaitForMenus(1s)) {
    ClickInstantActionThenFly(program);
    flight.flew = WaitFor([&] {
                    return program.LogHas(kAttached) || program.Ended() || program.LogHas("Fly: ") ||
                           program.LogHas("Failed to fly") || boxed();
                  }, 180s) &&
                  program.LogHas(kAttached) && !boxed();
    if (flight.flew) std::this_thread::sleep_for(5s);
  }
  const bool alive = !program.Ended();
  const bool stopped = program.Stop();
  flight.output = program.Output();
  flight.log = program.Log();
  flight.crashed = !stopped || !program.SanitizerReport().empty() ||
                   (!alive && program.ExitCode() != 1 && program.ExitCode() != 255);
  return flight;
}

// Flights are slow, so each first damages several files of different names at once. A flight
// that did not happen (refused or crashed) is flown again as two halves until each outcome
// belongs to one file; a file an otherwise good flight left unnamed is flown again alone.
class FlightSweep {
 public:
  FlightSweep(const Installation& original, Damage damage, std::vector<FlightRun>& runs)
      : original_(original), damage_(damage), runs_(runs) {}

  void Run(size_t perFlight, int atOnce) {
    Gather(perFlight);
    std::vector<std::thread> workers;
    for (int w = 0; w < atOnce; ++w) workers.emplace_back([this] { Work(); });
    for (std::thread& worker : workers) worker.join();
  }

 private:
  // Files of one name go to different flights: a file is told by its name.
  void Gather(size_t perFlight) {
    std::vector<bool> placed(runs_.size(), false);
    for (size_t first = 0; first < runs_.size(); ++first) {
      if (placed[first]) continue;
      std::vector<size_t> batch{first};
      placed[first] = true;
      std::set<std::string> names{std::filesystem::path(runs_[first].file).filename()};
      for (size_t i = first + 1; i < runs_.size() && batch.size() < perFlight; ++i) {
        if (placed[i] || !names.insert(std::filesystem::path(runs_[i].file).filename()).second) continue;
        batch.push_back(i);
        placed[i] = true;
      }
      waiting_.push_back(batch);
    }
  }

  void Work() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
      changed_.wait(hold, [this] { return !waiting_.empty() || flying_ == 0; });
      if (waiting_.empty()) return;
      const std::vector<size_t> batch = waiting_.front();
      waiting_.pop_front();
      ++flying_;
      hold.unlock();
      std::vector<std::string> files;
      for (const size_t i : batch) files.push_back(runs_[i].file);
      const auto start = std::chrono::steady_clock::now();
      const Flight flight = Fly(original_, files, damage_);
      const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
      hold.lock();
      std::cout << (flight.crashed ? "crashed or hung" : flight.flew ? "flew" : "did not fly") << " in "
                << seconds.count() << " s with " << files.size() << " damaged:";
      for (const std::string& file : files) std::cout << " " << file;
      std::cout << std::endl;
      Take(batch, flight);
      --flying_;
      changed_.notify_all();
    }
  }

  void Take(const std::vector<size_t>& batch, const Flight& flight) {
    if (batch.size() > 1 && (!flight.flew || flight.crashed)) {
      const auto middle = batch.begin() + static_cast<std::ptrdiff_t>(batch.size() / 2);
      waiting_.emplace_back(batch.begin(), middle);
      waiting_.emplace_back(middle, batch.end());
      return;
    }
    for (const size_t i : batch) {
      FlightRun& r = runs_[i];
      r.output = flight.output;
      r.log = flight.log;
      r.alone = batch.size() == 1;
      const std::string name = std::filesystem::path(r.file).filename();
      const bool named = Names(r.output, name) || Names(r.log, name);
      if (flight.crashed) {
        r.outcome = FlightOutcome::crash;
      } else if (!named) {
        r.outcome = FlightOutcome::silent;
        if (!r.alone && damage_ != Damage::flips && !MayPassUnnamed(r.file)) waiting_.push_back({i});
      } else {
        r.outcome = flight.flew ? FlightOutcome::named : FlightOutcome::refused;
      }
    }
  }

  const Installation& original_;
  const Damage damage_;
  std::vector<FlightRun>& runs_;
  std::mutex lock_;
  std::condition_variable changed_;
  std::deque<std::vector<size_t>> waiting_;
  int flying_ = 0;
};

// The files the flight's sweep is split over: a damage and one of kParts shares of the files.
constexpr size_t kParts = 3;
struct SweepShare {
  Damage damage;
  size_t part;
};

void PrintTo(const SweepShare& share, std::ostream* out) {
  *out << NameOf(share.damage) << ", part " << share.part + 1 << " of " << kParts;
}

std::string ShareName(const ::testing::TestParamInfo<SweepShare>& info) {
  static const char* const kNames[] = {"Empty", "CutToHalf", "ThreeBytesFlipped"};
  return std::string(kNames[static_cast<int>(info.param.damage)]) + "Part" + std::to_string(info.param.part + 1) +
         "Of" + std::to_string(kParts);
}

class DamagedFlight : public ::testing::TestWithParam<SweepShare> {};

}  // namespace

// The files one instant-action flight opens besides those of the start-up (traced), each in every
// damage, the damages and the files split over several test cases: the flight neither crashes nor
// hangs, and an emptied or cut file is named. (The start-up's files are swept without a display by
// DamagedInstallationTest.)
TEST_P(DamagedFlight, FilesAFlightOpensNeitherCrashNorHangTheFlightAndAreNamed) {
  {
    const testsupport::XServer probe(kScreenWidth, kScreenHeight, {"-wr"});
    if (!probe.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  }
  const SweepShare share = GetParam();
  const Installation original;
  std::vector<std::string> files = FilesOpenedByAFlight(original);
  ASSERT_FALSE(files.empty());
  // Those the start-up opens too are left to the start-up's sweep; so are the menus' files.
  std::erase_if(files, [](const std::string& file) {
    return file.rfind("Art/", 0) == 0 || file == "global.cfg" || file.rfind("config/", 0) == 0;
  });
  std::cout << files.size() << " files opened by the flight beyond the menus\n";
  std::vector<FlightRun> runs;
  for (size_t i = share.part; i < files.size(); i += kParts) {
    FlightRun run;
    run.file = files[i];
    runs.push_back(run);
  }
  FlightSweep(original, share.damage, runs).Run(6, 6);

  std::map<FlightOutcome, int> table;
  for (const FlightRun& r : runs) {
    ++table[r.outcome];
    std::cout << "  " << r.file << ", " << NameOf(share.damage) << ": " << NameOf(r.outcome)
              << (r.alone ? "" : " (with others damaged)") << "\n";
  }
  for (const auto& [outcome, count] : table) std::cout << "  " << NameOf(outcome) << ": " << count << "\n";
  for (const FlightRun& r : runs) {
    EXPECT_NE(r.outcome, FlightOutcome::crash) << r.file << " " << NameOf(share.damage) << "\n" << r.output;
    if (share.damage != Damage::flips && !MayPassUnnamed(r.file)) {
      EXPECT_NE(r.outcome, FlightOutcome::silent) << r.file << " " << NameOf(share.damage) << " is not named\n"
                                                  << r.output << "\n" << r.log;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(DamagedInstallationDisplay, DamagedFlight,
                         ::testing::Values(SweepShare{Damage::empty, 0}, SweepShare{Damage::empty, 1},
                                           SweepShare{Damage::empty, 2}, SweepShare{Damage::half, 0},
                                           SweepShare{Damage::half, 1}, SweepShare{Damage::half, 2},
                                           SweepShare{Damage::flips, 0}, SweepShare{Damage::flips, 1},
                                           SweepShare{Damage::flips, 2}),
                         ShareName);
