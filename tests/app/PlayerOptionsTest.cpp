/*
 * Checks how player options become a 484-byte record, how files of many sizes and names are read
 * back, and how the options are brought within a rule set. Most tests write bytes into the
 * fixture's config folder, call LoadOptions on a fresh or deliberately altered object, and compare
 * fields or the re-encoded record with the defaults. The realistic avionics flag and the hooks are
 * shared by the whole program, so the tests that use them set them up themselves.
 */
#include "app/PlayerOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "OptionsTestSupport.h"
#include "app/Rules.h"
#include "platform/ByteFields.h"
#include "platform/files/FileSystem.h"

namespace {

// Sizes the buffer to the full record first, because Encode receives a bare pointer and cannot
// check the room behind it.
std::vector<uint8_t> Encoded(const PlayerOptionsClass& options) {
  std::vector<uint8_t> bytes(PlayerOptionsClass::kRecordSize);
  options.Encode(bytes.data());
  return bytes;
}

// Relies on the constructor setting the defaults, which makes these bytes the reference for what a
// load should fall back to.
std::vector<uint8_t> DefaultBytes() {
  PlayerOptionsClass options;
  return Encoded(options);
}

class PlayerOptionsTest : public OptionsFolderTest {};

TEST_F(PlayerOptionsTest, DefaultsSitAtTheirOffsets) {
  PlayerOptionsClass options;
  EXPECT_EQ(platform::FieldsSize(options), 484u);
  const std::vector<uint8_t> bytes = Encoded(options);
  struct IntCase {
    size_t offset;
    int32_t value;
  };
  // Each pair is a byte offset and the value stored there. Spelling the offsets out catches a
  // field that was moved or inserted, which a round trip through Encode and a load would miss
  // because both sides would move together.
  for (const IntCase& c : std::vector<IntCase>{{0, 27},    {4, 4},     {12, 0},    {16, 1},    {28, 100},  {32, 5},
                                               {36, 5},    {48, 0},    {52, 2},    {56, 2},    {60, 3},    {64, 2},
                                               {68, 3},    {72, 1},    {76, 2},    {80, 32},   {84, 2},    {104, 2},
                                               {108, 100}, {112, 100}, {116, 0},   {152, 0},   {208, 0},   {220, 2},
                                               {228, 3300}, {232, 3300}, {360, 2}, {364, 3},   {368, 4},   {372, 5},
                                               {376, -1},  {380, -1},  {392, 0},   {396, 1},   {432, 0}}) {
    EXPECT_EQ(I32At(bytes, c.offset), c.value) << "offset " << c.offset;
  }
  struct FloatCase {
    size_t offset;
    float value;
  };
  for (const FloatCase& c : std::vector<FloatCase>{{8, 80.0f}, {20, 2.0f}, {24, 1.0f}, {40, 5.0f}, {44, 1.0f}, {156, 0.25f}}) {
    EXPECT_FLOAT_EQ(F32At(bytes, c.offset), c.value) << "offset " << c.offset;
  }
  EXPECT_EQ(TextAt(bytes, 160), "keystrokes");
  EXPECT_EQ(TextAt(bytes, 400), "Default");
  // The end of each range is exclusive, so bytes 212 to 217 here and 224 to 227 below are compared
  // one at a time; a 32-bit read would merge neighbouring flags into one number.
  const std::vector<uint8_t> flagBytes(bytes.begin() + 212, bytes.begin() + 218);
  EXPECT_EQ(flagBytes, (std::vector<uint8_t>{1, 1, 0, 0, 1, 1}));
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 224, bytes.begin() + 228), (std::vector<uint8_t>{1, 1, 1, 0}));
  // Looks at the single byte at each offset, which is enough to show that a text starting there is
  // empty but says nothing about the bytes after it.
  for (size_t offset : {192u, 236u, 264u, 384u, 436u, 455u}) EXPECT_EQ(bytes[offset], 0) << "offset " << offset;
}

// A file of the given size filled with 0xAB: each row says whether the byte at an offset comes
// from the file or is the default.
struct PrefixCase {
  size_t size;
  size_t offset;
  bool fromFile;
};

