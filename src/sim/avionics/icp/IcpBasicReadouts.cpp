// The basic panel's three text lines: the COMM, STPT, DLINK, MARK, ILS, CRUISE, FAULT and ALOW
// readouts, and the lines as the HUD and the cockpit take them.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/ConfigVars.h"
#include "app/Version.h"
#include "app/log/LogFile.h"
#include "campaign/map/WayPoint.h"
#include "graphics/loader/TimeManager.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/faults/FaultClass.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/avionics/icp/IcpHooks.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "vu/base/VuTime.h"

namespace {

constexpr uint32_t kBasicDLink = 0x2, kBasicMark = 0x4, kBasicIls = 0x8, kBasicCruise = 0x10, kBasicFault = 0x40;
constexpr uint32_t kTargetPoint = 0x1, kInitialPoint = 0x8, kAlternate = 0x400;
constexpr int kActionTakeoff = 1, kActionLand = 7;
constexpr float kFeetPerSecondToKnots = 0.592474f;
// The runway line of an unchanged ILS page is rewritten on one call in this many.
constexpr int kIlsPasses = 10;
constexpr int kAirbasePreset = 0, kCarrierPreset = 1, kTankerPreset = 2;
// Indexed by waypoint action, so the order is fixed: entries 1 and 7 have to stay TAKEOFF and LAND
// to agree with the two action constants above.
constexpr const char* kActionNames[31] = {
    "NAV",   "TAKEOFF", "ASSEMBLE", "NAV",    "REFUEL", "REARM",  "NAV",    "LAND",  "NAV",    "NAV",    "ESCORT",
    "SWEEP", "CAP",     "INTERCEPT", "CAS",   "ANTISHIP", "S&D",  "STRIKE", "BOMB",  "SEAD",   "ELINT",  "RECON",
    "RESCUE", "ASW",    "FUEL",     "AIRDROP", "ECM",   "NAV",    "NAV",    "NAV",   "FAC"};
constexpr const char* kMarkKindNames[3] = {"NONE", "GM", "POS"};

// An action outside 0 to 30 reads as NAV instead of indexing past the table.
const char* ActionName(int action) { return action >= 0 && action < 31 ? kActionNames[action] : "NAV"; }

// Horizontal distance in feet; the height is fetched but left out. The waypoint must not be null.
float Distance(float x0, float y0, WayPointClass* to) {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  to->GetLocation(&x, &y, &z);
  return std::hypot(x - x0, y - y0);
}

// "%03d" of the part below 1000.
void ThreeDigits(int value, char (&text)[8]) { std::snprintf(text, sizeof text, "%03d", ((value % 1000) + 1000) % 1000); }

}  // namespace

void ICPClass::ClearBasicLines() {
  basicLine1[0] = basicLine2[0] = basicLine3[0] = '\0';
}

// A null destination is skipped. Every other buffer must hold kTextColumns + 1 characters, because
// longer text is cut to kTextColumns and then terminated.
void ICPClass::GetBasicLines(char* line1, char* line2, char* line3) const {
  const auto copy = [](char* to, const char* from) {
    if (to == nullptr) return;
    std::snprintf(to, kTextColumns + 1, "%.*s", kTextColumns, from);
  };
  copy(line1, basicLine1);
  copy(line2, basicLine2);
  copy(line3, basicLine3);
}

void ICPClass::WriteBasicLines() {
  char lines[3][kTextColumns + 1];
  GetBasicLines(lines[0], lines[1], lines[2]);
  // The three lines go to DED rows 0, 2 and 4.
  for (int i = 0; i < 3; ++i) WriteDED(2 * i, 0, lines[i]);
}

// DLINK and MARK are drawn only when their refresh bit is set. COMM, STPT and ALOW are rewritten
// on every call, while ILS and CRUISE test their own bit inside.
void ICPClass::DrawBasicReadout() {
  switch (page) {
    case 0: return DrawBasicComm();
    case kStpt: return DrawBasicStpt();
    case kLink:
      if ((basicRefresh & kBasicDLink) != 0) DrawBasicDLink();
      return;
    case kMark:
      if ((basicRefresh & kBasicMark) != 0) DrawBasicMark();
      return;
    case kTils: return DrawBasicIls();
    case kCrus: return DrawBasicCruise();
    case kFaultAck: return UpdateFaultPage();
    case kAlow: return DrawBasicAlow();
    default: LogError("BAD ICP Mode", __LINE__, "Icp", kBuildDate);
  }
}

