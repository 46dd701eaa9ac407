// The script parsers: windows with their controls, pop-up menus, and the list scripts of images,
// fonts, sounds, texts and movies; the random group lists.
#include <array>
#include <memory>
#include <string>

#include "app/log/MonoPrint.h"
#include "resmgr/ResMgr.h"
#include "ui/controls/C_Anim.h"
#include "ui/controls/C_Bitmap.h"
#include "ui/controls/C_Box.h"
#include "ui/controls/C_Clock.h"
#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_Line.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Locator.h"
#include "ui/controls/C_Marque.h"
#include "ui/controls/C_Panner.h"
#include "ui/controls/C_Slider.h"
#include "ui/controls/C_Text.h"
#include "ui/controls/C_Tile.h"
#include "ui/controls/C_TreeList.h"
#include "ui/parser/C_Parser.h"
#include "ui/resources/C_AnimList.h"
#include "ui/resources/C_Hash.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/C_RandomGroupList.h"
#include "ui/resources/C_SoundList.h"
#include "ui/resources/Keywords.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Control.h"
#include "ui/toolkit/C_Fill.h"
#include "ui/toolkit/C_MovieList.h"
#include "ui/toolkit/C_PopupManager.h"
#include "ui/toolkit/C_PopupMenu.h"
#include "ui/toolkit/C_ScrollBar.h"
#include "ui/toolkit/C_Window.h"

namespace {

// The size given to the string table that ParseStringScript makes when the parser was set up
// without one.
constexpr int32_t kStringSlots = 2000;

// The position of a keyword is its Token value, for example "[SCROLLBAR]" at 6 is kScrollBar. An
// entry added, removed or moved here needs the same change in the enum, or scripts build the wrong
// controls.
constexpr std::array<const char*, 27> kObjectKeywords = {
    "[NOTHING]",   "[WINDOW]",  "[BUTTON]", "[TEXT]",   "[EDITBOX]",   "[LISTBOX]", "[SCROLLBAR]",
    "[TREELIST]",  "[MAKEFONT]", "[IMAGE]", "[BITMAP]", "[LINE]",      "[BOX]",     "[MARQUE]",
    "[ANIMATION]", "[LOCATOR]", "[SOUND]",  "[SLIDER]", "[POPUPMENU]", "[PANNER]",  "[ANIM]",
    "[STRINGLIST]", "[MOVIE]",  "[FILL]",   "[TREELIST]", "[CLOCK]",   "[TILE]",
};

}  // namespace

// Looks at the current token without moving on, so the same token can be tested again by the next
// parser that takes over.
int16_t C_Parser::FindToken() const { return FindKeywordIn(kObjectKeywords, scanner_.Token().c_str()); }

template <class Apply>
void C_Parser::ApplyWith(UnknownName unknown, Apply apply) {
  // The values and the text belong to the scanner and are cleared after the call, so the callback
  // must use them at once and keep no pointer to them. Clearing keeps one keyword's values from
  // reaching the next.
  scanner_.ReadParameters(idTable_.get(), unknown);
  apply(scanner_.Values(), scanner_.Text());
  scanner_.ClearParameters();
}

// ---- Windows and controls ----

C_Window* C_Parser::ParseWindow(const char* file) {
  // Tokens before the first [WINDOW] are passed over, and only that window is built. The caller
  // owns the result.
  if (LoadScript(file) == 0) return nullptr;
  while (scanner_.NextToken()) {
    if (FindToken() == kWindow) return WindowParser();
  }
  return nullptr;
}

