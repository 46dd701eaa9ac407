#pragma once
// The pilot's logbook: identity, picture and patch, options file and career, stored one file per
// pilot as "<data>\config\<callsign>.lbk" (376 bytes, scrambled whole), and the career arithmetic
// that missions and campaign ends drive. Every operation is cheap (one small file at most) and
// runs on the main thread, or under the campaign lock when the mission evaluation calls.
#include <cstddef>
#include <cstdint>

#include "platform/ByteFields.h"

// What a campaign mission gave, as the mission evaluation hands it over.
struct LogbookMissionResult {
  static constexpr uint16_t kTargetDestroyed = 0x1, kLanded = 0x2, kCrashed = 0x4, kEjected = 0x8,
                            kKilledFriendlyHuman = 0x10, kDoesNotCount = 0x20;
  uint16_t flags = 0;
  float hours = 0.0f;
  int32_t count1 = 0;  // weapon results, capped at 6
  int32_t count2 = 0;  // times shot at, capped at 10
  int32_t count3 = 0;  // package aircraft, capped at 8
  int32_t rating = 0;  // 1 to 5
  int32_t airKills = 0, humanKills = 0, killed = 0, lossMark1 = 0, lossMark2 = 0;
  int32_t groundKills = 0, staticKills = 0, navalKills = 0;
  uint16_t friendlyKills = 0;
  int32_t packagePilotsLost = 0;
};

// The values the points of a mission depend on beyond the mission itself.
struct LogbookScoring {
  float realism = 0.0f;          // 0 to 1
  int32_t balance[4] = {};       // the campaign's four balance values, 0 to 4
  int32_t extra[2] = {};         // its two further difficulty values
  bool invincible = false;       // the player flies invincible
};
// Registered by the layers that hold the player options and the running campaign; until then
// the scoring is logged as not built yet and uses no realism.
using LogbookScoringSource = LogbookScoring (*)();
void SetLogbookScoringSource(LogbookScoringSource source);
LogbookScoringSource CurrentLogbookScoringSource();
// The values as the registered source gives them now.
LogbookScoring LogbookScoringNow();

// Award flag word bits.
enum : uint32_t {
  kAwardMedal = 0x1, kAwardMedal0 = 0x2, kAwardMedal1 = 0x4, kAwardMedal2 = 0x8, kAwardMedal3 = 0x10,
  kAwardMedal4 = 0x20, kAwardMedal5 = 0x40, kAwardPenalty = 0x80, kAwardFirstFriendlyKill = 0x100,
  kAwardFriendlyKill = 0x200, kAwardFriendlyHumanKill = 0x400, kAwardCrash = 0x800, kAwardEjection = 0x1000,
  kAwardPromotion = 0x2000,
};
extern uint32_t gLogbookAwards;

// The logbook screen's flag word bits that the logbook sets.
enum : uint32_t { kLogbookPilotListChanged = 0x10, kLogbookLoaded = 0x20 };
extern uint32_t gLogbookScreenFlags;

class LogBookData {
 public:
  static constexpr size_t kRecordSize = 376;
  static constexpr size_t kOldRecordSize = 372;
  static constexpr int kMaxRank = 5;

  LogBookData();
  LogBookData(const LogBookData&) = default;
  LogBookData& operator=(const LogBookData&) = default;

  void Initialize();
  int LoadData(const char* callsign);
  int SaveData();
  int CopyFrom(const LogBookData* record);
  int LoadLastPilot();
  void DeletePilotFiles();

  int CheckPassword(const char* text);
  int SetPassword(const char* text);
  void GetPassword(char* buffer);  // at least 11 bytes

  const char* RankAndName() const;
  // Hands the pilot's identity to the local session: name with rank, callsign, rating.
  void ApplyIdentity() const;
  int TotalKills() const { return AirKills + DogfightKills; }
  int TotalKilled() const { return Killed + DogfightKilled; }

  void SetName(const char* text);
  void SetCallsign(const char* text);
  void SetCommissioned(const char* text);
  void SetOptionsFile(const char* text);
  void SetPersonal(const char* text);
  void SetSquadron(const char* text);
  void SetPictureFile(const char* text);
  void SetPictureID(int32_t id);
  void SetPatchFile(const char* text);
  void SetPatchID(int32_t id);

  void UpdateDogfight(int result, float hours, bool versusHumans, int kills, int killed, int humanKills,
                      int killedByHumans);
  void UpdateCampaignMission(const LogbookMissionResult& r);
  void AwardMedals(const LogbookMissionResult& r, const LogbookScoring& scoring);
  void FinishCampaign(int result);
  void UpdateRank();

  // The 376 bytes as stored, clear (Encode) or read back (Decode: false when short).
  void Encode(uint8_t* bytes) const;
  bool Decode(const uint8_t* bytes, size_t size);
  // The older 372-byte layout, clear; MissionsAtLastCampaign becomes 0.
  bool DecodeOld(const uint8_t* bytes, size_t size);
  // The file image: the record scrambled as the file holds it.
  void EncodeFile(uint8_t* bytes) const;

