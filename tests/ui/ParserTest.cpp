// The menu script parser over files of the test's own: windows and their controls, the list
// loaders and their failures, ID files, the script kinds' names, the window-ID list, the
// string and group scripts, and ui95err.log.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "ResourceFixture.h"
#include "TestFont.h"
#include "ToolkitFixture.h"
#include "app/ConfigVars.h"
#include "app/log/NotBuiltYet.h"
#include "ui/controls/C_Bitmap.h"
#include "ui/controls/C_Clock.h"
#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Text.h"
#include "ui/parser/C_Parser.h"
#include "ui/resources/C_AnimList.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/C_RandomGroupList.h"
#include "ui/resources/C_SoundList.h"
#include "ui/resources/TargaFile.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/O_Output.h"

namespace {

// Runs C_Parser over scripts that the tests write into an art folder of their own, and compares
// the windows, controls, IDs and log lines that come out. The fixture gives the parser its image,
// font, sound and string lists and sets the same objects as the globals, so parser and controls
// look things up in the same place. Order matters in the tests: ID files, strings and images are
// read before the window script that names them. ParseWindow hands the window to the caller, while
// LoadWindowList lists its windows with the handler. TearDown therefore cleans the handler before
// it clears the globals.
class MenuFiles : public testing::Test {
 protected:
  void SetUp() override {
    Use565();
    strings.Setup(2000);
    gStringTable = &strings;
    fonts.Setup(&handler);
    gFontList = &fonts;
    images.Setup();
    images.SetColorKey(UI_RGBTo16(0xFF00FF));
    // Red sits at bit 11 and green's five bits at bit 6, which leaves the lowest green bit of a
    // 5-6-5 pixel clear.
    images.SetRedShift(11);
    images.SetGreenShift(6);
    gImageList = &images;
    sounds.Setup();
    gSoundList = &sounds;
    parser.Setup(&handler, &images, &fonts, &sounds, nullptr, nullptr, &strings, nullptr);
  }
  void TearDown() override {
    // The windows go first, while the fonts, images and strings their controls use are still
    // there.
    handler.Cleanup();
    parser.Cleanup();
    gSoundList = nullptr;
    gImageList = nullptr;
    gFontList = nullptr;
    gStringTable = nullptr;
  }
  // A file of the data folder ("art\x.lst" is under the art folder's "art").
  void Write(const std::string& name, const std::string& text) const {
    // Written byte for byte, so a "\r\n" in a test's text reaches the parser as it is.
    art.Write(name, std::vector<uint8_t>(text.begin(), text.end()));
  }
  // A Targa picture of w x h pixels of one 5-5-5 colour; its path.
  std::string Picture(const std::string& name, int w, int h, uint16_t colour) const {
    art.Write(name, EncodeTargaFile(w, h, std::vector<uint16_t>(static_cast<size_t>(w * h), colour), false));
    return art.Path(name);
  }

  // Declared first, so it is destroyed after the parser and the lists.
  ArtFolder art;
  C_Handler handler;
  C_StringTable strings;
  C_FontList fonts;
  C_ImageList images;
  C_SoundList sounds;
  C_Parser parser;
};

// Holds the last call only, and nothing resets it between tests: read it after an event that the
// test itself has caused.
int32_t g_calledID = 0;
int16_t g_calledEvent = 0;
void Remember(int32_t id, int16_t event, C_Base*) {
  g_calledID = id;
  g_calledEvent = event;
}

// Keeps the order of the window's list, which is the order in the script; the tests pick controls
// by index.
std::vector<C_Base*> ControlsOf(const C_Window& window) {
  std::vector<C_Base*> controls;
  for (const C_Window::ControlEntry* e = window.GetControlList(); e != nullptr; e = e->next) controls.push_back(e->control);
  return controls;
}

}  // namespace