void ICPClass::DrawBasicComm() {
  if (ownship_ == nullptr) return;
  // This clears the bits of all pages, not just COMM. Nothing is lost by it, since BasicModeButton
  // sets a page's bit again when that page is opened.
  basicRefresh = 0;
  char channel[2][16];
  // Padding to eight characters keeps the text after the channel in the same column for short
  // names.
  for (int radio = 0; radio < 2; ++radio) std::snprintf(channel[radio], sizeof channel[radio], "%-8s", ChannelName(radio));
  const int source = icphook::SteerpointSource(ownship_);
  const int number = source == 0 ? steerpointNumber
                     : source == 1 && gNavigationSys != nullptr ? gNavigationSys->GetDLinkIndex()
                     : source == 2 && gNavigationSys != nullptr ? gNavigationSys->GetMarkIndex()
                                                                : -1;
  if (number >= 0) std::snprintf(basicLine1, sizeof basicLine1, "COMM1 : %s STPT %-3d", channel[0], number + 1);
  char time[16];
  FormatTime(static_cast<long>(vuxGameTime.load() / 1000), time, sizeof time);
  std::snprintf(basicLine2, sizeof basicLine2, "COMM2 : %s %8s", channel[1], time);
  char* selected = overrideMode == kComm1 ? basicLine1 : basicLine2;
  // Index 5 is the blank between "COMM1" and the colon, so the bracket marks the selected radio
  // without moving the text. The length test keeps it from landing on or behind the terminator of
  // an empty line.
  if (std::strlen(selected) > 5) selected[5] = kBracketGlyph;
  if (gNavigationSys == nullptr) return;
  if (gNavigationSys->GetTacanVuID(0) == vuNullId) {
    basicLine3[0] = '\0';
    return;
  }
  int tacan = 0, band = 0;
  gNavigationSys->GetTacan(0, &tacan, &band);
  std::snprintf(basicLine3, sizeof basicLine3, "                  T%3d%c", tacan, band == 0 ? 'X' : 'Y');
}

// A scheduled interval of 0 between the previous departure and this arrival gives no required
// speed.
void ICPClass::DrawBasicStpt() {
  WayPointClass* w = ownship_ != nullptr ? ownship_->curWaypoint : nullptr;
  if (w == nullptr) return;
  basicRefresh = 0;
  char text[40];
  const uint32_t flags = w->GetWPFlags();
  // The target flag wins over the initial point flag, so a waypoint with both reads as TGT.
  std::snprintf(text, sizeof text, "%s %d", (flags & kTargetPoint) != 0 ? "TGT" : (flags & kInitialPoint) != 0 ? "IP" : "STPT",
                steerpointNumber + 1);
  std::snprintf(basicLine1, sizeof basicLine1, "%-9s %s", text, ActionName(w->GetWPAction()));
  const int altitude = w->GetWPAltitude();
  char rest[8];
  ThreeDigits(altitude, rest);
  char tos[16];
  FormatTime(static_cast<long>(w->GetWPArrivalTime() / 1000), tos, sizeof tos);
  // From 1000 ft the thousands are split off and the rest keeps its zeros: 5040 gives "5" and
  // "040", shown as 5,040FT.
  if (altitude < 1000) {
    std::snprintf(basicLine2, sizeof basicLine2, "TOS %8s %6sFT", tos, rest);
  } else {
    char thousands[16];
    std::snprintf(thousands, sizeof thousands, "%d", altitude / 1000);
    std::snprintf(basicLine2, sizeof basicLine2, "TOS %8s %3s,%3sFT", tos, thousands, rest);
  }
  const auto x = static_cast<float>(ownship_->XPos()), y = static_cast<float>(ownship_->YPos());
  const AirframeClass* af = ownship_->theAirframe.get();
  // Without an airframe, or at speed 0, 1 ft/s stands in so that the division below is defined. A
  // standing aircraft 30000 ft away then gets an ETA 30000 seconds ahead.
  const float speed = af != nullptr && af->vt != 0.0f ? af->vt : 1.0f;
  char eta[16];
  // Time of day plus flying time, both in whole seconds: 60000 ft at 600 ft/s adds 100 s.
  FormatTime(static_cast<long>(TheTimeManager.timeOfDay / 1000) + static_cast<long>(Distance(x, y, w) / speed), eta,
             sizeof eta);
  WayPointClass* p = w->GetPrevWP();
  if (p == nullptr || (flags & kAlternate) != 0) {
    basicLine3[0] = '\0';
    return;
  }
  float px = 0.0f, py = 0.0f, pz = 0.0f;
  p->GetLocation(&px, &py, &pz);
  const uint32_t interval = w->GetWPArrivalTime() / 1000 - p->GetWPDepartureTime() / 1000;
  // The speed that covers the leg in its scheduled time: 60000 ft in 120 s is 500 ft/s, shown as
  // 296KTS after the fraction is dropped.
  const int required = interval == 0 ? 0
                                     : std::abs(static_cast<int>(Distance(px, py, w) / static_cast<float>(interval) *
                                                                 kFeetPerSecondToKnots));
  const int action = w->GetWPAction();
  // Takeoff and landing points show the ETA alone, as does a leg whose required speed comes out as
  // 0.
  if (action == kActionLand || action == kActionTakeoff || required == 0) {
    std::snprintf(basicLine3, sizeof basicLine3, "ETA %8s", eta);
  } else {
    std::snprintf(basicLine3, sizeof basicLine3, "ETA %8s  %3dKTS", eta, required);
  }
}

