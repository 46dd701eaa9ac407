// The reconnaissance tree's entries: an objective's header and its features, a unit's header and
// its vehicles.
#include <algorithm>
#include <cstdio>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "campaign/Campaign.h"
#include "campaign/objectives/Objective.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/base/Unit.h"
#include "ui/controls/C_EntityItem.h"
#include "ui/controls/C_ReconItem.h"
#include "ui/controls/C_TreeList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaign/OrderOfBattleTables.h"
#include "ui/screens/campaign/ReconWindow.h"
#include "ui/screens/map/C_UnitViewManager.h"
#include "ui/text/C_StringTable.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

constexpr int32_t kHeaderW = 500, kHeaderH = 37, kTallIcon = 36;
constexpr uint32_t kHiddenFeature = 0x2, kOptionalFeature = 0x20, kOptionalFeaturesOff = 0x400;
constexpr int kSlots = 16;

// With no view manager the result is -1, which AddUnitRecon takes as no viewer and then hides
// nothing.
int ViewingTeam() { return gUnitViewManager != nullptr ? gUnitViewManager->ViewingTeam() : -1; }

C_EntityItem* NewHeader(CampBaseClass& entity, int status) {
  auto* header = new C_EntityItem();
  C_EntityItem::Layout layout{kHeaderW, kHeaderH, 32, kTallIcon, 35};
  header->Setup(entity.GetCampID(), C_TYPE_MENU, layout, 2);
  header->SetVUID(entity.Id());
  header->SetUserNumber(0, entity.GetOwner());
  // Only the percent value is clamped; the text below prints the status as given, so 125 sets 100
  // here but reads 125%.
  header->SetPercent(static_cast<uint8_t>(std::clamp(status, 0, 100)));
  header->SetIcon(15, TeamIconImage(entity));
  char name[41] = {};
  entity.GetName(name, sizeof name, 0);
  header->SetText(0, 35, 10, name);
  char percent[64];
  const char* word = gStringTable != nullptr ? gStringTable->GetString(92) : nullptr;
  std::snprintf(percent, sizeof percent, "%1d%% %s", status, word != nullptr ? word : "");
  header->SetText(1, 300, 10, percent);
  header->SetCallback(ReconHeaderCB);
  return header;
}

// The tree must exist, which both callers check first. Null means that no item was added and no
// children can be hung below it.
C_TreeList::Item* AddHeader(C_EntityItem* header) {
  C_TreeList::Item* item = gReconTree->CreateItem(header->GetID(), C_TYPE_MENU, header);
  if (item == nullptr || gReconTree->AddItem(gReconTree->GetRoot(), item) == 0) return nullptr;
  header->SetTreeItem(item);
  return item;
}

// Status and damage are string numbers such as FeatureStatusText and FeatureDamageText return, not
// the raw state or value.
C_ReconItem* NewEntry(int32_t id, VU_ID entity, const char* name, int32_t status, int32_t damage, int32_t index, int32_t sort) {
  auto* entry = new C_ReconItem();
  entry->Setup(id, C_TYPE_ITEM);
  entry->SetVUID(entity);
  entry->SetNameText(25, 0, name);
  entry->SetStatusText(280, 0, status);
  entry->SetDamageText(390, 0, damage);
  entry->SetIndex(index);
  entry->SetSortValue(sort);
  entry->SetCallback(ReconItemCB);
  return entry;
}

void AddChild(C_TreeList::Item* parent, C_ReconItem* entry) {
  C_TreeList::Item* item = gReconTree->CreateItem(entry->GetID(), C_TYPE_ITEM, entry);
  if (item != nullptr) gReconTree->AddChildItem(parent, item);
}

// Occupied aircraft slots of a flight: consecutive non-empty slots from the first, at most 4.
int OccupiedSlots(const UnitClass& flight) {
  // Counting stops at the first gap: slots holding 1, 1, 0 and 1 aircraft give 2.
  int n = 0;
  while (n < 4 && flight.GetNumVehicles(n) != 0) ++n;
  return n;
}

}  // namespace

// Status 0 and values above 3 share text 71, which the vehicle entries use as well.
int32_t FeatureStatusText(int status) {
  switch (status) {
    case 1: return 73;
    case 2: return 72;
    case 3: return 74;
    default: return 71;
  }
}

// The upper bounds are inclusive: 9 gives 75, 10 gives 76, 49 gives 78 and 50 gives 79.
int32_t FeatureDamageText(int value) {
  return value <= 9 ? 75 : value <= 24 ? 76 : value <= 39 ? 77 : value <= 49 ? 78 : 79;
}

