/*
 * Decides which sessions belong in a member list and in what order. Both filters share one
 * comparison, so a session sorts the same way in either.
 */
#include "vu/core/VuSessionFilter.h"

#include <algorithm>

#include "vu/core/VuMessage.h"
#include "vu/core/VuSessionEntity.h"

VuAnySessionFilter vuSessionFilter;

int VuCompareSessions(const VuEntity* a, const VuEntity* b) {
  const VU_ID ia = a->Id();
  const VU_ID ib = b->Id();
  // Sessions 3 at 0x0A000001 and 0x0B000001 both get key 0x00010003; the full ids then decide.
  const VU_KEY ka = (ia.creator << 16) | (ia.num & 0xFFFFu);
  const VU_KEY kb = (ib.creator << 16) | (ib.num & 0xFFFFu);
  if (ka != kb) return ka < kb ? -1 : 1;
  if (ia == ib) return 0;
  return ia < ib ? -1 : 1;
}

int VuSessionFilter::Compare(VuEntity* a, VuEntity* b) { return VuCompareSessions(a, b); }

bool VuSessionFilter::Test(VuEntity* entity) {
  if (entity == nullptr || !entity->IsSession()) return false;
  auto* session = static_cast<VuSessionEntity*>(entity);
  if (session->GameId() == groupId_) return true;
  const std::vector<VU_ID> groups = session->Groups();
  return std::find(groups.begin(), groups.end(), groupId_) != groups.end();
}

// Looser than Test on purpose: LeaveGroup unlists the group before it calls RemoveSession, so Test
// would already fail for the session being taken out.
bool VuSessionFilter::RemoveTest(VuEntity* entity) { return entity != nullptr && entity->IsSession(); }

bool VuSessionFilter::Notice(VuMessage* message) {
  return message != nullptr &&
         (message->Type() == VU_GET_REQUEST_MESSAGE || message->Type() == VU_PUSH_REQUEST_MESSAGE);
}

int VuAnySessionFilter::Compare(VuEntity* a, VuEntity* b) { return VuCompareSessions(a, b); }

bool VuAnySessionFilter::Test(VuEntity* entity) { return entity != nullptr && entity->IsSession(); }

bool VuAnySessionFilter::RemoveTest(VuEntity* entity) { return entity != nullptr && entity->IsSession(); }
