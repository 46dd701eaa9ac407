#pragma once
// The rules a host imposes on the players of a network game, and the air traffic control timing
// that every rules record carries.
//
// A pilot's ".rul" file ("<data>\config\<pilot>.rul") holds four records of 124 bytes one after
// the other (496 bytes, no head); the comms screen picks one by its index 0 to 3. A file of any
// other length is an older format and is not read. The same 124 bytes are the rules block of a
// game entity on the wire: Encode and Decode below are the one codec of both.
//
// The ATC fields always come from "atc.ini" in the campaign save folder ([ATC] PlayerBumpTime and
// AIPullTime in minutes, AIPatience and ATCPatience in seconds; 10, 20, 120 and 180 when absent),
// never from the rules file. A negative value, or one whose milliseconds do not fit 32 bits, is
// refused with a log line naming the file and the key, and the default is taken.
#include <cstddef>
#include <cstdint>

#include "platform/ByteFields.h"

class RulesClass {
 public:
  static constexpr size_t kRecordSize = 124;
  static constexpr size_t kPasswordSize = 20;  // at most 19 characters and the end
  static constexpr size_t kTheaterSize = 30;   // at most 29 characters and the end

  // The defaults of SetDefaults.
  RulesClass();
  // The built-in defaults, the current theater's name, the network values of the configuration,
  // the server-mode flag and the game switch; the ATC fields from "atc.ini".
  void SetDefaults();
  // Copies all 124 bytes; a null record changes nothing.
  void CopyFrom(const RulesClass* other);
  // 0 for a text longer than 19 characters (the old password stays), else 1.
  int SetPassword(const char* text);
  const char* GetPassword() const { return Password; }
  // 0 for a text longer than 29 characters, else 1.
  int SetTheater(const char* text);
  // Copies the theater text (with its end) into a buffer of at least kTheaterSize bytes; 1.
  int GetTheater(char* buffer) const;
  // Replaces the four ATC fields with the values of "atc.ini".
  void ReadAtcTimes();

  // The record's bytes, field by field.
  void Encode(uint8_t* bytes) const;
  void Decode(const uint8_t* bytes);
  bool operator==(const RulesClass& other) const;

  // Offset  Size  Field
  //      0    20  Password (text, ended)
  //     20     4  MaxPlayers, player limit (16)
  //     24     4  MaxObjectScale, float: highest player option ObjectScale (5.0)
  //     28     4  SimFlags: player option SimFlags bits of 0x27f allowed (0x27f)
  //     32     4  MinFlightModel       (0)   lowest player option FlightModel
  //     36     4  MinWeaponEffects     (0)   lowest WeaponEffects
  //     40     4  MinAvionics          (0)   lowest AvionicsLevel
  //     44     4  MinSimulation        (0)   lowest SimulationLevel
  //     48     4  MaxLandingTaxi       (3)   highest LandingTaxiLevel
  //     52     4  MinPadlock           (0)   lowest PadlockLevel
  //     56     4  BumpTimer, ms        (atc.ini PlayerBumpTime x 60000)
  //     60     4  AiPullTime, ms       (AIPullTime x 60000)
  //     64     4  AiPatience, ms       (AIPatience x 1000)
  //     68     4  AtcPatience, ms      (ATCPatience x 1000)
  //     72     2  GeneralFlags: player option DisplayFlags bits of 0x21 allowed (0x21)
  //     74    30  Theater (text, ended; the current theater)
  //    104     4  TimeCompressionStopPoint, float (g_fMPTimeCompressionStopPoint)
  //    108     4  MaxTimeAcceleration (g_nMaxSimTimeAcceleration)
  //    112     1  StartRestricted (g_bMPStartRestricted)
  //    113     3  unused
  //    116     4  StartTime (g_nMPStartTime)
  //    120     1  ServerMode (the server-mode flag)
  //    121     1  GameSwitch (the program's game switch, on)
  //    122     2  unused
  template <class Io>
  void Fields(Io& io) {
    io.Text(Password, kPasswordSize, "");
    io.S32(MaxPlayers, 16);
    io.F32(MaxObjectScale, 5.0f);
    io.U32(SimFlags, 0x27f);
    io.S32(MinFlightModel, 0);
    io.S32(MinWeaponEffects, 0);
    io.S32(MinAvionics, 0);
    io.S32(MinSimulation, 0);
    io.S32(MaxLandingTaxi, 3);
    io.S32(MinPadlock, 0);
    io.S32(BumpTimer, 600000);
    io.S32(AiPullTime, 1200000);
    io.S32(AiPatience, 120000);
    io.S32(AtcPatience, 180000);
    io.U16(GeneralFlags, 0x21);
    io.Text(Theater, kTheaterSize, "");
    io.F32(TimeCompressionStopPoint, 0.0f);
    io.S32(MaxTimeAcceleration, 0);
    io.U8(StartRestricted, 0);
    io.Reserved(3);
    io.S32(StartTime, 0);
    io.U8(ServerMode, 0);
    io.U8(GameSwitch, 1);
    io.Reserved(2);
  }

  char Password[kPasswordSize] = {};
  int32_t MaxPlayers = 0;
  float MaxObjectScale = 0.0f;
  uint32_t SimFlags = 0;
  int32_t MinFlightModel = 0;
  int32_t MinWeaponEffects = 0;
  int32_t MinAvionics = 0;
  int32_t MinSimulation = 0;
  int32_t MaxLandingTaxi = 0;
  int32_t MinPadlock = 0;
  int32_t BumpTimer = 0;
  int32_t AiPullTime = 0;
  int32_t AiPatience = 0;
  int32_t AtcPatience = 0;
  uint16_t GeneralFlags = 0;
  char Theater[kTheaterSize] = {};
  float TimeCompressionStopPoint = 0.0f;
  int32_t MaxTimeAcceleration = 0;
  uint8_t StartRestricted = 0;
  int32_t StartTime = 0;
  uint8_t ServerMode = 0;
  uint8_t GameSwitch = 0;
};

constexpr int kRuleSetCount = 4;

// The four rule sets of the pilot's ".rul" file, and the rules of the current game (a copy of the
// chosen set for a hosted game, of the game's rules block for a joined one).
extern RulesClass gRules[kRuleSetCount];
extern RulesClass gCurrentRules;

// Loads "<data>\config\<pilot>.rul", else "<data>\Config\default.rul", into gRules; 1 when the
// four sets were read. A file that is not 496 bytes long or cannot be read changes nothing.
int LoadRules(const char* pilot);
// Writes gRules to "<data>\config\<pilot>.rul" (readable by its owner only: it holds the game
// passwords); 1 when all four were written.
int SaveRules(const char* pilot);

// The player limit of the player's game minus the number of its sessions; 0 without a game.
int FreePlayerSlots();
// The game layer answers for the player's game: its number of sessions, -1 when there is none.
void SetPlayerGameSessionCount(int (*count)());
