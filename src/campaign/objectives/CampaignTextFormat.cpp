// The campaign texts that name entities and places: entity names, location phrases, article forms
// and the expansion of event texts.
#include <cctype>
#include <cmath>
#include <cstring>

#include "campaign/objectives/CampaignTextFormat.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/files/CampaignText.h"
#include "campaign/objectives/Objective.h"
#include "campaign/teams/Team.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/VortanLists.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuLinkedList.h"

namespace {

constexpr size_t kNameLength = 80;
constexpr size_t kEventTextLength = 1024;
// Applied to a grid distance before rounding: 10 cells give 5.398, shown as 5.
constexpr float kCellsToMiles = 0.5398847f;

std::string NameOf(CampBaseClass* entity, bool full) {
  char buffer[kNameLength + 1] = {};
  if (full) {
    entity->GetFullName(buffer, sizeof buffer, 0);
  } else {
    entity->GetName(buffer, sizeof buffer, 0);
  }
  return buffer;
}

// The empty test comes first because strchr also finds the terminating zero, which would make an
// empty name count as a vowel.
bool StartsWithVowel(const std::string& text) {
  return !text.empty() && std::strchr("AEIOUaeiou", text[0]) != nullptr;
}

// Letters other than E and G, in either case, fall through to SOList, so S, N and T share it.
VuLinkedList* CandidatesFor(char kind) {
  if (kind == 'E' || kind == 'e') return AllObjList;
  if (kind == 'G' || kind == 'g') return POList;
  return SOList;
}

// Changes ASCII a to z only; a word that opens with any other byte, such as an accented letter,
// stays as it is.
void Capitalise(std::string& word) {
  if (!word.empty() && word[0] >= 'a' && word[0] <= 'z') word[0] = static_cast<char>(word[0] - 32);
}

// Each entity takes two words of ids, number then creator, so digit 1 reads ids[2] and ids[3]. A
// digit of -1, meaning none was read, gives nullptr.
CampBaseClass* EventEntity(const CampaignEventData& event, int digit) {
  if (digit < 0 || digit > 1) return nullptr;
  return FindCampEntityById(VU_ID(event.ids[static_cast<size_t>(2 * digit)], event.ids[static_cast<size_t>(2 * digit + 1)]));
}

}  // namespace

// Form and option matter for units only: an objective gets its plain name whatever they are, and
// an entity that is neither gives an empty string. Form 'F' takes the full name even without
// option 'O'.
std::string GetEntityName(CampBaseClass* entity, char form, char option) {
  if (entity == nullptr) return IndexedString(168, kNameLength);
  const bool full = option == 'O';
  if (entity->IsObjective()) return NameOf(entity, false);
  if (!entity->IsUnit()) return std::string();
  if (form == 'F') return NameOf(entity, true);
  return NameOf(entity, full);
}

