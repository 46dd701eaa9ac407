/*
 * Turns teams into bytes and back, both for the campaign's teams file and for the stream form of a
 * single team. One field list, TeamRecord::Fields, serves reading and writing in both forms, so
 * the layouts cannot drift apart. Loading a file decodes each record into a staged TeamData, fills
 * what its version lacks, builds the team from it, adjusts that to the local game's type and
 * enters it in the entity database. A team's manager blocks follow its record directly and are
 * read from the same reader, so records and blocks must be consumed in file order. The stream form
 * always has the current version and adds the owner and manager ids.
 */
#include "campaign/teams/TeamFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/log/LogFile.h"
#include "campaign/core/CampVersion.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignScreens.h"
#include "campaign/files/CampaignText.h"
#include "campaign/teams/CampManager.h"
#include "campaign/teams/PrioritySets.h"
#include "campaign/teams/Team.h"
#include "resmgr/CampFile.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

// The team record, current version (the stream form; the file form leaves out the owner id and
// the manager ids, marked *):
// Offset  Size  Field                                     older versions (file)
//      0     8  id: number, then creator
//      8     8  * owner session id
//     16     2  entity type
//     18     1  team number
//     19     1  team: the team this country belongs to
//     20     2  team flags
//     22     8  members, one byte per country            7 before version 3
//     30    16  relations to teams 0..7 (signed)         7 before version 3
//     46     8  pilot ranges (4 x signed 16 bits)        absent before 51 (by team number)
//     54     4  skill levels, percent                    two 16-bit values before 12 (80)
//     58     8  initiative (signed), supply, fuel, replacement reserves
//                                                        no replacement before 54; two more
//                                                        16-bit values after them before 40
//     66     4  player rating (float)                    absent before 54
//     70     4  last rating time                         absent before 54
//     74    16  statistics (TeamStatistics)
//     90    16  peak statistics
//    106     2  reinforcement level (signed)
//    108   160  20 specific bonus target ids
//    268    80  20 specific bonus expiry times
//    348    36  objective type priorities
//    384    20  unit type priorities
//    404    41  mission priorities                      40 up to version 29
//    445     1  spare: a copy of the first mission priority, skipped when read
//                                                        absent up to 79; 5 bytes skipped below 34
//    446     4  skill settings
//    450     1  flag picture                             absent up to 4
//    451     1  colour                                   absent below 33
//    452     1  equipment set                            absent up to 4
//    453    20  name                                     absent up to 4
//    473   200  motto                                    absent below 33
//    673    19  ground action record                     absent below 34; 23 bytes 34..41 and
//                                                        27 bytes 42..50, skipped
//    692    28  defence record                           absent below 34
//    720    28  offensive record                         absent below 34
//    748     4  automatic planning                       absent below 78 (1)
//    752    24  * ids of the air, ground, naval tasking managers
struct TeamRecord {
  // A reference, not a copy: decoding writes straight into the caller's data, which must outlive
  // the record.
  TeamData& data;
  // Writers leave this at the current version; only DecodeTeamsFile sets it to that of the file
  // being read.
  int version = kCampDataVersion;
  bool stream = false;
  VU_ID id{};
  VU_ID owner{};
  uint16_t type = 0;
  std::array<VU_ID, 3> managers{};

