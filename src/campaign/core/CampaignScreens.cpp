/*
 * Keeps the small pieces of state that pass between the campaign and its screens: picture choices,
 * the chosen squadron and skill, and the callbacks that screens register. Each shared value is its
 * own atomic, so single reads and writes need no lock, but nothing ties two of them together. A
 * callback that is not registered is simply skipped.
 */
#include "campaign/core/CampaignScreens.h"

#include <atomic>
#include <iterator>


namespace {
// A number's position is its patch index, so inserting or reordering entries changes the patches
// of squadrons. The last two entries, 80 and 161, break the ascending order, which rules out a
// binary search.
constexpr uint16_t kPatchNumbers[] = {4,   7,   8,   8,   9,   10,  13,  14,  23,  32,  35,  35,  36,  51,  54,  67,  68,
                                      69,  70,  71,  75,  81,  92,  93,  94,  111, 119, 121, 131, 149, 157, 160, 176, 187,
                                      188, 310, 335, 354, 357, 421, 435, 493, 510, 511, 524, 555, 561, 563, 80,  161};
constexpr uint16_t kSparePatch = 50;
constexpr int kFirstGroupPictures = 31, kSecondGroupPictures = 79, kSecondGroupStart = 32;
std::atomic<int> gFirstGroupNext{0}, gSecondGroupNext{0};

// The counter's value, the counter moving on modulo the group's size.
int TakeTurn(std::atomic<int>& counter, int size) {
  int value = counter.load();
  // A failed exchange reloads value, so the empty loop retries with the current count and two
  // threads never share a turn. With size 31, a counter at 30 returns 30 and wraps to 0.
  while (!counter.compare_exchange_weak(value, (value + 1) % size)) {
  }
  return value;
}
}  // namespace

uint16_t GetSquadronPatch(uint16_t nameNumber) {
  // Searching from the front settles duplicates: 8 stands at indexes 2 and 3 and gives 2, 35 gives
  // 10.
  for (uint16_t i = 0; i < std::size(kPatchNumbers); ++i) {
    if (kPatchNumbers[i] == nameNumber) return i;
  }
  return kSparePatch;
}

int PickPilotPicture(int voice) {
  // Turns 0 to 30 become pictures 1 to 31; below, turns 0 to 78 become 32 to 110.
  if (voice == 4 || voice == 6) return TakeTurn(gFirstGroupNext, kFirstGroupPictures) + 1;
  return TakeTurn(gSecondGroupNext, kSecondGroupPictures) + kSecondGroupStart;
}

namespace {
std::atomic<PilotsAssignedNotice> gPilotsAssignedNotice{nullptr};
}  // namespace

void SetPilotsAssignedNotice(PilotsAssignedNotice notice) { gPilotsAssignedNotice = notice; }
PilotsAssignedNotice CurrentPilotsAssignedNotice() { return gPilotsAssignedNotice.load(); }
void PlayerFlightPilotsAssigned(CampBaseClass* flight) {
  // Loaded once into a local, so clearing the notice on another thread cannot put a null between
  // the test and the call.
  if (PilotsAssignedNotice notice = gPilotsAssignedNotice.load()) notice(flight);
}

namespace {
std::atomic<int> gInstantActionSkill{0};
}

int GetInstantActionSkill() { return gInstantActionSkill.load(); }
void SetInstantActionSkill(int level) { gInstantActionSkill = level; }

namespace {
// Atomic as a whole, so a reader never gets parts of two different ids.
std::atomic<VU_ID> gSelectedSquadron{vuNullId};
std::atomic<void (*)()> gDifficultyStore{nullptr};
}  // namespace

void SetSelectedCampaignSquadron(VU_ID squadron) { gSelectedSquadron = squadron; }
VU_ID SelectedCampaignSquadron() { return gSelectedSquadron.load(); }
void SetCampaignDifficultyStore(void (*store)()) { gDifficultyStore = store; }
void StoreSelectedCampaignDifficulty() {
  if (void (*store)() = gDifficultyStore.load()) store();
}

namespace {
std::atomic<void (*)(CampBaseClass*)> gUnitOrderedNotice{nullptr};
}  // namespace

void SetUnitOrderedNotice(void (*notice)(CampBaseClass* unit)) { gUnitOrderedNotice = notice; }
UnitOrderedNotice CurrentUnitOrderedNotice() { return gUnitOrderedNotice.load(); }
void UnitOrdered(CampBaseClass* unit) {
  if (void (*notice)(CampBaseClass*) = gUnitOrderedNotice.load()) notice(unit);
}
