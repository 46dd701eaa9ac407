// The menu file, art\ckptart\Common\menu.dat. Only lines whose first character is "#" are read
// (everything else is comment); a line is cut into tokens at runs of blank , = ; CR LF tab #.
// The first token is the keyword (any case):
//
//   #MENUMANAGER 6 40 2                       menus, longest text, resolution records
//   #MENU WingmanMsg AiWingman 2 0 yellow Wingman commands
//                                             message type name, extent name, pages, reserved,
//                                             colour, title (the other tokens joined by blanks)
//   #PAGE 3 0 white Formation                 items, reserved, colour, title
//   #ITEM 3 0 0xFF00FF00 0.1 1 Wedge          condition, live, colour, line step, message code,
//                                             text (the rest of the line exactly as written)
//   #RESOLUTION 800 600 20 10 300 250         screen width, height, top, left, bottom, right
//   #BACKGROUND_COLOR 0x99505050              and the 13 other colour keywords below
//
// A colour is a name of MenuColorNames (any case) or hexadecimal with or without "0x".
// The counts of MENUMANAGER, MENU and PAGE size their arrays: a MENU, PAGE, ITEM or RESOLUTION
// line beyond its count, a PAGE before any MENU and an ITEM before any PAGE are refused with
// "Bad String in menu file" and a line naming them, as is an unknown keyword; reading goes on.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "app/Version.h"
#include "app/log/LogFile.h"
#include "resmgr/ResMgr.h"
#include "sim/cockpit/radiomenu/MenuManager.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"

const MenuColorName MenuColorNames[10] = {
    {"black", 0xFF000000u},      {"white", 0xFFFFFFFFu},     {"bright_red", 0xFF0000FFu},
    {"bright_green", 0xFF00FF00u}, {"bright_blue", 0xFFFF0000u}, {"dark_grey", 0xFF505050u},
    {"light_grey", 0xFFC0C0C0u}, {"cyan", 0xFFFFFF00u},      {"yellow", 0xFF00FFFFu},
    {"dark_red", 0xFF000080u},
};

namespace {

constexpr const char* kDelimiters = " ,=;\r\n\t#";
constexpr size_t kLinePiece = 510;
constexpr size_t kNameToken = 31, kShortToken = 19;
constexpr int kMaxCondition = 13;
// Counts beyond these are taken for a damaged file.
constexpr int kMaxCount = 1000, kMaxTextLength = 1000;

bool IsDelimiter(char c) { return c != '\0' && std::strchr(kDelimiters, c) != nullptr; }

// Walks the tokens of one line; Rest() is the text after the delimiter that ended the last token.
class LineTokens {
 public:
  explicit LineTokens(const std::string& line) : line_(line) {}
  bool Next(std::string* token, size_t limit = std::string::npos) {
    while (pos_ < line_.size() && IsDelimiter(line_[pos_])) ++pos_;
    if (pos_ >= line_.size()) return false;
    const size_t start = pos_;
    while (pos_ < line_.size() && !IsDelimiter(line_[pos_])) ++pos_;
    *token = line_.substr(start, pos_ - start).substr(0, limit);
    return true;
  }
  bool NextInt(int* value) {
    std::string token;
    if (!Next(&token)) return false;
    return std::sscanf(token.c_str(), "%d", value) == 1;
  }
  std::string Rest() const {
    if (pos_ + 1 >= line_.size()) return {};
    std::string rest = line_.substr(pos_ + 1);
    while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r')) rest.pop_back();
    return rest;
  }
  std::string JoinedRest() {
    std::string joined, token;
    while (Next(&token)) joined += (joined.empty() ? "" : " ") + token;
    return joined;
  }

