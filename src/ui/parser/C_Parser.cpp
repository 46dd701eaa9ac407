// The parser's set-up, its ID table with the built-in symbols, and the ID files.
#include "ui/parser/C_Parser.h"

#include <cctype>

#include "app/ConfigVars.h"
#include "app/GlobalSettings.h"
#include "platform/files/FileSystem.h"
#include "resmgr/ResMgr.h"
#include "ui/resources/C_Hash.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/C_RandomGroupList.h"
#include "ui/resources/C_SoundList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_MovieList.h"
#include "ui/toolkit/C_Window.h"

C_Parser* gMainParser = nullptr;

namespace {

// The names are string literals, so the pointers stay valid for the whole run of the program.
struct Symbol {
  const char* name;
  int32_t value;
};

// Names are spelled exactly like their constants, since lookups go by this text. The braces make
// the compiler reject a constant that does not fit in int32_t. NULL is also in kStateSymbols with
// the same value, so either entry gives 0.
constexpr Symbol kFlagSymbols[] = {
    {"NULL", 0},
    {"C_BIT_NOTHING", C_BIT_NOTHING},
    {"C_BIT_FIXEDSIZE", C_BIT_FIXEDSIZE},
    {"C_BIT_LEADINGZEROS", C_BIT_LEADINGZEROS},
    {"C_BIT_VERTICAL", C_BIT_VERTICAL},
    {"C_BIT_HORIZONTAL", C_BIT_HORIZONTAL},
    {"C_BIT_USEOUTLINE", C_BIT_USEOUTLINE},
    {"C_BIT_LEFT", C_BIT_LEFT},
    {"C_BIT_RIGHT", C_BIT_RIGHT},
    {"C_BIT_TOP", C_BIT_TOP},
    {"C_BIT_BOTTOM", C_BIT_BOTTOM},
    {"C_BIT_HCENTER", C_BIT_HCENTER},
    {"C_BIT_VCENTER", C_BIT_VCENTER},
    {"C_BIT_ENABLED", C_BIT_ENABLED},
    {"C_BIT_DRAGABLE", C_BIT_DRAGABLE},
    {"C_BIT_INVISIBLE", C_BIT_INVISIBLE},
    {"C_BIT_FORCEMOUSEOVER", C_BIT_FORCEMOUSEOVER},
    {"C_BIT_USEBGIMAGE", C_BIT_USEBGIMAGE},
    {"C_BIT_TIMER", C_BIT_TIMER},
    {"C_BIT_ABSOLUTE", C_BIT_ABSOLUTE},
    {"C_BIT_SELECTABLE", C_BIT_SELECTABLE},
    {"C_BIT_OPAQUE", C_BIT_OPAQUE},
    {"C_BIT_CANTMOVE", C_BIT_CANTMOVE},
    {"C_BIT_USELINE", C_BIT_USELINE},
    {"C_BIT_WORDWRAP", C_BIT_WORDWRAP},
    {"C_BIT_REMOVE", C_BIT_REMOVE},
    {"C_BIT_NOCLEANUP", C_BIT_NOCLEANUP},
    {"C_BIT_TRANSLUCENT", C_BIT_TRANSLUCENT},
    {"C_BIT_USEBGFILL", C_BIT_USEBGFILL},
    {"C_BIT_MOUSEOVER", C_BIT_MOUSEOVER},
    {"C_BIT_NOLABEL", C_BIT_NOLABEL},
};

// NULL, NID and C_DONT_CARE, the states, then the types (C_STATE_0 to C_STATE_50 are entered apart).
constexpr Symbol kStateSymbols[] = {
    {"NULL", 0},
    {"NID", NID},
    {"C_DONT_CARE", C_DONT_CARE},
};
// Entered after the numbered states. Different names may stand for one number, here as in the font
// table, where FW_NORMAL and FW_REGULAR are both 400, so a value does not lead back to a single
// name.
constexpr Symbol kNamedStates[] = {
    {"C_STATE_UP", C_STATE_UP},
    {"C_STATE_DOWN", C_STATE_DOWN},
    {"C_STATE_DISABLED", C_STATE_DISABLED},
    {"C_STATE_SELECTED", C_STATE_SELECTED},
    {"C_STATE_MOUSE", C_STATE_MOUSE},
    {"C_TYPE_NOTHING", C_TYPE_NOTHING},
    {"C_TYPE_NORMAL", C_TYPE_NORMAL},
    {"C_TYPE_TOGGLE", C_TYPE_TOGGLE},
    {"C_TYPE_SELECT", C_TYPE_SELECT},
    {"C_TYPE_RADIO", C_TYPE_RADIO},
    {"C_TYPE_CUSTOM", C_TYPE_CUSTOM},
    {"C_TYPE_SIZEX", C_TYPE_SIZEX},
    {"C_TYPE_SIZEY", C_TYPE_SIZEY},
    {"C_TYPE_SIZEXY", C_TYPE_SIZEXY},
    {"C_TYPE_SIZEW", C_TYPE_SIZEW},
    {"C_TYPE_SIZEH", C_TYPE_SIZEH},
    {"C_TYPE_SIZEWH", C_TYPE_SIZEWH},
    {"C_TYPE_DRAGX", C_TYPE_DRAGX},
    {"C_TYPE_DRAGY", C_TYPE_DRAGY},
    {"C_TYPE_DRAGXY", C_TYPE_DRAGXY},
    {"C_TYPE_TEXT", C_TYPE_TEXT},
    {"C_TYPE_PASSWORD", C_TYPE_PASSWORD},
    {"C_TYPE_INTEGER", C_TYPE_INTEGER},
    {"C_TYPE_FLOAT", C_TYPE_FLOAT},
    {"C_TYPE_FILENAME", C_TYPE_FILENAME},
    {"C_TYPE_MENU", C_TYPE_MENU},
    {"C_TYPE_LEFT", C_TYPE_LEFT},
    {"C_TYPE_CENTER", C_TYPE_CENTER},
    {"C_TYPE_RIGHT", C_TYPE_RIGHT},
    {"C_TYPE_ROOT", C_TYPE_ROOT},
    {"C_TYPE_INFO", C_TYPE_INFO},
    {"C_TYPE_ITEM", C_TYPE_ITEM},
    {"C_TYPE_LMOUSEDOWN", C_TYPE_LMOUSEDOWN},
    {"C_TYPE_LMOUSEUP", C_TYPE_LMOUSEUP},
    {"C_TYPE_LMOUSEDBLCLK", C_TYPE_LMOUSEDBLCLK},
    {"C_TYPE_RMOUSEDOWN", C_TYPE_RMOUSEDOWN},
    {"C_TYPE_RMOUSEUP", C_TYPE_RMOUSEUP},
    {"C_TYPE_RMOUSEDBLCLK", C_TYPE_RMOUSEDBLCLK},
    {"C_TYPE_MOUSEOVER", C_TYPE_MOUSEOVER},
    {"C_TYPE_MOUSEREPEAT", C_TYPE_MOUSEREPEAT},
    {"C_TYPE_EXCLUSIVE", C_TYPE_EXCLUSIVE},
    {"C_TYPE_MOUSEMOVE", C_TYPE_MOUSEMOVE},
    {"C_TYPE_VERTICAL", C_TYPE_VERTICAL},
    {"C_TYPE_HORIZONTAL", C_TYPE_HORIZONTAL},
    {"C_TYPE_LOOP", C_TYPE_LOOP},
    {"C_TYPE_STOPATEND", C_TYPE_STOPATEND},
    {"C_TYPE_PINGPONG", C_TYPE_PINGPONG},
    {"C_TYPE_TIMER", C_TYPE_TIMER},
    {"C_TYPE_TRANSLUCENT", C_TYPE_TRANSLUCENT},
    {"C_TYPE_IPADDRESS", C_TYPE_IPADDRESS},
    {"C_TYPE_WEBADDRESS", C_TYPE_WEBADDRESS},
};
// One more than the highest number, because the count starts at 0.
constexpr int kNumberedStates = 51;  // C_STATE_0 to C_STATE_50

// The system font description's constants, with their usual values.
constexpr Symbol kFontSymbols[] = {
    {"FALSE", 0},
    {"TRUE", 1},
    {"FW_DONTCARE", 0},
    {"FW_THIN", 100},
    {"FW_EXTRALIGHT", 200},
    {"FW_ULTRALIGHT", 200},
    {"FW_LIGHT", 300},
    {"FW_NORMAL", 400},
    {"FW_REGULAR", 400},
    {"FW_MEDIUM", 500},
    {"FW_SEMIBOLD", 600},
    {"FW_DEMIBOLD", 600},
    {"FW_BOLD", 700},
    {"FW_EXTRABOLD", 800},
    {"FW_ULTRABOLD", 800},
    {"FW_HEAVY", 900},
    {"FW_BLACK", 900},
    {"ANSI_CHARSET", 0},
    {"DEFAULT_CHARSET", 1},
    {"SYMBOL_CHARSET", 2},
    {"SHIFTJIS_CHARSET", 128},
    {"GB2312_CHARSET", 134},
    {"HANGEUL_CHARSET", 129},
    {"CHINESEBIG5_CHARSET", 136},
    {"OEM_CHARSET", 255},
    {"JOHAB_CHARSET", 130},
    {"HEBREW_CHARSET", 177},
    {"ARABIC_CHARSET", 178},
    {"GREEK_CHARSET", 161},
    {"TURKISH_CHARSET", 162},
    {"THAI_CHARSET", 222},
    {"EASTEUROPE_CHARSET", 238},
    {"RUSSIAN_CHARSET", 204},
    {"MAC_CHARSET", 77},
    {"BALTIC_CHARSET", 186},
    {"OUT_CHARACTER_PRECIS", 2},
    {"OUT_DEFAULT_PRECIS", 0},
    {"OUT_DEVICE_PRECIS", 5},
    {"OUT_OUTLINE_PRECIS", 8},
    {"OUT_RASTER_PRECIS", 6},
    {"OUT_STRING_PRECIS", 1},
    {"OUT_STROKE_PRECIS", 3},
    {"OUT_TT_ONLY_PRECIS", 7},
    {"OUT_TT_PRECIS", 4},
    {"CLIP_DEFAULT_PRECIS", 0},
    {"CLIP_CHARACTER_PRECIS", 1},
    {"CLIP_STROKE_PRECIS", 2},
    {"CLIP_MASK", 15},
    {"CLIP_EMBEDDED", 128},
    {"CLIP_LH_ANGLES", 16},
    {"CLIP_TT_ALWAYS", 32},
    {"DEFAULT_QUALITY", 0},
    {"DRAFT_QUALITY", 1},
    {"PROOF_QUALITY", 2},
    {"DEFAULT_PITCH", 0},
    {"FIXED_PITCH", 1},
    {"VARIABLE_PITCH", 2},
    {"FF_DECORATIVE", 80},
    {"FF_DONTCARE", 0},
    {"FF_MODERN", 48},
    {"FF_ROMAN", 16},
    {"FF_SCRIPT", 64},
    {"FF_SWISS", 32},
};

// The array's length is deduced, so a row added to a table is entered without a count to keep in
// step. Note the order of the arguments: the value goes first, although Symbol stores the name
// first.
template <size_t N>
void Enter(C_Hash& table, const Symbol (&symbols)[N]) {
  for (const Symbol& symbol : symbols) table.AddTextWithID(symbol.value, symbol.name);
}

// ID files: words end at any byte below "!" or above 127, and at commas.
bool EndsWord(char c) {
  // char may be signed, and bytes above 127 would then compare as negative; the cast gives them
  // their real value. Spaces, tabs and line ends all lie below "!", so "ID_A,12" followed by a
  // line end splits into "ID_A" and "12".
  const auto byte = static_cast<unsigned char>(c);
  return byte < '!' || byte > 127 || c == ',';
}

}  // namespace

