// The program on a real X display (Xvfb) with a damaged sample installation: a main screen whose
// script was cut short is shown as far as it goes and named; a fatal error's box ends on a
// termination request; and the files one instant-action flight opens (traced), damaged, neither
// crash nor hang the flight and are named when emptied or cut.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iostream>
#include <random>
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

// A fatal error at start-up (the texture archive cut in half) puts up its box and the program
// waits for it; a termination request closes the box and the program ends with 255, at once and
// cleanly.
TEST(DamagedInstallationDisplay, AFatalErrorBoxEndsOnATerminationRequest) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  const std::string archive = program.PathOf("terrdata/korea/texture/Texture.zip");
  const std::string whole = ReadFile(archive);
  WriteFile(archive, whole.substr(0, whole.size() / 2));
  program.Start(server);
  ASSERT_TRUE(WaitFor([&] { return program.Output().find("Press OK to Quit") != std::string::npos; }, 120s))
      << program.Output();
  EXPECT_NE(program.Output().find("Texture.zip:  the texture archive is damaged"), std::string::npos)
      << program.Output();
  std::this_thread::sleep_for(3s);
  ASSERT_FALSE(program.Ended()) << "the box waits for the player\n" << program.Output();

  const int id = program.ProgramId();
  ASSERT_GT(id, 0);
  const std::vector<int> children = ChildrenOf(id);
  ::kill(id, SIGTERM);
  ASSERT_TRUE(program.WaitForEnd(20s)) << "the box did not close on SIGTERM";
  EXPECT_EQ(program.ExitCode(), 255) << program.Output();
  EXPECT_EQ(program.Output().find("terminate called"), std::string::npos) << program.Output();
  // No process of the program (the box's own among them) outlives it.
  for (const int child : children) EXPECT_TRUE(WaitFor([&] { return Gone(child); }, 10s)) << "process " << child;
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

struct FlightRun {
  std::string file;
  Damage damage = Damage::empty;
  FlightOutcome outcome = FlightOutcome::silent;
  std::string output, log;
};

// One damaged installation flown: from the main screen to the player in his aircraft, or to the
// program's end, then closed.
void Fly(const Installation& original, FlightRun& r) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) return;
  testsupport::ProgramOnDisplay program(root.Path(), original);
  Apply(r.damage, program.PathOf(r.file), r.file);
  program.Start(server, kMenusLog, 400);
  bool flew = false;
  if (program.WaitForMenus(180s)) {
    ClickInstantActionThenFly(program);
    flew = WaitFor([&] { return program.LogHas(kAttached) || program.Ended() || program.LogHas("Fly: "); }, 180s) &&
           program.LogHas(kAttached);
    if (flew) std::this_thread::sleep_for(5s);
  }
  const bool alive = !program.Ended();
  const bool stopped = program.Stop();
  r.output = program.Output();
  r.log = program.Log();
  const std::string name = std::filesystem::path(r.file).filename();
  const bool named = Names(r.output, name) || Names(r.log, name);
  if (!stopped || !program.SanitizerReport().empty() || (!alive && program.ExitCode() != 1 && program.ExitCode() != 255)) {
    r.outcome = FlightOutcome::crash;
  } else if (!named) {
    r.outcome = FlightOutcome::silent;
  } else {
    r.outcome = flew ? FlightOutcome::named : FlightOutcome::refused;
  }
}

}  // namespace

// The files one instant-action flight opens besides those of the start-up (traced), a seeded few
// of them in each damage: the flight neither crashes nor hangs, and an emptied or cut file is
// named. (The start-up's files are swept without a display by DamagedInstallationTest; flights
// are slow, so a few files stand for the rest, drawn anew when the seed changes.)
TEST(DamagedInstallationDisplay, FilesAFlightOpensDamagedNeitherCrashNorHangTheFlightAndAreNamed) {
  {
    const testsupport::XServer probe(kScreenWidth, kScreenHeight, {"-wr"});
    if (!probe.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  }
  const Installation original;
  std::vector<std::string> files = FilesOpenedByAFlight(original);
  ASSERT_FALSE(files.empty());
  // Those the start-up opens too are left to the start-up's sweep; so are the menus' files.
  std::erase_if(files, [](const std::string& file) {
    return file.rfind("Art/", 0) == 0 || file == "global.cfg" || file.rfind("config/", 0) == 0;
  });
  std::cout << files.size() << " files opened by the flight beyond the menus\n";
  constexpr size_t kSampled = 4;
  std::mt19937 random(83);
  std::shuffle(files.begin(), files.end(), random);
  if (files.size() > kSampled) files.resize(kSampled);

  std::vector<FlightRun> runs;
  for (const std::string& file : files) {
    for (const Damage damage : kDamages) {
      FlightRun run;
      run.file = file;
      run.damage = damage;
      runs.push_back(run);
    }
  }
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < 6; ++w) {
    workers.emplace_back([&] {
      for (size_t i; (i = next++) < runs.size();) Fly(original, runs[i]);
    });
  }
  for (std::thread& worker : workers) worker.join();
  for (const FlightRun& r : runs) {
    std::cout << "  " << r.file << ", " << NameOf(r.damage) << ": " << NameOf(r.outcome) << "\n";
    EXPECT_NE(r.outcome, FlightOutcome::crash) << r.file << " " << NameOf(r.damage) << "\n" << r.output;
    if (r.damage != Damage::flips) {
      EXPECT_NE(r.outcome, FlightOutcome::silent) << r.file << " " << NameOf(r.damage) << " is not named\n"
                                                  << r.output << "\n" << r.log;
    }
  }
}
