// The calls of the wingman commands: who they are for (the callsign words), who answers, and the
// message number and words each command is spoken with.
#include "sim/ai/brain/WingmanRadioCalls.h"

#include <algorithm>
#include <cmath>

#include "campaign/entities/CampBase.h"
#include "campaign/units/air/Flight.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/base/SimTarget.h"
#include "sim/sensors/Radar.h"
#include "sound/VoiceManager.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/entities/GridCell.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/RadioCalls.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vortlib/messages/controllers/WingmanMessages.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr float kNmFeet = 6076.2109375f;
constexpr uint8_t kLandDomain = 3, kSeaDomain = 4;
// The voice data's fuel word is 16 bits: heavy aircraft are held to its top.
constexpr float kMaxFuelWord = 32767.0f;

// Returns nullptr for a null aircraft, one without a campaign object and one whose campaign object
// is no flight. The IsFlight test is what permits the static_cast.
FlightClass* FlightOf(const AircraftClass* aircraft) {
  VortanEntity* unit = aircraft != nullptr ? aircraft->GetCampaignObject() : nullptr;
  return unit != nullptr && unit->IsFlight() ? static_cast<FlightClass*>(unit) : nullptr;
}

// The speaker's slot: its pilot slot for an airplane, else its place in its flight's list.
int SpeakerSlot(AircraftClass* speaker) {
  if (speaker->IsAirplane()) return speaker->PilotSlot();
  FlightClass* flight = FlightOf(speaker);
  return flight != nullptr ? flight->GetComponentIndex(speaker) : 0;
}

int CallsignIdOf(AircraftClass* speaker) {
  FlightClass* flight = FlightOf(speaker);
  return flight != nullptr ? flight->GetCallsignId() : 0;
}

// Numbers aircraft through the flights of a callsign, four to a flight: flight 1 has 1 to 4 for
// slots 0 to 3, flight 2 has 5 to 8. FillCallsignWords uses the same numbering for the aircraft it
// addresses.
int OwnCallNumber(AircraftClass* speaker) {
  FlightClass* flight = FlightOf(speaker);
  const int m = flight != nullptr ? flight->GetCallsignNumber() : 0;
  return SpeakerSlot(speaker) + 4 * m - 3;
}

// Rounds to the nearest whole number before narrowing to 16 bits, which is why FillFuelCall clamps
// its value first.
int16_t Word(float value) { return static_cast<int16_t>(std::lround(value)); }
int16_t GridWord(float feet) { return static_cast<int16_t>(FeetToGrid(feet)); }

// Words at from: grid x (from the sim y), grid y (from the sim x) and the altitude in feet.
void PutPlace(RadioChatterMsg* call, int from, float x, float y, float z) {
  call->words[from] = GridWord(y);
  call->words[from + 1] = GridWord(x);
  // z is negative upwards, so a z of -12000 is spoken as 12000 ft.
  call->words[from + 2] = Word(-z);
}

// A blank id is not looked up, and an id that finds nothing or another kind of entity also gives
// nullptr, so callers must test the result.
VortanEntity* FindObject(VU_ID id) {
  return vuDatabase != nullptr && id != VU_ID{} ? dynamic_cast<VortanEntity*>(vuDatabase->Find(id)) : nullptr;
}

// The campaign entity whose spotting tells whether a target is identified.
CampBaseClass* CampaignEntityOf(VortanEntity* target) {
  // A unit stands for itself; a sim object is represented by the campaign object it belongs to.
  VortanEntity* unit = target->IsUnit() ? target : target->GetCampaignObject();
  return dynamic_cast<CampBaseClass*>(unit);
}

// The lowest bit tells which numbering the word uses. Aircraft give even words from their type
// less the 100 that types lie above class-table indices: type 150 gives 100. Units give odd words
// from their first vehicle type: 12 gives 25, and a unit without class data gives 1.
int TargetTypeWord(VortanEntity* target) {
  if (target->IsAirplane() || target->IsHelicopter()) return 2 * (static_cast<int>(target->Type()) - 100);
  const auto* unit = dynamic_cast<const UnitClass*>(target);
  const UnitClassData* data = unit != nullptr ? unit->GetUnitClassData() : nullptr;
  return 2 * (data != nullptr ? data->VehicleType[0] : 0) + 1;
}

