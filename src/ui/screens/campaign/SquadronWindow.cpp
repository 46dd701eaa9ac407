/*
 * Opens the window of one squadron and answers clicks in it. OpenSquadronInfoWindow writes the
 * texts and level lists, then fills the summary control and the pilot tree. The figures travel
 * through user numbers: StoreValues puts them on a control, and the click callbacks read them back
 * through ShowValues, so a click needs no second look at the squadron's record. The shown squadron
 * is remembered by ID and the chosen pilot by its button, and both last between calls.
 */
#include "ui/screens/campaign/SquadronWindow.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <strings.h>

#include "campaign/entities/CampBase.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/PilotPool.h"
#include "campaign/units/air/Squadron.h"
#include "ui/controls/C_Bitmap.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Text.h"
#include "ui/controls/C_TreeList.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaign/OrderOfBattleTables.h"
#include "ui/screens/campaign/OrderOfBattleTree.h"
#include "ui/screens/campaign/PilotRoster.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/data/SquadronPlayers.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"

namespace {

constexpr int32_t kWindow = 13600, kPilotList = 13118, kSummary = 13613, kPilots = 13614, kMapIcon = 13548, kPatch = 13619;
constexpr int32_t kPicture = 13612, kMissions = 13605, kRating = 13606, kFirstKills = 13607;
constexpr uint32_t kLabelColour = 0xEEEEEE, kChosenColour = 0x00FF00;
constexpr int32_t kFirstRankText = 300, kRanks = 7, kFirstPatchImage = 70001;
constexpr size_t kPilotNameLength = 25;

// Held as an ID rather than a pointer, so SquadronOnMapCB looks the squadron up again and does
// nothing when it is no longer in the database.
VU_ID gShownSquadron;
// Points at a button of the pilot tree, so it has to be cleared whenever the tree is emptied;
// PilotButtonCB would otherwise call SetState on a button of the earlier list.
C_Button* gSelectedPilot = nullptr;

void SetText(C_Window& window, int32_t id, const std::string& text) {
  if (auto* control = dynamic_cast<C_Text*>(window.FindControl(id))) control->SetText(text.c_str());
}
void SetNumber(C_Window& window, int32_t id, long value) { SetText(window, id, std::to_string(value)); }
void SetStringText(C_Window& window, int32_t id, int32_t textId) {
  const char* text = MenuStringTableLoaded() ? MenuString(textId) : nullptr;
  SetText(window, id, text != nullptr ? text : "");
}
void SetListValue(C_Window& window, int32_t id, int32_t value) {
  if (auto* list = dynamic_cast<C_ListBox*>(window.FindControl(id))) list->SetValue(value);
}

// Pilots of any other status count neither towards the available pilots nor towards the average
// skill.
bool Available(const SquadronPilot& pilot) { return pilot.status == PilotStatus::ready || pilot.status == PilotStatus::flying; }

// Sessions of the local game that fly for the squadron; the local player alone offline.
std::vector<VortanSessionEntity*> SquadronSessions(VU_ID squadron) {
  std::vector<VortanSessionEntity*> sessions;
  VuGameEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  if (game != nullptr) {
    for (VuSessionEntity* member : game->Members()) {
      auto* session = dynamic_cast<VortanSessionEntity*>(member);
      if (session != nullptr && session->PlayerSquadronId() == squadron) sessions.push_back(session);
    }
  } else if (VortanSessionEntity* local = LocalSession(); local != nullptr && local->PlayerSquadronId() == squadron) {
    sessions.push_back(local);
  }
  return sessions;
}

// The entry values of a pilot button or the summary (user numbers 2..7).
struct PilotValues {
  // The braces in FillPilotList and FillSummary fill these fields by position, so a change of
  // order here has to be made there as well.
  int32_t picture = 0, missions = 0, rating = 0, air = 0, ground = 0, naval = 0, stat = 0;
};

// The slot numbers are shared with ShowValues, which reads 2 to 7, and with PilotButtonCB, which
// takes the picture from 0.
void StoreValues(C_Base& control, const PilotValues& v) {
  control.SetUserNumber(0, v.picture);
  control.SetUserNumber(2, v.missions);
  control.SetUserNumber(3, v.rating);
  control.SetUserNumber(4, v.air);
  control.SetUserNumber(5, v.ground);
  control.SetUserNumber(6, v.naval);
  control.SetUserNumber(7, v.stat);
}

void ShowValues(C_Window& window, const C_Base& control, bool summary) {
  SetNumber(window, kMissions, control.GetUserNumber(2));
  // The summary has no rating while no missions are flown, a pilot while the rating itself is 0;
  // both cases show text 299.
  const bool none = summary ? control.GetUserNumber(2) == 0 : control.GetUserNumber(3) == 0;
  SetStringText(window, kRating, PilotRatingText(control.GetUserNumber(3), none));
  // Slots 4 to 7 go to controls 13607 to 13610, in the order air, ground, naval, static.
  for (int k = 0; k < 4; ++k) SetNumber(window, kFirstKills + k, control.GetUserNumber(4 + k));
}

C_Button* AddPilotButton(C_TreeList& list, int32_t number, const std::string& name, const PilotValues& values) {
  auto* button = new C_Button();
  button->Setup(number, C_TYPE_CUSTOM, 0, 0);
  button->SetFont(list.GetFont());
  // Both states carry the same label and differ only in colour, so selecting a pilot recolours the
  // name.
  for (const int16_t state : {int16_t{0}, int16_t{1}}) {
    button->SetText(state, name.c_str());
    button->SetFgColor(state, state == 0 ? kLabelColour : kChosenColour);
  }
  button->SetCallback(PilotButtonCB);
  StoreValues(*button, values);
  // Stored before AddItem, because ComparePilotRank reads slot 20 to find the place of the new
  // item.
  button->SetUserNumber(20, PilotRankIndex(name.c_str()));
  list.AddItem(list.GetRoot(), list.CreateItem(number, C_TYPE_ITEM, button));
  return button;
}

void FillPilotList(C_TreeList& list, const SquadronClass& squadron) {
  list.DeleteBranch(list.GetRoot());
  gSelectedPilot = nullptr;
  // The numbering runs on from the human players to the squadron's own pilots, so no two buttons
  // of one fill share an ID.
  int32_t number = 1;
  C_Button* firstAi = nullptr;
  bool firstIsAi = true;
  for (VortanSessionEntity* session : SquadronSessions(squadron.Id())) {
    PilotValues v{PlayerPictureImage(*session), session->MissionCount(), session->AverageRating(), session->CampaignTally(0),
                  session->CampaignTally(1), session->CampaignTally(2), session->CampaignTally(3)};
    AddPilotButton(list, number++, session->PlayerName(), v);
    firstIsAi = false;
  }
  const SquadronSaved& record = squadron.GetRecord();
  for (const SquadronPilot& pilot : record.pilots) {
    if (pilot.status == PilotStatus::killed) continue;
    char name[kPilotNameLength + 1] = {};
    GetPilotName(pilot.pilotId, name, sizeof name);
    // The rating is raised to the scale PilotRatingText expects: a rating of 3 is stored as 75,
    // which that function turns back into 3 and shows as text 297.
    PilotValues v{AiPilotPictureImage(squadron, pilot), pilot.missionsFlown, pilot.Rating() * 25, pilot.airKills,
                  pilot.groundKills, pilot.navalKills, pilot.staticKills};
    C_Button* button = AddPilotButton(list, number++, name, v);
    if (firstAi == nullptr) firstAi = button;
  }
  list.RecalcSize();
  // A pilot is chosen here only when no human player is listed. It is the first surviving one in
  // the record's order, whatever its place in the sorted tree.
  if (firstIsAi && firstAi != nullptr) PilotButtonCB(firstAi->GetID(), C_TYPE_LMOUSEUP, firstAi);
  list.Refresh();
}

void FillSummary(C_Base& summary, const SquadronClass& squadron) {
  const SquadronSaved& r = squadron.GetRecord();
  int32_t ratings = 0;
  for (const uint8_t rating : r.ratings) ratings += rating;
  // The mean rating is cut to a whole number and held at 4 or below before scaling: a mean of 2.7
  // is stored as 50, one of 6 as 100.
  PilotValues v{0, r.missionsFlown, std::min<int32_t>(4, ratings / SquadronSaved::kRatings) * 25, r.airKills, r.groundKills,
                r.navalKills, r.staticKills};
  // Human players' kills are added to the squadron's own, while missions and rating come from the
  // record alone.
  for (VortanSessionEntity* session : SquadronSessions(squadron.Id())) {
    v.air += session->CampaignTally(0);
    v.ground += session->CampaignTally(1);
    v.naval += session->CampaignTally(2);
    v.stat += session->CampaignTally(3);
  }
  StoreValues(summary, v);
  summary.SetUserNumber(10, r.patch);
}

SquadronClass* ShownSquadron(VU_ID id) {
  VuEntity* entity = vuDatabase != nullptr ? vuDatabase->Find(id) : nullptr;
  // A flight is replaced by its squadron. The cast below then turns a null or any other kind of
  // entity into null, which the caller checks.
  if (auto* flight = dynamic_cast<FlightClass*>(entity)) entity = flight->GetUnitSquadron();
  return dynamic_cast<SquadronClass*>(entity);
}

}  // namespace