// Finds the nearest objective in the list for the kind letter, then picks a phrase by kind,
// distance and language. With no objective, or one 9999 cells or more away, the text is left
// unchanged.
void AppendLocationText(char kind, int16_t x, int16_t y, std::string& text) {
  float distance = -1.0f;
  CampBaseClass* nearest = FindNearestObjectiveInList(CandidatesFor(kind), x, y, &distance);
  if (nearest == nullptr) return;
  int16_t ox = 0, oy = 0;
  nearest->GetLocation(&ox, &oy);
  distance = GridDistance(ox, oy, x, y);
  if (distance >= 9999.0f) return;
  std::string name = NameOf(nearest, false).substr(0, 60);
  // Only lower-case g and s drop the direction when closer than 2 cells; upper-case G and S still
  // give distance and direction there.
  const bool nearOnly = (kind == 'g' || kind == 's') && distance < 2.0f;
  // Sector 8 stands for no direction: below it the phrase names a direction from entries 30 to 37,
  // and an out-of-range result is folded into it.
  int sector = 8;
  std::string direction;
  if (!nearOnly) {
    sector = DirectionTo(ox, oy, x, y);
    if (sector < 0 || sector > 8) sector = 8;
    direction = IndexedString(30 + sector, 40);
  }
  // In language 4 a name opening with a vowel takes its own phrase entries, 3991 to 3994 in place
  // of 51 to 54.
  const bool vowel = GetLanguageNumber() == 4 && StartsWithVowel(name);
  std::string phrase;
  const bool named = kind == 'E' || kind == 'e' || kind == 'T' || kind == 't';
  if (named) {
    phrase = name;
  } else if (sector < 8 && !nearOnly) {
    if (kind == 'N' || kind == 'n') {
      phrase = SubstituteText(40, IndexedString(vowel ? 3993 : 53), {direction, name});
    } else if (kind == 'g' || kind == 's') {
      // Lower-case g and s give miles, while the kinds left for the last branch give grid cells.
      const std::string miles = std::to_string(std::lround(distance * kCellsToMiles));
      phrase = SubstituteText(40, IndexedString(vowel ? 3992 : 52), {miles, direction, name});
    } else {
      const std::string cells = std::to_string(std::lround(distance));
      phrase = SubstituteText(40, IndexedString(vowel ? 3991 : 51), {cells, direction, name});
    }
  } else {
    auto* objective = AsObjective(nearest);
    const int type = objective != nullptr ? objective->GetType() : 0;
    int entry = vowel ? 3994 : 54;
    // A city or town overrides the vowel choice as well: entry 55 for an upper-case kind, 56 for a
    // lower-case one.
    if (type == ObjectiveType::city || type == ObjectiveType::town) entry = kind >= 'A' && kind <= 'Z' ? 55 : 56;
    phrase = SubstituteText(40, IndexedString(entry), {name});
  }
  text += phrase.substr(0, 40);
}

// The result serves Article as its gender index, 0 to 2, so it must stay in that range. A unit
// whose division is named gets 1 before the language's own rule is looked at.
int GetArticleForm(CampBaseClass* entity, bool divisionNamed) {
  const int language = GetLanguageNumber();
  if (entity == nullptr || language < 3 || language > 7) return 0;
  const bool d = divisionNamed && entity->IsUnit();
  if (d) return 1;
  switch (language) {
    case 3: return entity->IsBattalion() ? 2 : entity->IsFlight() ? 0 : 1;
    case 4: return entity->IsBattalion() || entity->IsSquadron() || entity->IsTaskForce() ? 0 : 1;
    case 5: return entity->IsBattalion() || entity->IsFlight() || entity->IsSquadron() ? 0 : 1;
    case 6: return entity->IsBattalion() || entity->IsPackage() ? 0 : 1;
    default: return entity->IsBattalion() || entity->IsPackage() || entity->IsSquadron() ? 0 : 1;
  }
}

namespace {

// One expansion of an event text, reading its codes from `text` at `at`.
class EventExpansion {
 public:
  // Keeps references and a view, not copies, so the event, the arguments and the text must outlive
  // the object.
  EventExpansion(const CampaignEventData& event, const std::vector<std::string>& texts, std::string_view text)
      : event_(event), texts_(texts), text_(text) {}

  // The loop has no step of its own: Code or the plain-character branch moves at_ forward. Pieces
  // go in whole, and the first that doesn't fit ends the expansion: with a limit of 10 and 8
  // characters written, a 3-character name is dropped along with everything after it.
  std::string Run(size_t maxLength) {
    std::string out;
    for (at_ = 0; at_ < text_.size();) {
      std::string piece = text_[at_] == '#' ? Code(out.empty()) : std::string(1, text_[at_++]);
      if (out.size() + piece.size() > maxLength) break;
      out += piece;
    }
    return out;
  }

 private:
  // Past the end this yields zero, which Digit turns into -1, so a code cut off by the end of the
  // text needs no checks of its own.
  char Take() { return at_ < text_.size() ? text_[at_++] : '\0'; }
  char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  static int Digit(char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }

  // Gender (0..2), plural and case selectors after an article or country code.
  bool Selectors(int* gender, int* plural, int* grammaticalCase) {
    // An upper-case gender letter means plural, and a following 'O' or 'o' sets case 1 or 2. "FO"
    // gives gender 1, plural 1, case 1. When no gender letter is next, nothing is consumed, so the
    // caller can still read its digit.
    const char g = Peek();
    const char* genders = "mfn";
    const char* found = g != '\0' ? std::strchr(genders, std::tolower(static_cast<unsigned char>(g))) : nullptr;
    if (found == nullptr) return false;
    Take();
    *gender = static_cast<int>(found - genders);
    *plural = g >= 'A' && g <= 'Z' ? 1 : 0;
    *grammaticalCase = 0;
    if (Peek() == 'O') *grammaticalCase = (Take(), 1);
    else if (Peek() == 'o') *grammaticalCase = (Take(), 2);
    return true;
  }

