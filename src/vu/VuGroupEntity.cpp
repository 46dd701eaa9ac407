/*
 * Builds the group kinds, each constructor passing its type id and names down to VuGroupEntity,
 * which stores a null name as an empty string. The global group and the player pool also take
 * fixed ids and a null owner id, so two objects of either class would carry the same id.
 */
#include "vu/VuGroupEntity.h"

#include "app/NotBuiltYet.h"

VuGlobalGroup* vuGlobalGroup = nullptr;
VuPlayerPoolGroup* vuPlayerpoolGroup = nullptr;

VuGroupEntity::VuGroupEntity(uint16_t typeId, const char* name)
    : VuTargetEntity(typeId), groupName_(name != nullptr ? name : "") {}

VuGlobalGroup::VuGlobalGroup() : VuGroupEntity(VU_GLOBAL_GROUP_ENTITY_TYPE, "Global Group") {
  SetId(vuGlobalGroupId);
  SetOwnerIdQuietly(vuNullId);
}

VuGameEntity::VuGameEntity(uint32_t gameValue, const char* gameName)
    : VuGameEntity(VU_GAME_ENTITY_TYPE, "Vu2 Game", gameValue, gameName) {}

VuGameEntity::VuGameEntity(uint16_t typeId, const char* groupName, uint32_t gameValue, const char* gameName)
    : VuGroupEntity(typeId, groupName), gameValue_(gameValue), gameName_(gameName != nullptr ? gameName : "") {}

VuPlayerPoolGroup::VuPlayerPoolGroup(uint32_t gameValue)
    : VuGameEntity(VU_PLAYER_POOL_GROUP_ENTITY_TYPE, "Player Pool", gameValue, "Player Pool") {
  SetId(vuPlayerPoolId);
  SetOwnerIdQuietly(vuNullId);
}

VuEntity* VuCreateLibraryEntity(uint16_t, platform::ByteReader&) {
  NotBuiltYet("VuCreateLibraryEntity");
  return nullptr;
}