int PilotRankIndex(const char* name) {
  if (name == nullptr || !MenuStringTableLoaded()) return 0;
  for (int rank = 0; rank < kRanks; ++rank) {
    const char* text = MenuString(kFirstRankText + rank);
    // Empty texts are skipped, because a comparison over zero characters would match every name.
    // Ranks are tried in rising order and the first match wins.
    if (text != nullptr && *text != '\0' && std::strncmp(name, text, std::strlen(text)) == 0) return rank;
  }
  return 0;
}

int ComparePilotRank(C_TreeList::Item* a, C_TreeList::Item* b) {
  const auto* old = a != nullptr ? dynamic_cast<const C_Button*>(a->control) : nullptr;
  const auto* added = b != nullptr ? dynamic_cast<const C_Button*>(b->control) : nullptr;
  // A result of 1 puts the added item before the old one: an added rank of 4 against an old rank
  // of 2 gives 1, the reverse gives 0. Items without a button count as equal.
  if (old == nullptr || added == nullptr) return 0;
  if (added->GetUserNumber(20) != old->GetUserNumber(20)) return added->GetUserNumber(20) > old->GetUserNumber(20) ? 1 : 0;
  const char* x = added->GetText(0);
  const char* y = old->GetText(0);
  return strcasecmp(x != nullptr ? x : "", y != nullptr ? y : "") < 0 ? 1 : 0;
}

