/*
 * Checks where GlobalSettings looks for its files, which keys it takes from each, what it reports
 * about damaged ones and what Save writes, in text mode and in registry mode. The fixture gives
 * every test its own folders and its own registry storage; a test writes files or registry values
 * there, calls Init and compares the fields, the log or the saved text. Fields are set directly,
 * so MarkChanged has to be called before Save does anything. The environment, the message box
 * observer, the log and gGlobalSettings are process-wide and are put back after use.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "app/ProgramState.h"
#include "platform/desktop/MessageBox.h"
#include "platform/files/Registry.h"

namespace {

// Three folders (the program's, the current and a data folder) and a registry stand-in of the
// test's own.
class GlobalSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"program", "current", "data", "xdg"}) std::filesystem::create_directories(root / folder);
    // Copied into a string at once, because the setenv that follows may invalidate the pointer
    // getenv returned.
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfigHome_ = old;
    ::setenv("XDG_CONFIG_HOME", (root / "xdg").c_str(), 1);
  }
  void TearDown() override {
    // An empty string stands for a variable that was not set. One that was set but empty is
    // removed too, which the XDG rules treat alike.
    if (oldConfigHome_.empty()) {
      ::unsetenv("XDG_CONFIG_HOME");
    } else {
      ::setenv("XDG_CONFIG_HOME", oldConfigHome_.c_str(), 1);
    }
    ::unsetenv("CALIX_MESSAGEBOX_ANSWER");
    // The test that answers Yes installs an observer referring to its own locals, which are gone
    // by now.
    platform::SetMessageBoxObserver({});
  }

  std::string Folder(const char* name) const { return root / name; }
  // A global.cfg whose baseDir names its own folder, with more lines after it.
  void WriteGlobal(const char* folder, const std::string& more = "") const {
    WriteFile(root / (std::string(folder) + "/global.cfg"), "gs_baseDir=" + Folder(folder) + "\n" + more);
  }
  bool Init(GlobalSettings& settings, int mode = GlobalSettings::kTextMode) const {
    return settings.Init(mode, Folder("program"), Folder("current"));
  }
  std::string LogWhile(const std::function<void()>& action) const {
    // Removed first so that the returned text holds nothing from an earlier call in the same test.
    std::filesystem::remove(root / "log.txt");
    TheLogFile.SetFileName(root / "log.txt");
    action();
    TheLogFile.Flush();
    TheLogFile.SetFileName("");
    return ReadFile(root / "log.txt");
  }

  TempFolder root;

 private:
  std::string oldConfigHome_;
};

// The two expected folders differ in one case: with global.cfg found through the registry, files
// are read from the data folder while SettingsFolder stays empty.
struct PlaceCase {
  const char* name;
  bool inProgram, inCurrent, inRegistryData;
  const char* settingsFolder;  // expected, "" for none
  const char* readFolder;
};

TEST_F(GlobalSettingsTest, TheSettingsFolderIsTheProgramFolderThenTheCurrentFolderThenTheRegistryDataFolder) {
  const PlaceCase cases[] = {
      {"program", true, false, false, "program", "program"},
      {"current", false, true, false, "current", "current"},
      {"both", true, true, false, "program", "program"},
      {"registry", false, false, true, "", "data"},
      {"program before registry", true, false, true, "program", "program"},
  };
  for (const PlaceCase& test : cases) {
    SCOPED_TRACE(test.name);
    for (const char* folder : {"program", "current", "data"})
      std::filesystem::remove(root / (std::string(folder) + "/global.cfg"));
    // The registry storage lies in this folder. Without removing it, the baseDir written by one
    // case would still be found by the next.
    std::filesystem::remove_all(root / "xdg/calix");
    if (test.inProgram) WriteGlobal("program");
    if (test.inCurrent) WriteGlobal("current");
    if (test.inRegistryData) {
      WriteGlobal("data");
      ASSERT_TRUE(platform::registry::WriteString(kSettingsRegistryKey, "baseDir", Folder("data")));
    }
    GlobalSettings settings;
    EXPECT_TRUE(Init(settings));
    // An empty name is compared as it is, since Folder("") would give the path of the root.
    EXPECT_EQ(std::string(settings.SettingsFolder()), *test.settingsFolder ? Folder(test.settingsFolder) : "");
    EXPECT_EQ(std::string(settings.ReadFolder()), Folder(test.readFolder));
    EXPECT_EQ(std::string(settings.baseDir), Folder(test.readFolder));
  }
}

TEST_F(GlobalSettingsTest, WithoutAGlobalCfgAnywhereInitFails) {
  GlobalSettings settings;
  EXPECT_FALSE(Init(settings));
  // The registry now names an existing folder, which is still not enough: global.cfg has to be in
  // it.
  ASSERT_TRUE(platform::registry::WriteString(kSettingsRegistryKey, "baseDir", Folder("data")));
  EXPECT_FALSE(Init(settings));  // the registry's folder holds no global.cfg either
  EXPECT_FALSE(settings.Init(7, Folder("program"), Folder("current")));
}

// The exit check runs Init in a child process, so ending the program there does not end the test
// run.
TEST_F(GlobalSettingsTest, ABaseDirElsewhereAsksAndNoEndsTheProgram) {
  WriteFile(Folder("program") + "/global.cfg", "gs_baseDir=" + Folder("data") + "\n");
  GlobalSettings settings;
  // The player chose not to go on (headless the box answers No): the start-up failed.
  EXPECT_EXIT(Init(settings), ::testing::ExitedWithCode(kExitStartFailed), "");
}

TEST_F(GlobalSettingsTest, ABaseDirElsewhereAsksAndYesGoesOn) {
  // The file's value ends in a backslash, which must be missing both from the question's text and
  // from the stored baseDir.
  WriteFile(Folder("program") + "/global.cfg", "gs_baseDir=" + Folder("data") + "\\\n");
  std::string caption, text;
  // The views are copied into strings because they are compared after the box call has returned.
  platform::SetMessageBoxObserver([&](std::string_view c, std::string_view t) {
    caption = c;
    text = t;
  });
  ::setenv("CALIX_MESSAGEBOX_ANSWER", "yes", 1);
  GlobalSettings settings;
  EXPECT_TRUE(Init(settings));
  EXPECT_EQ(caption, "Vortan warning");
  // The question joins the folder and global.cfg with a backslash even though the folder itself is
  // written with slashes.
  EXPECT_EQ(text, "Parameter baseDir=\"" + Folder("data") + "\" specified in \"" + Folder("program") +
                      "\\global.cfg\" does not point to \"" + Folder("program") +
                      "\" directory. Are you sure you want to continue?");
  EXPECT_EQ(std::string(settings.baseDir), Folder("data"));
}

TEST_F(GlobalSettingsTest, ABaseDirWithATrailingSeparatorNamesItsFolder) {
  // A trailing separator does not make this another folder. Were the question asked, the
  // unanswered box would say No and end the program before the checks below.
  WriteFile(Folder("program") + "/global.cfg", "gs_baseDir=" + Folder("program") + "/\n");
  GlobalSettings settings;
  EXPECT_TRUE(Init(settings));
  EXPECT_EQ(std::string(settings.baseDir), Folder("program"));
}

TEST_F(GlobalSettingsTest, EachFileGivesOnlyItsOwnKeys) {
  // The prefix must be lower case, so GS_BASEDIR is no key, but the name after it may be in any
  // case, as gs_THEATERDIR shows. Its line ends in a carriage return and line feed, and neither
  // becomes part of the value. The version, movieMode and HostIDX lines belong to other files and
  // are passed over here. The callsign does count in global.cfg: 13 bytes, of which 56 69 70 65 72
  // spell "Viper".
  WriteGlobal("program",
              "GS_BASEDIR=/not/a/key\n"
              "gs_THEATERDIR=" +
                  Folder("program") +
                  "\\terrdata\\korea\r\n"
                  "gs_dataFilesVersion=from global\n"
                  "gs_movieMode=from global\n"
                  "gi_HostIDX=9\n"
                  "no key here\n"
                  "gr_PilotCallsign=13 56 69 70 65 72 00 00 00 00 00 00 00 00\n");
  WriteFile(Folder("program") + "/version.cfg", "gs_dataFilesVersion=1.2 beta\ngs_curTheater=from version\n");
  // The baseDir in this file must not replace the one from global.cfg. In the gr_ line the leading
  // 20 is a decimal byte count and the bytes after it are hexadecimal: 4A 6F 65 is "Joe", and
  // zeros fill the rest.
  WriteFile(Folder("program") + "/config/options.cfg",
            "gs_curTheater=Balkans\ngs_movieMode=Full\ngs_baseDir=/elsewhere\ngi_HostIDX=-3\ngi_SkipIntro=1\n"
            "gr_PilotName=20 4A 6F 65 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n");
  GlobalSettings settings;
  ASSERT_TRUE(Init(settings));
  EXPECT_EQ(std::string(settings.baseDir), Folder("program"));
  EXPECT_EQ(std::string(settings.theaterDir), Folder("program") + "\\terrdata\\korea");
  EXPECT_STREQ(settings.dataFilesVersion, "1.2 beta");
  EXPECT_STREQ(settings.curTheater, "Balkans");
  EXPECT_STREQ(settings.movieMode, "Full");
  EXPECT_EQ(settings.HostIDX, -3);
  EXPECT_EQ(settings.SkipIntro, 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(settings.PilotCallsign), "Viper");
  EXPECT_STREQ(reinterpret_cast<const char*>(settings.PilotName), "Joe");
}

TEST_F(GlobalSettingsTest, AGsValueLongerThanItsBufferIsCut) {
  // 400 characters do not fit; the value keeps kFolderSize - 1 of them, which leaves the last byte
  // for the terminating zero.
  WriteGlobal("program", "gs_movieDir=" + std::string(400, 'm') + "\n");
  GlobalSettings settings;
  ASSERT_TRUE(Init(settings));
  EXPECT_EQ(std::string(settings.movieDir), std::string(GlobalSettings::kFolderSize - 1, 'm'));
}

// A settings file that is empty, cut short or holds a line that is none of its keys is named with
// the line and what is wrong, in the log and on standard error; the settings keep what they had.
TEST_F(GlobalSettingsTest, DamagedSettingsFilesAreNamedWithTheirFault) {
  struct Case {
    const char* file;  // under the program's folder
    std::string text;
    std::string told;
  };
  const std::string global = "gs_baseDir=" + Folder("program") + "\n";
  // Each text is cut or wrong in one way, and the message has to give the line, counted from 1. A
  // last line without a line end is reported even when it reads well, because the 1 in
  // gi_HostIDX=1 might be the start of a longer number such as 12.
  const Case cases[] = {
      {"version.cfg", "", "version.cfg: the file is empty"},
      {"config/options.cfg", "", "config/options.cfg: the file is empty"},
      {"config/options.cfg", "gs_movieMode=Hurry\ngi_Host", "options.cfg, line 2: \"gi_Host\" is not a line of the form"},
      {"config/options.cfg", "gs_movieMode=Hurry\ngi_HostIDX=1", "options.cfg, line 2: the last line has no line end"},
      {"config/options.cfg", "gi_HostIDX=x\n", "options.cfg, line 1: the value of \"HostIDX\" is not a decimal number"},
      {"config/options.cfg", "gs_movXeMode=Hurry\n", "options.cfg, line 1: \"gs_movXeMode\" is no key of this file"},
      {"global.cfg", global + "gr_PilotCallsign=13 41\n",
       "global.cfg, line 2: the value of \"PilotCallsign\" is not its byte count 13 and that many hexadecimal bytes"},
      {"global.cfg", global + "gs_uiArtDir=/tmp/a", "global.cfg, line 2: the last line has no line end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    // Puts a whole global.cfg back for each case; the cases about global.cfg itself then overwrite
    // it on the next line.
    WriteGlobal("program");
    WriteFile(Folder("program") + "/" + c.file, c.text);
    GlobalSettings settings;
    testing::internal::CaptureStderr();
    // Damage is reported but does not make Init fail.
    const std::string log = LogWhile([&] { EXPECT_TRUE(Init(settings)); });
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("<general/warn>:" + Folder("program") + "/"), std::string::npos) << log;
    EXPECT_NE(log.find(c.told), std::string::npos) << log;
    EXPECT_NE(errors.find("[Damaged data file] "), std::string::npos) << errors;
    EXPECT_NE(errors.find(c.told), std::string::npos) << errors;
    // Otherwise this damaged file would add its own warnings to the following cases.
    std::filesystem::remove(Folder("program") + "/" + c.file);
  }
  // The whole files of an installation are quiet.
  WriteGlobal("program");
  WriteFile(Folder("program") + "/version.cfg", "gs_dataFilesVersion=1\n");
  GlobalSettings settings;
  // There is no options.cfg at this point, so a missing one must be quiet as well.
  EXPECT_EQ(LogWhile([&] { EXPECT_TRUE(Init(settings)); }).find("warn"), std::string::npos);
}

struct GrCase {
  const char* line;
  const char* kept;  // what the buffer starts with afterwards
  bool logged;
};

TEST_F(GlobalSettingsTest, AGrValueNeedsExactlyItsByteCount) {
  // The callsign buffer takes exactly 13 bytes. A count of 12, or none, leaves the buffer alone.
  // With the right count, bytes are stored as they are read, so a line that ends early or meets ZZ
  // or 100 (more than two digits can hold) is reported but leaves "AB" behind. The last case has
  // all 13 bytes and shows that the key's case does not matter.
  const GrCase cases[] = {
      {"gr_PilotCallsign=12 41 42", "", true},
      {"gr_PilotCallsign=13 41 42", "AB", true},
      {"gr_PilotCallsign=13 41 42 ZZ", "AB", true},
      {"gr_PilotCallsign=13 41 42 100 00 00 00 00 00 00 00 00 00 00", "AB", true},
      {"gr_PilotCallsign=x", "", true},
      {"gr_pilotcallsign=13 41 42 43 00 00 00 00 00 00 00 00 00 00", "ABC", false},
  };
  for (const GrCase& test : cases) {
    SCOPED_TRACE(test.line);
    WriteGlobal("program", std::string(test.line) + "\n");
    GlobalSettings settings;
    const std::string log = LogWhile([&] { EXPECT_TRUE(Init(settings)); });
    EXPECT_STREQ(reinterpret_cast<const char*>(settings.PilotCallsign), test.kept);
    // Compares presence with the expectation, so the whole value must also leave the message out
    // of the log.
    EXPECT_EQ(log.find("GlobalSettings::LoadTextFile - can't read value of \"PilotCallsign\"!") != std::string::npos,
              test.logged);
  }
}

TEST_F(GlobalSettingsTest, SaveWritesOnlyOptionsCfgInTheTablesOrder) {
  WriteGlobal("program");
  const std::string global = ReadFile(Folder("program") + "/global.cfg");
  // Save does not make this folder; without it the save below would fail.
  std::filesystem::create_directories(root / "program/config");
  GlobalSettings settings;
  ASSERT_TRUE(Init(settings));
  // Without MarkChanged, Save writes nothing and returns false.
  EXPECT_FALSE(settings.Save());  // nothing changed
  std::strcpy(settings.curTheater, "Korea");
  std::strcpy(settings.movieMode, "Hurry");
  std::strcpy(reinterpret_cast<char*>(settings.PilotCallsign), "Ace");
  settings.HostIDX = 1;
  settings.SkipIntro = -2;
  settings.MarkChanged();
  ASSERT_TRUE(settings.Save());
  EXPECT_FALSE(settings.Changed());
  const auto lines = ReadLines(Folder("program") + "/config/options.cfg");
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "gs_curTheater=Korea");
  EXPECT_EQ(lines[1], "gs_movieMode=Hurry");
  // "Ace" is 41 63 65, followed by ten zeros up to the 13 bytes of the buffer: the whole buffer is
  // written, not just the string.
  EXPECT_EQ(lines[2], "gr_PilotCallsign=13 41 63 65 00 00 00 00 00 00 00 00 00 00");
  std::string zeros;
  for (int i = 0; i < GlobalSettings::kPilotNameSize; ++i) zeros += " 00";
  EXPECT_EQ(lines[3], "gr_PilotName=20" + zeros);
  EXPECT_EQ(lines[4].substr(0, 16), "gr_initData=436 ");
  // Each byte takes three characters, a blank and two digits, so 436 bytes add 1308 to the 15 of
  // "gr_initData=436".
  EXPECT_EQ(lines[4].size(), std::string("gr_initData=436").size() + 436 * 3);
  EXPECT_EQ(lines[5], "gi_HostIDX=1");
  EXPECT_EQ(lines[6], "gi_SkipIntro=-2");
  // The baseDir line and the rest of global.cfg must come through a save byte for byte.
  EXPECT_EQ(ReadFile(Folder("program") + "/global.cfg"), global);
  EXPECT_FALSE(std::filesystem::exists(root / "program/version.cfg"));
}

TEST_F(GlobalSettingsTest, AFailedSaveKeepsTheChangedFlag) {
  WriteGlobal("program");  // no config folder to write options.cfg into
  GlobalSettings settings;
  ASSERT_TRUE(Init(settings));
  settings.MarkChanged();
  EXPECT_FALSE(settings.Save());
  // The flag survives the failure, so a later Save still has something to write.
  EXPECT_TRUE(settings.Changed());
  EXPECT_FALSE(std::filesystem::exists(root / "program/config"));
}

TEST_F(GlobalSettingsTest, GrValuesRoundTripThroughOptionsCfg) {
  // The last pattern holds a line feed, a carriage return, a blank and an equals sign, which would
  // break the line apart if they were written as they are and not as hexadecimal digits.
  const std::vector<std::vector<uint8_t>> patterns = {
      {0x00}, {0xFF, 0x00, 0x7F, 0x80}, {'V', 'i', 'p', 'e', 'r'}, {0x0A, 0x0D, 0x20, 0x3D}};
  WriteGlobal("program");
  std::filesystem::create_directories(root / "program/config");
  for (const auto& pattern : patterns) {
    GlobalSettings saved;
    ASSERT_TRUE(Init(saved));
    for (size_t i = 0; i < GlobalSettings::kInitDataSize; ++i) saved.initData[i] = pattern[i % pattern.size()];
    // The offsets 0, 1 and 2 start each buffer at another place in the pattern, so "Viper" gives
    // "Viper", "iperV" and "perVi". Buffers swapped on the way through the file would then differ.
    for (size_t i = 0; i < GlobalSettings::kPilotNameSize; ++i) saved.PilotName[i] = pattern[(i + 1) % pattern.size()];
    for (size_t i = 0; i < GlobalSettings::kCallsignSize; ++i)
      saved.PilotCallsign[i] = pattern[(i + 2) % pattern.size()];
    saved.MarkChanged();
    ASSERT_TRUE(saved.Save());
    // A second object reads the file, so nothing left in memory by the first can make the
    // comparison succeed.
    GlobalSettings loaded;
    ASSERT_TRUE(Init(loaded));
    EXPECT_EQ(std::memcmp(loaded.initData, saved.initData, sizeof saved.initData), 0);
    EXPECT_EQ(std::memcmp(loaded.PilotName, saved.PilotName, sizeof saved.PilotName), 0);
    EXPECT_EQ(std::memcmp(loaded.PilotCallsign, saved.PilotCallsign, sizeof saved.PilotCallsign), 0);
  }
}

TEST_F(GlobalSettingsTest, FileTextIsWhatLoadTextFileReads) {
  GlobalSettings written;
  std::snprintf(written.baseDir, GlobalSettings::kFolderSize, "%s", Folder("data").c_str());
  std::strcpy(written.objectDir, "objects");
  std::strcpy(written.dataFilesVersion, "7");
  std::strcpy(written.curTheater, "Korea");
  written.PilotName[0] = 'Z';
  written.SkipIntro = 1;
  // The three texts go where Init looks for them: global.cfg and version.cfg in the folder itself,
  // options.cfg in its config folder.
  WriteFile(Folder("data") + "/global.cfg", written.FileText(GlobalSettings::File::global));
  WriteFile(Folder("data") + "/version.cfg", written.FileText(GlobalSettings::File::version));
  WriteFile(Folder("data") + "/config/options.cfg", written.FileText(GlobalSettings::File::options));
  EXPECT_EQ(written.FileText(GlobalSettings::File::version), "gs_dataFilesVersion=7\n");
  GlobalSettings read;
  // The data folder is passed as the current folder. The program folder has no global.cfg, so Init
  // moves on to this one, and baseDir already names it.
  ASSERT_TRUE(read.Init(GlobalSettings::kTextMode, Folder("program"), Folder("data")));
  EXPECT_EQ(read.FileText(GlobalSettings::File::global), written.FileText(GlobalSettings::File::global));
  EXPECT_EQ(read.FileText(GlobalSettings::File::options), written.FileText(GlobalSettings::File::options));
  EXPECT_STREQ(read.dataFilesVersion, "7");
}

TEST_F(GlobalSettingsTest, DefaultFoldersFillTheEmptyOnesAndSave) {
  // Despite its name, this is the program folder, where Init looks first.
  const std::string data = Folder("program");
  WriteFile(data + "/global.cfg", "gs_baseDir=" + data + "\ngs_theaterDir=" + data + "\\terrdata\\balkans\n");
  WriteFile(data + "/config/options.cfg", "gs_curTheater=Balkans\n");
  // Uses the global object because ApplyDefaultFolders takes no argument and works on that one.
  ASSERT_TRUE(Init(gGlobalSettings));
  EXPECT_STREQ(gGlobalSettings.movieMode, "");
  ApplyDefaultFolders();
  EXPECT_STREQ(gGlobalSettings.movieMode, "Hurry");
  // Values that the files gave, here curTheater and theaterDir, are kept. The empty ones are built
  // from baseDir, so objectDir becomes its terrdata\objects.
  EXPECT_STREQ(gGlobalSettings.curTheater, "Balkans");
  EXPECT_EQ(std::string(gGlobalSettings.theaterDir), data + "\\terrdata\\balkans");
  EXPECT_EQ(std::string(gGlobalSettings.objectDir), data + "\\terrdata\\objects");
  EXPECT_EQ(std::string(gGlobalSettings.misctexDir), data + "\\terrdata\\misctex");
  EXPECT_EQ(std::string(gGlobalSettings.movieDir), data);
  EXPECT_EQ(gFolders.data, data);
  EXPECT_EQ(gFolders.object3d, data + "\\terrdata\\objects");
  EXPECT_EQ(gFolders.uiArt1, data);
  EXPECT_EQ(gFolders.sound2, data + "\\sounds");
  // The defaults have been saved already, as the lines read below from options.cfg show.
  EXPECT_FALSE(gGlobalSettings.Changed());
  const auto lines = ReadLines(data + "/config/options.cfg");
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "gs_curTheater=Balkans");
  EXPECT_EQ(lines[1], "gs_movieMode=Hurry");
  // Later tests in the same process would otherwise start with these folders.
  gGlobalSettings = GlobalSettings();
}

TEST_F(GlobalSettingsTest, RegistryModeReadsEveryKeyAndSavesWhatChanges) {
  using platform::registry::ReadString;
  ASSERT_TRUE(platform::registry::WriteString(kSettingsRegistryKey, "baseDir", Folder("data")));
  ASSERT_TRUE(platform::registry::WriteString(kSettingsRegistryKey, "movieDir", "/movies"));
  // Four bytes are enough here although the buffer holds 13; text mode insists on the full count.
  ASSERT_TRUE(platform::registry::WriteBinary(kSettingsRegistryKey, "PilotCallsign", {'F', 'o', 'x', 0}));
  ASSERT_TRUE(platform::registry::WriteDword(kSettingsRegistryKey, "HostIDX", 2));
  // An empty calix.cfg marks the current folder as the settings folder, while baseDir still comes
  // from the registry.
  WriteFile(Folder("current") + "/calix.cfg", "");
  GlobalSettings settings;
  ASSERT_TRUE(Init(settings, GlobalSettings::kRegistryMode));
  EXPECT_EQ(std::string(settings.SettingsFolder()), Folder("current"));
  EXPECT_EQ(std::string(settings.baseDir), Folder("data"));
  EXPECT_STREQ(settings.movieDir, "/movies");
  EXPECT_STREQ(reinterpret_cast<const char*>(settings.PilotCallsign), "Fox");
  EXPECT_EQ(settings.HostIDX, 2);
  std::strcpy(settings.curTheater, "Korea");
  settings.SkipIntro = 1;
  settings.MarkChanged();
  ASSERT_TRUE(settings.Save());
  EXPECT_EQ(ReadString(kSettingsRegistryKey, "curTheater"), "Korea");
  // An empty string setting is left out of the registry altogether. PilotName was not touched
  // either, but is written with all of its 20 bytes.
  EXPECT_FALSE(ReadString(kSettingsRegistryKey, "movieMode").has_value());
  EXPECT_EQ(platform::registry::ReadDword(kSettingsRegistryKey, "SkipIntro"), 1u);
  EXPECT_EQ(platform::registry::ReadBinary(kSettingsRegistryKey, "PilotName")->size(), 20u);
  // In this mode Save goes to the registry and leaves the files in the data folder alone.
  EXPECT_FALSE(std::filesystem::exists(root / "data/config/options.cfg"));
}

// "b:" with no bytes is no value: the setting keeps what it had, and nothing is copied from nowhere.
TEST_F(GlobalSettingsTest, RegistryModeTakesAnEmptyBinaryValueAsNone) {
  ASSERT_TRUE(platform::registry::WriteString(kSettingsRegistryKey, "baseDir", Folder("data")));
  ASSERT_TRUE(platform::registry::WriteBinary(kSettingsRegistryKey, "PilotCallsign", {}));
  // Given a real value to show that reading goes on after the empty one.
  ASSERT_TRUE(platform::registry::WriteBinary(kSettingsRegistryKey, "PilotName", {'J', 'o', 0}));
  // Makes sure that the value exists with no bytes, so Init meets an empty value and not a missing
  // one.
  ASSERT_EQ(platform::registry::ReadBinary(kSettingsRegistryKey, "PilotCallsign")->size(), 0u);
  WriteFile(Folder("current") + "/calix.cfg", "");
  GlobalSettings settings;
  ASSERT_TRUE(Init(settings, GlobalSettings::kRegistryMode));
  EXPECT_EQ(settings.PilotCallsign[0], 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(settings.PilotName), "Jo");
}

TEST_F(GlobalSettingsTest, RegistryModeFailsWithoutTheKey) {
  GlobalSettings settings;
  // The registry storage is new for each test, so no key exists here unless the test writes it.
  EXPECT_FALSE(Init(settings, GlobalSettings::kRegistryMode));
}

}  // namespace
