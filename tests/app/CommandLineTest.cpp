/*
 * Feeds literal command lines to ParseCommandLine and PreScanCommandLine and checks the global
 * variables they leave behind. Those globals outlive a call, so ResetCommandLineState() runs
 * around every test and again before every table case. The tables pair a line with a predicate
 * that is evaluated after the parse. Together they pin down how words are matched, how arguments
 * are taken or missed, and how saved settings combine with switches.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TempFolder.h"
#include "app/CommandLine.h"
#include "app/ConfigTables.h"
#include "app/DisplayConfig.h"
#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "app/ProgramState.h"
#include "platform/DebugOutput.h"

namespace {

// Puts the globals into a known state that the cases rely on. Both sound flags on is the value 3
// that several cases expect, and movies and full screen are on so that a switch can be seen
// turning them off. A new global set by a switch belongs here too, or its value leaks into the
// next case.
void ResetCommandLineState() {
  ClearCommandLineNetworkStart();
  gCommandLine = {};
  gPreScan = {};
  gSoundFlags = SoundFlag::sound | SoundFlag::radioVoices;
  gPrintVersion = gWriteSoundTable = gWriteMissionTable = false;
  force_ip_address = 0;
  Program().playMovies = true;
  Program().autoStart = true;
  gDisplayConfig.fullScreen = 1;
  // Also drops the host index, intro switch and base folder that some tests store in the settings.
  gGlobalSettings = GlobalSettings();
  MonoSetMode(MonoMode::off);
  ResetConfigVariables();
}

class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetCommandLineState(); }
  // Resetting afterwards as well keeps the last line's effects away from other tests in the same
  // program.
  void TearDown() override { ResetCommandLineState(); }
};

// The predicate takes no arguments because it reads the globals, so it is only meaningful between
// its own parse and the next reset.
struct ParseCase {
  const char* line;
  std::function<bool()> holds;
};

// Case is ignored, and several switches match by their beginning: "-rfoo" counts as "-r" and
// "-NOSOUNDplease" as "-nosound", while "-armageddon" does not set the repair flag. "-file" and
// "-ef" toggle, so giving them twice cancels out. "-UA" is counted, and two are not enough for
// unlimited stores but three are. Of opposite switches such as "-window" and "-full" the later one
// wins.
TEST_F(CommandLineTest, EachSwitchSetsWhatItNames) {
  using namespace CommandLineGameFlag;
  const ParseCase cases[] = {
      {"-file", [] { return gCommandLine.acmiToggleRequest; }},
      {"-file -file", [] { return !gCommandLine.acmiToggleRequest; }},
      {"-event", [] { return gCommandLine.eventLogRequested; }},
      {"-repair", [] { return gCommandLine.repairObjectives; }},
      {"-r", [] { return gCommandLine.repairObjectives; }},
      {"-rfoo", [] { return gCommandLine.repairObjectives; }},
      {"-armageddon", [] { return gCommandLine.armageddon && !gCommandLine.repairObjectives; }},
      {"-logfps", [] { return gCommandLine.logFps; }},
      {"-c", [] { return gCommandLine.flagC; }},
      {"-UA -ua", [] { return gCommandLine.unlimitedStoresCount == 2 && !UnlimitedStoresFromCommandLine(); }},
      {"-UA -ua -UAx", [] { return UnlimitedStoresFromCommandLine(); }},
      {"-g5", [] { return gCommandLine.graphicsScale == 5 && gCommandLineGameFlags == 0; }},
      {"-gm5", [] { return gCommandLine.graphicsScale == 1; }},
      {"-G7", [] { return gCommandLine.graphicsScale == 7; }},
      {"-g-3", [] { return gCommandLine.graphicsScale == 1; }},
      {"-window", [] { return gDisplayConfig.fullScreen == 0; }},
      {"-window -full", [] { return gDisplayConfig.fullScreen == 1; }},
      {"-full -window", [] { return gDisplayConfig.fullScreen == 0; }},
      {"-hires -norudder", [] { return gCommandLine.hires && gCommandLine.noRudder; }},
      {"-version", [] { return gPrintVersion; }},
      {"-nosmoothing", [] { return gCommandLine.noInputSmoothing; }},
      {"-numhats 4", [] { return g_nNumDefaultHatSwitches == 4 && gSoundFlags == 3; }},
      {"-nosound", [] { return gSoundFlags == SoundFlag::radioVoices; }},
      {"-NOSOUNDplease", [] { return gSoundFlags == SoundFlag::radioVoices; }},
      {"-nopete", [] { return gSoundFlags == SoundFlag::sound; }},
      {"-tacedit", [] { return gCommandLine.tacticalEditMode; }},
      {"-norsc", [] { return !gCommandLine.menusUseResourceFiles; }},
      {"-norsc -usersc", [] { return gCommandLine.menusUseResourceFiles; }},
      {"-nomovie", [] { return !Program().playMovies; }},
      {"-nomovie -movie", [] { return Program().playMovies; }},
      {"-noUIcom", [] { return gCommandLine.noUIComms; }},
      {"-noUIcomms", [] { return gCommandLine.noUIComms; }},
      {"-time", [] { return gCommandLine.timeSwitch; }},
      {"-noloader", [] { return gCommandLine.noLoader; }},
      {"-bw -5", [] { return gCommandLine.bandwidth == 5; }},
      {"-bw -1", [] { return gCommandLine.bandwidth == -1; }},
      {"-bandwidth 300", [] { return gCommandLine.bandwidth == 300; }},
      {"-BANDWITH 12x", [] { return gCommandLine.bandwidth == 12; }},
      {"-session 20", [] { return gCommandLine.sessionUpdateSeconds == 20; }},
      {"-hostid 2", [] { return gCommandLine.hostIndex == 2; }},
      {"-hostidx 3", [] { return gCommandLine.hostIndex == 3; }},
      {"-alive 40", [] { return gCommandLine.sessionTimeoutSeconds == 40; }},
      {"-mono", [] { return MonoGetMode() == MonoMode::debugger; }},
      {"-mono -nomono", [] { return MonoGetMode() == MonoMode::off; }},
      {"-head", [] { return gCommandLine.headTracker; }},
      {"-pf -3", [] { return gCommandLine.pf == 3; }},
      {"-ef", [] { return gCommandLine.eyeFlyEnabled; }},
      {"-ef -ef", [] { return !gCommandLine.eyeFlyEnabled; }},
      {"-ip 10.1.2.3", [] { return force_ip_address == 0x0A010203u; }},
      {"-ip 192.168.0.300", [] { return force_ip_address == ((192u * 256 + 168) * 256 + 0) * 256 + 300; }},
      {"-ip 10.1", [] { return force_ip_address == 0x0A010000u; }},
      {"-smoke", [] { return gCommandLine.smokeTrails; }},
      {"-enumswdev", [] { return gCommandLine.enumerateSoftwareDevices; }},
      {"-cockpitverifier", [] { return gCommandLine.cockpitVerifier && gCommandLine.flagC; }},
      {"-writesndtbl -writemissiontbl", [] { return gWriteSoundTable && gWriteMissionTable; }},
      {"-checkcfg", [] { return gPreScan.checkConfig && gCommandLine.flagC; }},
      {"-skipdircheck", [] { return gPreScan.dirCheck; }},
      {"-skipdircheck -dircheck", [] { return !gPreScan.dirCheck; }},
      {"-showmissilefailures", [] { return gCommandLine.showMissileFailures; }},
      {"-u a.b-c", [] { return gCommandLineUserName == "a_b_c" && gCommandLineGameFlags == user; }},
      {"-u abcdefghijklmnop", [] { return gCommandLineUserName == "abcdefghijkl"; }},
      {"-g 3", [] { return gCommandLineGameFlags == gameType && gCommandLineGameType == 3; }},
      {"-o 123456789", [] { return gCommandLineGameFlags == options && gCommandLineOptions == 123456789u; }},
      {"-j 1.2.3.4",
       [] { return gCommandLineGameFlags == join && !Program().playMovies && gCommandLineJoinAddress == "1.2.3.4"; }},
      {"-h", [] { return gCommandLineGameFlags == host && !Program().playMovies; }},
      {"-m 7", [] { return gCommandLineGameFlags == mission && gCommandLineMission == 7; }},
      {"-t 3", [] { return gCommandLineGameFlags == theater && gCommandLineTheater == "Korea"; }},
      {"-t 1", [] { return gCommandLineTheater == "Balkans 2005"; }},
      {"-t 5", [] { return gCommandLineTheater == "Korea 2010"; }},
      {"-t 9", [] { return gCommandLineGameFlags == theater && gCommandLineTheater.empty(); }},
      {"-t -1", [] { return gCommandLineTheater.empty(); }},
      {"-p averyverylongpassword", [] { return gCommandLinePassword == "averyverylongpa"; }},
      {"-print2file", [] { return g_nPrintToFile == 1; }},
      {"-auto", [] { return Program().autoStart; }},
      {"-zzz unknown words", [] { return gCommandLineGameFlags == 0 && gSoundFlags == 3; }},
      {"   -h    -t  3  ", [] { return gCommandLineGameFlags == (host | theater) && gCommandLineTheater == "Korea"; }},
  };
  for (const ParseCase& test : cases) {
    SCOPED_TRACE(test.line);
    // Needed before each line because toggles, counters and flag bits build on what is already
    // there.
    ResetCommandLineState();
    ParseCommandLine(test.line);
    EXPECT_TRUE(test.holds());
  }
}

// A word is tried against the whole table and does not stop at its first match. In "-g 2" the
// prefix entry finds no number attached and sets the scale to 1, while the exact entry takes 2 as
// the game type.
TEST_F(CommandLineTest, OneWordCanMatchSeveralEntries) {
  const ParseCase cases[] = {
      // "-autosim" is also "-auto"; "-checkcfg" also "-C"; "-g" is the "-gm" prefix and the exact "-g".
      {"-autosim", [] { return Program().autoStart && !gPreScan.checkConfig; }},
      {"-g 2", [] { return gCommandLine.graphicsScale == 1 && gCommandLineGameType == 2; }},
      {"-CHECKCFG", [] { return gCommandLine.flagC && gPreScan.checkConfig; }},
  };
  for (const ParseCase& test : cases) {
    SCOPED_TRACE(test.line);
    ResetCommandLineState();
    // The reset leaves autoStart true, so it is cleared here to make "-autosim" prove that it sets
    // it.
    Program().autoStart = false;
    ParseCommandLine(test.line);
    EXPECT_TRUE(test.holds());
  }
}

// A switch takes the next word as its argument even if that word looks like a switch, and the word
// can still act as one. "-numhats -nosound" reads 0 as the number and also turns the sound off.
// This holds only for entries later in the table than the switch that took the word, so the order
// of the table matters.
TEST_F(CommandLineTest, AnArgumentWordIsComparedWithTheRestOfTheTable) {
  const ParseCase cases[] = {
      {"-numhats -nosound", [] { return g_nNumDefaultHatSwitches == 0 && gSoundFlags == SoundFlag::radioVoices; }},
      {"-session -alive 5",
       [] { return gCommandLine.sessionUpdateSeconds == 0 && gCommandLine.sessionTimeoutSeconds == 5; }},
      {"-u -g 2",
       [] {
         // The name is "-g" with its dash replaced. The same word then acts as the game type
         // switch and takes the 2, so both flag bits are set.
         return gCommandLineUserName == "_g" && gCommandLineGameType == 2 &&
                gCommandLineGameFlags == (CommandLineGameFlag::user | CommandLineGameFlag::gameType);
       }},
      {"-p -print2file", [] { return gCommandLinePassword == "-print2file" && g_nPrintToFile == 1; }},
      // An argument is not compared again with the entries before its switch.
      {"-t -file", [] { return gCommandLineTheater == "Balkans" && !gCommandLine.acmiToggleRequest; }},
      {"-log -h", [] { return gCommandLineGameFlags == CommandLineGameFlag::host; }},
  };
  for (const ParseCase& test : cases) {
    SCOPED_TRACE(test.line);
    ResetCommandLineState();
    ParseCommandLine(test.line);
    EXPECT_TRUE(test.holds());
  }
}

// A switch at the end of the line without its argument leaves the value at its default, so
// "-numhats" stays at -1. What was done before that point remains: "-nosound" still counts, and
// "-g", "-j" and "-u" have already set their flag bits.
TEST_F(CommandLineTest, AMissingArgumentEndsTheParse) {
  const ParseCase cases[] = {
      {"-g", [] { return gCommandLineGameFlags == CommandLineGameFlag::gameType && gCommandLine.graphicsScale == 1; }},
      {"-numhats", [] { return g_nNumDefaultHatSwitches == -1; }},
      {"-nosound -session",
       [] { return gSoundFlags == SoundFlag::radioVoices && gCommandLine.sessionUpdateSeconds == 0; }},
      {"-j", [] { return gCommandLineGameFlags == CommandLineGameFlag::join && !Program().playMovies; }},
      {"-u", [] { return gCommandLineGameFlags == CommandLineGameFlag::user && gCommandLineUserName.empty(); }},
      {"-p", [] { return gCommandLinePassword.empty(); }},
  };
  for (const ParseCase& test : cases) {
    SCOPED_TRACE(test.line);
    ResetCommandLineState();
    ParseCommandLine(test.line);
    EXPECT_TRUE(test.holds());
  }
}

TEST_F(CommandLineTest, TheSettingsGiveTheHostIndexAndTheIntroSwitch) {
  gGlobalSettings.HostIDX = 2;
  gGlobalSettings.SkipIntro = 1;
  // With an empty line the values can only come from the settings.
  ParseCommandLine("");
  EXPECT_EQ(gCommandLine.hostIndex, 2);
  EXPECT_FALSE(Program().playMovies);
  // There is no reset in between, so the settings still ask for host 2 and no intro. The switches
  // win because they are applied after the settings.
  ParseCommandLine("-hostidx 4 -movie");
  EXPECT_EQ(gCommandLine.hostIndex, 4);
  EXPECT_TRUE(Program().playMovies);
}

TEST_F(CommandLineTest, TheParseEndsByApplyingTheDefaultFolders) {
  TempFolder data;
  // baseDir is a fixed-size buffer, so snprintf bounds the copy and ends it with a zero.
  std::snprintf(gGlobalSettings.baseDir, GlobalSettings::kFolderSize, "%s", data.Path().c_str());
  // The missing argument ends the parse early, which shows that the folders are applied on that
  // path too.
  ParseCommandLine("-numhats");
  EXPECT_EQ(gFolders.data, data.Path());
  // The theater folder is joined with backslashes whatever the host, so the expected text is
  // spelled out rather than built as a path.
  EXPECT_EQ(std::string(gGlobalSettings.theaterDir), data.Path() + "\\terrdata\\korea");
}

TEST_F(CommandLineTest, TheForcedAddressIsAnnouncedOnTheDebugOutput) {
  std::string output;
  // The sink appends to a local string and is therefore replaced by an empty one straight after
  // the parse.
  platform::SetDebugOutputSink([&](std::string_view text) { output += text; });
  ParseCommandLine("-ip 10.0.0.255");
  platform::SetDebugOutputSink({});
  // The address is printed as eight hex digits with leading zeros: 10, 0, 0 and 255 give 0a0000ff.
  EXPECT_EQ(output, "Force IP Address to 0a0000ff\n");
}

TEST_F(CommandLineTest, LogTakesOneCategoryLevelWord) {
  ParseCommandLine("-log radar=fm");
  // Tests only the fm bit, since the category may have other levels switched on.
  EXPECT_NE(TheLogFile.Mask(LogCat::radar) & LogLevel::fm, 0u);
  // ResetCommandLineState() does not touch the log, so the radar category is configured again by
  // hand.
  TheLogFile.Configure("radar none radar fatal radar warn");
}

// The three flags are the expected results in gPreScan. dirCheck is true when the line asks to
// skip the directory check.
struct PreScanCase {
  const char* line;
  bool check, autoSim, dirCheck;
};

// Unlike the parse, the pre-scan looks for its switches inside words, so "x-CheckCfgy" counts,
// again ignoring case. The configuration check rules out autosim in either order. "-skipdircheck"
// does not contain "-dircheck" with its dash, so the two can be told apart, and giving both leaves
// the flag false.
TEST_F(CommandLineTest, ThePreScanFindsItsSwitchesAnywhere) {
  const PreScanCase cases[] = {
      {"-checkcfg", true, false, false},          {"x-CheckCfgy", true, false, false},
      {"-autosim", false, true, false},           {"foo-AUTOSIMbar", false, true, false},
      {"-checkcfg -autosim", true, false, false}, {"-autosim -checkcfg", true, false, false},
      {"-skipdircheck", false, false, true},      {"-skipdircheck -dircheck", false, false, false},
      {"-nothing", false, false, false},
  };
  for (const PreScanCase& test : cases) {
    SCOPED_TRACE(test.line);
    ResetCommandLineState();
    PreScanCommandLine(test.line);
    EXPECT_EQ(gPreScan.checkConfig, test.check);
    EXPECT_EQ(gPreScan.autoSim, test.autoSim);
    // The configuration variable has to follow the flag as 1 or 0, also when the configuration
    // check suppresses autosim.
    EXPECT_EQ(g_nAutoSIM, test.autoSim ? 1 : 0);
    EXPECT_EQ(gPreScan.dirCheck, test.dirCheck);
  }
}

TEST_F(CommandLineTest, ClearingTheNetworkStartEmptiesEveryField) {
  ParseCommandLine("-u pilot -g 1 -o 2 -j 1.2.3.4 -m 3 -t 4 -p secret");
  // 0x7b has six bits set, one each for -u, -g, -o, -j, -m and -t. The password adds no flag, and
  // the host bit stays clear because "-h" is not given.
  EXPECT_EQ(gCommandLineGameFlags, 0x7bu);
  // Each field was given a value by the line above except the theater, whose name depends on its
  // number, so the empty and zero results below come from the clearing.
  ClearCommandLineNetworkStart();
  EXPECT_EQ(gCommandLineGameFlags, 0u);
  EXPECT_TRUE(gCommandLineUserName.empty());
  EXPECT_TRUE(gCommandLineJoinAddress.empty());
  EXPECT_TRUE(gCommandLineTheater.empty());
  EXPECT_TRUE(gCommandLinePassword.empty());
  EXPECT_EQ(gCommandLineGameType, 0);
  EXPECT_EQ(gCommandLineOptions, 0u);
  EXPECT_EQ(gCommandLineMission, 0);
}

}  // namespace