void FillAssignTarget(AircraftClass* speaker, int extent, RadioChatterMsg* call, uint32_t command, VU_ID id) {
  VortanEntity* target = FindObject(id);
  // Returning here leaves the number at the -1 that FillCommandCall set, so a target that is gone
  // makes no call. The same holds for the return below on an object that is neither a unit of
  // aircraft nor an aircraft.
  if (target == nullptr) return;
  const uint8_t domain = target->GetDomain();
  const float x = static_cast<float>(target->XPos()), y = static_cast<float>(target->YPos());
  if (domain == kLandDomain || domain == kSeaDomain) {
    call->messageNumber = 60;
    FillCallsignWords(speaker, extent, call, true);
    // Commands 9 and 10 share this message, and word 2 tells them apart: 0 for 9, 1 for 10.
    call->words[2] = command == 9 ? 0 : 1;
    call->words[3] = GridWord(y);
    call->words[4] = GridWord(x);
    return;
  }
  const bool unit = target->IsFlight() || target->IsSquadron() || target->IsPackage();
  if (!unit && !target->IsAirplane() && !target->IsHelicopter()) return;
  CampBaseClass* campaign = CampaignEntityOf(target);
  // A target without a campaign entity counts as unidentified. Both message numbers carry the same
  // words, so only the number depends on this.
  const bool identified = campaign != nullptr && campaign->IsIdentifiedBy(speaker->GetTeam());
  call->messageNumber = identified ? 59 : 354;
  FillCallsignWords(speaker, extent, call, true);
  // Words 0 and 1 name the aircraft called; words 2 and 3 name the speaker.
  call->words[2] = static_cast<int16_t>(CallsignIdOf(speaker));
  call->words[3] = static_cast<int16_t>(OwnCallNumber(speaker));
  call->words[4] = static_cast<int16_t>(TargetTypeWord(target));
  call->words[5] = -1;
  // Fills words 6 to 8, right after the unused word 5.
  PutPlace(call, 6, x, y, static_cast<float>(target->ZPos()));
}

void FillRaygun(AircraftClass* speaker, int extent, RadioChatterMsg* call) {
  call->messageNumber = 313;
  auto* radar = dynamic_cast<RadarClass*>(speaker->FindSensor(SimSensor::kRadar));
  // The call gives the place of the radar's current target if there is one, else the place under
  // the radar cursor.
  SimTargetEntry* locked = radar != nullptr ? radar->CurrentTarget() : nullptr;
  VortanEntity* target = locked != nullptr ? dynamic_cast<VortanEntity*>(locked->BaseData()) : nullptr;
  if (target != nullptr) {
    PutPlace(call, 2, static_cast<float>(target->XPos()), static_cast<float>(target->YPos()),
             static_cast<float>(target->ZPos()));
  } else {
    float north = 0.0f, east = 0.0f;
    // Without a radar both offsets stay 0 and the call gives the speaker's own position.
    if (radar != nullptr) radar->GetCursorPosition(&north, &east);
    // The cursor offsets are nautical miles north and east of the speaker: 10 north adds about
    // 60762 ft to x. The altitude is the speaker's own, as the cursor gives none.
    PutPlace(call, 2, static_cast<float>(speaker->XPos()) + north * kNmFeet,
             static_cast<float>(speaker->YPos()) + east * kNmFeet, static_cast<float>(speaker->ZPos()));
  }
  FillCallsignWords(speaker, extent, call, true);
}

void FillFuelCall(AircraftClass* speaker, RadioChatterMsg* call) {
  call->messageNumber = 81;
  // This call is about the speaker itself, so word 0 is its pilot slot and no callsign words are
  // filled in.
  call->words[0] = static_cast<int16_t>(speaker->PilotSlot());
  const AirframeClass* airframe = speaker->theAirframe.get();
  const float pounds = airframe != nullptr ? airframe->fuel + airframe->externalFuel : 0.0f;
  // Internal and external fuel together: 40000 pounds is spoken as 32767, and a speaker without an
  // airframe reports 0.
  call->words[1] = Word(std::clamp(pounds, 0.0f, kMaxFuelWord));
}

