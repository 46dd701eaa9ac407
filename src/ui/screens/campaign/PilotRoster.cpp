/*
 * Chooses and shows the pictures of pilots, for players and for a squadron's AI pilots. The two
 * choosing functions only return an image id, falling back to a default or to the team's generic
 * picture when data is missing; ShowPilotPicture then puts an id on a bitmap control. Picture ids
 * come from the local logbook, from a player's record in the communications manager, or from the
 * shared pilot pool.
 */
#include "ui/screens/campaign/PilotRoster.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/GlobalSettings.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/PilotPool.h"
#include "campaign/units/air/Squadron.h"
#include "ui/controls/C_Bitmap.h"
#include "ui/controls/C_TreeList.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaign/OrderOfBattleTables.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/data/LogBookData.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/connection/PlayerTable.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanSessionEntity.h"

namespace {

constexpr size_t kPictureIdOffset = 152;

// An id of 0 means no picture was chosen.
int32_t LogbookPicture(int32_t id) { return id != 0 ? id : kLogbookPictureImage; }

}  // namespace

int32_t PlayerPictureImage(const VortanSessionEntity& session) {
  if (vuLocalSessionEntity != nullptr && session.Id() == vuLocalSessionEntity->Id()) return LogbookPicture(LogBook.PictureID);
  const PlayerEntry* entry = gCommsMgr != nullptr ? gCommsMgr->FindPlayerRecord(session.Id().creator) : nullptr;
  // The flag must be tested before the bytes are read, since it says whether the record holds a
  // logbook.
  if (entry == nullptr || (entry->flags & PlayerEntry::kHasLogbook) == 0) return kLogbookPictureImage;
  const uint8_t* p = entry->logbook.bytes + kPictureIdOffset;
  // Builds the id from its lowest byte up, whatever the machine's byte order or the field's
  // alignment. The top byte is widened to unsigned first so that its shift cannot overflow a
  // signed int.
  return LogbookPicture(static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24));
}

int32_t AiPilotPictureImage(const SquadronClass& squadron, const SquadronPilot& pilot) {
  const VortanSessionEntity* local = LocalSession();
  const TeamClass* team = GetTeamObject(squadron.GetTeam());
  const int32_t generic = team != nullptr ? TeamFlagImagesOf(team->Data().flag).pilot : 0;
  // Individual pictures are for squadrons of the local player's own country.
  if (local == nullptr || squadron.GetOwner() != local->Country()) return generic;
  const std::vector<PilotInfoClass>& pool = PilotPool();
  if (pilot.pilotId < 0 || static_cast<size_t>(pilot.pilotId) >= pool.size()) return generic;
  const int index = pool[static_cast<size_t>(pilot.pilotId)].photoId;
  // The picture table covers indices 0-109: a pilot given another index shows the generic picture.
  return index < kPilotPictures ? kFirstPilotPicture + index : generic;
}

void ShowPilotPicture(C_Bitmap* picture, int32_t imageId) {
  if (picture == nullptr) return;
  if (imageId == kLogbookPictureImage && LogBook.PictureFile[0] != '\0' && gImageList != nullptr) {
    char path[512];
    std::snprintf(path, sizeof path, "%s\\pictures\\%s.tga", gFolders.data.c_str(), LogBook.PictureFile);
    // The file is loaded under one fixed id, so the earlier image has to go first for a changed
    // picture to appear.
    gImageList->RemoveImage(kLogbookPictureFile);
    gImageList->LoadFile(kLogbookPictureFile, path, 0, 0, false);
    imageId = kLogbookPictureFile;
  }
  picture->SetImageID(imageId);
  picture->Refresh();
}

int ComparePilotKills(C_TreeList::Item* a, C_TreeList::Item* b) {
  if (a == nullptr || b == nullptr || a->control == nullptr || b->control == nullptr) return 0;
  // Larger numbers go first, and a tie gives 0.
  return b->control->GetUserNumber(4) > a->control->GetUserNumber(4) ? 1 : 0;
}

void OpenPilotRoster() {
  C_Window* window = screens::Find(6319);
  VortanSessionEntity* local = LocalSession();
  auto* squadron = local != nullptr ? dynamic_cast<SquadronClass*>(local->PlayerSquadron()) : nullptr;
  if (window == nullptr || squadron == nullptr) return;
  NotBuiltYet("the pilot roster's rows (C_MultiTextItem)");
}