TEST_F(MenuFiles, AWindowScriptBuildsItsWindowControlsAndFaces) {
  // Mixes a newline, commas and spaces between the pairs, which all have to separate alike.
  Write("art\\ids\\demo.id", "DEMO_WINDOW 77\nDEMO_BUTTON 78, DEMO_LABEL 79\nDEMO_PICTURE 80 DEMO_TEXT 5");
  Write("art\\demo.lst", "art\\ids\\demo.id\n");
  // The list is named without its folder, but the lines in it start with "art\".
  ASSERT_EQ(parser.LoadIDList("demo.lst"), 1);
  // DEMO_TEXT is 5 in the ID file, so the text goes into that fixed slot.
  Write("art\\strings.str", "[ADDTEXT] DEMO_TEXT \"Hello\"");
  parser.ParseStringScript("art\\strings.str");
  // UP_FACE and DOWN_FACE are in no ID file; loading the images is what gives them numbers, so
  // this must come before the window script.
  Write("art\\images.irc", "[LOADIMAGE] UP_FACE 0 0 \"" + Picture("up.tga", 40, 20, 0x001F) +
                               "\"\n[LOADFILE] DOWN_FACE 0 0 \"" + Picture("down.tga", 40, 20, 0x7C00) + "\"\n");
  parser.ParseImageScript("art\\images.irc");
  Write("art\\demo.scf",
        "# a comment [BUTTON] is no token here\n"
        "[setup] 1 2 3 4\n"  // before [WINDOW]: skipped
        "[WINDOW]\n"
        "[setup] DEMO_WINDOW C_TYPE_NORMAL 320 200\n"
        "[XY] 10 20\n"
        "[Group] 7\n"
        "[FLAGBITON] C_BIT_CANTMOVE\n"
        "[BUTTON]\n"
        "[SETUP] DEMO_BUTTON C_TYPE_TOGGLE 30,40\n"
        "[IMAGES] UP_FACE DOWN_FACE NID NID\n"
        "[Group] 5\n"
        "[LISTBOX]\n"
        "[SETUP] 90 C_TYPE_NORMAL\n"
        "[TEXT]\n"
        "[SETUP] DEMO_LABEL C_TYPE_NORMAL\n"
        "[SETTEXT] DEMO_TEXT\n"
        "[IMAGE]\n"
        "[SETUP] 99\n"
        "[BITMAP]\n"
        "[SETUP] DEMO_PICTURE C_TYPE_NORMAL DOWN_FACE\n"
        "[WINDOW]\n"
        "[setup] 66 C_TYPE_NORMAL 10 10\n");
  // On before the parse, or unhandled keywords would go unrecorded; the record is taken before the
  // trace is switched off again.
  SetNotBuiltYetTrace(true);
  std::unique_ptr<C_Window> window(parser.ParseWindow("art\\demo.scf"));
  const std::vector<std::string> notBuilt = TakeNotBuiltYetTrace();
  SetNotBuiltYetTrace(false);
  ASSERT_NE(window, nullptr);
  // The script ends with a second [WINDOW], number 66; the first one is still the result.
  EXPECT_EQ(window->GetID(), 77);
  EXPECT_EQ(window->GetW(), 320);
  EXPECT_EQ(window->GetX(), 10);
  EXPECT_EQ(window->GetY(), 20);
  EXPECT_EQ(window->GetGroup(), 7) << "after the first control [Group] is the control's";
  EXPECT_NE(window->GetFlags() & C_BIT_CANTMOVE, 0u);
  EXPECT_EQ(std::count(notBuilt.begin(), notBuilt.end(), "C_Parser::ControlParser [LISTBOX]"), 0);

  std::vector<C_Base*> controls = ControlsOf(*window);
  ASSERT_EQ(controls.size(), 4u) << "button, list box, text and bitmap";
  // The list box is checked by its class code and then taken out, which makes the label index 1
  // and the bitmap index 2 below.
  EXPECT_EQ(controls[1]->GetClassCode(), C_CLASS_LISTBOX);
  EXPECT_EQ(controls[1]->GetID(), 90);
  controls.erase(controls.begin() + 1);
  auto* button = dynamic_cast<C_Button*>(controls[0]);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetID(), 78);
  EXPECT_EQ(button->GetType(), C_TYPE_TOGGLE);
  EXPECT_EQ(button->GetX(), 30);
  EXPECT_EQ(button->GetY(), 40);
  EXPECT_EQ(button->GetGroup(), 5);
  EXPECT_EQ(button->GetW(), 40) << "state 0's face gives the size";
  EXPECT_EQ(button->GetFace(0)->GetImage(), images.GetImage(parser.FindID("UP_FACE")));
  EXPECT_EQ(button->GetFace(1)->GetImage(), images.GetImage(parser.FindID("DOWN_FACE")));
  ASSERT_NE(button->GetFace(C_STATE_SELECTED), nullptr) << "[IMAGES] makes entries 0, 1, 52 and 51";
  // The script gives NID for this state: the entry exists but has nothing to draw.
  EXPECT_FALSE(button->GetFace(C_STATE_SELECTED)->Ready());
  EXPECT_NE(button->GetFace(C_STATE_DISABLED), nullptr);

  auto* label = dynamic_cast<C_Text*>(controls[1]);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetID(), 79) << "[SETUP] 99 belongs to the skipped [IMAGE]";
  EXPECT_STREQ(label->GetText(), "Hello");
  auto* picture = dynamic_cast<C_Bitmap*>(controls[2]);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetW(), 40);
  EXPECT_EQ(picture->GetH(), 20);

  // The screens hook their callbacks up by ID.
  window->FindControl(78)->SetCallback(Remember);
  // The event goes straight to the control. One release both calls the callback and flips the
  // toggle to state 1.
  window->FindControl(78)->Process(78, C_TYPE_LMOUSEUP);
  EXPECT_EQ(g_calledID, 78);
  EXPECT_EQ(g_calledEvent, C_TYPE_LMOUSEUP);
  EXPECT_EQ(button->GetState(), 1);
}