 private:
  const std::string& line_;
  size_t pos_ = 0;
};

int MessageTypeOfName(const std::string& name) {
  if (strcasecmp(name.c_str(), "MenuMsg") == 0) return MenuMessage::menu;
  int count = 0;
  const GameMessageInfo* catalogue = GameMessageCatalogue(&count);
  for (int i = 0; i < count; ++i) {
    if (strcasecmp(name.c_str(), catalogue[i].className) == 0) return catalogue[i].type;
  }
  return MenuMessage::none;
}

int ExtentOfName(const std::string& name) {
  static constexpr const char* kNames[] = {"AiWingman", "AiElement",      "AiFlight",  "AiPackage",
                                           "AiLeader",  "AiAllButSender", "AiNoExtent"};
  for (int i = 0; i < 7; ++i) {
    if (strcasecmp(name.c_str(), kNames[i]) == 0) return i;
  }
  return MenuExtent::noExtent;
}

// A menu, page or item colour: white when the token is unreadable.
uint32_t ElementColour(LineTokens& tokens) {
  std::string token;
  uint32_t colour = 0xFFFFFFFFu;
  if (tokens.Next(&token, kShortToken) && MenuManager::ParseColor(token.c_str(), &colour)) return colour;
  return 0xFFFFFFFFu;
}

uint32_t* ManagerColour(MenuColours& c, const std::string& keyword) {
  const struct {
    const char* name;
    uint32_t* colour;
  } kKeywords[] = {
      {"BACKGROUND_COLOR", &c.background},
      {"BORDER_COLOR", &c.border},
      {"ACTIVE_COLOR", &c.active},
      {"INACTIVE_COLOR", &c.inactive},
      {"STATUS_LINE_BACKGROUND", &c.statusLineBackground},
      {"STATUS_LINE_TEXT", &c.statusLineText},
      {"CHATBOX_BACKGROUND", &c.chatboxBackground},
      {"CHATBOX_OUTLINE", &c.chatboxOutline},
      {"CHATBOX_CURSOR", &c.chatboxCursor},
      {"CHATBOX_TEXT", &c.chatboxText},
      {"SCORES_BACKGROUND", &c.scoresBackground},
      {"SCORES_BORDER", &c.scoresBorder},
      {"SCORES_TITLE", &c.scoresTitle},
      {"SCORES_TEXT", &c.scoresText},
  };
  for (const auto& entry : kKeywords) {
    if (strcasecmp(keyword.c_str(), entry.name) == 0) return entry.colour;
  }
  return nullptr;
}

}  // namespace

bool MenuManager::ParseColor(const char* token, uint32_t* colour) {
  for (const MenuColorName& entry : MenuColorNames) {
    if (strcasecmp(token, entry.name) == 0) {
      *colour = entry.value;
      return true;
    }
  }
  unsigned value = 0;
  if (std::sscanf(token, "%x", &value) != 1) return false;
  *colour = value;
  return true;
}

void MenuManager::ReadText(const std::string& text, const char* fileName) {
  size_t start = 0;
  int lineNumber = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    ++lineNumber;
    // A line longer than the reader's buffer is read in pieces, each a line of its own.
    for (size_t piece = start; piece < end; piece += kLinePiece) {
      const std::string line = text.substr(piece, std::min(kLinePiece, end - piece));
      if (!line.empty() && line[0] == '#') ReadLine(line, lineNumber, fileName);
    }
    start = end;
  }
}

namespace {

void Refuse(const char* fileName, int lineNumber, const std::string& line, const char* why) {
  LogError("Bad String in menu file", 327, "popmenu", kBuildDate);
  std::string shown = line;
  while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r')) shown.pop_back();
  LogDataFileProblem(LogCat::cockpit, false, "%s, line %d: \"%s\" %s: line skipped", fileName, lineNumber,
                     shown.c_str(), why);
}

}  // namespace