  template <class Io>
  void Fields(Io& io) {
    // The order of the calls from here on is the byte layout. A field moved or added without a
    // version test shifts everything behind it in files already saved.
    RawIdField(io, id);
    if (stream) RawIdField(io, owner);
    io.U16(type);
    io.U8(data.number);
    io.U8(data.team);
    io.U16(data.flags);
    // With seven countries the eighth member and relation are not touched. FillOlderFields clears
    // the member, and the relation keeps the value a new TeamData has.
    const size_t countries = version < 3 ? 7 : 8;
    io.Bytes(data.members.data(), countries);
    for (size_t t = 0; t < countries; ++t) io.S16(data.relations[t]);
    if (version >= 51) {
      for (int16_t& id : data.pilotRanges) io.S16(id);
    }
    if (version >= 12) {
      io.Bytes(data.skill.data(), data.skill.size());
    } else {
      // The four bytes are consumed to keep the reader in step but not used, so the skill levels
      // stay as a new TeamData has them.
      io.Reserved(4);
    }
    io.S16(data.initiative);
    io.U16(data.supplyReserve);
    io.U16(data.fuelReserve);
    if (version >= 54) io.U16(data.replacementReserve);
    if (version < 40) io.Reserved(4);
    if (version >= 54) {
      io.F32(data.playerRating);
      io.U32(data.lastRatingTime);
    }
    data.statistics.Fields(io);
    data.peakStatistics.Fields(io);
    io.S16(data.reinforcement);
    for (VU_ID& target : data.bonusTargets) RawIdField(io, target);
    for (uint32_t& time : data.bonusTimes) io.U32(time);
    io.Bytes(data.objectiveTypePriority.data(), data.objectiveTypePriority.size());
    io.Bytes(data.unitTypePriority.data(), data.unitTypePriority.size());
    io.Bytes(data.missionPriority.data(), version <= 29 ? 40 : 41);
    if (version > 79) {
      // The byte passes through a local, so writing repeats the first mission priority while
      // reading drops the value and leaves the priorities alone.
      uint8_t spare = data.missionPriority[0];
      io.U8(spare);
    }
    if (version < 34) io.Reserved(5);
    io.Bytes(data.skillSettings.data(), data.skillSettings.size());
    if (version > 4) {
      io.U8(data.flag);
      // The colour lies between flag and equipment, so in versions 5 to 32 the equipment byte
      // follows the flag directly.
      if (version >= 33) io.U8(data.colour);
      io.U8(data.equipment);
      io.Bytes(data.name, TeamData::kNameSize);
      // The stored name fills its bytes without a sure terminator, so the array has one more byte
      // for it. It is set only when decoding, because encoding must not change the team, which
      // Save holds as const.
      if constexpr (Io::kDecoding) data.name[TeamData::kNameSize] = '\0';
    }
    if (version >= 33) {
      io.Bytes(data.motto, TeamData::kMottoSize);
      if constexpr (Io::kDecoding) data.motto[TeamData::kMottoSize] = '\0';
    }
    // Each span of versions has its own length here. The older forms are skipped by exact size,
    // since the defence record is read from the byte that follows.
    if (version >= 51) {
      data.groundAction.Fields(io);
    } else if (version >= 42) {
      io.Reserved(27);
    } else if (version >= 34) {
      io.Reserved(23);
    }
    if (version >= 34) {
      data.defence.Fields(io);
      data.offensive.Fields(io);
    }
    if (version >= 78) io.U32(data.automaticPlanning);
    if (stream) {
      // On reading, the ids land in the record only; the stream constructor does not pass them on
      // to the managers.
      for (VU_ID& manager : managers) RawIdField(io, manager);
    }
  }
};