TEST_F(MenuFiles, KeywordsMatchWholeInAnyCase) {
  // Line breaks mean nothing to the parser: the whole window is described on one line. The values
  // after the unknown [SETUPX] are passed over as well, so 9 does not become the ID.
  Write("art\\w.scf",
        "[BUTTON] [SETUP] 5 C_TYPE_NORMAL 0 0\n"  // before the window: not its control
        "[window] [SETUPX] 9 0 10 10 [SeTuP] 8 C_TYPE_NORMAL 100 50 [button] [setup] 6 C_TYPE_NORMAL 1 2");
  std::unique_ptr<C_Window> window(parser.ParseWindow("art\\w.scf"));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetID(), 8) << "[SETUPX] is no keyword; [SeTuP] is [Setup]";
  const std::vector<C_Base*> controls = ControlsOf(*window);
  ASSERT_EQ(controls.size(), 1u);
  EXPECT_EQ(controls[0]->GetID(), 6);
  EXPECT_EQ(controls[0]->GetY(), 2);

  Write("art\\none.scf", "[BUTTON] [SETUP] 5 C_TYPE_NORMAL 0 0");
  // Without a [WINDOW] there is no result, even though the script describes a control.
  EXPECT_EQ(parser.ParseWindow("art\\none.scf"), nullptr);
}

TEST_F(MenuFiles, NamesTheTableLacksByScriptKind) {
  Write("art\\w.scf", "[WINDOW] [Setup] UNKNOWN_WINDOW 0 10 10");
  std::unique_ptr<C_Window> window(parser.ParseWindow("art\\w.scf"));
  // A window script does not create names: the unknown one counts as -1 and is still missing from
  // the table afterwards.
  EXPECT_EQ(window->GetID(), -1);
  EXPECT_EQ(parser.FindID("UNKNOWN_WINDOW"), -1);

  // The resource scripts behave differently: a new name gets a number. The lambdas capture nothing
  // and so convert to one function pointer type, although the parse functions return different
  // classes.
  const struct {
    const char* script;
    const char* name;
    bool (*parse)(C_Parser&, const char*);
  } kinds[] = {
      {"[LOADSOUND] NEW_SOUND 0 \"nothing.wav\"", "NEW_SOUND",
       [](C_Parser& p, const char* f) { return p.ParseSoundScript(f) != nullptr; }},
      {"[LOADIMAGE] NEW_IMAGE 0 0 \"nothing.tga\"", "NEW_IMAGE",
       [](C_Parser& p, const char* f) { return p.ParseImageScript(f) != nullptr; }},
      {"[LOADFONT] NEW_FONT \"nothing.fnt\"", "NEW_FONT",
       [](C_Parser& p, const char* f) { return p.ParseFontScript(f) != nullptr; }},
      {"[MOVIE] NEW_MOVIE \"nothing.avi\"", "NEW_MOVIE",
       [](C_Parser& p, const char* f) { return p.ParseMovieScript(f) != nullptr; }},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.script);
    Write("art\\list.script", kind.script);
    // The script is accepted although the test has written no file under the name it loads, and
    // the name gets its number all the same.
    EXPECT_TRUE(kind.parse(parser, "art\\list.script"));
    EXPECT_GE(parser.FindID(kind.name), 0) << "a new number";
  }

  // Texts: a name the table lacks names the text's new dynamic ID; a number is a fixed slot.
  Write("art\\texts.str", "[ADDTEXT] GREETING \"Hello\" [ADDTEXT] 12 \"Twelve\" [ADDTEXT] NID \"Nameless\"");
  EXPECT_EQ(parser.ParseStringScript("art\\texts.str"), &strings);
  const int32_t greeting = parser.FindID("GREETING");
  EXPECT_NE(greeting & C_StringTable::kDynamicBit, 0);
  EXPECT_STREQ(strings.GetString(greeting), "Hello");
  EXPECT_STREQ(strings.GetString(12), "Twelve");
  // NID gives the text no name to look up, so it is searched for by its content.
  EXPECT_NE(strings.FindString("Nameless"), C_StringTable::kIdMask);
}