int32_t PilotRatingText(int32_t value, bool none) {
  if (none) return 299;
  // A value of 60 gives 2.4, which rounds to 2 and selects text 296.
  return 294 + static_cast<int32_t>(std::lround(value / 25.0)) % 5;
}

// Both bounds belong to the middle level: 24 pilots give 13524, 25 and 36 give 13523, and 37 give
// 13522.
int32_t PilotLevelItem(int available) { return available < 25 ? 13524 : available <= 36 ? 13523 : 13522; }

int32_t StoresLevelItem(int32_t stores, int32_t standard) {
  // Equal amounts, zero included, return here, which keeps the divisor below above zero.
  if (stores >= standard) return 13504;
  const int32_t share = 100 * stores / (standard - stores);
  return share > 64 ? 13504 : share >= 45 ? 13505 : share >= 20 ? 13506 : 13507;
}

std::string SquadronShortName(const char* name) {
  std::string text = name != nullptr ? name : "";
  const size_t blank = text.find(' ');
  if (blank != std::string::npos) text = text.substr(blank + 1);
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF, and a plain char may be negative.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

void OpenSquadronInfoWindow(VU_ID id) {
  SquadronClass* squadron = ShownSquadron(id);
  C_Window* window = screens::Find(kWindow);
  if (squadron == nullptr || window == nullptr || gMainHandler == nullptr) return;
  // Set only after the checks, so a failed call leaves the map button tied to the squadron shown
  // before.
  gShownSquadron = squadron->Id();
  {
    // The lock object lives until the end of this inner block, so the pilot list is filled and the
    // window raised after it is gone.
    const C_WindowLock hold(window);
    if (C_Base* summary = window->FindControl(kSummary)) summary->SetState(1);
    if (C_Base* pilots = window->FindControl(kPilots)) pilots->SetState(0);
    if (auto* icon = dynamic_cast<C_Bitmap*>(window->FindControl(kMapIcon))) {
      C_ResEntry* image = ClassIconImage(*squadron);
      icon->SetImage(image);
      // A squadron without a class icon hides the control.
      screens::SetShown(icon, image != nullptr);
    }
    if (auto* patch = dynamic_cast<C_Bitmap*>(window->FindControl(kPatch))) patch->SetImageID(kFirstPatchImage + squadron->GetRecord().patch);
    char name[41] = {};
    squadron->GetName(name, sizeof name, 0);
    SetText(*window, 13501, SquadronShortName(name));
    SetText(*window, 13544, name);
    const char* aircraft = GetClassName(squadron->GetSlotVehicleType(0));
    SetText(*window, 13514, aircraft != nullptr ? aircraft : "");
    const TeamClass* team = GetTeamObject(squadron->GetTeam());
    SetText(*window, 13502, team != nullptr ? team->GetName() : "");
    const int type = squadron->GetSpecialty();
    SetStringText(*window, 13604, type == 1 ? 128 : type == 2 ? 129 : 130);
    int available = 0, skills = 0;
    for (const SquadronPilot& pilot : squadron->GetRecord().pilots) {
      if (!Available(pilot)) continue;
      ++available;
      skills += pilot.Skill();
    }
    SetNumber(*window, 13603, squadron->CountVehicles());
    SetNumber(*window, 13617, available);
    SetNumber(*window, 13615, squadron->GetRecord().pilotsLost);
    SetNumber(*window, 13616, squadron->GetRecord().pilotsKilled);
    // The recount comes before SquadronPlayerCount is read. Without a game that count is not used:
    // SquadronSessions then holds at most the local session, so the number is 0 or 1.
    CountSquadronPlayers();
    SetNumber(*window, 13611, vuLocalSessionEntity != nullptr && vuLocalSessionEntity->Game() != nullptr
                                  ? SquadronPlayerCount(squadron->Id())
                                  : static_cast<int>(SquadronSessions(squadron->Id()).size()));
    // The mean skill is rounded and moved up by one, since the list's items start at 1: skills
    // adding up to 8 over 3 pilots give 2.67, then 3, then item 4. With no available pilots the
    // division is avoided and item 1 chosen.
    SetListValue(*window, 13535, available > 0 ? static_cast<int32_t>(std::lround(static_cast<double>(skills) / available)) + 1 : 1);
    SetListValue(*window, 13508, PilotLevelItem(available));
    int32_t stores = 0, standard = 0;
    const SquadronStoresData* stock = squadron->GetStoresRecord();
    for (int weapon = 0; weapon < SquadronSaved::kStores; ++weapon) {
      stores += squadron->GetUnitStores(weapon);
      // Without a stock record the standard stays 0, and StoresLevelItem then reports the highest
      // level.
      if (stock != nullptr) standard += stock->Stores[weapon];
    }
    // The totals are divided, not the single weapons, so small stocks still add up before the
    // remainder is dropped.
    SetListValue(*window, 13503, StoresLevelItem(stores / 20, standard / 20));
    CampBaseClass* airbase = squadron->GetUnitAirbase();
    std::string base = "Area 51";
    if (airbase != nullptr) {
      char text[41] = {};
      airbase->GetName(text, sizeof text, airbase->IsObjective() ? 1 : 0);
      base = text;
    }
    // Control 13602 may be a button or a plain text; a button takes the name through its label
    // call.
    if (auto* button = dynamic_cast<C_Button*>(window->FindControl(13602))) {
      button->SetAllLabel(base.c_str());
    } else {
      SetText(*window, 13602, base);
    }
    if (C_Base* summary = window->FindControl(kSummary)) {
      FillSummary(*summary, *squadron);
      // Runs after FillSummary, because the callback shows what that call has just stored on the
      // control.
      SquadronSummaryCB(kSummary, C_TYPE_LMOUSEUP, summary);
    }
  }
  if (auto* list = dynamic_cast<C_TreeList*>(window->FindControl(kPilotList))) {
    // The order is set before the list is filled, so that the items are placed by rank as they are
    // added.
    list->SetSortType(3);
    list->SetSortCallback(ComparePilotRank);
    FillPilotList(*list, *squadron);
  }
  gMainHandler->ShowWindow(window);
  gMainHandler->WindowToFront(window);
  window->RefreshWindow();
  // Filling the list may have chosen a pilot and put that pilot's picture and figures in the
  // window, so the summary is shown again to match its selected button.
  if (C_Base* summary = window->FindControl(kSummary)) SquadronSummaryCB(kSummary, C_TYPE_LMOUSEUP, summary);
}

void ShowSquadronWindow(VU_ID squadron) { OpenSquadronInfoWindow(squadron); }

void PilotButtonCB(int32_t, int16_t event, C_Base* control) {
  auto* button = dynamic_cast<C_Button*>(control);
  if (event != C_TYPE_LMOUSEUP || button == nullptr) return;
  C_Window* window = screens::Find(kWindow);
  // The earlier button is switched off only when it is a different one. The selection is recorded
  // even when the window is not found; only the display is skipped.
  if (gSelectedPilot != nullptr && gSelectedPilot != button) gSelectedPilot->SetState(0);
  button->SetState(1);
  gSelectedPilot = button;
  if (window == nullptr) return;
  ShowPilotPicture(dynamic_cast<C_Bitmap*>(window->FindControl(kPicture)), button->GetUserNumber(0));
  ShowValues(*window, *button, false);
  window->RefreshWindow();
}

void SquadronSummaryCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP || control == nullptr) return;
  C_Window* window = control->GetParent();
  if (window == nullptr) return;
  window->HideCluster(control->GetUserNumber(1));
  if (auto* picture = dynamic_cast<C_Bitmap*>(window->FindControl(kPicture))) {
    picture->SetImageID(kFirstPatchImage + control->GetUserNumber(10));
  }
  ShowValues(*window, *control, true);
  window->ShowCluster(control->GetUserNumber(0));
  window->RefreshWindow();
}

void SquadronPilotsCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP || control == nullptr) return;
  C_Window* window = control->GetParent();
  if (window == nullptr) return;
  window->HideCluster(control->GetUserNumber(1));
  if (auto* list = dynamic_cast<C_TreeList*>(window->FindControl(kPilotList))) {
    // Opening the list chooses the item at the top of the tree, so the picture and figures change
    // from the squadron's to a pilot's.
    if (C_TreeList::Item* first = list->GetRoot(); first != nullptr && first->control != nullptr) {
      PilotButtonCB(first->id, C_TYPE_LMOUSEUP, first->control);
    }
    list->RecalcSize();
    list->Refresh();
  }
  window->ShowCluster(control->GetUserNumber(0));
  window->RefreshWindow();
}

void SquadronOnMapCB(int32_t, int16_t event, C_Base*) {
  if (event != C_TYPE_LMOUSEUP) return;
  VuEntity* entity = vuDatabase != nullptr ? vuDatabase->Find(gShownSquadron) : nullptr;
  if (dynamic_cast<SquadronClass*>(entity) == nullptr) return;
  // GotoUnitCB gets no control here, so the squadron is handed over through this global, which has
  // to be set before the call.
  gSelectedOobEntity = gShownSquadron;
  GotoUnitCB(0, C_TYPE_LMOUSEUP, nullptr);
}
