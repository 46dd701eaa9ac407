// The script parsers: windows with their controls, pop-up menus, and the list scripts of images,
// fonts, sounds, texts and movies; the random group lists.
#include <memory>
#include <string>

#include "app/MonoPrint.h"
#include "app/NotBuiltYet.h"
#include "resmgr/ResMgr.h"
#include "ui/toolkit/C_AnimList.h"
#include "ui/toolkit/C_Bitmap.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Control.h"
#include "ui/toolkit/C_FontList.h"
#include "ui/toolkit/C_Hash.h"
#include "ui/toolkit/C_ImageList.h"
#include "ui/toolkit/C_MovieList.h"
#include "ui/toolkit/C_Parser.h"
#include "ui/toolkit/C_RandomGroupList.h"
#include "ui/toolkit/C_SoundList.h"
#include "ui/toolkit/C_StringTable.h"
#include "ui/toolkit/C_Text.h"
#include "ui/toolkit/C_Window.h"

namespace {

constexpr int32_t kStringSlots = 2000;

// The object keywords whose controls are not built yet, by the keyword's report.
const char* NotBuiltControl(int16_t token) {
  // The numbers are positions in the scanner's kObjectKeywords. A token that gets null here is
  // logged by ControlParser as not found.
  switch (token) {
    case 4: return "C_Parser::ControlParser [EDITBOX]";
    case 5: return "C_Parser::ControlParser [LISTBOX]";
    case 6: return "C_Parser::ControlParser [SCROLLBAR]";
    case 7: return "C_Parser::ControlParser [TREELIST]";
    case 11: return "C_Parser::ControlParser [LINE]";
    case 12: return "C_Parser::ControlParser [BOX]";
    case 13: return "C_Parser::ControlParser [MARQUE]";
    case 15: return "C_Parser::ControlParser [LOCATOR]";
    case 17: return "C_Parser::ControlParser [SLIDER]";
    case 19: return "C_Parser::ControlParser [PANNER]";
    case 20: return "C_Parser::ControlParser [ANIM]";
    case 23: return "C_Parser::ControlParser [FILL]";
    case 25: return "C_Parser::ControlParser [CLOCK]";
    case 26: return "C_Parser::ControlParser [TILE]";
    default: return nullptr;
  }
}

}  // namespace

// ---- Windows and controls ----

C_Window* C_Parser::ParseWindow(const char* file) {
  if (LoadScript(file) == 0) return nullptr;
  // Whatever stands before the first [WINDOW] is passed over, and one call builds one window.
  while (NextToken()) {
    if (FindToken() == kWindow) return WindowParser();
  }
  return nullptr;
}

// Builds a window from what follows its [WINDOW] token; the caller owns the result. The window's
// own keywords are accepted until the first object token. From there on ControlParser and
// SkipBlock each read ahead to the next object token and leave it in token_, so the loop goes on
// from that token.
C_Window* C_Parser::WindowParser() {
  auto window = std::make_unique<C_Window>();
  window_ = window.get();
  object_ = nullptr;
  bool windowKeywords = true;
  bool haveToken = NextToken();
  while (haveToken) {
    const int16_t token = FindToken();
    if (token == kNothing) {
      if (windowKeywords) {
        if (const int16_t keyword = C_Window::FindKeyword(token_.c_str()); keyword > 0) {
          ReadParameters(UnknownName::minusOne);
          window->ApplyKeyword(keyword, values_, text_, handler_);
          ClearParameters();
        }
      }
      haveToken = NextToken();
      continue;
    }
    // A second window, or fonts, end the window's own keywords.
    if (windowKeywords && (token == kWindow || token == kMakeFont)) break;
    // From here a further [WINDOW] falls to the default case, where MakeControl has nothing for
    // it, so its keywords are read past and do not alter this window.
    windowKeywords = false;
    switch (token) {
      case kPopupMenu:
      case kMovie:
        MonoPrint("ControlParser: Token NOT FOUND [%s]\n", token_.c_str());
        haveToken = NextToken();
        continue;
      case kMakeFont:
      case kImage:
      case kSound:
      case kStringList:
      case kAnimation: SkipBlock(); break;
      default:
        if (C_Base* control = ControlParser(token)) window->AddControl(control);
        break;
    }
    // The block just handled has already fetched the next token. Calling NextToken here would lose
    // it; an empty token_ means the script has ended.
    haveToken = !token_.empty();
  }
  window_ = nullptr;
  object_ = nullptr;
  return window.release();
}