TEST_F(PlayerOptionsTest, ShorterFilesKeepTheDefaultsOfWhatTheyLack) {
  const std::vector<uint8_t> defaults = DefaultBytes();
  const std::vector<PrefixCase> cases = {
      {100, 96, true},   {100, 100, false}, {100, 156, false}, {100, 68, true},  {60, 68, false},
      {223, 220, true},  {263, 224, false}, {263, 262, false}, {264, 260, true}, {264, 264, false},
      {264, 400, false}, {264, 455, false}, {391, 388, false}, {392, 388, true}, {392, 396, false},
      {399, 396, false}, {400, 396, true},  {400, 400, false}, {432, 428, true}, {432, 432, false},
      {436, 432, true},  {436, 436, false}, {455, 440, false}, {456, 455, true}, {456, 456, false}, {484, 482, true}, {0, 0, false},
  };
  // From 224 bytes on, a file between two stored sizes counts as the smaller one. With 263 bytes
  // the byte at 224 is still the default, with 264 the byte at 260 comes from the file; likewise
  // 399 bytes give no more than the first 392. Below 224 the file is used as far as it reaches, so
  // 100 bytes supply offset 96 but not 100.
  for (const PrefixCase& c : cases) {
    WriteConfig("ace.pop2", std::vector<uint8_t>(c.size, 0xAB));
    PlayerOptionsClass options;
    options.GeneralFlags = 99;  // stale value of an earlier load
    // A short file still counts as loaded, even the empty one in the last row; a result of 0 is
    // kept for files that are too long or cannot be opened.
    ASSERT_EQ(options.LoadOptions("ace"), 1) << c.size;
    const std::vector<uint8_t> bytes = Encoded(options);
    // A row with fromFile set needs an offset whose field the load leaves as stored. A level
    // outside its range is replaced while loading, so its bytes would not come back as 0xAB.
    EXPECT_EQ(bytes[c.offset], c.fromFile ? 0xAB : defaults[c.offset]) << "size " << c.size << " offset " << c.offset;
  }
}

TEST_F(PlayerOptionsTest, A264ByteFileGetsTheNewerDefaults) {
  PlayerOptionsClass saved;
  saved.TextureLevel = 1;
  saved.DownloadSpeed = 1234;
  std::vector<uint8_t> bytes = Encoded(saved);
  // Cuts the record down to a shorter stored size. The two fields changed above lie in the part
  // that stays, while CockpitName at offset 400 is cut away.
  bytes.resize(264);
  WriteConfig("ace.pop2", bytes);
  PlayerOptionsClass options;
  // The object is dirtied before the load, so the checks below show that fields the file lacks are
  // set back to their defaults and do not keep what an earlier pilot left in them.
  std::strcpy(options.CockpitName, "Other");
  options.DeviceAxis[0] = 9;
  ASSERT_EQ(options.LoadOptions("ace"), 1);
  EXPECT_EQ(options.TextureLevel, 1);
  EXPECT_EQ(options.DownloadSpeed, 1234);
  EXPECT_STREQ(options.CockpitName, "Default");
  EXPECT_EQ(options.DeviceAxis[0], 2);
  EXPECT_EQ(options.SimDisplayOptionC, 1);
}

TEST_F(PlayerOptionsTest, LongerOrMissingFilesGiveTheDefaults) {
  // 485 is one byte more than the record, the smallest size that has to be refused.
  for (size_t size : {485u, 500u}) {
    WriteConfig("ace.pop2", std::vector<uint8_t>(size, 0xAB));
    PlayerOptionsClass options;
    options.TextureLevel = 0;
    debug.clear();
    EXPECT_EQ(options.LoadOptions("ace"), 0) << size;
    // Comparing the whole record shows that none of the 0xAB bytes of a refused file got into the
    // options.
    EXPECT_EQ(Encoded(options), DefaultBytes());
    // Searches for the line, since other debug text may surround it; the missing-file case below
    // compares the full text instead, which also fixes the order of its three lines.
    EXPECT_NE(debug.find("Failed to read ace's player options\n"), std::string::npos) << debug;
  }
  // The loop left its last file behind. With it gone neither a file for ace nor a default file
  // exists, so the load tries each name in turn and reports each failure.
  std::filesystem::remove(data / "config/ace.pop2");
  PlayerOptionsClass options;
  debug.clear();
  EXPECT_EQ(options.LoadOptions("ace"), 0);
  EXPECT_EQ(debug,
            "Couldn't open ace's player options (new format)\nCouldn't open ace's player options (old format)\n"
            "Couldn't open default player options\n");
}