TEST_F(MenuFiles, IdFilesPairNamesWithNumbers) {
  Write("art\\ids\\a.id", "7 ALPHA 1, BETA 2\r\nGAMMA DELTA 3\tEPSILON -4 ZETA 5x ALPHA 9");
  // In the file the leading 7 has no name before it and is passed over, a tab separates as well as
  // a space, and "5x" is read as 5. The second ALPHA, with 9, changes nothing.
  ASSERT_EQ(parser.LoadIDTable("art\\ids\\a.id"), 1);
  EXPECT_EQ(parser.FindID("ALPHA"), 1) << "a name keeps its first number";
  EXPECT_EQ(parser.FindID("BETA"), 2);
  EXPECT_EQ(parser.FindID("GAMMA"), 3) << "the second name before a number is dropped";
  EXPECT_EQ(parser.FindID("DELTA"), -1);
  EXPECT_EQ(parser.FindID("EPSILON"), -4);
  EXPECT_EQ(parser.FindID("ZETA"), 5);
  EXPECT_EQ(parser.FindID("C_BIT_ENABLED"), static_cast<int32_t>(C_BIT_ENABLED)) << "the built-in symbols";
  EXPECT_EQ(parser.FindID("C_STATE_50"), 50);
  EXPECT_EQ(parser.FindID("FW_BOLD"), 700);
  EXPECT_EQ(parser.FindID("NID"), -2);
  EXPECT_EQ(parser.FindID("NULL"), 0);
}

TEST_F(MenuFiles, TheStartUpsIdListsAreStampedApartFromLaterNames) {
  // Every start-up list gets a file, and each leads to an ID file with one name. The name's number
  // is the length of the list's base name, so FROM_movieids is 8.
  for (const char* list : C_Parser::kStartupIDLists) {
    const std::string name = std::string(list).substr(0, std::string(list).find('.'));
    Write(std::string("art\\") + list, "# the " + name + " file\nart\\ids\\" + name + ".id\n");
    Write("art\\ids\\" + name + ".id", "FROM_" + name + " " + std::to_string(name.size()));
  }
  parser.LoadStartupIDLists();
  EXPECT_EQ(parser.FindID("FROM_movieids"), 8);
  // Must come after the start-up lists: RemoveOld parts the names by when they were added.
  const int32_t later = parser.AddNewID("ADDED_LATER");
  // What the six lists brought is told apart by its stamp.
  parser.GetIDTable()->RemoveOld();
  EXPECT_EQ(parser.FindID("FROM_userids"), -1);
  EXPECT_EQ(parser.FindID("ADDED_LATER"), later);
}

TEST_F(MenuFiles, CommentLinesPerLoader) {
  Write("art\\w.lst", "#art\\missing.scf\n\n\nart\\w.scf\n");
  Write("art\\w.scf", "[WINDOW] [Setup] 12 0 10 10");
  Write("art\\i.lst", "# not a comment here\n");
  const LogCapture log("gui");
  ASSERT_EQ(parser.LoadWindowList("w.lst"), 1);
  // The "#" line and the two empty lines are dropped, so the fourth line gives the first window.
  EXPECT_EQ(parser.GetFirstWindowID(), 12);
  EXPECT_EQ(log.Count("missing.scf"), 0) << log.Text();
  // The image list takes the same kind of line as a file name. That script fails and is logged,
  // but loading the list still counts as a success.
  ASSERT_EQ(parser.LoadImageList("i.lst"), 1);
  EXPECT_EQ(log.Count("LoadScript: the file # not a comment here cannot be opened"), 1) << log.Text();
}

