// The campaign screen's mission result dialogs (windows 155 and 200): their procedures, the
// bounded random smashing of the player's target, and the cheat tool's settings.
#include "ui/screens/editing/MissionResultDialogs.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "campaign/Campaign.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/evaluation/MissionEvaluation.h"
#include "campaign/files/CampaignText.h"
#include "campaign/objectives/Objective.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/base/Unit.h"
#include "platform/Rand.h"
#include "ui/controls/C_EditBox.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Text.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuLinkedList.h"

namespace {

using namespace editing;

constexpr int kDestroyed = 3;
// The roster packs its 16 slots into 32 bits, two bits per slot, so a slot holds 0 to 3 vehicles.
constexpr int kFeatureDraws = 20, kUnitHits = 5, kRosterSlots = 16, kSlotDraws = 20;
constexpr int kMissionTexts = 300, kTextSize = 512, kNameSize = 40;
constexpr int kFrequencyText = 38;
constexpr uint32_t kMinute = 60000;
// The order carries meaning: the list index goes through RatingResult, so Horrible (0) gives -20,
// Average (2) gives 0 and Excellent (4) gives 20. Reordering the texts would change the recorded
// results.
constexpr const char* kRatings[] = {"Horrible", "Poor", "Average", "Good", "Excellent"};
constexpr const char* kPlayerResults[] = {"Failed", "Partially Failed", "Partially Accomplished", "Accomplished"};
constexpr const char* kPriorities[] = {"Highest", "Lowest", "Random"};
constexpr const char* kSmashAgain = "Click here to smash target again";
constexpr const char* kNoTarget = "No target found.  No smashing done.";

// Null both when the window has no such control and when the control is of another type, so
// callers need a single test.
template <class T>
T* Find(C_Window& dialog, int32_t id) {
  return dynamic_cast<T*>(dialog.FindControl(id));
}

void SetText(C_Window& dialog, int32_t id, const std::string& text) {
  if (auto* output = Find<C_Text>(dialog, id)) {
    output->SetText(text.c_str());
    output->Refresh();
  }
}

void SetLabel(C_Window& dialog, int32_t id, const char* text) {
  if (auto* button = Find<C_Button>(dialog, id)) {
    // Both button states get the same text, so the label doesn't change when the button is
    // pressed.
    button->SetText(0, text);
    button->SetText(1, text);
    button->Refresh();
  }
}

// A combo box of the texts, item i + 1 for text i, index `selected` chosen.
template <size_t N>
void FillCombo(C_Window& dialog, int32_t id, const char* const (&texts)[N], int selected) {
  auto* list = Find<C_ListBox>(dialog, id);
  if (list == nullptr) return;
  list->RemoveAllItems();
  for (size_t i = 0; i < N; ++i) list->AddItem(static_cast<int32_t>(i) + 1, 0, texts[i]);
  list->SetValue(selected + 1);
  list->Refresh();
}

// The reverse of FillCombo: item value 5 gives index 4. A missing list or a value of 0 or less
// gives index 0, the first text.
int Selection(C_Window& dialog, int32_t id) {
  const auto* list = Find<C_ListBox>(dialog, id);
  return list != nullptr && list->GetValue() > 0 ? list->GetValue() - 1 : 0;
}

const FlightEvalRecord* PlayerRecord() {
  const MissionEvaluationClass* evaluation = TheMissionEvaluation();
  return evaluation != nullptr ? evaluation->PlayerFlight() : nullptr;
}

// The target is looked up by its id on every call, so the dialog holds no entity pointer from one
// message to the next.
CampBaseClass* PlayerTarget() {
  const FlightEvalRecord* record = PlayerRecord();
  return record != nullptr && record->target != vuNullId ? FindCampEntityById(record->target) : nullptr;
}

// Mission 13 reads string 313. The buffer starts zeroed, so a text that isn't filled in comes back
// empty.
std::string MissionName(int mission) {
  char text[kTextSize] = {};
  ReadIndexedString(kMissionTexts + mission, text, sizeof text);
  return text;
}

void InitSmash(C_Window& dialog) {
  const MissionEvaluationClass* evaluation = TheMissionEvaluation();
  const FlightEvalRecord* record = PlayerRecord();
  // Without an evaluation or a player record the names fall back to mission 0, string 300.
  const std::string mission = MissionName(record != nullptr ? record->mission : 0);
  const std::string package = MissionName(evaluation != nullptr ? evaluation->packageMission : 0);
  SetText(dialog, kMissionText, mission + " (" + package + ")");
  FillCombo(dialog, kRatingList, kRatings, 4);
  FillCombo(dialog, kPlayerResultList, kPlayerResults, 3);
}

void PaintSmash(C_Window& dialog) {
  // Set before the target is known, so the early return and unit targets don't leave the feature
  // name of an earlier paint standing.
  SetText(dialog, kFeatureText, "None");
  CampBaseClass* target = PlayerTarget();
  if (target == nullptr) {
    SetText(dialog, kTargetText, "None");
    return;
  }
  char name[kNameSize + 1] = {};
  target->GetName(name, sizeof name, 0);
  // The 32 extra characters leave room for the longest suffix, a full int with its brackets and
  // unit; snprintf bounds the write in any case.
  char text[kNameSize + 32];
  if (auto* objective = dynamic_cast<ObjectiveClass*>(target)) {
    const FlightEvalRecord* record = PlayerRecord();
    const int feature = record != nullptr ? record->targetFeature : -1;
    if (feature < objective->GetFeatureCount()) {
      SetText(dialog, kFeatureText, GetClassDataName(objective->GetFeatureClassIndex(feature)));
    }
    std::snprintf(text, sizeof text, "%s (%d%%)", name, objective->GetObjectiveStatus());
  } else {
    const UnitClass* unit = target->UnitObject();
    // A target that is neither an objective nor a unit is shown with 0 vehicles.
    std::snprintf(text, sizeof text, "%s (%d vehs)", name, unit != nullptr ? unit->CountVehicles() : 0);
  }
  SetText(dialog, kTargetText, text);
}

void Smash(C_Window& dialog) {
  CampBaseClass* target = PlayerTarget();
  bool smashed = false;
  // A cast of a null target gives null, so with no target both branches are passed over and the
  // button reports that nothing was found.
  if (auto* objective = dynamic_cast<ObjectiveClass*>(target)) {
    const FlightEvalRecord* record = PlayerRecord();
    // With no player record, -1 makes SmashObjective draw a feature itself. A negative return
    // means the objective has no features and counts as not smashed.
    smashed = SmashObjective(*objective, record != nullptr ? record->targetFeature : -1) >= 0;
  } else if (UnitClass* unit = target != nullptr ? target->UnitObject() : nullptr) {
    SmashUnit(*unit);
    smashed = true;
  }
  SetLabel(dialog, kSmashButton, smashed ? kSmashAgain : kNoTarget);
  // Painting reads the target again, so the status or vehicle count shown is the one after the
  // damage.
  PaintSmash(dialog);
  dialog.RefreshWindow();
}

// The result for the player's team at the objective nearest the mission's position; the player's
// flight back to its squadron.
void AcceptSmash(C_Window& dialog) {
  const int rating = Selection(dialog, kRatingList);
  const MissionEvaluationClass* evaluation = TheMissionEvaluation();
  const VortanSessionEntity* session = LocalSession();
  // The objective is found by position, not by the target's id: a mission against a unit is
  // recorded at whichever objective lies nearest to it.
  CampBaseClass* objective =
      evaluation != nullptr && AllObjList != nullptr
          ? FindNearestObjectiveInList(AllObjList, static_cast<GridIndex>(evaluation->targetX),
                                       static_cast<GridIndex>(evaluation->targetY), nullptr)
          : nullptr;
  // Without a local session the team number falls back to 0.
  TeamClass* team = GetTeamObject(session != nullptr ? session->GetTeam() : 0);
  if (objective != nullptr && team != nullptr) team->RecordMissionResult(objective->Id(), RatingResult(rating));
  // Doesn't depend on the result above: the flight is sent back even when no objective or team was
  // found to record it.
  if (auto* flight = session != nullptr ? dynamic_cast<FlightClass*>(session->PlayerFlight()) : nullptr) {
    flight->ReturnToSquadron();
  }
}

// Each opening starts the frequency and both lists from fixed values; only the check box reflects
// the stored settings.
void InitCheat(C_Window& dialog) {
  if (auto* box = Find<C_EditBox>(dialog, kFrequencyBox)) {
    box->SetText("30");
    box->Refresh();
  }
  FillCombo(dialog, kPriorityList, kPriorities, 0);
  FillCombo(dialog, kResultList, kRatings, 4);
  if (auto* check = Find<C_Button>(dialog, kCheatingBox)) {
    check->SetState(CheatTool().cheating ? 1 : 0);
    check->Refresh();
  }
}

// Frequency, priority and result reach the settings only here, so closing with Cancel leaves the
// stored ones untouched.
void AcceptCheat(C_Window& dialog) {
  CheatToolSettings& settings = CheatTool();
  const auto* box = Find<C_EditBox>(dialog, kFrequencyBox);
  std::string text = box != nullptr && box->GetText() != nullptr ? box->GetText() : "";
  if (text.size() > kFrequencyText) text.resize(kFrequencyText);
  settings.result = RatingResult(Selection(dialog, kResultList));
  settings.priority = Selection(dialog, kPriorityList);
  // The box holds minutes: "30" becomes 30 * 60000 = 1,800,000 ms. Empty text, or text that
  // doesn't start with a number, gives 0.
  settings.frequencyMs = static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 10)) * kMinute;
  // Accepting switches cheating on, whatever the check box showed.
  settings.cheating = true;
  settings.acceptedAt = TheCampaign.CurrentTime.load();
}