// Null is a normal answer: ControlParser then reports the token and still reads through its block.
C_Base* C_Parser::MakeControl(int16_t token) {
  switch (token) {
    case kButton: return new C_Button();
    case kText: return new C_Text();
    case kBitmap: return new C_Bitmap();
    default: return nullptr;
  }
}

// Leaves the next object token in token_, as ControlParser does, so that WindowParser can treat
// both alike.
void C_Parser::SkipBlock() {
  while (NextToken()) {
    if (FindToken() != kNothing) return;
  }
}

// Common keywords are tried first, so a name known to both the common list and the control goes to
// the common one. A token known to neither is ignored, and the next NextToken passes over its
// parameters.
void C_Parser::ReadKeywordsOf(C_Base* control) {
  if (const int16_t common = C_Control::FindCommonKeyword(token_.c_str()); common > 0) {
    // An unknown name in a window script reads as -1 and makes no new ID; the list scripts are the
    // ones that add names.
    ReadParameters(UnknownName::minusOne);
    C_Control::ApplyCommonKeyword(control, common, values_, text_, handler_);
    ClearParameters();
    return;
  }
  if (const int16_t own = control->FindKeyword(token_.c_str()); own > 0) {
    ReadParameters(UnknownName::minusOne);
    control->ApplyKeyword(own, values_, text_, handler_);
    ClearParameters();
  }
}

// Reads the whole block even when no control was made, so that the keywords of such a block are
// not taken for something else's. The caller takes over the returned control, or gets null.
C_Base* C_Parser::ControlParser(int16_t token) {
  std::unique_ptr<C_Base> control(MakeControl(token));
  if (control == nullptr) {
    if (const char* report = NotBuiltControl(token)) {
      NotBuiltYet(report);
    } else {
      MonoPrint("ControlParser: Token NOT FOUND [%s]\n", token_.c_str());
    }
  }
  // A plain pointer for the time the block is read; it is cleared before the control is handed
  // over.
  object_ = control.get();
  while (NextToken()) {
    if (FindToken() != kNothing) break;
    if (control != nullptr) ReadKeywordsOf(control.get());
  }
  object_ = nullptr;
  return control.release();
}

C_PopupMenu* C_Parser::ParsePopupMenu(const char* file) {
  if (LoadScript(file) == 0) return nullptr;
  while (NextToken()) {
    if (FindToken() == kPopupMenu) {
      NotBuiltYet("C_Parser::PopupMenuParser");
      return nullptr;
    }
  }
  return nullptr;
}

// ---- List scripts ----

// Every token of the loaded script is offered to `apply`, which reads its parameters when the
// token is a keyword of its lists.
template <class Apply>
void C_Parser::EachToken(Apply apply) {
  // Parameters are cleared after each token, whether or not it was a keyword, so the callback may
  // return early and nothing carries over to the next token.
  while (NextToken()) {
    apply();
    ClearParameters();
  }
}