// Expects [WINDOW] to be the current token. At the top of each round the current token is one that
// nobody has handled yet, and every branch has to keep that so. The window is held by a unique_ptr
// until the end and then released to the caller.
C_Window* C_Parser::WindowParser() {
  auto window = std::make_unique<C_Window>();
  window_ = window.get();
  object_ = nullptr;
  bool windowKeywords = true;
  bool haveToken = scanner_.NextToken();
  while (haveToken) {
    const int16_t token = FindToken();
    if (token == kNothing) {
      // Once a control has begun, keywords outside any block are ignored rather than applied to
      // the window.
      if (windowKeywords) {
        if (const int16_t keyword = C_Window::FindKeyword(scanner_.Token().c_str()); keyword > 0) {
          ApplyWith(UnknownName::minusOne,
                    [&](const int32_t* values, const char* text) { window->ApplyKeyword(keyword, values, text, handler_); });
        }
      }
      haveToken = scanner_.NextToken();
      continue;
    }
    // A second window, or fonts, end the window's own keywords.
    if (windowKeywords && (token == kWindow || token == kMakeFont)) break;
    // Any object keyword that gets here closes the window's own section, even one whose block is
    // then skipped. A [WINDOW] after this point no longer ends the loop: it reaches the default
    // case, where MakeControl has nothing for it and its block is read without effect.
    windowKeywords = false;
    switch (token) {
      case kPopupMenu:
      case kMovie:
        // Only the keyword itself is stepped over. The keywords below it then come round as
        // kNothing and are dropped, because windowKeywords is already off.
        MonoPrint("ControlParser: Token NOT FOUND [%s]\n", scanner_.Token().c_str());
        haveToken = scanner_.NextToken();
        continue;
      case kMakeFont:
      case kImage:
      case kSound:
      case kStringList:
      case kAnimation: SkipBlock(); break;
      case kScrollBar:
        // A scroll bar belongs to its client area as well as to the window.
        if (C_Base* bar = ControlParser(token)) window->AddScrollBar(static_cast<C_ScrollBar*>(bar));
        break;
      default:
        // Null means that the keyword makes no control; its block has been consumed all the same.
        if (C_Base* control = ControlParser(token)) window->AddControl(control);
        break;
    }
    // HasToken and not NextToken: SkipBlock and ControlParser stop on the next object keyword
    // without handling it. If [BUTTON] is followed by [TEXT], the token is already [TEXT] here,
    // and moving on would lose that control.
    haveToken = scanner_.HasToken();
  }
  // The window passes to the caller now, so the parser must not keep pointers to it.
  window_ = nullptr;
  object_ = nullptr;
  return window.release();
}

// The caller owns the new control. Null is a normal answer for object keywords that stand for no
// control, such as [WINDOW] or [IMAGE].
C_Base* C_Parser::MakeControl(int16_t token) {
  switch (token) {
    case kButton: return new C_Button();
    case kText: return new C_Text();
    case kBitmap: return new C_Bitmap();
    case kLine: return new C_Line();
    case kBox: return new C_Box();
    case kFill: return new C_Fill();
    case kTile: return new C_Tile();
    case kScrollBar: return new C_ScrollBar();
    case kListBox: return new C_ListBox();
    case kSlider: return new C_Slider();
    case kEditBox: return new C_EditBox();
    case kTreeList: return new C_TreeList();
    case kAnim: return new C_Anim();
    case kMarque: return new C_Marque();
    case kLocator: return new C_Locator();
    case kPanner: return new C_Panner();
    case kClock: return new C_Clock();
    default: return nullptr;
  }
}

void C_Parser::SkipBlock() {
  // The first NextToken leaves the keyword that opened the block, so the caller's loop makes
  // progress even when the block is empty.
  while (scanner_.NextToken()) {
    if (FindToken() != kNothing) return;
  }
}

void C_Parser::ReadKeywordsOf(C_Base* control) {
  // Common keywords are tried first, so a control never sees its own version of a keyword that
  // C_Control also knows. A token that neither knows is dropped without a message.
  if (const int16_t common = C_Control::FindCommonKeyword(scanner_.Token().c_str()); common > 0) {
    ApplyWith(UnknownName::minusOne, [&](const int32_t* values, const char* text) {
      C_Control::ApplyCommonKeyword(control, common, values, text, handler_);
    });
    return;
  }
  if (const int16_t own = control->FindKeyword(scanner_.Token().c_str()); own > 0) {
    ApplyWith(UnknownName::minusOne,
              [&](const int32_t* values, const char* text) { control->ApplyKeyword(own, values, text, handler_); });
  }
}

// Returns with the next object keyword as the current token, or at the end of the script. The
// caller owns the control.
C_Base* C_Parser::ControlParser(int16_t token) {
  std::unique_ptr<C_Base> control(MakeControl(token));
  if (control == nullptr) MonoPrint("ControlParser: Token NOT FOUND [%s]\n", scanner_.Token().c_str());
  object_ = control.get();
  // The block is read even when there is no control. Without that the token would stay on the same
  // object keyword and the loop in WindowParser would never end.
  while (scanner_.NextToken()) {
    if (FindToken() != kNothing) break;
    if (control != nullptr) ReadKeywordsOf(control.get());
  }
  object_ = nullptr;
  // The window frees the controls its script made; a control's [SETUP] says so, and one whose
  // script lost that line (or turned it off) must not be left to nobody.
  if (control != nullptr) control->SetFlagBitOn(C_BIT_REMOVE);
  return control.release();
}

