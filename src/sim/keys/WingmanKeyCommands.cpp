/*
 * Turns one table of order roots into key callbacks for the wingman, the element and the flight.
 * The table is expanded at compile time into one function per root and extent, and
 * RegisterWingmanKeyCommands binds these to command ids found by composed name. When a bound key
 * goes down, its function looks up the player and, for the two target orders, the designated
 * target, then sends the order to the AI. WingmanKeyOrders lists the same combinations as plain
 * data and registers nothing.
 */
#include "sim/keys/WingmanKeyCommands.h"

#include <array>
#include <cstring>
#include <utility>

#include "app/log/LogFile.h"
#include "sim/ai/brain/WingmanRadioCalls.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "sim/input/KeyCommands.h"
#include "sim/keys/DesignatedTarget.h"
#include "sim/keys/SimKeyCommands.h"
#include "sim/keys/SimKeyContext.h"

namespace {

struct Root {
  const char* name;
  uint32_t order;
  bool designates;
};

// Position in this table and order number are separate: they agree up to RTB at 37, but DropStores
// sits at index 38 and sends 58. Callbacks are picked by position, while the AI receives the
// number.
constexpr Root kRoots[] = {
    {"Spread", 0, false},         {"Wedge", 1, false},          {"Trail", 2, false},
    {"Ladder", 3, false},         {"Stack", 4, false},          {"ResCell", 5, false},
    {"Box", 6, false},            {"Arrow", 7, false},          {"Fluid", 8, false},
    {"DesignateTarget", 9, true}, {"DesignateGroup", 10, true}, {"GoShooterMode", 11, false},
    {"GoCoverMode", 12, false},   {"WeaponsHold", 13, false},   {"WeaponsFree", 14, false},
    {"BreakRight", 15, false},    {"BreakLeft", 16, false},     {"ClearSix", 17, false},
    {"CheckSix", 18, false},      {"Pince", 19, false},         {"Posthole", 20, false},
    {"Chainsaw", 21, false},      {"Flex", 22, false},          {"Rejoin", 23, false},
    {"ResumeNormal", 24, false},  {"SearchGround", 25, false},  {"SearchAir", 26, false},
    {"Kickout", 27, false},       {"Closeup", 28, false},       {"ToggleSide", 29, false},
    {"IncreaseRelAlt", 30, false}, {"DecreaseRelAlt", 31, false}, {"GiveBra", 32, false},
    {"GiveStatus", 33, false},    {"GiveDamageReport", 34, false}, {"GiveFuelState", 35, false},
    {"GiveWeaponsCheck", 36, false}, {"RTB", 37, false},        {"DropStores", 58, false},
    {"Vic", 59, false},           {"Finger4", 60, false},       {"Echelon", 61, false},
    {"Form1", 62, false},         {"Form2", 63, false},         {"Form3", 64, false},
    {"Form4", 65, false},
};
constexpr size_t kRootCount = std::size(kRoots);
static_assert(kRootCount == 46);
constexpr const char* kPrefixes[] = {"Wingman", "Element", "Flight"};

// The player-control bit is not needed: the order goes out whenever there is a player vehicle.
template <size_t root, int extent>
void Order(int, int state, CPButtonObject*) {
  if (!simkeys::Down(state)) return;
  VuEntity* player = SimDriver.PlayerEntity();
  if (player == nullptr) return;
  const VU_ID target = kRoots[root].designates ? FindDesignatedTargetId(player) : vuNullId;
  AiSendPlayerCommand(kRoots[root].order, extent, target);
}

// Lays the functions out in three blocks, one per extent, with the roots in table order inside a
// block. Root and extent are template arguments because the callback's own parameters do not say
// which order was pressed.
template <size_t... r>
constexpr std::array<KeyCommandCallback, 3 * kRootCount> Callbacks(std::index_sequence<r...>) {
  return {&Order<r, 0>..., &Order<r, 1>..., &Order<r, 2>...};
}
constexpr auto kCallbacks = Callbacks(std::make_index_sequence<kRootCount>{});

// Entries declared with KEY_COMMAND_SHARED expand to nothing here, so CommandId answers -1 for
// their names.
constexpr struct {
  const char* name;
  int id;
} kCommandIds[] = {
#define KEY_COMMAND(name, family) {#name, KeyCommandId::name},
#define KEY_COMMAND_SHARED(name, function)
#include "sim/input/KeyCommands.def"
#undef KEY_COMMAND
#undef KEY_COMMAND_SHARED
};

int CommandId(const std::string& name) {
  for (const auto& entry : kCommandIds) {
    if (name == entry.name) return entry.id;
  }
  return -1;
}

}  // namespace

std::vector<WingmanKeyOrder> WingmanKeyOrders() {
  std::vector<WingmanKeyOrder> orders;
  for (const Root& root : kRoots) {
    for (int extent = 0; extent < 3; ++extent) {
      orders.push_back({std::string(kPrefixes[extent]) + root.name, root.order, extent, root.designates});
    }
  }
  return orders;
}

void RegisterWingmanKeyCommands() {
  for (size_t r = 0; r < kRootCount; ++r) {
    for (size_t extent = 0; extent < 3; ++extent) {
      const std::string name = std::string(kPrefixes[extent]) + kRoots[r].name;
      const int id = CommandId(name);
      // A name without an id costs just that one key: it is logged and the loop goes on.
      if (id < 0) {
        LogPrint(LogCat::input, LogLevel::warn, "%s: no such key command", name.c_str());
        continue;
      }
      // Matches the block layout of kCallbacks: ElementBreakRight is extent 1 and root 15, so slot
      // 1 * 46 + 15 = 61.
      RegisterKeyCommand(id, kCallbacks[extent * kRootCount + r]);
    }
  }
}