TEST_F(MenuFiles, TheWindowIdListOfTheLastWindowList) {
  std::string list;
  // Three more than the list of IDs holds; the windows are numbered 1001 to 1203.
  for (int i = 1; i <= 203; ++i) {
    Write("art\\w" + std::to_string(i) + ".scf", "[WINDOW] [Setup] " + std::to_string(1000 + i) + " 0 10 10");
    list += "art\\w" + std::to_string(i) + ".scf\r\n";
  }
  // No newline after the last name, while the long list ends each line with "\r\n"; both have to
  // be read whole.
  Write("art\\three.lst", "art\\w1.scf\nart\\w2.scf\nart\\w3.scf");
  Write("art\\many.lst", list);
  EXPECT_EQ(parser.GetFirstWindowID(), 0) << "none loaded yet";
  ASSERT_EQ(parser.LoadWindowList("three.lst"), 1);
  EXPECT_EQ(parser.GetFirstWindowID(), 1001);
  EXPECT_EQ(parser.GetNextWindowID(), 1002);
  EXPECT_EQ(parser.GetNextWindowID(), 1003);
  EXPECT_EQ(parser.GetNextWindowID(), 0);
  // The end is stable: asking again gives 0 once more and does not start over.
  EXPECT_EQ(parser.GetNextWindowID(), 0);
  EXPECT_EQ(parser.GetFirstWindowID(), 1001) << "from the start again";
  EXPECT_NE(handler.FindWindow(1002), nullptr) << "listed with the handler";

  const LogCapture log("gui");
  ASSERT_EQ(parser.LoadWindowList("many.lst"), 1);
  int count = 0, last = 0;
  // 0 ends the walk, the same value that an empty list gives.
  for (int32_t id = parser.GetFirstWindowID(); id != 0; id = parser.GetNextWindowID()) {
    ++count;
    last = id;
  }
  EXPECT_EQ(count, C_Parser::kMaxWindowIDs);
  // The first 200 are kept, 1001 to 1200, and the rest are left out of the list.
  EXPECT_EQ(last, 1200);
  EXPECT_NE(handler.FindWindow(1203), nullptr) << "loaded all the same";
  // One line for each window that found no room: 1201, 1202 and 1203.
  EXPECT_EQ(log.Count("names more than 200 windows"), 3) << log.Text();
  EXPECT_EQ(log.Count("window 1201 of art\\w201.scf"), 1);
}

TEST_F(MenuFiles, EveryFileFailureIsLoggedWithItsName) {
  Write("art\\empty.lst", "");
  // Four ways to fail in one list: an empty script, one that does not exist, one without a window,
  // and a folder. Each has to be reported without stopping the lines after it.
  Write("art\\bad.lst", "art\\empty.scf\nart\\absent.scf\nart\\nowindow.scf\nart\n");
  Write("art\\empty.scf", "");
  Write("art\\nowindow.scf", "[BUTTON]");
  // The texts in logged must appear exactly once in the "gui" log in both passes; those in
  // uiLogged belong to ui95err.log and appear there when it is switched on.
  struct Case {
    const char* what;
    int (*load)(C_Parser&, const char*);
    const char* list;
    std::vector<std::string> logged;
    std::vector<std::string> uiLogged;
  };
  const Case cases[] = {
      {"a window list not there", [](C_Parser& p, const char* l) { return p.LoadWindowList(l); }, "absent.lst",
       {"LoadWindowList: the file absent.lst cannot be opened"}, {"LoadWindowList open failed (absent.lst)"}},
      {"an empty sound list", [](C_Parser& p, const char* l) { return p.LoadSoundList(l); }, "empty.lst",
       {"LoadSoundList: the file empty.lst is empty"}, {"LoadSoundList seek start failed (empty.lst)"}},
      {"an empty and an absent window script", [](C_Parser& p, const char* l) { return p.LoadWindowList(l); }, "bad.lst",
       {"LoadScript: the file art\\empty.scf is empty", "LoadScript: the file art\\absent.scf cannot be opened",
        "the script art\\nowindow.scf of bad.lst describes no window", "menu file art: it is a folder",
        "LoadScript: the file art cannot be opened"},
       {"LoadScript seek start failed (art\\empty.scf)", "LoadScript load failed (art\\absent.scf)",
        "LoadWindowList NO Window returned (art\\absent.scf)", "LoadWindowList Parsing Window (art\\empty.scf)"}},
      {"images", [](C_Parser& p, const char* l) { return p.LoadImageList(l); }, "absent.lst",
       {"LoadImageList: the file absent.lst cannot be opened"}, {"LoadImageList open failed (absent.lst)"}},
      {"strings", [](C_Parser& p, const char* l) { return p.LoadStringList(l); }, "absent.lst",
       {"LoadStringList: the file absent.lst"}, {"LoadStringList open failed (absent.lst)"}},
      {"movies", [](C_Parser& p, const char* l) { return p.LoadMovieList(l); }, "absent.lst",
       {"LoadMovieList: the file absent.lst"}, {"LoadMovieList open failed (absent.lst)"}},
      {"pop-up menus", [](C_Parser& p, const char* l) { return p.LoadPopupMenuList(l); }, "absent.lst",
       {"LoadPopupMenuList: the file absent.lst"}, {"LoadPopupMenuList open failed (absent.lst)"}},
      {"an ID list", [](C_Parser& p, const char* l) { return p.LoadIDList(l); }, "absent.lst",
       {"LoadIDList: the file absent.lst"}, {"LoadIDTable read failed (absent.lst)"}},
      {"an ID file", [](C_Parser& p, const char* l) { return p.LoadIDTable(l); }, "art\\empty.scf",
       {"LoadIDTable: the file art\\empty.scf is empty"}, {"LoadIDTable seek end failed (art\\empty.scf)"}},
  };
  for (const bool uiLog : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (uiLog ? " with ui95err.log" : ""));
      // Clears away the file of the case before, whose lines could otherwise satisfy this one.
      std::filesystem::remove(art.Path("ui95err.log"));
      // Set before Setup, because the file's first line is written there.
      g_bLogUiErrors = uiLog;
      parser.Setup(&handler, &images, &fonts, &sounds, nullptr, nullptr, &strings, nullptr);
      const LogCapture log("gui");
      c.load(parser, c.list);
      // Cleaned up before the file is read, as the line that Cleanup writes is checked too.
      // TearDown cleans the same parser again, so a second Cleanup has to be harmless.
      parser.Cleanup();
      g_bLogUiErrors = false;
      for (const std::string& line : c.logged) EXPECT_EQ(log.Count(line), 1) << line << "\n" << log.Text();
      // With the log off there is no file to open: nothing is read and the text stays empty, which
      // is what the comparison below expects.
      std::ifstream in(art.Path("ui95err.log"));
      std::stringstream written;
      written << in.rdbuf();
      for (const std::string& line : c.uiLogged) {
        // Checks both directions: the line is there when the log is on and missing when it is off.
        EXPECT_EQ(written.str().find(line) != std::string::npos, uiLog) << line << "\n" << written.str();
      }
      if (uiLog) {
        // rfind from position 0 finds a match at the very start or none, so this asks whether the
        // file begins with the line.
        EXPECT_EQ(written.str().rfind("Setup Parser\n", 0), 0u);
        EXPECT_NE(written.str().find("Cleanup Parser\n"), std::string::npos);
      }
    }
  }
}