// A call of the number with the callsign words and, when given, word 2.
void Plain(AircraftClass* speaker, int extent, RadioChatterMsg* call, int number, int word2 = -2) {
  call->messageNumber = static_cast<uint16_t>(number);
  FillCallsignWords(speaker, extent, call, true);
  if (word2 != -2) call->words[2] = static_cast<int16_t>(word2);
}

// The commands that make no call: the promote, the profiles, the flight data and the OCA choices.
bool MakesNoCall(uint32_t command) {
  // The two ranges adjoin, so every command from 74 to 121 is silent.
  return command == 39 || (command >= 74 && command <= 114) || (command >= 115 && command <= 121) ||
         command == 145;
}

// The commands whose call is the number with word 2 from a small table.
struct WordRow {
  uint32_t command;
  int number;
  int word2;
};
// Command 21, for example, is message 67 with word 2 set to 2. A command may stand in one table
// only, as the first match wins, and a row for a command of the switch in FillCommandCall would
// hide that case.
constexpr WordRow kWordRows[] = {
    {0, 87, 1},   {1, 87, 2},   {2, 87, 3},   {3, 87, 4},   {4, 87, 5},    {5, 87, 6},    {6, 87, 7},
    {7, 87, 8},   {8, 87, 14},  {59, 87, 11}, {60, 87, 15}, {61, 87, 12},  {62, 87, 16},  {63, 87, 17},
    {64, 87, 18}, {65, 87, 19}, {15, 341, 3}, {16, 341, 0}, {19, 67, 0},   {20, 67, 1},   {21, 67, 2},
    {22, 67, 3},  {44, 67, 4},  {45, 67, 6},  {46, 67, 7},  {55, 67, 10},  {56, 67, 11},  {30, 342, 0},
    {31, 342, 1}, {72, 353, 0}, {73, 353, 1},
};
// The commands whose call is the number with the callsign words alone.
struct PlainRow {
  uint32_t command;
  int number;
};
constexpr PlainRow kPlainRows[] = {
    {12, 45},  {13, 93},  {14, 233}, {17, 40},  {18, 35},  {23, 173}, {27, 102}, {28, 43},  {29, 343},
    {33, 198}, {34, 186}, {35, 82},  {37, 180}, {40, 164}, {41, 165}, {42, 32},  {58, 344},
};

// Returns false without touching the call when neither table has the command, which sends
// FillCommandCall on to its switch.
bool FillFromTables(AircraftClass* speaker, int extent, RadioChatterMsg* call, uint32_t command) {
  for (const WordRow& row : kWordRows) {
    if (row.command != command) continue;
    Plain(speaker, extent, call, row.number, row.word2);
    return true;
  }
  for (const PlainRow& row : kPlainRows) {
    if (row.command != command) continue;
    Plain(speaker, extent, call, row.number);
    return true;
  }
  return false;
}

}  // namespace

int ChannelCodeOfTunedChannel(int channel) {
  static constexpr int kCodes[8] = {4, 3, 2, 2, 2, 1, 0, 1};
  // Channel 5 gives code 1 and channel 6 gives code 0. As 0 is a real code, a channel outside the
  // table is reported as -1.
  return channel >= 0 && channel < 8 ? kCodes[channel] : -1;
}

RadioChatterMsg* CreateAircraftRadioCall(AircraftClass* aircraft) {
  if (aircraft == nullptr) return nullptr;
  FlightClass* flight = FlightOf(aircraft);
  // An airplane speaks with its pilot slot, another aircraft with the voice its flight holds for
  // its place in the list, and one without a flight with 0.
  const int voice = aircraft->IsAirplane() ? aircraft->PilotSlot()
                    : flight != nullptr    ? flight->GetPilotVoiceId(flight->GetComponentIndex(aircraft))
                                           : 0;
  // The call comes back without its command's number and words; FillCommandCall puts those in.
  RadioChatterMsg* call = NewRadioCall(flight != nullptr ? flight->Id() : VU_ID{}, aircraft->Id(), voice, 0,
                                       LocalGameTarget());
  // The audience of every call, unless the block below finds a code for the player's tuned
  // channel.
  call->audience = 3;
  if (aircraft == SimDriver.PlayerEntity() && aircraft->IsLocal()) {
    // The player's own calls go out on the channel his radio is tuned to.
    const int channel = gVoiceManager != nullptr ? gVoiceManager->GetRadioFrequency(1) : -1;
    if (const int code = ChannelCodeOfTunedChannel(channel); code >= 0) call->audience = static_cast<uint8_t>(code);
  }
  return call;
}

