/*
 * Carries the campaign's state between the live CampaignClass, a plain block of fields and a byte
 * vector. Saving captures the campaign into a block and encodes it; loading decodes the bytes and
 * applies the block. Capture and apply mirror each other field by field, so a field added to one
 * needs its counterpart in the other. Applying also looks at the block's version, because older
 * blocks lack some fields and need substitutes.
 */
#include "campaign/CampaignState.h"

#include <algorithm>
#include <cstring>

#include "campaign/modes/TacticalMission.h"
#include "platform/ByteFields.h"

namespace {

// Copies at most one character less than the field holds, since string::copy writes no terminator
// and the last zero must survive. Clearing first also leaves zeros behind a short name, so equal
// names give equal bytes.
void CopyName(char (&field)[CampaignStateBlock::kTextSize], const std::string& text) {
  std::memset(field, 0, sizeof field);
  text.copy(field, sizeof field - 1);
}

}  // namespace

std::vector<uint8_t> EncodeCampaignStateBlock(const CampaignStateBlock& block) {
  std::vector<uint8_t> bytes;
  // A failed append drops whatever was already written; an empty vector is the caller's sign of
  // failure.
  if (!platform::AppendFields(block, bytes)) bytes.clear();
  return bytes;
}

bool DecodeCampaignStateBlock(const uint8_t* data, size_t size, CampaignStateBlock& block, std::string* problem) {
  platform::ByteReader reader(data, size);
  if (platform::DecodeFields(block, reader)) return true;
  // The message is optional. Its position is the size less what the reader has left: 30 left of
  // 100 bytes reports byte 70.
  if (problem != nullptr) {
    *problem = "its fields run past the " + std::to_string(size) + " bytes of the block (at byte " +
               std::to_string(size - reader.Left()) + ")";
  }
  return false;
}

CampaignStateBlock CaptureCampaignState(const CampaignClass& c) {
  CampaignStateBlock b;
  b.currentTime = c.CurrentTime.load();
  b.teStart = c.TEStartTime;
  b.teEnd = c.TETimeLimit;
  b.teValue1 = c.TEPointsRequired;
  b.teValue2 = c.TEMissionType;
  b.teValue3 = c.TETeamCount;
  b.teValuesA = c.TEAircraft;
  b.teValuesB = c.TEPlayableAircraft;
  // A loaded engagement's set-up is its mission's.
  if (const TacticalMissionClass* mission = TheTacticalMission; mission != nullptr) {
    // The mission overrides only the points, the team count and the aircraft numbers; the mission
    // type and the remaining engagement values stay those copied from the campaign.
    b.teValue1 = mission->GetPointsRequired();
    b.teValue3 = mission->GetNumberOfTeams();
    // The mission's team count must not exceed the size of the block's two arrays, which are
    // indexed here without a check.
    for (int t = 0; t < TacticalMissionClass::kTeams; ++t) {
      b.teValuesA[static_cast<size_t>(t)] = mission->GetTeamAircraft(t);
      b.teValuesB[static_cast<size_t>(t)] = mission->GetTeamPlayableAircraft(t);
    }
  }
  b.teValue4 = c.TEExtraValue;
  b.teBlock = c.TEExtraBlock;
  b.teValue5 = c.TEFlags;
  for (size_t i = 0; i < b.teams.size(); ++i) {
    const TETeamRecord& from = c.TETeams[i];
    CampaignStateBlock::Team& to = b.teams[i];
    to.flags = from.flags;
    // Unlike CopyName this does not clear the field first, so the terminator depends on the new
    // block's name being zeroed already.
    from.name.copy(to.name, sizeof to.name - 1);
    to.block = from.block;
  }
  b.boredomTimer = c.BoredomTimer;
  b.savedValues = c.SavedValues;
  b.savedSettings = c.SavedSettings;
  b.theaterWidth = c.TheaterSizeX;
  b.theaterHeight = c.TheaterSizeY;
  b.currentDay = c.CurrentDay.load();
  b.daySetting = c.DaySetting;
  b.startDay = c.StartDay;
  b.endGameState = c.EndGameState;
  b.playerInitiative = c.PlayerInitiative;
  b.enemySkill = c.EnemySkill;
  b.bullseyeName = c.BullseyeName;
  b.bullseyeX = c.BullseyeX;
  b.bullseyeY = c.BullseyeY;
  CopyName(b.theater, c.TheaterName);
  CopyName(b.scenario, c.ScenarioName);
  CopyName(b.saveName, c.SaveName);
  CopyName(b.spareText, c.SpareText);
  b.playerEntity = c.PlayerEntityId;
  b.standardEvents.assign(c.StandardEvents.begin(), c.StandardEvents.end());
  b.priorityEvents.assign(c.PriorityEvents.begin(), c.PriorityEvents.end());
  b.ownershipGrid = c.OwnershipGrid;
  b.squadronIndex = c.SquadronRecordIndex;
  b.squadrons = c.SquadronRecords;
  b.spareByte = c.SpareByte;
  // The order of these three must match the indices read back in ApplyCampaignState.
  b.saveIds = {c.CreatorId, c.CreationStamp, c.SaveSequence};
  CopyName(b.saveTheater, c.SaveTheater);
  return b;
}

