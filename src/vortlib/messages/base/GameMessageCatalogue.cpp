/*
 * Holds one constant row for each game message type and answers lookups by type number, which is
 * how CatalogueMessage learns a type's family, field order and byte sizes. At start-up the rows
 * are indexed into an array of pointers, so a lookup costs one range check and one read, and the
 * pointers it hands out stay valid for the whole run. Beside the rows lies one counter per type
 * number, the only state here that changes after start-up; it is atomic, so threads can count and
 * read without a lock. A row's sizes describe the bytes sent, so changing them changes which
 * messages decode.
 */
#include "vortlib/messages/base/GameMessageCatalogue.h"

#include <array>
#include <iterator>

namespace {

// type, class, family, title, counter, fixed class bytes, length field {offset, width, signed,
// multiplier}, second length field, head written last, sending.
const GameMessageInfo kCatalogue[] = {
    {22, "DamageMsg", GameMessageFamily::sim, "Damage Message", "Damage",
     51, {}, {}, false, GameMessageSending::reliable},
    {23, "WeaponFireMsg", GameMessageFamily::sim, "Weapon Fire", "WeaponsFire",
     52, {}, {}, false, GameMessageSending::reliable},
    {24, "CampWeaponFireMsg", GameMessageFamily::campaign, "Campaign Weap Fire", "CampWeaponsFire",
     44, {42, 2, false, 1}, {}, true, GameMessageSending::reliable},
    {25, "CampMsg", GameMessageFamily::campaign, "Camp Message", "Camp",
     20, {}, {}, false, GameMessageSending::reliable},
    {26, "SimCampMsg", GameMessageFamily::sim, "Sim Camp Message", "SimCamp",
     14, {12, 2, false, 1}, {}, false, GameMessageSending::reliable},
    {27, "UnitMsg", GameMessageFamily::campaign, "Unit Message", "Unit",
     32, {}, {}, false, GameMessageSending::reliable},
    {28, "ObjectiveMsg", GameMessageFamily::campaign, "Objective Message", "Objective",
     38, {}, {}, false, GameMessageSending::reliable},
    {29, "UnitAssignmentMsg", GameMessageFamily::campaign, "Unit Assignment", "UnitAssignment",
     10, {}, {}, false, GameMessageSending::reliable},
    {30, "SendCampaignMsg", GameMessageFamily::campaign, "Send Campaign data", "SendCampaign",
     18, {12, 2, true, 1}, {}, false, GameMessageSending::reliable},
    {31, "TimingMsg", GameMessageFamily::campaign, "Timing Message", "",
     5, {}, {}, false, GameMessageSending::callersChoice},
    {32, "CampTaskingMsg", GameMessageFamily::campaign, "Camp Tasking Message", "",
     29, {}, {}, false, GameMessageSending::never},
    {33, "AirTaskingMsg", GameMessageFamily::campaign, "Air Tasking Message", "AirTasking",
     29, {}, {}, false, GameMessageSending::reliable},
    {34, "GndTaskingMsg", GameMessageFamily::campaign, "Gnd Tasking Message", "GndTasking",
     24, {}, {}, false, GameMessageSending::reliable},
    {35, "NavalTaskingMsg", GameMessageFamily::campaign, "Naval Tasking Message", "",
     33, {}, {}, false, GameMessageSending::never},
    {36, "TeamMsg", GameMessageFamily::campaign, "Team Message", "Team", 18, {}, {}, false, GameMessageSending::never},
    {37, "WingmanMsg", GameMessageFamily::sim, "WingmanMsg", "WingmanMsg",
     22, {}, {}, false, GameMessageSending::reliable},
    {38, "AirAIModeMsg", GameMessageFamily::sim, "Air AI Mode Change", "",
     12, {}, {}, false, GameMessageSending::never},
    {39, "MissionRequestMsg", GameMessageFamily::campaign, "Mission Request", "MissionRequest",
     78, {}, {}, false, GameMessageSending::unreliable},
    {40, "DivertMsg", GameMessageFamily::campaign, "Divert Message", "Divert",
     30, {}, {}, false, GameMessageSending::reliable},
    {41, "WindChangeMsg", GameMessageFamily::campaign, "Wind Change Message", "WindChange",
     60, {}, {}, false, GameMessageSending::reliable},
    {42, "WeatherMsg", GameMessageFamily::campaign, "Weather Message", "Weather",
     10, {0, 2, true, 1}, {}, true, GameMessageSending::callersChoice},
    {43, "MissileEndMsg", GameMessageFamily::sim, "Missile Endgame", "MissileEnd",
     69, {}, {}, false, GameMessageSending::callersChoice},
    {44, "AWACSMsg", GameMessageFamily::sim, "AWACSMsg", "AWACS", 12, {}, {}, false, GameMessageSending::callersChoice},
    {45, "FACMsg", GameMessageFamily::sim, "FAC Message", "FAC", 40, {}, {}, false, GameMessageSending::callersChoice},
    {46, "ATCMsg", GameMessageFamily::sim, "ATCMsg", "ATC", 14, {}, {}, false, GameMessageSending::callersChoice},
    {47, "DeathMsg", GameMessageFamily::sim, "Death Message", "Death", 50, {}, {}, false, GameMessageSending::reliable},
    {48, "CampEventMsg", GameMessageFamily::campaign, "Campaign Event Message", "CampEvent",
     52, {}, {}, false, GameMessageSending::reliable},
    {49, "LandingMsg", GameMessageFamily::sim, "Landing Message", "Landing",
     3, {}, {}, false, GameMessageSending::callersChoice},
    {50, "ControlSurfaceMsg", GameMessageFamily::sim, "Control Surface Msg", "ControlSurfaceMsg",
     104, {8, 4, false, 8}, {12, 4, false, 4}, false, GameMessageSending::never},
    {51, "SimDataToggleMsg", GameMessageFamily::sim, "Sim Data Toggle", "SimDataToggle",
     12, {}, {}, false, GameMessageSending::never},
    {52, "UI_RequestDogfightInfoMsg", GameMessageFamily::sim, "Request Dogfight Info", "UI_RequestDogfightInfo",
     8, {}, {}, false, GameMessageSending::reliable},
    {53, "UI_SendDogfightInfoMsg", GameMessageFamily::sim, "Send Dogfight Info", "UI_SendDogfightInfo",
     92, {}, {}, false, GameMessageSending::callersChoice},
    {54, "UI_RequestAircraftSlotMsg", GameMessageFamily::sim, "Request Aircraft Slot", "UI_RequestAircraftSlot",
     16, {}, {}, false, GameMessageSending::reliable},
    {55, "UI_SendAircraftSlotMsg", GameMessageFamily::sim, "Send aircraft Slot", "UI_SendAircraftSlot",
     30, {}, {}, false, GameMessageSending::reliable},
    {56, "GraphicsTextDisplayMsg", GameMessageFamily::sim, "Graphics Text Display", "GraphicsTextDisplay",
     17, {8, 4, false, 1}, {}, false, GameMessageSending::never},
    {57, "AddSFXMsg", GameMessageFamily::sim, "Add SFX Message", "AddSFXCounter",
     34, {}, {}, false, GameMessageSending::unreliable},
    {58, "SendPersistantListMsg", GameMessageFamily::campaign, "Send Persistant List", "SendPersistantList",
     2, {0, 2, true, 1}, {}, false, GameMessageSending::reliable},
    {59, "SendObjDataMsg", GameMessageFamily::campaign, "Send Objective Data", "SendObjData",
     22, {10, 2, true, 1}, {}, false, GameMessageSending::reliable},
    {60, "SendUnitDataMsg", GameMessageFamily::campaign, "Send Unit Data", "",
     22, {10, 2, true, 1}, {}, false, GameMessageSending::reliable},
    {61, "RequestCampaignDataMsg", GameMessageFamily::campaign, "Request Campaign Data", "RequestCampaignData",
     13, {12, 1, false, 1}, {}, false, GameMessageSending::reliable},
    {62, "UI_SendChatMsg", GameMessageFamily::sim, "Send Chat Message", "UI_SendChat",
     22, {8, 2, true, 1}, {}, false, GameMessageSending::reliable},
    {63, "TankerMsg", GameMessageFamily::sim, "TankerMsg", "Tanker",
     68, {}, {}, false, GameMessageSending::callersChoice},
    {64, "EjectMsg", GameMessageFamily::sim, "Eject Message", "", 20, {}, {}, false, GameMessageSending::reliable},
    {65, "TrackMsg", GameMessageFamily::sim, "Radar Track Message", "Track",
     12, {}, {}, false, GameMessageSending::callersChoice},
    {66, "CampDataMsg", GameMessageFamily::campaign, "Camp Data Message", "CampData",
     6, {4, 2, false, 1}, {}, false, GameMessageSending::reliable},
    {67, "VoiceDataMsg", GameMessageFamily::voice, "Voice Data Message", "",
     8, {}, {}, false, GameMessageSending::never},
    {68, "RadioChatterMsg", GameMessageFamily::sim, "Radio Chatter Message", "RadioChatter",
     17, {16, 1, false, 2}, {}, false, GameMessageSending::unreliable},
    {69, "PlayerStatusMsg", GameMessageFamily::sim, "Player Enter/Exit Sim", "PlayerStatus",
     45, {}, {}, false, GameMessageSending::reliable},
    {70, "LaserDesignateMsg", GameMessageFamily::sim, "Laser Designate Msg", "LaserDesignateMsg",
     17, {}, {}, false, GameMessageSending::callersChoice},
    {71, "ATCCmd", GameMessageFamily::sim, "ATC Command", "ATCCmd",
     26, {}, {}, false, GameMessageSending::callersChoice},
    {72, "DLinkMsg", GameMessageFamily::sim, "Data Link Message", "DLink",
     75, {}, {}, false, GameMessageSending::never},
    {73, "RequestObjectMsg", GameMessageFamily::sim, "Request Object", "RequestObject",
     8, {}, {}, false, GameMessageSending::never},
    {74, "RegenerationMsg", GameMessageFamily::sim, "Regeneration Msg", "Regeneration",
     16, {}, {}, false, GameMessageSending::reliable},
    {75, "RequestLogbookMsg", GameMessageFamily::sim, "Request Logbook", "UI_RequestLogbook",
     8, {}, {}, false, GameMessageSending::reliable},
    {76, "UI_SendLogbookMsg", GameMessageFamily::sim, "Send Logbook", "UI_SendLogbook",
     388, {}, {}, false, GameMessageSending::reliable},
    {77, "SendImageMsg", GameMessageFamily::sim, "Send Image", "",
     21, {11, 2, true, 1}, {}, false, GameMessageSending::never},
    {78, "FlightPlanMsg", GameMessageFamily::campaign, "Flight Plan Message", "FlightPlan",
     5, {1, 4, false, 1}, {}, false, GameMessageSending::reliable},
    {79, "SimDirtyDataMsg", GameMessageFamily::sim, "Sim Dirty Data", "SimDirtyData",
     2, {0, 2, false, 1}, {}, false, GameMessageSending::callersChoice},
    {80, "CampDirtyDataMsg", GameMessageFamily::campaign, "Camp Dirty Data", "CampDirtyData",
     2, {0, 2, false, 1}, {}, false, GameMessageSending::callersChoice},
    {81, "CampEventDataMsg", GameMessageFamily::campaign, "Camp Event Data", "CampEventData",
     7, {}, {}, false, GameMessageSending::reliable},
    {82, "SendVCMsg", GameMessageFamily::campaign, "Send VC data", "SendVC",
     2, {0, 2, false, 1}, {}, false, GameMessageSending::reliable},
    {83, "UISendMsg", GameMessageFamily::sim, "Send UI Message", "UISendMsg",
     33, {}, {}, false, GameMessageSending::callersChoice},
    {84, "SendEvalMsg", GameMessageFamily::sim, "", "SendEval",
     6, {4, 2, false, 1}, {}, false, GameMessageSending::reliable},
    {87, "ATCViolationMsg", GameMessageFamily::sim, "", "ATCViolation", 3, {}, {}, false, GameMessageSending::reliable},
    {88, "DontPlanMsg", GameMessageFamily::sim, "", "DontPlan", 10, {}, {}, false, GameMessageSending::reliable},
    {90, "UIServerMsg", GameMessageFamily::sim, "", "UIServerMsg", 25, {}, {}, false, GameMessageSending::localOnly},
    {91, "HostOnlyPUMsg", GameMessageFamily::sim, "", "HostOnlyPU", 9, {}, {}, false, GameMessageSending::reliable},
    {92, "QueryHostOnlyPUMsg", GameMessageFamily::sim, "", "QueryHostOnlyPU",
     8, {}, {}, false, GameMessageSending::unreliable},
    {93, "SendVoicesMsg", GameMessageFamily::campaign, "", "SendVoicesMsg",
     2, {0, 2, false, 1}, {}, false, GameMessageSending::reliable},
    {94, "AdjustPUCapMsg", GameMessageFamily::sim, "", "AdjustPUCapMsg",
     8, {}, {}, false, GameMessageSending::reliable},
    {95, "SessionLatencyMsg", GameMessageFamily::campaign, "", "", 1, {}, {}, false, GameMessageSending::reliable},
};

// One slot for each number from 0 to 95, 96 in all, so a type number is its own index and the
// unused low numbers cost only an empty slot each. The arrays and range checks below share this
// size, so adding a type above 95 means raising kLastGameMessage as well.
constexpr int kTypes = kLastGameMessage + 1;

// Turns the list of rows into a table addressed by type number. The order of the rows does not
// matter here, but if two rows had the same type, the later one would silently replace the
// earlier. Row 0 holds type 22 and goes to slot 22; row 63 holds type 87, since 85 and 86 have no
// row, so from there on position plus 22 no longer gives the type.
std::array<const GameMessageInfo*, kTypes> IndexByType() {
  // The empty braces set every slot to null, and a slot left that way is what marks 0 to 21, 85,
  // 86 and 89 as types that do not exist.
  std::array<const GameMessageInfo*, kTypes> index{};
  // Each row must be taken by reference, because the address of a loop copy would dangle after its
  // step. The subscript is not range checked, so a row's type must not exceed kLastGameMessage.
  for (const GameMessageInfo& info : kCatalogue) index[info.type] = &info;
  return index;
}

// Filled once during static initialisation and only read afterwards, which is why lookups need no
// lock. The rows must stay defined above it in this file so that they are ready when the index is
// built.
const std::array<const GameMessageInfo*, kTypes> kByType = IndexByType();
// Starts at zero and is never reset here. Each counter has 32 bits, so after 4294967295 it wraps
// to 0.
std::array<std::atomic<uint32_t>, kTypes> gProcessed{};

}  // namespace