// SetDefaults puts PadlockLevel back to 1 but leaves LandingTaxiLevel as it finds it. The load of
// a 500-byte file takes the same path to the defaults, so the 1 set at the start has to survive
// that as well.
TEST_F(PlayerOptionsTest, TheDefaultsKeepTheLandingAndTaxiLevel) {
  PlayerOptionsClass options;
  options.LandingTaxiLevel = 1;
  options.PadlockLevel = 2;
  options.SetDefaults();
  EXPECT_EQ(options.LandingTaxiLevel, 1);
  EXPECT_EQ(options.PadlockLevel, 1);
  WriteConfig("ace.pop2", std::vector<uint8_t>(500, 0xAB));
  EXPECT_EQ(options.LoadOptions("ace"), 0) << "a file too long takes the defaults";
  EXPECT_EQ(options.LandingTaxiLevel, 1);
}

// A file of a size no version stored (cut short), one too long, and levels outside their values
// are named with the file; the options keep their defaults where the file cannot give them.
TEST_F(PlayerOptionsTest, DamagedFilesAreNamedToThePlayer) {
  // Encode writes levels as they are, without checking them. That lets the 7 and the -1 reach the
  // file, where the load has to notice them.
  PlayerOptionsClass wild;
  wild.AvionicsLevel = 7;
  wild.PadlockLevel = -1;
  const struct {
    std::vector<uint8_t> bytes;
    std::vector<std::string> told;
  } cases[] = {
      {{}, {"ace.pop2: 0 bytes, which is no size the player options are stored with"}},
      {std::vector<uint8_t>(228, 0), {"ace.pop2: 228 bytes, which is no size the player options are stored with (224, "
                                     "264, 392, 400, 432, 436, 456 or 484): the file is cut short"}},
      {std::vector<uint8_t>(500, 0), {"ace.pop2: 500 bytes, more than the 484 of the player options"}},
      {Encoded(wild),
       {"ace.pop2: the avionics level is 7 (expected 0 to 3); 3 is used",
        "ace.pop2: the padlock level is -1 (expected 0 to 2); 1 is used"}},
  };
  for (const auto& c : cases) {
    WriteConfig("ace.pop2", c.bytes);
    // A new capture for each case makes a count of 1 mean that this one load told the message
    // once.
    const LogCapture log;
    PlayerOptionsClass options;
    options.LoadOptions("ace");
    for (const std::string& told : c.told) EXPECT_EQ(log.Count("/config/" + told), 1) << log.Text();
  }
  EXPECT_EQ(wild.AvionicsLevel, 7);
  PlayerOptionsClass loaded;
  // The last case left the record with the wild levels on disk, so this load reads that one again.
  loaded.LoadOptions("ace");
  EXPECT_EQ(loaded.AvionicsLevel, 3);
  // A bad padlock level is not moved to the nearest bound: -1 with a range of 0 to 2 becomes 1,
  // the value SetDefaults also gives, and not 0.
  EXPECT_EQ(loaded.PadlockLevel, 1);
  // A whole file of the current size is quiet.
  WriteConfig("ace.pop2", DefaultBytes());
  // Starts after the loads above, which did warn, so a warning counted here can come from the good
  // record alone.
  const LogCapture log;
  loaded.LoadOptions("ace");
  EXPECT_EQ(log.Count("warn"), 0) << log.Text();
}

// The order is the pilot's .pop2, the pilot's .pop, then default.pop2. Since ace has no .pop2, its
// .pop is taken and gives 1 although a default file is there too; bob has neither and gets the 2
// of the default file. The result is 1 in both cases, so it does not tell the caller which file
// was used.
TEST_F(PlayerOptionsTest, OlderNamesAndTheDefaultFileAreTriedInTurn) {
  PlayerOptionsClass old;
  old.TextureLevel = 1;
  WriteConfig("ace.pop", Encoded(old));
  PlayerOptionsClass fallback;
  fallback.TextureLevel = 2;
  WriteConfig("default.pop2", Encoded(fallback));
  PlayerOptionsClass options;
  EXPECT_EQ(options.LoadOptions("ace"), 1);
  EXPECT_EQ(options.TextureLevel, 1);
  EXPECT_EQ(options.LoadOptions("bob"), 1);
  EXPECT_EQ(options.TextureLevel, 2);
}