C_PopupMenu* C_Parser::ParsePopupMenu(const char* file) {
  // Only the first [POPUPMENU] of a script is read; a file that describes more gives just that
  // one.
  if (LoadScript(file) == 0) return nullptr;
  while (scanner_.NextToken()) {
    if (FindToken() == kPopupMenu) return PopupMenuParser();
  }
  return nullptr;
}

// The menu's keywords up to the next object keyword; the menu goes to the pop-up manager.
C_PopupMenu* C_Parser::PopupMenuParser() {
  // The scanner must stand on [POPUPMENU], as ParsePopupMenu leaves it, since reading begins with
  // the token after it.
  auto menu = std::make_unique<C_PopupMenu>();
  object_ = menu.get();
  while (scanner_.NextToken()) {
    if (FindToken() != kNothing) break;
    ReadKeywordsOf(menu.get());
  }
  object_ = nullptr;
  // Ownership leaves the unique_ptr here and goes to the pop-up manager, so the returned pointer
  // is for use only and the caller must not delete it.
  C_PopupMenu* parsed = menu.release();
  if (popups_ != nullptr) {
    popups_->AddMenu(parsed);
  } else {
    // Nobody to own it: the caller gets nothing rather than a menu that leaks.
    delete parsed;
    return nullptr;
  }
  return parsed;
}

// ---- List scripts ----

// Every token of the loaded script is offered to `apply`, which reads its parameters when the
// token is a keyword of its lists.
template <class Apply>
void C_Parser::EachToken(Apply apply) {
  while (scanner_.NextToken()) apply();
}

// The list is made before the script is opened, so callers get a list even when the load fails. It
// is made once: images_ stays set, and later scripts add to the same list.
C_ImageList* C_Parser::ParseImageScript(const char* file) {
  if (images_ == nullptr) {
    ownImages_ = std::make_unique<C_ImageList>();
    ownImages_->Setup();
    // The list gets the parser's ID table, as Setup does for a list that is handed in, so both
    // work with the same names and numbers.
    ownImages_->SetIDTable(idTable_.get());
    images_ = ownImages_.get();
  }
  if (LoadScript(file) == 0) return images_;
  EachToken([this] {
    // Image keywords go before animation keywords, so a word that both lists know counts as an
    // image keyword.
    if (const int16_t keyword = C_ImageList::FindKeyword(scanner_.Token().c_str()); keyword > 0) {
      ApplyWith(UnknownName::newID, [&](const int32_t* values, const char* text) {
        images_->ApplyKeyword(keyword, values, text, handler_);
      });
    } else if (const int16_t anim = C_AnimList::FindKeyword(scanner_.Token().c_str()); anim > 0) {
      ApplyWith(UnknownName::newID, [&](const int32_t* values, const char* text) {
        // The parameters are read even without an animation list, so new names in them still get
        // their numbers in the ID table.
        if (anims_ != nullptr) anims_->ApplyKeyword(anim, values, text, handler_);
      });
    }
  });
  return images_;
}

C_FontList* C_Parser::ParseFontScript(const char* file) {
  if (fonts_ == nullptr) {
    ownFonts_ = std::make_unique<C_FontList>();
    ownFonts_->Setup(handler_);
    fonts_ = ownFonts_.get();
  }
  if (LoadScript(file) == 0) return fonts_;
  // The description and the font ID build up over several keywords, which is why they are members
  // passed by pointer. They are reset for each script so that a font does not take over settings
  // from the file before.
  fontDescription_ = FontDescription{};
  fontID_ = 0;
  EachToken([this] {
    if (const int16_t keyword = C_FontList::FindKeyword(scanner_.Token().c_str()); keyword > 0) {
      ApplyWith(UnknownName::newID, [&](const int32_t* values, const char* text) {
        fonts_->ApplyKeyword(keyword, values, text, &fontDescription_, &fontID_);
      });
    }
  });
  return fonts_;
}