C_Parser::C_Parser() = default;

// Cleanup has to run while the members still exist: it closes the log and takes the table away
// from lists that outlive the parser.
C_Parser::~C_Parser() { Cleanup(); }

// Can be called again, as Cleanup first drops everything from the previous round, including IDs
// added since. The parser keeps the lists passed in as plain pointers and does not free them; they
// must live until the next Cleanup, which still calls into the image and sound lists.
void C_Parser::Setup(C_Handler* handler, C_ImageList* images, C_FontList* fonts, C_SoundList* sounds,
                     C_PopupManager* popups, C_AnimList* anims, C_StringTable* strings, C_MovieList* movies) {
  Cleanup();
  handler_ = handler;
  images_ = images;
  fonts_ = fonts;
  sounds_ = sounds;
  popups_ = popups;
  anims_ = anims;
  strings_ = strings;
  movies_ = movies;
  // A fresh table gets the built-in symbols before any list receives it, so a lookup made through
  // a list finds them from the start.
  idTable_ = std::make_unique<C_Hash>();
  idTable_->Setup(kIDBuckets);
  Enter(*idTable_, kFlagSymbols);
  Enter(*idTable_, kStateSymbols);
  // The number in the name is the value itself: C_STATE_7 is entered as 7.
  for (int32_t state = 0; state < kNumberedStates; ++state) {
    idTable_->AddTextWithID(state, ("C_STATE_" + std::to_string(state)).c_str());
  }
  Enter(*idTable_, kNamedStates);
  Enter(*idTable_, kFontSymbols);
  // The lists get a plain pointer while the parser remains the owner, so Cleanup must take it back
  // before the table goes.
  if (images_ != nullptr) images_->SetIDTable(idTable_.get());
  if (sounds_ != nullptr) sounds_->SetIDTable(idTable_.get());
  if (g_bLogUiErrors) {
    // Without a data folder the log goes to the working directory. It is opened for appending, so
    // messages of earlier runs stay in it. If opening fails, log_ is null and Cleanup has nothing
    // to close.
    const std::string path = gFolders.data.empty() ? std::string("ui95err.log") : gFolders.data + "\\ui95err.log";
    log_ = platform::fs::OpenFile(path, "a");
  }
  UiLog("Setup Parser\n");
}