TEST_F(MenuFiles, NamesThatLeaveTheArtFoldersOpenNothing) {
  Write("art\\w.scf", "[WINDOW] [Setup] 3 0 10 10");
  // The full path of a file that does exist, so it is the name that is refused and not a missing
  // file.
  const std::string outside = art.Path("art\\w.scf");
  const LogCapture log("gui");
  for (const char* name : {"C:\\art\\w.scf", "..\\w.scf", "art\\..\\..\\w.scf"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(parser.OpenArtFile(name, false), nullptr);
  }
  EXPECT_EQ(parser.ParseWindow(outside.c_str()), nullptr) << "a rooted name too";
  EXPECT_EQ(log.Count("a drive names no folder here"), 1) << log.Text();
  // The two names with ".." and the rooted one; the drive name has its own message.
  EXPECT_EQ(log.Count("leads out of the art folders"), 3) << log.Text();
  // The same file opens under its proper name.
  std::unique_ptr<C_Window> window(parser.ParseWindow("art\\w.scf"));
  EXPECT_NE(window, nullptr);

  // A sound list's lines name scripts inside the menus' sound folder.
  gFolders.uiSound = art.Path("sounds");
  Write("sounds\\ok.snd", "[STREAMSOUND] 7 0 \"x.wav\"");
  // The second line names a script that exists, but beside the sound folder and not in it.
  Write("art\\s.lst", "ok.snd\n..\\art\\w.scf\n");
  // The refused line fails neither the list nor the line before it: sound 7 is there.
  ASSERT_EQ(parser.LoadSoundList("s.lst"), 1);
  EXPECT_NE(sounds.GetSound(7), nullptr);
  EXPECT_EQ(log.Count("..\\art\\w.scf leads out of the sound folder"), 1) << log.Text();
}

TEST_F(MenuFiles, GroupListsPairTheFirstTwoValuesOfEachLine) {
  Write("art\\ids\\g.id", "ENGINE 300");
  parser.LoadIDTable("art\\ids\\g.id");
  // Line by line: a "#" line gives nothing, values after the first two are ignored, and ENGINE is
  // looked up as 300. An unknown name counts as -1, a missing second value as 0, and a group
  // number that comes again adds to its group.
  Write("art\\groups.txt", "1 10\r\n# 1 99\n1 11 # 1 12\n\n2 ENGINE\n3 NOT_KNOWN\n4");
  const std::unique_ptr<C_RandomGroupList> groups = parser.ParseGroupList("art\\groups.txt");
  ASSERT_NE(groups, nullptr);
  EXPECT_EQ(groups->Values(1), (std::vector<int32_t>{10, 11}));
  EXPECT_EQ(groups->Values(2), (std::vector<int32_t>{300}));
  EXPECT_EQ(groups->Values(3), (std::vector<int32_t>{-1}));
  EXPECT_EQ(groups->Values(4), (std::vector<int32_t>{0}));
}

TEST_F(MenuFiles, AScriptOfEveryControlParsesAndDraws) {
  // The one test here that draws text, so it needs a real font under the number the script uses.
  fonts.GetTable()->Add(1, TestFont());
  C_AnimList anims;
  // Points at a local object, so it has to be cleared again before the test ends.
  gAnimList = &anims;
  art.Write("spin.anm", C_AnimList::EncodeAnimFile(4, 4, {std::vector<uint16_t>(16, 0x7C00), std::vector<uint16_t>(16, 0x03E0)}, 1));
  // Number 3 is what the script's [ANIM] asks for.
  ASSERT_NE(anims.LoadAnim(3, art.Path("spin.anm").c_str()), nullptr);
  Write("art\\every.str", "[ADDTEXT] 201 \"Alpha\" [ADDTEXT] 202 \"Bravo\" [ADDTEXT] 203 \"News of the day\"");
  parser.ParseStringScript("art\\every.str");
  Write("art\\every.irc", "[LOADIMAGE] 60 0 0 \"" + Picture("tile.tga", 8, 8, 0x001F) + "\"\n[LOADIMAGE] 61 0 0 \"" +
                               Picture("knob.tga", 6, 10, 0x7FFF) + "\"\n");
  parser.ParseImageScript("art\\every.irc");
  // Relies on everything above being loaded: images 60 and 61, texts 201 to 203, animation 3 and
  // font 1. The controls are numbered 1 to 17 in the order they are written.
  Write("art\\every.scf",
        "[WINDOW] [SETUP] 900 C_TYPE_NORMAL 640 480\n"
        "[BUTTON] [SETUP] 1 C_TYPE_NORMAL 0 0 [IMAGES] 60 60 60 60\n"
        "[TEXT] [SETUP] 2 C_TYPE_NORMAL [FONT] 1 [XY] 10 10 [SETTEXT] 201\n"
        "[EDITBOX] [SETUP] 3 C_TYPE_TEXT [FONT] 1 [MAXLEN] 12 [XYWH] 10 30 100 10 [STRING] 202\n"
        "[LISTBOX] [SETUP] 4 C_TYPE_NORMAL [FONT] 1 [XYWH] 10 50 100 10 [ADDITEM] 41 0 201 [ADDITEM] 42 0 202\n"
        "[VALUE] 41 [DROPDOWN] 61\n"
        "[TREELIST] [SETUP] 5 C_TYPE_NORMAL [FONT] 1 [XY] 200 10 [YOFFSET] 8 [ADDTEXTITEM] 51 C_TYPE_ITEM 0 201 255 255 255\n"
        "[ADDTEXTITEM] 52 C_TYPE_ITEM 51 202 255 255 255\n"
        "[BITMAP] [SETUP] 6 C_TYPE_NORMAL 60 [XY] 300 10\n"
        "[LINE] [SETUP] 7 C_TYPE_NORMAL [XYWH] 10 100 50 1 [COLOR] 255 0 0\n"
        "[BOX] [SETUP] 8 C_TYPE_NORMAL [XYWH] 10 110 20 10 [COLOR] 0 255 0\n"
        "[MARQUE] [SETUP] 9 C_TYPE_HORIZONTAL 203 [XYWH] 10 130 200 10 [Font] 1\n"
        "[LOCATOR] [SETUP] 10 C_TYPE_NORMAL [XYWH] 300 100 10 10 [RANGES] 300 100 400 200 [BOXCOLOR] 255 255 0\n"
        "[SLIDER] [SETUP] 11 C_TYPE_HORIZONTAL [SLIDERIMAGE] 61 [XYWH] 10 150 100 10\n"
        "[PANNER] [SETUP] 12 C_TYPE_DRAGXY [PANIMAGE] 0 60 [XY] 300 220\n"
        "[ANIM] [SETUP] 13 C_TYPE_LOOP 3 [XY] 300 250\n"
        "[FILL] [SETUP] 14 C_TYPE_VERTICAL [XYWH] 10 170 40 20 [COLOR] 0 0 255\n"
        "[TILE] [SETUP] 15 C_TYPE_NORMAL 60 [XYWH] 10 200 30 30 [FLAGBITON] C_BIT_HORIZONTAL\n"
        "[SCROLLBAR] [SETUP] 16 C_TYPE_VERTICAL [XYWH] 620 0 16 200 [FLAGBITON] C_BIT_ABSOLUTE [SLIDERRECT] 0 0 16 16\n"
        "[CLOCK] [SETUP] 17 C_TYPE_NORMAL [USEDAY] [SEP1] 201 [XY] 300 280\n");
  SetNotBuiltYetTrace(true);
  std::unique_ptr<C_Window> window(parser.ParseWindow("art\\every.scf"));
  const std::vector<std::string> notBuilt = TakeNotBuiltYetTrace();
  SetNotBuiltYetTrace(false);
  ASSERT_NE(window, nullptr);
  // An empty trace means that no keyword of this script fell through to a part that is not built
  // yet.
  EXPECT_EQ(notBuilt, std::vector<std::string>{});
  const std::vector<C_Base*> controls = ControlsOf(*window);
  std::vector<int32_t> ids;
  for (const C_Base* control : controls) ids.push_back(control->GetID());
  // A control that was dropped, doubled or put in another order shows up as a gap or a shift in
  // this row.
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
  for (const C_Base* control : controls) EXPECT_NE(control->GetClassCode(), 0) << control->GetID();
  const auto* clock = static_cast<const C_Clock*>(window->FindControl(17));
  // The cast above is unchecked, so the class code has to be right before the clock's own methods
  // are used.
  ASSERT_EQ(clock->GetClassCode(), C_CLASS_CLOCK);
  ASSERT_NE(clock->GetField(C_Clock::kDay), nullptr) << "[USEDAY]";
  EXPECT_STREQ(clock->GetSeparator(1)->GetText(), "Alpha");
  // The field stands on the line the clock's [XY] gives.
  EXPECT_EQ(clock->GetField(C_Clock::kHours)->GetY(), 280);

  // Every control draws headless into a surface of the window's size, within it.
  MemorySurface surface(640, 480, 0);
  const platform::Rect all{0, 0, 640, 480};
  for (C_Base* control : controls) control->Draw(surface.get(), &all);
  // The padding at the end of the rows is still 0, so no control wrote past the surface's width.
  EXPECT_TRUE(surface.PaddingIs(0));
  // The script gives red, green, blue, while the packed colour has red in its low byte: 255 0 0 is
  // 0x0000FF.
  EXPECT_EQ(surface.At(10, 100), Pixel565(0x0000FF)) << "the line";
  EXPECT_EQ(surface.At(10, 110), Pixel565(0x00FF00)) << "the box";
  // A point inside the fill, which runs from (10, 170) and is 40 x 20.
  EXPECT_EQ(surface.At(20, 180), Pixel565(0xFF0000)) << "the fill";

  // The drop-down opens through Process, an item's release changes the value and reports 58.
  handler.SetScreenSize(640, 480);
  // The unique_ptr owns the window. Without the remove flag, here and in AddWindow, the handler
  // does not free it as well.
  window->SetFlagBitOff(C_BIT_REMOVE);
  handler.AddWindow(window.get(), C_BIT_ENABLED);
  auto* list = static_cast<C_ListBox*>(window->FindControl(4));
  list->SetCallback(Remember);
  ASSERT_EQ(list->GetValue(), 41);
  int32_t hit = 0;
  // (15, 55) is 5 pixels inside the list box at (10, 50), and no other control may claim it.
  ASSERT_EQ(window->GetControlAt(15, 55, &hit, false), list);
  list->Process(4, C_TYPE_LMOUSEUP);
  EXPECT_EQ(g_calledEvent, C_TYPE_LMOUSEUP);
  ASSERT_NE(list->GetDropDownWindow(), nullptr);
  // The item is found in the drop-down while that is open, under the ID that [ADDITEM] gave it.
  C_Base* bravo = list->GetDropDownWindow()->FindControl(42);
  ASSERT_NE(bravo, nullptr);
  bravo->Process(42, C_TYPE_LMOUSEUP);
  EXPECT_EQ(list->GetDropDownWindow(), nullptr);
  EXPECT_EQ(list->GetValue(), 42);
  EXPECT_EQ(g_calledID, 4);
  EXPECT_EQ(g_calledEvent, C_TYPE_SELECT);
  // The handler must let go of the window before the unique_ptr frees it, or TearDown's clean-up
  // would meet a freed window.
  handler.RemoveWindow(window.get());
  // The controls go before the animations that one of them shows, and the global is cleared last.
  window->Cleanup();
  anims.Cleanup();
  gAnimList = nullptr;
}