  // Offset  Size  Field
  //      0    21  Name
  //     21    13  Callsign
  //     34    11  Password (bytes 34-43 XORed with the two password keys)
  //     45    13  Commissioned
  //     58    13  OptionsFile
  //     71     1  padding
  //     72     4  FlightHours (float)
  //     76     4  AceFactor (float)
  //     80     4  Rank
  //     84    16  DogfightMatchesWon, -Lost, -WonVsHumans, -LostVsHumans, DogfightKills, -Killed,
  //               DogfightHumanKills, DogfightKilledByHumans (int16 each)
  //    100     2  MissionsAtLastCampaign
  //    102     8  CampaignsWon, CampaignsLost, CampaignsTied, Missions (int16 each)
  //    110     2  padding
  //    112     4  TotalScore
  //    116     4  TotalMissionRating
  //    120    22  ConsecutiveMissions, AirKills, Killed, HumanKills, LossMark1Count, LossMark2Count,
  //               GroundKills, StaticKills, NavalKills, FriendlyKillPenalties, Reserved (int16 each)
  //    142     2  padding
  //    144     6  Medals
  //    150     2  padding
  //    152     4  PictureID
  //    156    33  PictureFile
  //    189     3  padding
  //    192     4  PatchID
  //    196    33  PatchFile
  //    229   121  Personal
  //    350    20  Squadron
  //    370     2  Voice
  //    372     4  Check (0)
  template <class Io>
  void Fields(Io& io) {
    Identity(io);
    io.Reserved(1);
    Career(io, true);
    Pictures(io);
    io.S16(Voice);
    io.S32(Check);
  }

  // The older layout: MissionsAtLastCampaign and two paddings missing, the last 4 bytes unused.
  // Offset  Size  Field
  //      0    84  as above up to Rank
  //     84    16  the dogfight counts
  //    100     8  CampaignsWon, CampaignsLost, CampaignsTied, Missions
  //    108     8  TotalScore, TotalMissionRating
  //    116    22  ConsecutiveMissions .. Reserved
  //    138     2  padding
  //    140     6  Medals, 2 bytes padding
  //    148    ..  PictureID, PictureFile (33), padding 3, PatchID, PatchFile (33) .. 225
  //    225   121  Personal
  //    346    20  Squadron
  //    366     2  Voice
  //    368     4  not read
  template <class Io>
  void OldFields(Io& io) {
    Identity(io);
    io.Reserved(1);
    Career(io, false);
    Pictures(io);
    io.S16(Voice);
    io.Reserved(4);
  }

  char Name[21] = {};
  char Callsign[13] = {};
  char Password[11] = {};
  char Commissioned[13] = {};
  char OptionsFile[13] = {};
  float FlightHours = 0.0f;
  float AceFactor = 1.0f;
  int32_t Rank = 0;
  int16_t DogfightMatchesWon = 0, DogfightMatchesLost = 0, DogfightMatchesWonVsHumans = 0,
          DogfightMatchesLostVsHumans = 0, DogfightKills = 0, DogfightKilled = 0, DogfightHumanKills = 0,
          DogfightKilledByHumans = 0;
  int16_t MissionsAtLastCampaign = 0;
  int16_t CampaignsWon = 0, CampaignsLost = 0, CampaignsTied = 0, Missions = 0;
  int32_t TotalScore = 0, TotalMissionRating = 0;
  int16_t ConsecutiveMissions = 0, AirKills = 0, Killed = 0, HumanKills = 0, LossMark1Count = 0,
          LossMark2Count = 0, GroundKills = 0, StaticKills = 0, NavalKills = 0, FriendlyKillPenalties = 0,
          Reserved = 0;
  uint8_t Medals[6] = {};
  int32_t PictureID = 0;
  char PictureFile[33] = {};
  int32_t PatchID = 0;
  char PatchFile[33] = {};
  char Personal[121] = {};
  char Squadron[20] = {};
  int16_t Voice = 0;
  int32_t Check = 0;

 private:
  template <class Io>
  void Identity(Io& io) {
    io.Text(Name, sizeof Name);
    io.Text(Callsign, sizeof Callsign);
    io.Bytes(Password, sizeof Password);  // scrambled: may hold zero bytes inside
    io.Text(Commissioned, sizeof Commissioned);
    io.Text(OptionsFile, sizeof OptionsFile);
  }
  template <class Io>
  void Career(Io& io, bool current) {
    io.F32(FlightHours);
    io.F32(AceFactor);
    io.S32(Rank);
    for (int16_t* count : {&DogfightMatchesWon, &DogfightMatchesLost, &DogfightMatchesWonVsHumans,
                           &DogfightMatchesLostVsHumans, &DogfightKills, &DogfightKilled, &DogfightHumanKills,
                           &DogfightKilledByHumans}) {
      io.S16(*count);
    }
    if (current) io.S16(MissionsAtLastCampaign);
    for (int16_t* count : {&CampaignsWon, &CampaignsLost, &CampaignsTied, &Missions}) io.S16(*count);
    if (current) io.Reserved(2);
    io.S32(TotalScore);
    io.S32(TotalMissionRating);
    for (int16_t* count : {&ConsecutiveMissions, &AirKills, &Killed, &HumanKills, &LossMark1Count, &LossMark2Count,
                           &GroundKills, &StaticKills, &NavalKills, &FriendlyKillPenalties, &Reserved}) {
      io.S16(*count);
    }
    io.Reserved(2);
    io.Bytes(Medals, sizeof Medals);
    io.Reserved(2);
  }
  template <class Io>
  void Pictures(Io& io) {
    io.S32(PictureID);
    io.Text(PictureFile, sizeof PictureFile);
    io.Reserved(3);
    io.S32(PatchID);
    io.Text(PatchFile, sizeof PatchFile);
    io.Text(Personal, sizeof Personal);
    io.Text(Squadron, sizeof Squadron);
  }

  void ScramblePassword();
  void ApplyToGame() const;
  bool IsActive() const;
};

// A callsign names a file only when it is a plain name: letters, digits, '_' and spaces, more than
// two of them not spaces (so never a folder separator, a drive or a wildcard). 1 when valid.
int ValidCallsign(const char* text);

// The active pilot's logbook and the logbook screen's working copy.
extern LogBookData LogBook;
extern LogBookData UILogBook;