// The range check is needed because a uint8_t reaches 255 while the table ends at 95. Type 68
// gives its row, 85 passes the check but finds a null slot, and 200 fails the check. The last two
// look the same to the caller, who must test for null before reading the row.
const GameMessageInfo* GameMessageInfoOf(uint8_t type) { return type < kTypes ? kByType[type] : nullptr; }

// Gives the whole list for walking and writes its length to count, which must not be null. The
// length is the number of rows, 71, and not the highest type number, so index the result by
// position and read each row's own type; to go from a type to its row, use GameMessageInfoOf. The
// rows stay owned by this file.
const GameMessageInfo* GameMessageCatalogue(int* count) {
  *count = static_cast<int>(std::size(kCatalogue));
  return kCatalogue;
}

// The guard looks only at the range, not at the catalogue: a number without a row, such as 85, is
// still counted in its own slot, while 96 and above are ignored without a report.
void CountProcessedMessage(uint8_t type) {
  // The addition is one atomic step, so two threads counting the same type at once add 2 and lose
  // nothing. Relaxed order is enough because the counter guards no other data; a reader must not
  // take a raised count as proof that the message's other effects are visible to it.
  if (type < kTypes) gProcessed[type].fetch_add(1, std::memory_order_relaxed);
}

// The value is a snapshot that another thread may have raised by the time it is used, and counters
// read one after another do not belong to one instant. Zero can mean that nothing was counted or
// that the type is above 95; a caller who needs to tell them apart must check the type itself.
uint32_t ProcessedMessageCount(uint8_t type) {
  return type < kTypes ? gProcessed[type].load(std::memory_order_relaxed) : 0;
}