// A list is made only when the parser has none yet, and it is kept, so several scripts add to the
// same one. The list is returned even when the file could not be loaded; a null test does not tell
// the caller about a failure. The other list parsers work the same way.
C_ImageList* C_Parser::ParseImageScript(const char* file) {
  if (images_ == nullptr) {
    ownImages_ = std::make_unique<C_ImageList>();
    ownImages_->Setup();
    ownImages_->SetIDTable(idTable_.get());
    images_ = ownImages_.get();
  }
  if (LoadScript(file) == 0) return images_;
  EachToken([this] {
    if (const int16_t keyword = C_ImageList::FindKeyword(token_.c_str()); keyword > 0) {
      // These scripts define names, so one not yet in the ID table gets a new ID here.
      ReadParameters(UnknownName::newID);
      images_->ApplyKeyword(keyword, values_, text_, handler_);
    } else if (const int16_t anim = C_AnimList::FindKeyword(token_.c_str()); anim > 0) {
      // The parameters are read even without an animation list, because reading them is what gives
      // new names their IDs.
      ReadParameters(UnknownName::newID);
      if (anims_ != nullptr) anims_->ApplyKeyword(anim, values_, text_, handler_);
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
  // A font is described over several tokens, so the description and its ID are members that
  // outlast one callback. Resetting them keeps a previous script's last font out of this one.
  fontDescription_ = FontDescription{};
  fontID_ = 0;
  EachToken([this] {
    if (const int16_t keyword = C_FontList::FindKeyword(token_.c_str()); keyword > 0) {
      ReadParameters(UnknownName::newID);
      fonts_->ApplyKeyword(keyword, values_, text_, &fontDescription_, &fontID_);
    }
  });
  return fonts_;
}

C_SoundList* C_Parser::OwnSoundList() {
  if (sounds_ == nullptr) {
    ownSounds_ = std::make_unique<C_SoundList>();
    ownSounds_->Setup();
    ownSounds_->SetIDTable(idTable_.get());
    sounds_ = ownSounds_.get();
  }
  return sounds_;
}

// Both sound entry points end here. OwnSoundList must have run and a script must be loaded, as
// sounds_ is used without a test.
C_SoundList* C_Parser::ParseSoundTokens() {
  EachToken([this] {
    if (const int16_t keyword = C_SoundList::FindKeyword(token_.c_str()); keyword > 0) {
      ReadParameters(UnknownName::newID);
      sounds_->ApplyKeyword(keyword, values_, text_, handler_);
    }
  });
  return sounds_;
}

C_SoundList* C_Parser::ParseSoundScript(const char* file) {
  OwnSoundList();
  if (LoadScript(file) == 0) return sounds_;
  return ParseSoundTokens();
}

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
    const int16_t keyword = C_StringTable::FindKeyword(token_.c_str());
    if (keyword <= 0) return;
    // The text's ID comes from the string table and not from the ID table, so an unknown name must
    // not get a new ID while it is read. It is kept in unknownName_ and bound to the text's ID
    // below.
    ReadParameters(UnknownName::noID);
    strings_->ApplyKeyword(keyword, values_, text_, handler_);
    // A name the table lacked now names the text's new ID.
    if (!unknownName_.empty() && strings_->GetLastAddedID() != -1 && idTable_ != nullptr) {
      idTable_->AddTextWithID(strings_->GetLastAddedID(), unknownName_.c_str());
    }
  });
  return strings_;
}

C_MovieList* C_Parser::ParseMovieScript(const char* file) {
  if (movies_ == nullptr) {
    ownMovies_ = std::make_unique<C_MovieList>();
    ownMovies_->Setup();
    movies_ = ownMovies_.get();
  }
  if (LoadScript(file) == 0) return movies_;
  EachToken([this] {
    if (const int16_t keyword = C_MovieList::FindKeyword(token_.c_str()); keyword > 0) {
      ReadParameters(UnknownName::newID);
      movies_->ApplyKeyword(keyword, values_, text_, handler_);
    }
  });
  return movies_;
}

std::unique_ptr<C_RandomGroupList> C_Parser::ParseGroupList(const char* file) {
  auto groups = std::make_unique<C_RandomGroupList>();
  if (LoadScript(file) == 0) return groups;
  while (position_ < length_) {
    ReadLineValues();
    if (valueCount_ > 0) groups->Add(values_[0], values_[1]);
    ClearParameters();
  }
  return groups;
}