// Writes words 0 and 1 according to the speaker's slot. For flight number 2 the lead calls its
// wingman as 6, the element as 7 and everyone else as 38 (m + 36), while slot 2 calls its own
// wingman as 8. Speakers in other slots leave the words as they were.
void FillCallsignWords(AircraftClass* speaker, int extent, RadioChatterMsg* call, bool callsign) {
  FlightClass* flight = FlightOf(speaker);
  // Without a flight there is no callsign to give, so the words keep their earlier values.
  if (flight == nullptr || call == nullptr) return;
  const int id = flight->GetCallsignId();
  // With callsign false, word 0 becomes -1 when a single aircraft is called; a call to the whole
  // flight carries the id either way.
  const int c = callsign ? id : -1;
  const int m = flight->GetCallsignNumber();
  const int b = flight->GetComponentSlot(speaker);
  if (b == 0) {
    if (extent == WingmanExtent::wingman) {
      call->words[0] = static_cast<int16_t>(c), call->words[1] = static_cast<int16_t>(4 * m - 2);
    } else if (extent == WingmanExtent::element) {
      call->words[0] = static_cast<int16_t>(c), call->words[1] = static_cast<int16_t>(4 * m - 1);
    } else {
      call->words[0] = static_cast<int16_t>(id), call->words[1] = static_cast<int16_t>(m + 36);
    }
  } else if (b == 2) {
    call->words[0] = static_cast<int16_t>(c), call->words[1] = static_cast<int16_t>(4 * m);
  }
}

// Picks one answering slot for the flight (1) and the element (2). The wingman extent admits both
// 1 and 3, the wingmen of slots 0 and 2, so the caller has to know which of them was addressed.
bool IsDesignatedSpeaker(int slot, int extent) {
  return (slot == 1 && (extent == WingmanExtent::wingman || extent == WingmanExtent::flight)) ||
         (slot == 2 && extent == WingmanExtent::element) || (slot == 3 && extent == WingmanExtent::wingman);
}

void FillCommandCall(AircraftClass* speaker, int extent, RadioChatterMsg* call, uint32_t command, VU_ID target) {
  if (speaker == nullptr || call == nullptr) return;
  // -1 in the 16-bit number: the call is not sent.
  call->messageNumber = static_cast<uint16_t>(-1);
  if (MakesNoCall(command) || FillFromTables(speaker, extent, call, command)) return;
  switch (command) {
    case 9: case 10: FillAssignTarget(speaker, extent, call, command, target); return;
    case 11: {
      VortanEntity* object = FindObject(target);
      // Only an object that is found and not in the land domain gets a call; otherwise the number
      // stays -1.
      if (object != nullptr && object->GetDomain() != kLandDomain) Plain(speaker, extent, call, 189);
      return;
    }
    case 24:
      Plain(speaker, extent, call, 177);
      call->words[2] = call->words[3] = -1;
      return;
    case 32: case 36:
      Plain(speaker, extent, call, command == 32 ? 234 : 232);
      // Here the speaker names itself in words 2 and 3, after the words for those it calls.
      call->words[2] = static_cast<int16_t>(CallsignIdOf(speaker));
      call->words[3] = static_cast<int16_t>(OwnCallNumber(speaker));
      return;
    case 47: FillRaygun(speaker, extent, call); return;
    case 51:
      call->messageNumber = 337;
      call->words[0] = static_cast<int16_t>(speaker->PilotSlot());
      return;
    case 52: case 53: case 54: FillFuelCall(speaker, call); return;
    default:
      // A command not handled above still gets a message number, with every word at -1, so it is
      // not silent like those of MakesNoCall.
      call->messageNumber = 179;
      std::fill(std::begin(call->words), std::end(call->words), int16_t{-1});
      return;
  }
}
