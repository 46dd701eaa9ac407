#pragma once
// The pilots' pictures of the squadron and roster windows, and the pilot roster (window 6319):
// the player's own squadron as a table of names and air-to-air kills, highest first.
#include <cstdint>

#include "ui/controls/C_TreeList.h"

class C_Base;
class C_Bitmap;
class SquadronClass;
class VortanSessionEntity;
struct SquadronPilot;

// 60000 stands for the local logbook's picture file.
inline constexpr int32_t kLogbookPictureImage = 60000, kLogbookPictureFile = 8649147, kFirstPilotPicture = 60001;
inline constexpr int kPilotPictures = 110;

// A player's picture: the local logbook's, or the one of the other player's logbook the comms
// manager keeps (60000 when none).
int32_t PlayerPictureImage(const VortanSessionEntity& session);
// An AI pilot's picture: 60001 + the pilot's picture index in a squadron of the local player's
// country; the owner team's generic pilot picture otherwise, and for an index without a picture.
int32_t AiPilotPictureImage(const SquadronClass& squadron, const SquadronPilot& pilot);
// The picture of the image ID into the bitmap; 60000 loads the local logbook's picture file.
void ShowPilotPicture(C_Bitmap* picture, int32_t imageId);

void OpenPilotRoster();
// The roster's order: higher air-to-air kills first.
int ComparePilotKills(C_TreeList::Item* chainItem, C_TreeList::Item* newItem);