void ICPClass::DrawBasicDLink() {
  basicRefresh = 0;
  if (gNavigationSys == nullptr) return;
  DLinkPointText point;
  gNavigationSys->GetDLinkPoint(&point);
  // Kind 0 is an empty point. Its number is still shown, so the pilot can see which slot the step
  // keys have reached.
  if (point.kind == 0) {
    std::snprintf(basicLine1, sizeof basicLine1, "DLINK %2d", point.index + 1);
    std::snprintf(basicLine2, sizeof basicLine2, "NO DLINK DATA");
    basicLine3[0] = '\0';
    return;
  }
  std::snprintf(basicLine1, sizeof basicLine1, "DLINK %2d  %-5s", point.index + 1, point.name);
  std::snprintf(basicLine2, sizeof basicLine2, "PRI: %-8s  THRT: %-8s", point.priority, point.threat);
  // The IP-TGT line needs kind 1 or 2 and both texts filled in; otherwise it is blanked, or the
  // values of the point shown before would remain.
  if ((point.kind == 1 || point.kind == 2) && point.bearing[0] != '\0' && point.distance[0] != '\0') {
    std::snprintf(basicLine3, sizeof basicLine3, "IP-TGT %3s *  %4s NM", point.bearing, point.distance);
  } else {
    basicLine3[0] = '\0';
  }
}

void ICPClass::DrawBasicMark() {
  basicRefresh = 0;
  if (gNavigationSys == nullptr) return;
  int kind = 0;
  // Both texts start out empty, so the lines below print nothing, not stray memory, if no position
  // is filled in.
  char latitude[40] = {}, longitude[40] = {};
  gNavigationSys->GetMarkPoint(&kind, latitude, longitude);
  const int number = gNavigationSys->GetMarkIndex() + 1;
  // On an empty point the page offers ENTR, which HandleBasicButton passes to SetMark while this
  // page is open.
  if (kind == 0) {
    std::snprintf(basicLine1, sizeof basicLine1, "MARK %2d", number);
    std::snprintf(basicLine2, sizeof basicLine2, "NO MARK DATA");
    std::snprintf(basicLine3, sizeof basicLine3, "ENTR TO SET");
    return;
  }
  // Kind 1 reads GM and kind 2 POS; a kind outside the table prints no name.
  std::snprintf(basicLine1, sizeof basicLine1, "MARK %2d      %s", number, kind > 0 && kind < 3 ? kMarkKindNames[kind] : "");
  std::snprintf(basicLine2, sizeof basicLine2, "%s", latitude);
  std::snprintf(basicLine3, sizeof basicLine3, "%s", longitude);
}