TEST_F(PlayerOptionsTest, TextsReadFromAFileAreEnded) {
  std::vector<uint8_t> bytes = DefaultBytes();
  // Fills all 32 bytes of both text fields and leaves no terminator. The load has to turn the last
  // byte into one, which leaves 31 characters; without it, reading the text would run on into the
  // next field.
  std::fill(bytes.begin() + 160, bytes.begin() + 192, 'k');
  std::fill(bytes.begin() + 400, bytes.begin() + 432, 'c');
  WriteConfig("ace.pop2", bytes);
  PlayerOptionsClass options;
  ASSERT_EQ(options.LoadOptions("ace"), 1);
  EXPECT_EQ(std::string(options.KeyFile), std::string(31, 'k'));
  EXPECT_EQ(std::string(options.CockpitName), std::string(31, 'c'));
}

TEST_F(PlayerOptionsTest, TheAvionicsLevelSetsTheRealisticAvionicsFlag) {
  for (int level : {0, 1, 2, 3}) {
    PlayerOptionsClass saved;
    saved.AvionicsLevel = level;
    WriteConfig("ace.pop2", Encoded(saved));
    // Puts the flag opposite to what the level calls for, here and again before the save, so the
    // expected value can come from nothing but the call under test. Level 3 alone turns the flag
    // on; 0, 1 and 2 turn it off.
    SetRealisticAvionics(level != 3);
    PlayerOptionsClass options;
    options.LoadOptions("ace");
    EXPECT_EQ(IsRealisticAvionics(), level == 3) << level;
    SetRealisticAvionics(level != 3);
    options.SaveOptions("ace");
    EXPECT_EQ(IsRealisticAvionics(), level == 3) << level;
  }
}

TEST_F(PlayerOptionsTest, SavingWritesTheRecordUnderASafeName) {
  PlayerOptionsClass options;
  options.FeaturePercent = 42;
  std::strcpy(options.KeyFile, "mykeys");
  // The pilot name holds a path step that would lead out of the config folder. Saving and loading
  // must both turn it into the same file name, or the file could not be found again.
  ASSERT_EQ(options.SaveOptions("../ace"), 1);
  const std::string safeName = platform::fs::SafeFileNameComponent("../ace");
  EXPECT_EQ(safeName.find('/'), std::string::npos);
  const std::vector<uint8_t> bytes = ReadConfig(safeName + ".pop2");
  EXPECT_EQ(bytes, Encoded(options));
  EXPECT_FALSE(std::filesystem::exists(data / "ace.pop2"));
  PlayerOptionsClass loaded;
  ASSERT_EQ(loaded.LoadOptions("../ace"), 1);
  EXPECT_EQ(Encoded(loaded), bytes);
  // The test does not write display.dsp itself; it appears as a by-product of the calls above.
  EXPECT_TRUE(std::filesystem::exists(data / "config/display.dsp"));

  // Without the folder the file cannot be created. SaveOptions reports that with 0 and a debug
  // line and does not make the folder anew.
  std::filesystem::remove_all(data / "config");
  debug.clear();
  EXPECT_EQ(options.SaveOptions("ace"), 0);
  EXPECT_EQ(debug, "Couldn't save player options");
}

TEST_F(PlayerOptionsTest, HooksSeeLoadsAndSaves) {
  // Static, so the lambdas can reach it without a capture. It outlives the test body, hence the
  // clear before use in case the test runs more than once.
  static std::vector<std::string> calls;
  calls.clear();
  PlayerOptionsHooks hooks;
  hooks.apply = [](const PlayerOptionsClass&) { calls.push_back("apply"); };
  hooks.applyTextures = [](const PlayerOptionsClass&) { calls.push_back("textures"); };
  hooks.loaded = [](const PlayerOptionsClass& o) { calls.push_back("loaded " + std::to_string(o.PlayerBubble)); };
  hooks.takeControllerBindings = [](PlayerOptionsClass& o) {
    o.DeviceAxis[5] = 7;
    calls.push_back("bindings");
  };
  hooks.saved = [](const char* pilot) { calls.push_back(std::string("saved ") + pilot); };
  SetPlayerOptionsHooks(hooks);
  PlayerOptionsClass options;
  options.PlayerBubble = 0.5f;
  options.SaveOptions("ace");
  options.LoadOptions("ace");
  // The hooks are global. Left in place they would go on recording the loads and saves of later
  // tests.
  SetPlayerOptionsHooks({});
  // The bindings are taken before the file is reported as saved, and the loaded hook already sees
  // the PlayerBubble of the file, printed by to_string with six decimals.
  EXPECT_EQ(calls, (std::vector<std::string>{"apply", "textures", "bindings", "saved ace", "textures",
                                             "loaded 0.500000", "apply", "textures"}));
  // Set by a hook during the save and still there after the load, so the binding went into the
  // written record.
  EXPECT_EQ(options.DeviceAxis[5], 7);
}