// Has to run before ParseSoundTokens, which uses sounds_ without a null check; both sound script
// parsers call it first.
C_SoundList* C_Parser::OwnSoundList() {
  if (sounds_ == nullptr) {
    ownSounds_ = std::make_unique<C_SoundList>();
    ownSounds_->Setup();
    ownSounds_->SetIDTable(idTable_.get());
    sounds_ = ownSounds_.get();
  }
  return sounds_;
}

C_SoundList* C_Parser::ParseSoundTokens() {
  EachToken([this] {
    if (const int16_t keyword = C_SoundList::FindKeyword(scanner_.Token().c_str()); keyword > 0) {
      ApplyWith(UnknownName::newID, [&](const int32_t* values, const char* text) {
        sounds_->ApplyKeyword(keyword, values, text, handler_);
      });
    }
  });
  return sounds_;
}

// For a data name, which is looked for under the art folders.
C_SoundList* C_Parser::ParseSoundScript(const char* file) {
  OwnSoundList();
  if (LoadScript(file) == 0) return sounds_;
  return ParseSoundTokens();
}

// For a path that LoadSoundList has already joined to its folder: it is opened as it stands,
// without the art folder search or the name checks. LoadScriptFrom reports a failed open and
// closes the file.
C_SoundList* C_Parser::ParseSoundScriptAt(const char* path) {
  OwnSoundList();
  if (LoadScriptFrom(ResFOpen(path, "rb"), path) == 0) return sounds_;
  return ParseSoundTokens();
}

C_StringTable* C_Parser::ParseStringScript(const char* file) {
  if (strings_ == nullptr) {
    ownStrings_ = std::make_unique<C_StringTable>();
    ownStrings_->Setup(kStringSlots);
    strings_ = ownStrings_.get();
  }
  if (LoadScript(file) == 0) return strings_;
  EachToken([this] {
    const int16_t keyword = C_StringTable::FindKeyword(scanner_.Token().c_str());
    if (keyword <= 0) return;
    // Unknown names get no number of their own here. The string table chooses the ID of a new
    // text, and a number handed out by the ID table could differ from it.
    ApplyWith(UnknownName::noID, [&](const int32_t* values, const char* text) {
      strings_->ApplyKeyword(keyword, values, text, handler_);
      // A name the table lacked now names the text's new ID.
      const std::string& name = scanner_.UnknownNameSeen();
      // This must follow ApplyKeyword, which sets the last added ID. If a script adds a text under
      // a name that the table lacks and the string table gives it ID 300, the name is entered as
      // 300, and a window script loaded later reads that name as 300. With -1 there is no added
      // text to name.
      if (!name.empty() && strings_->GetLastAddedID() != -1 && idTable_ != nullptr) {
        idTable_->AddTextWithID(strings_->GetLastAddedID(), name.c_str());
      }
    });
  });
  return strings_;
}

// Works like the image scripts: the list is made on first use, returned even when the load fails,
// and shared by later scripts.
C_MovieList* C_Parser::ParseMovieScript(const char* file) {
  if (movies_ == nullptr) {
    ownMovies_ = std::make_unique<C_MovieList>();
    ownMovies_->Setup();
    movies_ = ownMovies_.get();
  }
  if (LoadScript(file) == 0) return movies_;
  EachToken([this] {
    if (const int16_t keyword = C_MovieList::FindKeyword(scanner_.Token().c_str()); keyword > 0) {
      ApplyWith(UnknownName::newID, [&](const int32_t* values, const char* text) {
        movies_->ApplyKeyword(keyword, values, text, handler_);
      });
    }
  });
  return movies_;
}

// The result is never null; a script that cannot be loaded gives an empty list.
std::unique_ptr<C_RandomGroupList> C_Parser::ParseGroupList(const char* file) {
  auto groups = std::make_unique<C_RandomGroupList>();
  if (LoadScript(file) == 0) return groups;
  while (!scanner_.AtEnd()) {
    // Groups have no keywords, so the script is read by lines and not by tokens.
    scanner_.ReadLineValues(idTable_.get());
    // A line "12,7" adds the pair (12, 7), and values after the second are not used. A line with
    // no value adds nothing, while a line with a single value still adds a pair.
    if (scanner_.Count() > 0) groups->Add(scanner_.Values()[0], scanner_.Values()[1]);
    // Without this the values of one line would still be there when the next one is read.
    scanner_.ClearParameters();
  }
  return groups;
}