// Takes effect at once, unlike the other settings, so a later Cancel doesn't undo it.
void ToggleCheating(C_Window& dialog) {
  CheatToolSettings& settings = CheatTool();
  settings.cheating = !settings.cheating;
  if (auto* check = Find<C_Button>(dialog, kCheatingBox)) {
    check->SetState(settings.cheating ? 1 : 0);
    check->SetText(0, settings.cheating ? "Cheating ON" : "Cheating OFF");
    check->SetText(1, settings.cheating ? "Cheating ON" : "Cheating OFF");
    check->Refresh();
  }
}

// The window is hidden rather than destroyed, so Open can find it again. The constant 1 lets the
// procedures return this call directly as their "closed" answer.
int Close(C_Window& dialog) {
  if (gMainHandler != nullptr) gMainHandler->HideWindow(&dialog);
  return 1;
}

// Controls missing from the window are skipped. Hooking again on each opening merely sets the same
// callback once more.
void HookControls(C_Window& dialog, std::initializer_list<int32_t> ids) {
  for (const int32_t id : ids) {
    if (C_Base* control = dialog.FindControl(id)) control->SetCallback(MissionResultDialogCB);
  }
}

// Shown in front of the campaign screen and initialised.
void Open(int32_t id, int (*proc)(C_Window*, DialogMessage, int32_t), std::initializer_list<int32_t> controls) {
  C_Window* dialog = gMainHandler != nullptr ? gMainHandler->FindWindow(id) : nullptr;
  if (dialog == nullptr) return;
  HookControls(*dialog, controls);
  // Init fills the lists and paint the texts before the window is shown, so it doesn't appear with
  // the contents of its last use. The handler needs no new null test below, since a found window
  // implies it exists.
  proc(dialog, DialogMessage::init, 0);
  proc(dialog, DialogMessage::paint, 0);
  gMainHandler->ShowWindow(dialog);
  gMainHandler->WindowToFront(dialog);
}

}  // namespace

