// What a game takes from its owner's full update, and the report of a host change.
#include <cstring>

#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/log/MonoPrint.h"
#include "platform/desktop/GameWindow.h"
#include "vortlib/entities/AddressTests.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEvents.h"

namespace {

// The database finds entities of any kind, so IsSession has to hold before the static_cast. An id
// that names something else gives null, as does a missing database.
VuSessionEntity* FindSession(VU_ID id) {
  VuEntity* entity = vuDatabase != nullptr ? vuDatabase->Find(id) : nullptr;
  return entity != nullptr && entity->IsSession() ? static_cast<VuSessionEntity*>(entity) : nullptr;
}

const char* CallsignOf(VuSessionEntity* session) {
  const auto* ours = dynamic_cast<const VortanSessionEntity*>(session);
  if (ours != nullptr) return ours->Callsign();
  return session != nullptr ? session->Name().c_str() : "";
}

bool LocalInMenus() {
  const VortanSessionEntity* local = LocalSession();
  return local != nullptr && local->GetFlyState() == FlyState::menus;
}

// Compares the encoded records, so padding in the objects cannot count as a difference. A game
// keeps the password field of its rules zeroed, so a new password alone does not make two rule
// sets differ.
bool SameRules(const RulesClass& a, const RulesClass& b) {
  uint8_t mine[RulesClass::kRecordSize];
  uint8_t theirs[RulesClass::kRecordSize];
  a.Encode(mine);
  b.Encode(theirs);
  return std::memcmp(mine, theirs, sizeof mine) == 0;
}

}  // namespace

// Only adds: a current member missing from the received list stays. An id whose session is not in
// the database yet is skipped.
void VortanGameEntity::AddReceivedMembers(const VortanGameEntity& copy, uint32_t senderAddress) {
  for (const VU_ID& id : copy.receivedMembers_) {
    VuSessionEntity* session = FindSession(id);
    if (session == nullptr || IsMember(session)) continue;
    // A session behind a private address the others cannot reach is reached through the machine
    // that sent the update.
    if (IsPrivateAddress(id.creator) && !IsOnLocalSubnet(id.creator)) session->SetRelayAddress(senderAddress);
    AddSession(session);
  }
}

// A game of this machine ignores the update, since its own values are the source. Without a
// separate decoded copy there is nothing to take over, and the library handles the event alone.
int VortanGameEntity::Handle(VuFullUpdateEvent* event) {
  if (event == nullptr) return 0;
  auto* copy = dynamic_cast<VortanGameEntity*>(event->ExpandedData());
  if (IsLocal()) return 0;
  if (copy == nullptr || copy == this) return VuGameEntity::Handle(event);
  // Has to be worked out before rules_ is overwritten below, or both sides would always be equal.
  const bool rulesChanged = LocalInMenus() && HookMenusRunning() && !SameRules(rules_, copy->rules_);
  gameType_.store(copy->gameType_.load());
  rules_ = copy->rules_;
  hasPassword_ = copy->hasPassword_;
  editMode_ = copy->editMode_;
  AddReceivedMembers(*copy, event->Sender().creator);
  // Posted after the new values are stored, so whoever handles the message finds the new rules in
  // the game.
  if (rulesChanged) platform::PostMessage(GameWindowHandle(), GameFlow::kRulesChanged, 0, 0);
  return VuGameEntity::Handle(event);
}

int VortanGameEntity::Distribute(VuSessionEntity* session) {
  MonoPrint("Calling Distribute() for %s", GameName().c_str());
  if (session != nullptr) {
    MonoPrint("- player: %s.\n", CallsignOf(session));
  } else {
    MonoPrint("- distribute all.\n");
  }
  const int result = VuGameEntity::Distribute(session);
  // Looked up only after the library's redistribution, which may have changed the owner id.
  if (VuSessionEntity* host = FindSession(OwnerId())) {
    MonoPrint("New Host: %s\n", CallsignOf(host));
  } else {
    MonoPrint("No new host - shutting game down\n");
  }
  VortanSessionEntity* local = LocalSession();
  // Concerns the game the local session is in: the controls are refreshed only when this machine
  // now hosts that game and its player is in the menus.
  if (local != nullptr && local->Game() != nullptr && LocalInMenus() && local->Game()->IsLocal() &&
      HookMenusRunning()) {
    HookRefreshHostControls();
  }
  return result;
}