namespace {

constexpr int kGameInstantAction = 1, kGameDogfight = 2, kGameTactical = 3, kGameCampaign = 4;

VuGameEntity* LocalGame() { return vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr; }

// Teams 1, 4 and 5 have ranges of their own; any other number gets the default row.
std::array<int16_t, 4> PilotRangesOf(int number) {
  switch (number) {
    case 1: return {0, 20, 149, 373};
    case 4: return {500, 505, 538, 583};
    case 5: return {600, 605, 639, 686};
    default: return {400, 408, 460, 499};
  }
}

// The fields an older file lacks, as the version gives them.
void FillOlderFields(TeamData& d, int version) {
  // The tests are separate, not a chain, so an old file collects the changes of every later step.
  // Version 30, for example, skips only this first one. Some steps also replace values that the
  // file did hold.
  if (version < 3) d.members[7] = 0;
  if (version < 33) {
    d.colour = 0;
    d.motto[0] = '\0';
  }
  if (version < 34) {
    d.groundAction = {};
    d.defence = {};
    d.offensive = {};
  }
  if (version < 43) {
    d.groundAction.type = GroundAction::none;
    // Both reserves were read from the file, but below version 43 those values are dropped for a
    // fixed 1000.
    d.supplyReserve = d.fuelReserve = 1000;
  }
  // The priorities read from such a file are replaced as a whole by the team start set.
  if (version < 46) {
    const PrioritySet& start = GetPrioritySet(kTeamStartPrioritySet);
    d.objectiveTypePriority = start.objectiveTypes;
    d.unitTypePriority = start.unitTypes;
    d.missionPriority = start.missions;
  }
  if (version < 51) {
    // Fields skipped the ground action of these versions, so it starts empty here. The pilot
    // ranges depend on the team number, which must be decoded by now.
    d.groundAction = version < 43 ? TeamGroundAction{0, 0, vuNullId, GroundAction::none, 0, 0} : TeamGroundAction{};
    d.pilotRanges = PilotRangesOf(d.number);
  }
  if (version < 78) d.automaticPlanning = 1;
}

// The texts are indexed from 40 by team number, so team 3 takes text 43.
void SetCampaignName(TeamClass* team) {
  team->SetName(IndexedString(40 + team->GetTeamNumber(), 19).c_str());
}

const char* DogfightName(int number) {
  static constexpr const char* kNames[kNumTeams] = {"UFO", "Crimson", "Shark", "USA", "Tiger", "UFO", "UFO", "UFO"};
  // The mask keeps the index within the eight names: 9 would give the name of team 1.
  return kNames[number & 7];
}

uint8_t DogfightColour(int number) {
  switch (number) {
    case 1: return 6;
    case 2: return 2;
    case 4: return 5;
    case 0:
    case 3: return 0;
    default: return static_cast<uint8_t>(number);
  }
}

void AdjustOldCampaignTeam(TeamClass* team, TeamData& d, int gameType) {
  if (gameType == kGameCampaign) {
    SetCampaignName(team);
    d.flag = d.colour = d.number;
  }
  if (gameType == kGameTactical && d.number == 1) d.colour = 2;
  if (gameType != kGameInstantAction) d.relations[0] = Relation::none;
  if (gameType == kGameTactical) {
    // Team 2, for example, gets none towards team 0, allied towards itself and war towards all
    // others. Team 0 itself is then set to none towards everyone.
    for (int t = 0; t < kNumTeams; ++t) d.relations[t] = t == 0 ? Relation::none : t == d.number ? Relation::allied : Relation::war;
    if (d.number == 0) d.relations.fill(Relation::none);
    d.skillSettings.fill(16);
  }
}

void AdjustForGame(TeamClass* team, int version) {
  TeamData& d = team->Data();
  const int gameType = VortanGameEntity::GetGameType(LocalGame());
  // Runs before the game type's own changes, so names and colours set below win over the ones set
  // for old files.
  if (version < 41) AdjustOldCampaignTeam(team, d, gameType);
  if (gameType == kGameDogfight) {
    d.colour = DogfightColour(d.number);
    team->SetName(DogfightName(d.number));
  } else if (gameType == kGameInstantAction) {
    if (d.number == 0) d.colour = 1;
    if (d.number == 1 || d.number == 2) {
      d.team = d.number;
      // Teams 1 and 2 are each made their own team, and each gives up the other's country: team 1
      // clears member 2, team 2 clears member 1.
      d.members[d.number == 1 ? 2 : 1] = 0;
      d.colour = d.number == 1 ? 2 : 6;
    }
    // A setting of 2 gives 2 * 10 + 60 = 80 percent. The clamp keeps an odd setting from wrapping
    // when it is narrowed to a byte.
    const int skill = GetInstantActionSkill() * 10 + 60;
    d.skill[0] = d.skill[1] = static_cast<uint8_t>(std::clamp(skill, 0, 255));
  } else if (gameType == kGameCampaign) {
    SetCampaignName(team);
  }
  if (version < 60 && gameType == kGameCampaign) {
    static constexpr uint8_t kEquipment[kNumTeams] = {2, 5, 3, 5, 4, 1, 2, 2};
    d.equipment = kEquipment[d.number & 7];
  }
  VuGameEntity* game = LocalGame();
  // Without a game, or on the campaign master, the loaded data is final. Elsewhere the team goes
  // to the game's owner and its flag is cleared, so the join waits until a full update has been
  // handled.
  if (game == nullptr || IsCampaignMaster()) {
    d.flags |= TeamFlag::dataArrived;
  } else {
    team->TakeLoadedIds(team->Id(), game->OwnerId());
    d.flags &= static_cast<uint16_t>(~TeamFlag::dataArrived);
  }
}

}  // namespace

TeamClass::TeamClass(platform::ByteReader& stream) : VortanEntity(0) {
  TeamRecord record{data_};
  record.stream = true;
  // A stream that ends early returns before the ids and type are taken, so only a whole record
  // gives the team its identity.
  if (!platform::DecodeFields(record, stream)) return;
  SetId(record.id);
  SetEntityType(record.type);
  SetOwnerIdQuietly(record.owner);
  ReadDoctrine();
}

// 744 bytes of file record, 8 for the owner id and 24 for three manager ids make 776. The constant
// must be changed together with TeamRecord::Fields.
int TeamClass::SaveSize() const { return kTeamStreamRecordSize; }

int TeamClass::Save(platform::ByteWriter& out) const {
  // Fields takes references it can write, because it also decodes. Encoding only reads through
  // them, which is what makes the const_cast acceptable.
  TeamRecord record{const_cast<TeamData&>(data_)};
  record.stream = true;
  record.id = Id();
  record.owner = OwnerId();
  record.type = Type();
  for (size_t i = 0; i < 3; ++i) {
    const VortanEntity* manager = i == 0 ? AirManager : i == 1 ? GroundManager : NavalManager;
    // A team without one of the managers writes the null id in its place, so the record keeps its
    // fixed size.
    record.managers[i] = manager != nullptr ? manager->Id() : vuNullId;
  }
  return platform::EncodeFields(record, out) ? kTeamStreamRecordSize : 0;
}

void TeamClass::TakeLoadedIds(VU_ID id, VU_ID owner) {
  SetId(id);
  SetOwnerIdQuietly(owner);
}