  // With selectors the article is fully given and no digit follows; otherwise a digit names the
  // entity whose form is looked up.
  std::string Article(bool capital) {
    int gender = 0, plural = 0, grammaticalCase = 0;
    if (!Selectors(&gender, &plural, &grammaticalCase)) {
      const int digit = Digit(Take());
      // The whole text is searched, not just what follows, because the article depends on whether
      // the same entity is written with form 'D' anywhere in it.
      const std::string divisionCode = "#DD" + std::to_string(digit);
      const bool named = digit >= 0 && text_.find(divisionCode) != std::string_view::npos;
      gender = GetArticleForm(EventEntity(event_, digit), named);
    }
    // Entries run by gender, then plural, then case: gender 1, plural 1, case 1 gives 3800 + 1 + 3
    // + 6 = 3810.
    std::string word = IndexedString(3800 + gender + 3 * plural + 6 * grammaticalCase);
    if (capital) Capitalise(word);
    return word;
  }

  std::string Country(bool capital) {
    int gender = 0, plural = 0, grammaticalCase = 0;
    // The result can be ignored: without selectors all three stay 0, and the country digit follows
    // either way.
    Selectors(&gender, &plural, &grammaticalCase);
    const int digit = Digit(Take());
    if (digit < 0 || digit > 1) return {};
    std::string word = IndexedString(GetTeamTextId(event_.countries[static_cast<size_t>(digit)], gender, grammaticalCase, plural));
    if (capital) Capitalise(word);
    return word;
  }

  // Reads form, optional 'O' and digit, so "#DFo1" is form F, option O, entity 1. The name is
  // capitalised only when nothing has been written before it.
  std::string EntityName(bool first) {
    const char form = Take();
    char option = '\0';
    if (Peek() == 'O' || Peek() == 'o') option = static_cast<char>(std::toupper(static_cast<unsigned char>(Take())));
    std::string name = GetEntityName(EventEntity(event_, Digit(Take())), form, option);
    if (first) Capitalise(name);
    return name;
  }

  std::string Id() {
    const int digit = Digit(Take());
    if (digit < 0 || digit > 7) return {};
    const int id = event_.textIds[static_cast<size_t>(digit)];
    // Ids from 0 up are string table entries; a negative one names a class, so -12 looks up class
    // 12.
    if (id >= 0) return IndexedString(id);
    const char* name = GetClassName(-id);
    if (name == nullptr) return "<unk>";
    // Swallows a plural 's' written after the code, so that "#I0s" reads "aircraft" and not
    // "aircrafts".
    if (std::strncmp(name, "aircraft", 8) == 0 && Peek() == 's') Take();
    return name;
  }

  std::string Code(bool first) {
    Take();
    const char code = Take();
    if (code == 'A' || code == 'a') return Article(code == 'A');
    if (code == 'C' || code == 'c') return Country(code == 'C');
    if (code == 'D') return EntityName(first);
    if (code == 'I') return Id();
    if (code == 'L') {
      std::string place;
      AppendLocationText(Take(), event_.x, event_.y, place);
      return place;
    }
    if (const int digit = Digit(code); digit >= 0) {
      return static_cast<size_t>(digit) < texts_.size() ? texts_[static_cast<size_t>(digit)] : std::string();
    }
    // Any other code is kept as written.
    return code == '\0' ? std::string("#") : std::string{'#', code};
  }

  const CampaignEventData& event_;
  const std::vector<std::string>& texts_;
  std::string_view text_;
  size_t at_ = 0;
};

}  // namespace

std::string ExpandEventText(size_t maxLength, const CampaignEventData& event, const std::vector<std::string>& texts) {
  // Held in a local because EventExpansion only views it.
  const std::string text = IndexedString(event.textEntry, kEventTextLength);
  return EventExpansion(event, texts, text).Run(maxLength);
}
