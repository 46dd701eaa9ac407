#pragma once
// The menus' script reader. Every screen is described by text files: list files that name script
// files, and script files that describe windows and their controls, images, fonts, sounds, texts,
// movies and pop-up menus in a bracketed keyword language:
//
//   # A comment runs to the line end.
//   [WINDOW]
//   [Setup] MAIN_SCREEN C_TYPE_NORMAL 1024 768      window keywords until the first control
//   [BUTTON]                                        an object keyword starts a control
//   [SETUP] EXIT_BUTTON C_TYPE_NORMAL 72,671        values: numbers or names (the ID table)
//   [IMAGES] MAIN_BUTTON_NORMAL MAIN_BUTTON_SELECTED MAIN_BUTTON_SELECTED MAIN_BUTTON_DISABLED
//   [LABELALL] TXT_EXIT
//
// A keyword is a bracketed word matched case-insensitively and whole; up to 12 values follow it
// (spaces, tabs, line ends and commas separate them; further ones are dropped), and at most one
// double-quoted text. A number is its leading decimal digits ("0x10" reads 0; beyond 32 bits it
// saturates, with a log line). A name reads as its number in the ID table, NID as -2, and a name
// the table lacks as -1 in window scripts, as a new number in image, font, sound and movie
// scripts, and as -2 in string scripts, where [ADDTEXT] then gives the name the new text's ID.
//
// The ID table (1024 buckets, names compared byte-exact) begins with the built-in symbols (flag
// bits, states and types, font constants) and takes the ID files: words separated by blanks,
// control bytes and commas, paired name then number ("MAIN_SCREEN 5000").
//
// Files: a data name ("art\main\main.scf") is looked for under each art folder in turn (the
// theater's special one, the theater's, the main one); list files are looked for in their art
// sub-folder ("main_scf.lst" is <art folder>\art\main_scf.lst). A name that is rooted, carries a
// drive or climbs with ".." is refused. Lines of lists are separated by any byte outside
// 32..127; window and ID lists skip lines that begin with "#". Sound lists name scripts in the
// menus' sound folder. Every file that cannot be opened, is empty or cannot be read is logged
// (gui, warn) with its name and the loader, and its load ends; the other files of a list load.
// With g_bLogUiErrors the same and the loaders' progress go to "ui95err.log" in the data folder.
//
// Cost: a script is read whole into one buffer and scanned once; names are one hash probe each.
// Not locked: the screens are loaded on the main thread, before their windows are shown.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ui/parser/ScriptScanner.h"
#include "ui/text/C_FontList.h"

class C_AnimList;
class C_Base;
class C_Handler;
class C_Hash;
class C_ImageList;
class C_MovieList;
class C_PopupManager;
class C_PopupMenu;
class C_RandomGroupList;
class C_SoundList;
class C_StringTable;
class C_Window;

class C_Parser {
 public:
  static constexpr int kMaxWindowIDs = 200;
  static constexpr uint32_t kIDBuckets = 1024;
  // The ID lists the menu start-up loads, in order.
  static constexpr const char* kStartupIDLists[] = {"userids.lst",  "fontids.lst", "imageids.lst",
                                                    "soundids.lst", "textids.lst", "movieids.lst"};

  C_Parser();
  ~C_Parser();
  C_Parser(const C_Parser&) = delete;
  C_Parser& operator=(const C_Parser&) = delete;

  // Keeps the handler and the lists (any may be null), makes the ID table with the built-in
  // symbols and gives it to the image list and the sound list.
  void Setup(C_Handler* handler, C_ImageList* images, C_FontList* fonts, C_SoundList* sounds,
             C_PopupManager* popups, C_AnimList* anims, C_StringTable* strings, C_MovieList* movies);
  void Cleanup();

  // ---- IDs (C_Parser.cpp) ----
  // The number of a name, -1 when the table lacks it.
  int32_t FindID(const char* name) const;
  // A new number for the name (its position in the table), or its own when it has one.
  int32_t AddNewID(const char* name);
  C_Hash* GetIDTable() { return idTable_.get(); }
  // The stamp that names entered from now on get (the start-up's ID files 0, later names 1).
  void SetIDStamp(int32_t stamp);
  // 1 when the ID file was read.
  int LoadIDTable(const char* file);
  // Every ID file the list names; 1 when the list was read.
  int LoadIDList(const char* list);
  // The start-up's ID lists with stamp 0, then stamp 1 for the names added later.
  void LoadStartupIDLists();

  // ---- Files and lists (C_ParserFiles.cpp) ----
  // A data name under the art folders (in their art sub-folder with `art`); null when refused or
  // not found.
  FILE* OpenArtFile(const char* name, bool art);
  // The length of an open file, 0 on failure (the position is back at the start).
  static long GetFileLength(FILE* file);
  // 1 when the script is in the buffer.
  int LoadScript(const char* file);
  int LoadWindowList(const char* list);
  int LoadPopupMenuList(const char* list);
  int LoadImageList(const char* list);
  int LoadSoundList(const char* list);
  int LoadStringList(const char* list);
  int LoadMovieList(const char* list);
  // The window IDs of the last window list, in load order; 0 after the last.
  int32_t GetFirstWindowID();
  int32_t GetNextWindowID();