void MenuManager::ReadLine(const std::string& line, int lineNumber, const char* fileName) {
  LineTokens tokens(line);
  std::string keyword;
  if (!tokens.Next(&keyword)) return;
  const auto refuse = [&](const char* why) { Refuse(fileName, lineNumber, line, why); };
  const size_t textLimit = textSize > 0 ? static_cast<size_t>(textSize - 1) : 0;

  if (strcasecmp(keyword.c_str(), "MENUMANAGER") == 0) {
    int menus_ = 0, length = 0, resolutions_ = 0;
    if (!tokens.NextInt(&menus_) || !tokens.NextInt(&length) || !tokens.NextInt(&resolutions_) || menus_ < 0 ||
        length < 0 || resolutions_ < 0 || menus_ > kMaxCount || length > kMaxTextLength || resolutions_ > kMaxCount) {
      return refuse("has counts that are missing or out of range");
    }
    menuCount = menus_;
    menus.assign(static_cast<size_t>(menuCount), MenuRecord{});
    textSize = length + 1;
    resolutionCount = resolutionFill = resolutions_;
    resolutions.assign(static_cast<size_t>(resolutionCount), MenuResolution{});
    filledMenus_ = 0;
    return;
  }
  if (strcasecmp(keyword.c_str(), "MENU") == 0) {
    if (filledMenus_ >= menuCount) return refuse("is one MENU more than the MENUMANAGER line declares");
    MenuRecord menu;
    std::string name, extentName;
    tokens.Next(&name, kNameToken);
    tokens.Next(&extentName, kShortToken);
    menu.messageType = MessageTypeOfName(name);
    menu.extent = ExtentOfName(extentName);
    if (!tokens.NextInt(&menu.pageCount) || menu.pageCount < 0 || menu.pageCount > kMaxCount) {
      return refuse("has a page count that is missing or out of range");
    }
    tokens.NextInt(&menu.reserved);
    menu.colour = ElementColour(tokens);
    menu.title = tokens.JoinedRest().substr(0, textLimit);
    menu.pages.assign(static_cast<size_t>(menu.pageCount), MenuPage{});
    menus[static_cast<size_t>(filledMenus_++)] = std::move(menu);
    return;
  }
  if (strcasecmp(keyword.c_str(), "PAGE") == 0) {
    if (filledMenus_ == 0) return refuse("comes before any MENU");
    MenuRecord& menu = menus[static_cast<size_t>(filledMenus_ - 1)];
    if (menu.filled >= menu.pageCount) return refuse("is one PAGE more than its MENU declares");
    MenuPage page_;
    if (!tokens.NextInt(&page_.itemCount) || page_.itemCount < 0 || page_.itemCount > kMaxCount) {
      return refuse("has an item count that is missing or out of range");
    }
    tokens.NextInt(&page_.reserved);
    page_.colour = ElementColour(tokens);
    page_.title = tokens.JoinedRest().substr(0, textLimit);
    page_.items.assign(static_cast<size_t>(page_.itemCount), MenuItem{});
    menu.pages[static_cast<size_t>(menu.filled++)] = std::move(page_);
    return;
  }
  if (strcasecmp(keyword.c_str(), "ITEM") == 0) {
    MenuRecord* menu = filledMenus_ > 0 ? &menus[static_cast<size_t>(filledMenus_ - 1)] : nullptr;
    if (menu == nullptr || menu->filled == 0) return refuse("comes before any PAGE");
    MenuPage& owner = menu->pages[static_cast<size_t>(menu->filled - 1)];
    if (owner.filled >= owner.itemCount) return refuse("is one ITEM more than its PAGE declares");
    MenuItem item;
    std::string step;
    tokens.NextInt(&item.condition);
    if (item.condition > kMaxCondition) item.condition = 0;
    tokens.NextInt(&item.live);
    item.colour = item.currentColour = ElementColour(tokens);
    if (tokens.Next(&step)) std::sscanf(step.c_str(), "%f", &item.lineStep);
    tokens.NextInt(&item.messageCode);
    item.text = tokens.Rest().substr(0, textLimit);
    owner.items[static_cast<size_t>(owner.filled++)] = std::move(item);
    return;
  }
  if (strcasecmp(keyword.c_str(), "RESOLUTION") == 0) {
    if (resolutionFill <= 0) return refuse("is one RESOLUTION more than the MENUMANAGER line declares");
    MenuResolution r;
    if (!tokens.NextInt(&r.width) || !tokens.NextInt(&r.height) || !tokens.NextInt(&r.top) ||
        !tokens.NextInt(&r.left) || !tokens.NextInt(&r.bottom) || !tokens.NextInt(&r.right)) {
      return refuse("needs six integers");
    }
    resolutions[static_cast<size_t>(--resolutionFill)] = r;
    return;
  }
  if (uint32_t* colour = ManagerColour(colours, keyword)) {
    std::string token;
    if (tokens.Next(&token, kShortToken)) ParseColor(token.c_str(), colour);
    return;
  }
  refuse("has an unknown keyword");
}

void MenuManager::ReadFile() {
  char name[256];
  std::snprintf(name, sizeof name, "%sCommon\\menu.dat", "art\\ckptart\\");
  FILE* file = ResFOpen(name, "rt");
  if (file == nullptr) {
    LogDataFileProblem(LogCat::cockpit, true, "%s cannot be opened: the radio menus are empty", name);
    return;
  }
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  ReadText(text, name);
}