std::vector<uint8_t> EncodeTeamsFile(const std::vector<TeamClass*>& teams) {
  std::vector<uint8_t> file(2);
  // This writer points into the vector's storage, so it must be done before anything is appended:
  // growing the vector may move the bytes.
  platform::ByteWriter count(file.data(), file.size());
  count.U16(static_cast<uint16_t>(teams.size()));
  for (TeamClass* team : teams) {
    TeamRecord record{team->Data()};
    record.id = team->Id();
    record.type = team->Type();
    platform::AppendFields(record, file);
    WriteTeamManagerBlocks(team, file);
  }
  return file;
}

int DecodeTeamsFile(const uint8_t* data, size_t size, int version, const char* fileName) {
  platform::ByteReader in(data, size);
  const uint16_t claimed = in.U16();
  if (in.Failed()) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Teams file \"%s\" is empty\n", fileName);
    return -1;
  }
  // A count beyond the eight slots is cut down, so a damaged count cannot make the loop run on.
  const int count = std::min<int>(claimed, kNumTeams);
  // The teams held are dropped only once the count could be read, so an empty file leaves them in
  // place. Damage found later does not bring them back.
  RemoveTeams();
  const ScopedCampReadVersion reading(version);
  for (int i = 0; i < count; ++i) {
    // Made anew for each record, so fields an old version lacks hold a new team's values and not
    // those of the team before.
    TeamData staged;
    TeamRecord record{staged};
    record.version = version;
    const bool decoded = platform::DecodeFields(record, in);
    // The type is looked up only after a whole record was decoded, as it means nothing before
    // that.
    const ClassTableEntry* entry = decoded ? GetClassEntry(record.type) : nullptr;
    const bool teamType = entry != nullptr && entry->Key(VU_DOMAIN) == 1 && entry->Key(VU_CLASS) == 3;
    // The number is checked before anything uses it: it picks the name text, the pilot ranges and
    // the team's slot.
    if (!decoded || staged.number >= kNumTeams || !teamType) {
      LogPrint(LogCat::campaign, LogLevel::warn,
               "Teams file \"%s\": team record %d of %d is short, names team %d or entity type %d, which is no team: "
               "the rest is not read\n", fileName, i, count, staged.number, record.type);
      return -1;
    }
    if (version <= 4) {
      staged.flag = staged.number;
      std::snprintf(staged.name, sizeof staged.name, "%s", IndexedString(40 + staged.number, TeamData::kNameSize).c_str());
    }
    FillOlderFields(staged, version);
    auto* team = new TeamClass(record.type, staged.number);
    // Replaces whatever the constructor put into the data, so the older fields must be filled in
    // before this line and the adjustments for the game made after it.
    team->Data() = staged;
    // The file form holds no owner id, so the team keeps the owner its constructor gave it unless
    // AdjustForGame changes it.
    team->TakeLoadedIds(record.id, team->OwnerId());
    AdjustForGame(team, version);
    team->ReadDoctrine();
    if (vuDatabase == nullptr || vuDatabase->Insert(team) <= 0) {
      delete team;
    } else if (!ReadTeamManagerBlocks(team, in, version)) {
      LogPrint(LogCat::campaign, LogLevel::warn, "Teams file \"%s\": the managers of team %d are damaged\n", fileName,
               staged.number);
      return -1;
    }
  }
  return count;
}

bool WriteTeamsFile(const char* name) {
  FILE* file = OpenCampFile(name, "tea", "wb");
  if (file == nullptr) {
    LogPrint(LogCat::campaign, LogLevel::warn, "%s.tea cannot be written\n", name);
    return false;
  }
  std::vector<TeamClass*> teams;
  for (TeamClass* team : TeamInfo) {
    // Empty slots are left out and the count shrinks with them. Each record carries its team
    // number, so the position in the file does not matter.
    if (team != nullptr) teams.push_back(team);
  }
  const std::vector<uint8_t> bytes = EncodeTeamsFile(teams);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  CloseCampFile(file);
  return written;
}

int ReadTeamsFile(const char* name) {
  // Domain 1 and class 3 are the keys DecodeTeamsFile demands of every record, so without such a
  // class no record could pass.
  if (FindClassIndex(1, 3, 1, 0, 0, 0, 0, 0) == 0) return 0;
  const CampFileBytes bytes = ReadCampFile(name, "tea");
  if (!bytes) return 0;
  const std::string fileName = std::string(name) + ".tea";
  // The version is not in the teams file itself: gCampReadVersion must already be set for the
  // campaign being loaded. A file with zero teams still counts as read.
  return DecodeTeamsFile(reinterpret_cast<const uint8_t*>(bytes.data.get()), bytes.size, gCampReadVersion.load(),
                         fileName.c_str()) >= 0
             ? 1
             : 0;
}
