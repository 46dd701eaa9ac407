// The kneeboard's text pages: the briefing (page 0), the steerpoints with the alignment position
// (page 2), and the status line both end with.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "campaign/evaluation/BriefingDocument.h"
#include "campaign/files/CampaignText.h"
#include "graphics/render/FontTable.h"
#include "sim/avionics/navigation/LatLong.h"
#include "sim/cockpit/instruments/KneeBoard.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr int kBriefingBuffer = 1024;
constexpr int kStringSize = 128;
constexpr uint32_t kInk = 0xFF000000u;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kEarthRadiusFeet = 2.09257e7f;

// Briefing items (GetBriefingLine kinds).
enum Kind { kTitle = 1, kTask = 2, kHeading = 3, kMission = 4, kRowFirst = 5, kRowSecond = 6, kTableHeader = 7, kSteerpoint = 9 };

// Status texts of the campaign string table.
enum Text { kGameKind = 4008, kCampaignKind, kTacticalKind, kDogfightKind, kInstantKind, kMembersLine, kAloneLine };
// When the table lacks an entry or gives a format of the wrong shape.
constexpr const char* kDefaultKind = "Game";
// The defaults must keep the conversions StatusLine asks for, "sdd" here and "s" below, or
// KneeFormat would refuse them too.
constexpr const char* kDefaultMembers = "%s: %d players, %d flying";
constexpr const char* kDefaultAlone = "%s";

// A result other than 1 means there is no such item, which is how the loops over rows and
// steerpoints find their end.
bool Item(int kind, int index, char* buffer) { return GetBriefingLine(kind, index, buffer, kBriefingBuffer) == 1; }

std::string TableString(int index) {
  // Starts as an empty string, so the result is valid even if the read writes nothing.
  char text[kStringSize] = "";
  ReadIndexedString(index, text, kStringSize);
  return text;
}

// The whole degrees and remaining minutes of a magnitude, with its hemisphere's letter.
std::string HemisphereLine(const char* what, char positive, char negative, float degrees) {
  const float magnitude = std::fabs(degrees);
  // Cut, not rounded, so that the fraction goes to the minutes: -37.75 becomes 37 degrees and
  // 45.00 minutes with the negative letter. Zero takes the positive letter.
  const int whole = static_cast<int>(magnitude);
  const float minutes = (magnitude - static_cast<float>(whole)) * 60.0f;
  char text[64];
  std::snprintf(text, sizeof text, "%s %c %3d* %02.2f'\n", what, degrees < 0.0f ? negative : positive, whole,
                static_cast<double>(minutes));
  return text;
}

// The conversions of a format in order ("%%" is none); false for any but plain %s and %d (with
// flags, width and precision), which is all the status texts take.
bool Conversions(const char* format, std::string* letters) {
  for (const char* c = format; *c != '\0'; ++c) {
    if (*c != '%') continue;
    ++c;
    if (*c == '%') continue;
    while (*c != '\0' && std::strchr("-+ #0123456789.", *c) != nullptr) ++c;
    // Refuses length modifiers and "*", which would change the arguments read, and also a "%" at
    // the very end, where going on would step past the terminator. "%s: %d players, %d flying"
    // yields "sdd".
    if (*c != 's' && *c != 'd') return false;
    letters->push_back(*c);
  }
  return true;
}

// The local session's team mates in the game, and among them those flying.
void CountMembers(VuGameEntity* game, int* members, int* flying) {
  *members = *flying = 0;
  // Without a local session there is no team to compare with, and both counts stay 0.
  const auto* local = dynamic_cast<const VortanSessionEntity*>(vuLocalSessionEntity);
  if (local == nullptr) return;
  VuSessionsIterator sessions(game);
  for (VuEntity* entity = sessions.GetFirst(); entity != nullptr; entity = sessions.GetNext()) {
    const auto* session = entity->IsSession() ? dynamic_cast<const VortanSessionEntity*>(entity) : nullptr;
    // Only the team is compared, so the local session counts as well when the iterator returns it.
    if (session == nullptr || session->GetTeam() != local->GetTeam()) continue;
    ++*members;
    if (session->GetFlyState() == FlyState::flying) ++*flying;
  }
}

}  // namespace