// gNavigationSys must exist here, and both calls in DrawBasicIls are reached only when it does.
// The base counts as home when its id equals that of the first preset.
void ICPClass::IlsAirbaseLine(const VU_ID& id) {
  VU_ID first = vuNullId;
  const bool home = gNavigationSys->GetFirstPresetVuID(&first) && first == id;
  std::snprintf(basicLine2, sizeof basicLine2, "%s", home ? "HOME RUNWAY " : "ALTERNATE RUNWAY ");
  char runway[32] = {};
  VU_ID ils = vuNullId;
  // The runway is added only when the ILS is tuned to this same base, so the line cannot pair one
  // base with another's runway.
  if (gNavigationSys->GetILSAirbaseID(&ils) && ils == id && gNavigationSys->GetILSRunwayText(3, runway, sizeof runway)) {
    // strncat's limit leaves out the terminator, hence the extra -1 after the free space is worked
    // out.
    std::strncat(basicLine2, runway, sizeof basicLine2 - std::strlen(basicLine2) - 1);
  }
}

void ICPClass::DrawBasicIls() {
  // Without the refresh bit only the runway line is kept up to date. ilsPass runs from 0 to 9, and
  // the call that brings it back to 0 does the work, so a runway change shows within ten calls.
  if ((basicRefresh & kBasicIls) == 0) {
    ilsPass = (ilsPass + 1) % kIlsPasses;
    if (ilsPass != 0 || gNavigationSys == nullptr) return;
    const VU_ID id = gNavigationSys->GetTacanVuID(0);
    if (id != vuNullId && gNavigationSys->GetPresetKind() == kAirbasePreset) IlsAirbaseLine(id);
    return;
  }
  // Only the page's own bit is cleared here; the other readouts that clear basicRefresh set the
  // whole of it to 0.
  basicRefresh &= ~kBasicIls;
  const VU_ID id = gNavigationSys != nullptr ? gNavigationSys->GetTacanVuID(0) : vuNullId;
  // A missing navigation system also ends up here, because its id was set to null above; the code
  // below can therefore use the pointer without a test.
  if (id == vuNullId) {
    std::snprintf(basicLine1, sizeof basicLine1, "NO MISSION PRESETS");
    basicLine2[0] = basicLine3[0] = '\0';
    return;
  }
  basicLine1[0] = '\0';
  const int kind = gNavigationSys->GetPresetKind();
  VU_ID first = vuNullId;
  const bool home = gNavigationSys->GetFirstPresetVuID(&first) && first == id;
  if (kind == kAirbasePreset) {
    IlsAirbaseLine(id);
  } else if (kind == kTankerPreset) {
    std::snprintf(basicLine2, sizeof basicLine2, "TANKER");
  } else if (kind == kCarrierPreset) {
    std::snprintf(basicLine2, sizeof basicLine2, "%s", home ? "HOME CARRIER" : "ALTERNATE CARRIER");
  }
  int tacan = 0, band = 0;
  gNavigationSys->GetTacan(0, &tacan, &band);
  // A tanker's channel is marked AA-TR, that of an airbase or carrier TR. Band 0 is X, any other
  // Y.
  std::snprintf(basicLine3, sizeof basicLine3, "TCN %-3d%c %s", tacan, band == 0 ? 'X' : 'Y',
                kind == kTankerPreset ? "AA-TR" : "TR");
}