void ApplyCampaignState(const CampaignStateBlock& b, CampaignClass& c) {
  // A stored time of 0 is raised to 1, so the campaign's clock is not set to 0 here; the
  // substitute window below starts from the raised value too.
  const CampaignTime now = b.currentTime == 0 ? 1 : b.currentTime;
  c.SetCurrentTime(now);
  if (b.version >= 48) {
    c.TEStartTime = b.teStart;
    c.TETimeLimit = b.teEnd;
  } else {
    // Blocks before version 48 have no window to restore, so one is made that opens at the current
    // time and lasts kOldTEWindow.
    c.TEStartTime = static_cast<int32_t>(now);
    c.TETimeLimit = static_cast<int32_t>(now + CampaignStateBlock::kOldTEWindow);
  }
  c.TEPointsRequired = b.version >= 50 ? b.teValue1 : 0;
  // Blocks before 52 carry none of these; the defaulted block holds them cleared.
  c.TEMissionType = b.teValue2;
  c.TETeamCount = b.teValue3;
  c.TEAircraft = b.teValuesA;
  c.TEPlayableAircraft = b.teValuesB;
  c.TEExtraValue = b.teValue4;
  c.TEExtraBlock = b.teBlock;
  c.TEFlags = b.teValue5;
  for (size_t i = 0; i < b.teams.size(); ++i) {
    c.TETeams[i].flags = b.teams[i].flags;
    // The length is bounded by the array, so a name that fills it without a terminator is still
    // read no further than its end.
    c.TETeams[i].name = std::string(b.teams[i].name, strnlen(b.teams[i].name, sizeof b.teams[i].name));
    c.TETeams[i].block = b.teams[i].block;
  }
  c.BoredomTimer = b.boredomTimer;
  c.SavedValues = b.savedValues;
  c.SavedSettings = b.savedSettings;
  // The two sizes also determine MapGridBytes below, with whole-number division: 1024 x 1024 cells
  // give 170 x 170 = 28900 blocks, and at two to a byte 14450 bytes.
  c.TheaterSizeX = b.theaterWidth;
  c.TheaterSizeY = b.theaterHeight;
  c.CurrentDay.store(b.currentDay);
  c.DaySetting = b.daySetting;
  c.StartDay = b.startDay;
  c.EndGameState = b.endGameState;
  c.PlayerInitiative = b.playerInitiative;
  c.EnemySkill = b.enemySkill;
  c.BullseyeName = b.bullseyeName;
  c.BullseyeX = b.bullseyeX;
  c.BullseyeY = b.bullseyeY;
  c.TheaterName = b.theater;
  c.ScenarioName = b.scenario;
  c.SaveName = b.saveName;
  c.SpareText = b.spareText;
  c.PlayerEntityId = b.playerEntity;
  c.StandardEvents.assign(b.standardEvents.begin(), b.standardEvents.end());
  c.PriorityEvents.assign(b.priorityEvents.begin(), b.priorityEvents.end());
  c.OwnershipGrid = b.ownershipGrid;
  // The nibble grid of 6 x 6 cell blocks the theater's size calls for.
  c.MapGridBytes = (b.theaterWidth / 6) * (b.theaterHeight / 6) / 2;
  c.SquadronRecordIndex = b.squadronIndex;
  c.SquadronRecords = b.squadrons;
  c.SpareByte = b.spareByte;
  // For an older block the campaign keeps the identifiers it already has; they are not reset.
  if (b.version >= 43) {
    c.CreatorId = b.saveIds[0];
    c.CreationStamp = b.saveIds[1];
    c.SaveSequence = b.saveIds[2];
  }
  // Here an older block does clear the value, so a theater name from a previously loaded campaign
  // cannot linger.
  c.SaveTheater = b.version >= 85 ? b.saveTheater : "";
}