std::string KneeLatitudeLine(float degrees) { return HemisphereLine("LAT", 'N', 'S', degrees); }
std::string KneeLongitudeLine(float degrees) { return HemisphereLine("LNG", 'E', 'W', degrees); }

// Takes the origin in degrees and the offsets in feet, x to the north and y to the east, and gives
// degrees.
void KneePositionLatLong(float originLat, float originLon, float x, float y, float* lat, float* lon) {
  // The origin's latitude is turned into feet, the offset added, and the sum divided by the radius
  // to give radians; an x of 365,222 feet adds about one degree.
  const float latitude = (originLat * 365221.875f + x) / kEarthRadiusFeet;
  const float c = std::cos(latitude);
  // A degree of longitude shrinks with the cosine of the latitude, so the cosine scales the
  // origin's feet and the radius alike.
  const float longitude = (originLon * c * 365222.3125f + y) / (c * kEarthRadiusFeet);
  *lat = latitude * kDegreesPerRadian;
  *lon = longitude * kDegreesPerRadian;
}

// Formats come from the string table, so their conversions are compared with `expected` before any
// argument is passed; a mismatch would make snprintf read arguments that were never given. On
// false the output is empty, unless its size is 0.
bool KneeFormat(char* out, size_t size, const char* format, const char* expected, const char* text, int a, int b) {
  if (size == 0) return false;
  out[0] = '\0';
  std::string letters;
  if (format == nullptr || !Conversions(format, &letters) || letters != expected) return false;
  // The format was checked against the arguments just above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
  if (letters.empty()) {
    // There is nothing to convert and the 0 goes unread, but the text still passes through
    // snprintf so that "%%" becomes "%".
    std::snprintf(out, size, format, 0);
  } else if (letters == "s") {
    std::snprintf(out, size, format, text);
  } else {
    // Fits "sdd" alone; a caller that expects another shape needs a branch of its own.
    std::snprintf(out, size, format, text, a, b);
  }
#pragma GCC diagnostic pop
  return true;
}

std::string KneeBoard::StatusLine() const {
  int kindText = kGameKind;
  const int game = LocalSessionHasGame() ? LocalGameType() : GameType::none;
  // Later tests override earlier ones: a tactical engagement that also counts as a campaign game
  // shows the tactical text, and instant action wins over all of them.
  if (IsCampaignGame()) kindText = kCampaignKind;
  if (game == GameType::tacticalEngagement) kindText = kTacticalKind;
  if (game == GameType::dogfight) kindText = kDogfightKind;
  if (IsInstantActionGame()) kindText = kInstantKind;
  char kind[kStringSize];
  const std::string kindFormat = TableString(kindText);
  // An empty format would pass KneeFormat as one without conversions, so it is caught here and the
  // default word is used.
  if (kindFormat.empty() || !KneeFormat(kind, sizeof kind, kindFormat.c_str(), "")) {
    std::snprintf(kind, sizeof kind, "%s", kDefaultKind);
  }
  char line[2 * kStringSize];
  VuGameEntity* target = gCommsMgr != nullptr ? gCommsMgr->GetTargetGame() : nullptr;
  if (target != nullptr) {
    int members = 0, flying = 0;
    CountMembers(target, &members, &flying);
    // A missing entry reads as an empty format, which lacks the three conversions and so leads to
    // the default.
    if (!KneeFormat(line, sizeof line, TableString(kMembersLine).c_str(), "sdd", kind, members, flying)) {
      KneeFormat(line, sizeof line, kDefaultMembers, "sdd", kind, members, flying);
    }
  } else if (!KneeFormat(line, sizeof line, TableString(kAloneLine).c_str(), "s", kind)) {
    KneeFormat(line, sizeof line, kDefaultAlone, "s", kind);
  }
  return line;
}

void KneeBoard::DrawStatus(Render2D* renderer, float lineHeight, float y) {
  const std::string line = StatusLine();
  // The status goes one line below the y that the page's items ended on.
  renderer->TextWrapped(-0.9f, y - lineHeight, line.c_str(), lineHeight, 1.8f);
}