// A flight plan without waypoints (source 0 without a cursor waypoint) reads as an empty MARK
// point.
void ICPClass::DrawBasicCruise() {
  if (ownship_ == nullptr) return;
  // The title and the wind change only on a refresh, while fuel, Mach and altitude below are
  // worked out on every call. The wind shown is therefore the one at the last refresh or step.
  if ((basicRefresh & kBasicCruise) != 0) {
    basicRefresh = 0;
    if (cruiseSource == 1 || cruiseWaypoint == nullptr) {
      std::snprintf(basicLine1, sizeof basicLine1, "CRUISE MARK %d", markCursor + 1);
    } else if (cruiseWaypoint->GetWPAction() == kActionLand) {
      if ((cruiseWaypoint->GetWPFlags() & kAlternate) != 0) {
        std::snprintf(basicLine1, sizeof basicLine1, "CRUISE ALTERNATE %d", cruiseIndex + 1);
      } else {
        std::snprintf(basicLine1, sizeof basicLine1, "CRUISE HOME");
      }
    } else {
      std::snprintf(basicLine1, sizeof basicLine1, "CRUISE STPT %d", cruiseIndex + 1);
    }
    ComputeWind();
  }
  // The point may be null from either source: an empty flight plan, a MARK slot without a
  // waypoint, or no navigation system.
  WayPointClass* point = cruiseSource == 0 ? cruiseWaypoint
                         : gNavigationSys != nullptr ? gNavigationSys->GetMarkWaypoint(markCursor)
                                                     : nullptr;
  if (point == nullptr) {
    std::snprintf(basicLine2, sizeof basicLine2, "NO MARK PT");
    std::snprintf(basicLine3, sizeof basicLine3, "WND %03d / %3.1f KTS", windHeading, static_cast<double>(windSpeed));
    return;
  }
  // The fuel figure is taken for the straight horizontal distance from the present position to the
  // point, so it follows the aircraft between steps.
  const int fos = FuelAt(Distance(static_cast<float>(ownship_->XPos()), static_cast<float>(ownship_->YPos()), point));
  std::snprintf(basicLine3, sizeof basicLine3, "FOS %d WND %03d / %3.1f KTS", fos, windHeading,
                static_cast<double>(windSpeed));
  const float mach = OptimumMach();
  const int altitude = static_cast<int>(OptimumAltitude());
  // 25500 ft reads as 25,500FT, while 800 ft takes the short form without a comma.
  if (altitude / 1000 > 0) {
    std::snprintf(basicLine2, sizeof basicLine2, "MACH %2.2f ALT %2d,%03dFT", static_cast<double>(mach), altitude / 1000,
                  altitude % 1000);
  } else {
    std::snprintf(basicLine2, sizeof basicLine2, "MACH %2.2f ALT %3dFT", static_cast<double>(mach), altitude % 1000);
  }
}

void ICPClass::DrawBasicAlow() {
  if (ownship_ == nullptr) return;
  basicRefresh = 0;
  std::snprintf(basicLine1, sizeof basicLine1, "ALOW LEVEL");
  const int a = static_cast<int>(ownship_->caraAlow);
  // Below 1000 ft the value is printed without padding, such as "300 FT"; from there on
  // ThreeDigits keeps the zeros, so 5000 reads as "5,000 FT".
  if (a < 1000) {
    std::snprintf(basicLine2, sizeof basicLine2, "%d FT", a);
  } else {
    char rest[8];
    ThreeDigits(a, rest);
    std::snprintf(basicLine2, sizeof basicLine2, "%-d,%s FT", a / 1000, rest);
  }
  basicLine3[0] = '\0';
}

void ICPClass::UpdateBasicFaultPage() {
  // The cast also gives null when no fault object is present or it is of another class, and the
  // lines are then left alone.
  const FaultClass* faults = ownship_ != nullptr ? dynamic_cast<const FaultClass*>(ownship_->mFaults.get()) : nullptr;
  if (faults == nullptr) return;
  // The page without faults is written once per refresh, but while something has failed it is
  // rewritten on every call.
  if ((basicRefresh & kBasicFault) == 0 && faults->FailedCount() == 0) return;
  basicRefresh = 0;
  basicLine2[0] = '\0';
  if (faults->FailedCount() == 0) {
    std::snprintf(basicLine1, sizeof basicLine1, "      NO FAULTS");
    std::snprintf(basicLine3, sizeof basicLine3, "      ALL SYS OK");
    return;
  }
  // Starting as empty strings, the three pointers are valid for the "%4s" fields even if a name is
  // not set.
  const char *name = "", *type = "", *action = "";
  faults->GetFaultNames(basicFaultSubsystem, basicFaultType, &name, &type, &action);
  std::snprintf(basicLine1, sizeof basicLine1, "        FAULT");
  std::snprintf(basicLine3, sizeof basicLine3, "   %4s %4s %4s", name, type, action);
}