// The order matters: the last message is written before the log closes, outside lists let go of
// the table before it is freed, and the pointers are cleared at the end. A second call finds
// everything null or empty and does nothing more, which lets both Setup and the destructor call it
// freely.
void C_Parser::Cleanup() {
  if (log_ != nullptr) {
    UiLog("Cleanup Parser\n");
    std::fclose(log_);
    log_ = nullptr;
  }
  // A list the parser made itself is left out, because it is destroyed a few lines below, ahead of
  // the table.
  if (images_ != nullptr && images_ != ownImages_.get()) images_->SetIDTable(nullptr);
  if (sounds_ != nullptr && sounds_ != ownSounds_.get()) sounds_->SetIDTable(nullptr);
  // The lists made here hold the table too; they go before it.
  ownImages_.reset();
  ownSounds_.reset();
  ownFonts_.reset();
  ownStrings_.reset();
  ownMovies_.reset();
  // From here on FindID and AddNewID return -1 and SetIDStamp does nothing, until the next Setup.
  idTable_.reset();
  handler_ = nullptr;
  window_ = nullptr;
  object_ = nullptr;
  images_ = nullptr;
  fonts_ = nullptr;
  sounds_ = nullptr;
  popups_ = nullptr;
  anims_ = nullptr;
  strings_ = nullptr;
  movies_ = nullptr;
  windowIDs_.clear();
  windowCursor_ = 0;
  scanner_.Clear();
}