  // ---- Script parsers (C_ParserScripts.cpp) ----
  // The window a script describes (not listed with the handler), or null.
  C_Window* ParseWindow(const char* file);
  C_PopupMenu* ParsePopupMenu(const char* file);
  C_PopupMenu* PopupMenuParser();
  // The list that received what the script describes; made and set up when the parser has none.
  C_ImageList* ParseImageScript(const char* file);
  C_FontList* ParseFontScript(const char* file);
  C_SoundList* ParseSoundScript(const char* file);
  C_StringTable* ParseStringScript(const char* file);
  C_MovieList* ParseMovieScript(const char* file);
  // The (value 1, value 2) pair of every line that gives a value.
  std::unique_ptr<C_RandomGroupList> ParseGroupList(const char* file);

  // The lists the parser fills (those it made itself included).
  C_ImageList* GetImageList() const { return images_; }
  C_FontList* GetFontList() const { return fonts_; }
  C_SoundList* GetSoundList() const { return sounds_; }
  C_StringTable* GetStringTable() const { return strings_; }
  C_MovieList* GetMovieList() const { return movies_; }
  C_Handler* GetHandler() const { return handler_; }

 private:
  using UnknownName = ScriptScanner::UnknownName;
  // The object keywords.
  enum Token : int16_t {
    kNothing, kWindow, kButton, kText, kEditBox, kListBox, kScrollBar, kTreeList, kMakeFont, kImage, kBitmap,
    kLine, kBox, kMarque, kAnimation, kLocator, kSound, kSlider, kPopupMenu, kPanner, kAnim, kStringList, kMovie,
    kFill, kTreeList2, kClock, kTile,
  };

  // The object keyword of the current token, 0 when it is none.
  int16_t FindToken() const;
  // Reads the current keyword's parameters, applies them through `apply` and clears them.
  template <class Apply>
  void ApplyWith(UnknownName unknown, Apply apply);

  // ---- Windows and controls (C_ParserScripts.cpp) ----
  C_Window* WindowParser();
  // Reads an object keyword's block; the control it made (null for none).
  C_Base* ControlParser(int16_t token);
  C_Base* MakeControl(int16_t token);
  // Skips tokens up to the next object keyword (left unread).
  void SkipBlock();
  void ReadKeywordsOf(C_Base* control);
  template <class Apply>
  void EachToken(Apply apply);
  C_SoundList* OwnSoundList();

  // ---- Files (C_ParserFiles.cpp) ----
  int LoadScriptFrom(FILE* file, const char* name);
  // The lines of a list file; false (logged) when it cannot be opened, is empty or unread.
  // What a file failure writes to ui95err.log, per loader.
  struct FailureLog {
    const char* loader;
    const char* notOpened;
    const char* empty;
    const char* notRead;
  };
  bool ReadList(const char* list, const FailureLog& messages, bool skipComments, std::vector<std::string>& lines,
                std::string* opened);
  FILE* OpenArtFileAs(const char* name, bool art, std::string* opened);
  bool ReadWhole(FILE* file, const char* name, const FailureLog& messages, std::vector<char>& bytes);
  // A file failure: to the log (gui, warn) and to ui95err.log.
  void Fail(const char* loader, const char* problem, const char* uiLogFormat, const char* name);
  // A file found but empty or unreadable: to the player as well.
  void FailDamaged(const char* loader, const char* problem, const char* uiLogFormat, const char* name);
  void UiLog(const char* format, const char* name = nullptr);
  C_SoundList* ParseSoundScriptAt(const char* path);
  C_SoundList* ParseSoundTokens();

  ScriptScanner scanner_;
  bool scriptLoaded_ = false;  // the last LoadScript found its file
  // The font loader's description and current font ID.
  FontDescription fontDescription_;
  int32_t fontID_ = 0;

  C_Handler* handler_ = nullptr;
  C_Window* window_ = nullptr;
  C_Base* object_ = nullptr;
  C_FontList* fonts_ = nullptr;
  C_ImageList* images_ = nullptr;
  C_AnimList* anims_ = nullptr;
  C_SoundList* sounds_ = nullptr;
  C_PopupManager* popups_ = nullptr;
  C_StringTable* strings_ = nullptr;
  C_MovieList* movies_ = nullptr;
  // The lists the parser made itself because it was given none.
  std::unique_ptr<C_ImageList> ownImages_;
  std::unique_ptr<C_FontList> ownFonts_;
  std::unique_ptr<C_SoundList> ownSounds_;
  std::unique_ptr<C_StringTable> ownStrings_;
  std::unique_ptr<C_MovieList> ownMovies_;

  std::vector<int32_t> windowIDs_;
  size_t windowCursor_ = 0;
  std::unique_ptr<C_Hash> idTable_;
  FILE* log_ = nullptr;
};

// The menus' parser, made by the menu start-up; null while there is none.
extern C_Parser* gMainParser;