namespace editing {

CheatToolSettings& CheatTool() {
  static CheatToolSettings settings;
  return settings;
}

int SmashObjective(ObjectiveClass& objective, int feature) {
  const int count = objective.GetFeatureCount();
  // An objective without features has nothing to smash (the draws would divide by zero).
  if (count <= 0) return -1;
  // The range tests come first so that the status is asked only for a valid index.
  if (feature < 0 || feature >= count || objective.GetFeatureStatus(feature) == kDestroyed) {
    int chosen = -1;
    // The bound on draws ends the search even when every feature is destroyed or has no value,
    // where an open loop would run forever.
    for (int draw = 0; draw < kFeatureDraws && chosen < 0; ++draw) {
      const int f = platform::Rand() % count;
      if (objective.GetFeatureStatus(f) != kDestroyed && objective.GetFeatureValue(f) != 0) chosen = f;
    }
    feature = chosen >= 0 ? chosen : platform::Rand() % count;
  }
  objective.SetFeatureStatus(feature, kDestroyed);
  // Must follow the status change, so that the objective's overall status takes in the destroyed
  // feature.
  objective.RecalcStatus();
  return feature;
}

bool SmashUnit(UnitClass& unit) {
  bool changed = false;
  // Each hit draws afresh, so one slot can be hit repeatedly: a unit with a single slot of 3
  // vehicles can lose all three.
  for (int hit = 0; hit < kUnitHits; ++hit) {
    int slot = platform::Rand() % kRosterSlots;
    for (int draw = 0; draw < kSlotDraws && unit.GetNumVehicles(slot) == 0; ++draw) slot = platform::Rand() % kRosterSlots;
    const int count = unit.GetNumVehicles(slot);
    // A count of 0 means the draws found no filled slot, and this hit is dropped. The upper limit
    // is the most that two bits can hold.
    if (count < 1 || count > 3) continue;
    const uint32_t shift = 2u * static_cast<uint32_t>(slot);
    // Clears the slot's two bits, then writes the lower count. Slot 3 with 2 vehicles: the shift
    // is 6, bits 6 and 7 are cleared and 1 << 6 is set. The other slots keep their bits.
    unit.SetRoster((unit.GetRoster() & ~(3u << shift)) | (static_cast<uint32_t>(count - 1) << shift));
    changed = true;
  }
  return changed;
}

int SmashTargetDialogProc(C_Window* dialog, DialogMessage message, int32_t control) {
  if (dialog == nullptr) return 0;
  switch (message) {
    case DialogMessage::init: InitSmash(*dialog); return 0;
    case DialogMessage::paint: PaintSmash(*dialog); return 0;
    case DialogMessage::command: break;
  }
  // Reached by commands only; init and paint have already returned and ignore the control id.
  switch (control) {
    case kSmashButton: Smash(*dialog); return 0;
    case kDialogOk: AcceptSmash(*dialog); return Close(*dialog);
    // Cancel skips the rating and the flight's return, but damage already done with the smash
    // button stays.
    case kDialogCancel: return Close(*dialog);
    default: return 0;
  }
}

int CheatToolDialogProc(C_Window* dialog, DialogMessage message, int32_t control) {
  if (dialog == nullptr) return 0;
  // Init runs on into the next test, which returns 0 for it and for paint; this dialog has nothing
  // to do on paint.
  if (message == DialogMessage::init) InitCheat(*dialog);
  if (message != DialogMessage::command) return 0;
  switch (control) {
    case kDialogOk: AcceptCheat(*dialog); return Close(*dialog);
    case kCheatingBox: ToggleCheating(*dialog); return 0;
    case kDialogCancel: return Close(*dialog);
    default: return 0;
  }
}

void OpenSmashTargetDialogCB(int32_t, int16_t event, C_Base*) {
  if (event == C_TYPE_LMOUSEUP) Open(kSmashDialog, SmashTargetDialogProc, {kDialogOk, kDialogCancel, kSmashButton});
}

void OpenCheatToolDialogCB(int32_t, int16_t event, C_Base*) {
  if (event == C_TYPE_LMOUSEUP) Open(kCheatDialog, CheatToolDialogProc, {kDialogOk, kDialogCancel, kCheatingBox});
}

void MissionResultDialogCB(int32_t id, int16_t event, C_Base* control) {
  C_Window* dialog = control != nullptr ? control->GetParent() : nullptr;
  if (event != C_TYPE_LMOUSEUP || dialog == nullptr) return;
  // The parent window decides which procedure runs, since OK and Cancel have the same ids, 1 and
  // 2, in both dialogs.
  if (dialog->GetID() == kSmashDialog) SmashTargetDialogProc(dialog, DialogMessage::command, id);
  if (dialog->GetID() == kCheatDialog) CheatToolDialogProc(dialog, DialogMessage::command, id);
}

}  // namespace editing