// Before Setup there is no table, and the answer is -1 rather than a crash.
int32_t C_Parser::FindID(const char* name) const { return idTable_ != nullptr ? idTable_->FindText(name) : -1; }

int32_t C_Parser::AddNewID(const char* name) { return idTable_ != nullptr ? idTable_->AddText(name, 0) : -1; }

void C_Parser::SetIDStamp(int32_t stamp) {
  if (idTable_ != nullptr) idTable_->SetCheck(stamp);
}

// Reads the whole file, cuts it into words and enters each name with the number that follows it.
// For example, "ID_A 100 ID_B ID_C 200 300" enters ID_A as 100 and ID_B as 200; ID_C is dropped
// because a name is already waiting, and 300 because none is. Returns 0 when the file cannot be
// opened or read or there is no table, otherwise 1, even if no pair was found.
int C_Parser::LoadIDTable(const char* file) {
  static constexpr FailureLog kMessages = {"LoadIDTable", "LoadIDTable load failed (%s)\n",
                                           "LoadIDTable seek end failed (%s)\n", "LoadIDTable read failed (%s)\n"};
  FILE* in = OpenArtFile(file, false);
  if (in == nullptr) {
    Fail(kMessages.loader, "cannot be opened", kMessages.notOpened, file);
    return 0;
  }
  std::vector<char> bytes;
  const bool read = ReadWhole(in, file, kMessages, bytes);
  // Closed before the result is checked, so a failed read does not leave the file open.
  ResFClose(in);
  // Nothing has been entered by this point, so a failed read leaves the table as it was.
  if (!read || idTable_ == nullptr) return 0;
  // Holds the name waiting for its number; empty means that none is waiting. A name still waiting
  // at the end of the file is dropped.
  std::string name;
  size_t at = 0;
  // Every pass moves forward, either over one separator or over a word of at least one byte, so
  // the loop ends for any content. A word that touches the end of the file without a separator
  // still counts.
  while (at < bytes.size()) {
    if (EndsWord(bytes[at])) {
      ++at;
      continue;
    }
    const size_t start = at;
    while (at < bytes.size() && !EndsWord(bytes[at])) ++at;
    const char first = bytes[start];
    // The first character alone decides: a word starting with a digit or a minus sign is treated
    // as a number, so no name in an ID file can begin with either.
    if (std::isdigit(static_cast<unsigned char>(first)) != 0 || first == '-') {
      // A number without a name before it is dropped.
      if (!name.empty()) {
        // The number is passed as a start and a length inside the file's buffer, so it is not
        // copied first.
        idTable_->AddTextWithID(ScriptScanner::NumberOf(bytes.data() + start, at - start, file), name.c_str());
      }
      // Cleared whether or not a pair was entered, so one name cannot take two numbers.
      name.clear();
    } else if (name.empty()) {
      // A second name before the number is dropped.
      name.assign(bytes.data() + start, at - start);
    }
  }
  return 1;
}

// The list names ID files, which are loaded in the order they are listed.
int C_Parser::LoadIDList(const char* list) {
  std::vector<std::string> lines;
  static constexpr FailureLog kMessages = {"LoadIDList", "LoadIDTable read failed (%s)\n",
                                           "LoadIDTable read failed (%s)\n", "LoadIDTable read failed (%s)\n"};
  if (!ReadList(list, kMessages, true, lines, nullptr)) return 0;
  // The result is ignored on purpose of the loop: a file that fails does not stop those after it.
  // The 1 returned below therefore means that the list was read, not that all its files were.
  for (const std::string& line : lines) LoadIDTable(line.c_str());
  return 1;
}

// Needs a prior Setup, since LoadIDTable enters nothing without a table. A list that cannot be
// read is skipped and the next one is tried.
void C_Parser::LoadStartupIDLists() {
  // The stamp is 0 while the start-up lists load and 1 afterwards, so it has to be set before the
  // first file and changed only after the last.
  SetIDStamp(0);
  for (const char* list : kStartupIDLists) LoadIDList(list);
  SetIDStamp(1);
}