// One row sets a limit in the rules, breaks it in the options and checks the result. The members
// are plain function pointers, so the lambdas in the table cannot capture anything.
struct ComplyCase {
  const char* name;
  void (*rules)(RulesClass&);
  void (*options)(PlayerOptionsClass&);
  bool (*expect)(const PlayerOptionsClass&);
};

TEST(PlayerOptionsRulesTest, ComplyWithRules) {
  const std::vector<ComplyCase> cases = {
      {"minimum raises a lower level", [](RulesClass& r) { r.MinFlightModel = 2; },
       [](PlayerOptionsClass& o) { o.FlightModel = 1; }, [](const PlayerOptionsClass& o) { return o.FlightModel == 2; }},
      {"minimum leaves a higher level", [](RulesClass& r) { r.MinAvionics = 2; },
       [](PlayerOptionsClass& o) { o.AvionicsLevel = 3; }, [](const PlayerOptionsClass& o) { return o.AvionicsLevel == 3; }},
      {"the four minima in order", [](RulesClass& r) { r.MinFlightModel = 1, r.MinWeaponEffects = 2, r.MinAvionics = 3, r.MinSimulation = 1; },
       [](PlayerOptionsClass& o) { o.FlightModel = o.WeaponEffects = o.AvionicsLevel = o.SimulationLevel = 0; },
       [](const PlayerOptionsClass& o) { return o.FlightModel == 1 && o.WeaponEffects == 2 && o.AvionicsLevel == 3 && o.SimulationLevel == 1; }},
      {"padlock minimum", [](RulesClass& r) { r.MinPadlock = 2; }, [](PlayerOptionsClass& o) { o.PadlockLevel = 0; },
       [](const PlayerOptionsClass& o) { return o.PadlockLevel == 2; }},
      {"landing maximum", [](RulesClass& r) { r.MaxLandingTaxi = 1; }, [](PlayerOptionsClass& o) { o.LandingTaxiLevel = 3; },
       [](const PlayerOptionsClass& o) { return o.LandingTaxiLevel == 1; }},
      {"object scale maximum", [](RulesClass& r) { r.MaxObjectScale = 2.0f; }, [](PlayerOptionsClass& o) { o.ObjectScale = 4.5f; },
       [](const PlayerOptionsClass& o) { return o.ObjectScale == 2.0f; }},
      {"sim bits the rules lack are cleared, others kept", [](RulesClass& r) { r.SimFlags = 0x27f & ~0x200u & ~0x1u; },
       [](PlayerOptionsClass& o) { o.SimFlags = 0xfff; },
       [](const PlayerOptionsClass& o) { return o.SimFlags == (0xfffu & ~0x201u); }},
      {"display bits", [](RulesClass& r) { r.GeneralFlags = 0x20; }, [](PlayerOptionsClass& o) { o.DisplayFlags = 0xff; },
       [](const PlayerOptionsClass& o) { return o.DisplayFlags == 0xfe; }},
  };
  for (const ComplyCase& c : cases) {
    RulesClass rules;
    c.rules(rules);
    PlayerOptionsClass options;
    c.options(options);
    // One row starts out within the rules and is recognised by its name, so renaming that row
    // means changing the text here too.
    EXPECT_EQ(options.InCompliance(rules), std::string(c.name) == "minimum leaves a higher level") << c.name;
    // Minima raise a level, maxima lower it, and flags are masked. Clearing sim bits 0x200 and 0x1
    // turns 0xfff into 0xdfe: bits outside the rules' default 0x27f, such as 0x800, stay set
    // because the rules have no say over them. Likewise display flags 0xff lose just bit 0x01.
    options.ComplyWithRules(rules);
    EXPECT_TRUE(c.expect(options)) << c.name;
    EXPECT_TRUE(options.InCompliance(rules)) << c.name;
  }
  PlayerOptionsClass defaults;
  // Fresh options have to satisfy fresh rules; otherwise a new player would break the default
  // rules without having changed a setting.
  EXPECT_TRUE(defaults.InCompliance(RulesClass()));
}

}  // namespace