// A feature of value 0 is left out, except at objectives of these three types, where every value
// is listed.
bool ListsFeature(int value, int objectiveType) {
  return value != 0 || objectiveType == 8 || objectiveType == 28 || objectiveType == 29;
}

// Rounds down, so 7 of 9 is 77. More vehicles than full strength give over 100, and a full
// strength of 0 gives 0 instead of a division by zero.
int ReconStrength(int vehicles, int fullStrength) { return fullStrength > 0 ? vehicles * 100 / fullStrength : 0; }

void AddObjectiveRecon(ObjectiveClass* objective) {
  if (gReconTree == nullptr || objective == nullptr) return;
  C_TreeList::Item* header = AddHeader(NewHeader(*objective, objective->GetObjectiveStatus()));
  if (header == nullptr) return;
  // The mask keeps a sign-extended ID from spilling over when it is shifted into the upper half of
  // the entry ID.
  const uint32_t campId = static_cast<uint32_t>(objective->GetCampID()) & 0xFFFF;
  for (int i = 0; i < objective->GetFeatureCount(); ++i) {
    const int classIndex = objective->GetFeatureClassIndex(i);
    // Class index 0 means no class data, and such a feature is skipped.
    const auto* data = classIndex != 0 ? static_cast<const FeatureClassData*>(GetClassDataPtr(classIndex)) : nullptr;
    if (data == nullptr || (data->Flags & kHiddenFeature) != 0) continue;
    // Left out only when both flags are set: the feature is optional and the player's options turn
    // such features off.
    if ((data->Flags & kOptionalFeature) != 0 && (gPlayerOptions.GeneralFlags & kOptionalFeaturesOff) != 0) continue;
    const int value = objective->GetFeatureValue(i);
    if (!ListsFeature(value, objective->GetType())) continue;
    // Camp ID 5 and feature 3 make entry ID 327683. The feature's value serves twice, choosing the
    // damage text and setting the sort value.
    AddChild(header, NewEntry(static_cast<int32_t>(campId << 16 | static_cast<uint32_t>(i)), objective->Id(), data->Name(),
                              FeatureStatusText(objective->GetFeatureStatus(i)), FeatureDamageText(value), i, value));
  }
}

void AddUnitRecon(UnitClass* unit) {
  if (unit == nullptr) return;
  const int viewer = ViewingTeam();
  // The viewer test comes first, so -1 is never cast to a team number for the spotting check.
  const bool enemyUnseen = viewer >= 0 && viewer != unit->GetTeam() && !unit->IsSpottedBy(static_cast<uint8_t>(viewer));
  // An unseen enemy flight passes this test because it is listed as a bogey below; other unseen
  // units are dropped only when the setting hides them.
  if (enemyUnseen && !unit->IsFlight() && g_bHideEnemyOrders) return;
  if (gReconTree == nullptr) return;
  const bool flight = unit->IsFlight();
  // A flight is measured against its occupied slots, other units against their own full strength.
  const int full = flight ? OccupiedSlots(*unit) : unit->CountFullStrength();
  C_EntityItem* header = NewHeader(*unit, ReconStrength(unit->CountVehicles(), full));
  const bool bogey = flight && enemyUnseen && !TheCampaign.HasFlags(CampFlag::teEdit);
  // Replaces the name NewHeader has already set, so it has to come after that call.
  if (bogey) header->SetText(0, 35, 10, "Bogey");
  C_TreeList::Item* item = AddHeader(header);
  // A bogey keeps its header but gets no vehicle entries, which would reveal its aircraft types.
  if (item == nullptr || bogey) return;
  const uint32_t campId = static_cast<uint32_t>(unit->GetCampID()) & 0xFFFF;
  for (int slot = 0; slot < kSlots; ++slot) {
    const int type = unit->GetSlotVehicleType(slot);
    const int count = unit->GetNumVehicles(slot);
    // An empty slot is passed over and later slots are still read, unlike in OccupiedSlots.
    if (type == 0) continue;
    const char* name = GetClassName(type);
    // Makes one entry per vehicle, numbered count + 1 down to 2: a count of 3 gives 4, 3 and 2,
    // and a count of 0 gives none.
    for (int n = count + 1; n >= 2; --n) {
      // Camp ID, slot and number share one ID: 5, 2 and 4 make 328196. The number has to stay
      // below 256 or it would run into the slot's bits.
      const auto id = static_cast<int32_t>(campId << 16 | static_cast<uint32_t>(slot) << 8 | static_cast<uint32_t>(n));
      // Vehicles carry no state of their own here, so the status text, damage text and sort value
      // are fixed.
      AddChild(item, NewEntry(id, unit->Id(), name != nullptr ? name : "", 71, 79, slot, 100));
    }
  }
}