// Returns the y at which the next line would go, for DrawStatus to continue from.
float KneeBoard::DrawSteerpoints(Render2D* renderer, float lineHeight) {
  char text[kBriefingBuffer];
  float y = 0.95f - lineHeight;
  if (Item(kTableHeader, 0, text)) {
    renderer->TextTopLeft(-0.95f, y, text);
    y -= lineHeight;
  }
  for (int n = 0; Item(kSteerpoint, n, text); ++n) {
    renderer->TextTopLeft(-0.95f, y, text);
    y -= lineHeight;
  }
  if (!IsRealisticAvionics() || !g_bINS) return y;
  // The gap is left even when the position is not drawn because the player is missing or in the
  // air.
  y -= lineHeight;
  const SimMoverClass* player = SimDriver.PlayerEntity();
  if (player == nullptr || !player->OnGround()) return y;
  float originLat = 0, originLon = 0, lat = 0, lon = 0;
  GetLatLongOrigin(&originLat, &originLon);
  KneePositionLatLong(originLat, originLon, static_cast<float>(player->XPos()), static_cast<float>(player->YPos()), &lat,
                      &lon);
  // Z points down, so a ZPos of -1500 prints as 1500 feet.
  std::snprintf(text, sizeof text, "SALT %dFT", static_cast<int>(-player->ZPos()));
  // The list holds a copy of `text` along with the two position lines, and each is drawn one line
  // below the last.
  for (const std::string& item : {KneeLatitudeLine(lat), KneeLongitudeLine(lon), std::string(text)}) {
    renderer->TextTopLeft(-0.8f, y, item.c_str());
    y -= lineHeight;
  }
  return y;
}

float KneeBoard::DrawBriefing(Render2D* renderer, float lineHeight) {
  char text[kBriefingBuffer];
  float y = 0.9f;
  if (Item(kTitle, 0, text)) {
    renderer->TextTopLeft(-0.9f, 0.9f, text);
    y = 0.9f - lineHeight;
  }
  if (Item(kTask, 0, text)) {
    const int lines = renderer->TextWrapped(-0.8f, y, text, lineHeight, 1.7f);
    // The extra line leaves a blank one after the paragraph: text wrapped to 3 lines moves y down
    // by 4.
    y -= static_cast<float>(lines + 1) * lineHeight;
  }
  if (Item(kMission, 0, text)) {
    const int lines = renderer->TextWrapped(-0.9f, y, text, lineHeight, 1.8f);
    y -= static_cast<float>(lines + 1) * lineHeight;
  }
  // Without a heading its rows are not looked for either.
  if (!Item(kHeading, 0, text)) return y;
  renderer->TextTopLeft(-0.9f, y, text);
  for (int n = 0;; ++n) {
    // Moved before the test, so that the first row clears the heading and the returned y lies one
    // line below the last row.
    y -= lineHeight;
    if (!Item(kRowFirst, n, text)) break;
    renderer->TextTopLeft(-0.8f, y, text);
    // The second column is optional and shares its row's y.
    if (Item(kRowSecond, n, text)) renderer->TextTopLeft(0.1f, y, text);
  }
  return y;
}

void KneeBoard::DrawTextPage(Render2D* renderer) {
  if (renderer == nullptr) return;
  // Font and colour are shared with other drawing, so both are saved here and put back at the end.
  const int saved = gFontTable.currentFont;
  Display2D::SetFont(kneeFont_ ? kneeFont_() : 0);
  const uint32_t colour = renderer->GetColor();
  renderer->SetColor(kInk);
  // Measured only after the knee font is set, since the height depends on the current font.
  const float lineHeight = renderer->TextHeight();
  const bool statusOnly = LocalGameType() == GameType::dogfight || IsInstantActionGame();
  // Where the page's own items end (where they would begin, when only the status line is drawn).
  float y = page_ == kSteerpointPage ? 0.95f - lineHeight : 0.9f;
  if (!statusOnly) y = page_ == kSteerpointPage ? DrawSteerpoints(renderer, lineHeight) : DrawBriefing(renderer, lineHeight);
  DrawStatus(renderer, lineHeight, y);
  renderer->SetColor(colour);
  Display2D::SetFont(saved);
}
