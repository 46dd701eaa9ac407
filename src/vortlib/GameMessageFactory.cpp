/*
 * Turns a message type number into a new object of the matching message class. A table of rows
 * pairs each type with an instantiation of one maker template, and during static initialisation
 * the rows are spread into an array indexed by type, so a lookup costs one bounds check and one
 * array read. NewGameMessage does the lookup; CreateReceivedGameMessage hands its result on as the
 * base type that the library's hook returns. The array is filled once and only read afterwards.
 */
#include "vortlib/GameMessageFactory.h"

#include <array>

#include "vu/base/VuxHooks.h"

#include "vortlib/joindata/JoinDataMessages.h"
#include "vortlib/joindata/TimingMessages.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vortlib/messages/controllers/WingmanMessages.h"
#include "vortlib/messages/game/CampaignMessages.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vortlib/messages/game/DirtyDataMessages.h"
#include "vortlib/messages/game/EnvironmentMessages.h"
#include "vortlib/messages/game/HybridPUMessages.h"
#include "vortlib/messages/game/MenuMessages.h"
#include "vortlib/messages/game/SimCampMsg.h"
#include "vortlib/messages/game/SlotMessages.h"
#include "vortlib/messages/game/TaskingMessages.h"

namespace {

using Maker = VortanMessage* (*)(VU_ID sender, VU_ID target);

// Gives the message classes one common function signature: a constructor's address cannot be
// taken, but an instantiation of this template can sit in a table. Message must convert to
// VortanMessage and be constructible from the two ids.
template <class Message>
VortanMessage* Make(VU_ID sender, VU_ID target) {
  return new Message(sender, target);
}

struct FactoryRow {
  uint8_t type;
  Maker make;
};

// One row per type of the catalogue.
constexpr FactoryRow kRows[] = {
    {22, &Make<DamageMsg>},
    {23, &Make<WeaponFireMsg>},
    {24, &Make<CampWeaponFireMsg>},
    {25, &Make<CampMsg>},
    {26, &Make<SimCampMsg>},
    {27, &Make<UnitMsg>},
    {28, &Make<ObjectiveMsg>},
    {29, &Make<UnitAssignmentMsg>},
    {30, &Make<SendCampaignMsg>},
    {31, &Make<TimingMsg>},
    {32, &Make<CampTaskingMsg>},
    {33, &Make<AirTaskingMsg>},
    {34, &Make<GndTaskingMsg>},
    {35, &Make<NavalTaskingMsg>},
    {36, &Make<TeamMsg>},
    {37, &Make<WingmanMsg>},
    {38, &Make<AirAIModeMsg>},
    {39, &Make<MissionRequestMsg>},
    {40, &Make<DivertMsg>},
    {41, &Make<WindChangeMsg>},
    {42, &Make<WeatherMsg>},
    {43, &Make<MissileEndMsg>},
    {44, &Make<AWACSMsg>},
    {45, &Make<FACMsg>},
    {46, &Make<ATCMsg>},
    {47, &Make<DeathMsg>},
    {48, &Make<CampEventMsg>},
    {49, &Make<LandingMsg>},
    {50, &Make<ControlSurfaceMsg>},
    {51, &Make<SimDataToggleMsg>},
    {52, &Make<UI_RequestDogfightInfoMsg>},
    {53, &Make<UI_SendDogfightInfoMsg>},
    {54, &Make<UI_RequestAircraftSlotMsg>},
    {55, &Make<UI_SendAircraftSlotMsg>},
    {56, &Make<GraphicsTextDisplayMsg>},
    {57, &Make<AddSFXMsg>},
    {58, &Make<SendPersistantListMsg>},
    {59, &Make<SendObjDataMsg>},
    {60, &Make<SendUnitDataMsg>},
    {61, &Make<RequestCampaignDataMsg>},
    {62, &Make<UI_SendChatMsg>},
    {63, &Make<TankerMsg>},
    {64, &Make<EjectMsg>},
    {65, &Make<TrackMsg>},
    {66, &Make<CampDataMsg>},
    {67, &Make<VoiceDataMsg>},
    {68, &Make<RadioChatterMsg>},
    {69, &Make<PlayerStatusMsg>},
    {70, &Make<LaserDesignateMsg>},
    {71, &Make<ATCCmd>},
    {72, &Make<DLinkMsg>},
    {73, &Make<RequestObjectMsg>},
    {74, &Make<RegenerationMsg>},
    {75, &Make<RequestLogbookMsg>},
    {76, &Make<UI_SendLogbookMsg>},
    {77, &Make<SendImageMsg>},
    {78, &Make<FlightPlanMsg>},
    {79, &Make<SimDirtyDataMsg>},
    {80, &Make<CampDirtyDataMsg>},
    {81, &Make<CampEventDataMsg>},
    {82, &Make<SendVCMsg>},
    {83, &Make<UISendMsg>},
    {84, &Make<SendEvalMsg>},
    {87, &Make<ATCViolationMsg>},
    {88, &Make<DontPlanMsg>},
    {90, &Make<UIServerMsg>},
    {91, &Make<HostOnlyPUMsg>},
    {92, &Make<QueryHostOnlyPUMsg>},
    {93, &Make<SendVoicesMsg>},
    {94, &Make<AdjustPUCapMsg>},
    {95, &Make<SessionLatencyMsg>},
};

// Slots start null and only listed types are filled, so type 85, which has no row, stays null. The
// index is unchecked: a row above kLastGameMessage would write past the array, so that constant
// must grow with the table. If a type is listed twice, the later row wins.
std::array<Maker, kLastGameMessage + 1> MakersByType() {
  std::array<Maker, kLastGameMessage + 1> makers{};
  for (const FactoryRow& row : kRows) makers[row.type] = row.make;
  return makers;
}

const std::array<Maker, kLastGameMessage + 1> kMakers = MakersByType();

}  // namespace

// The range test has to precede the array read, because the type byte can hold values up to 255.
// The result comes from new, or is null when the type has no maker.
VortanMessage* NewGameMessage(uint8_t type, VU_ID sender, VU_ID target) {
  const Maker make = type <= kLastGameMessage ? kMakers[type] : nullptr;
  return make != nullptr ? make(sender, target) : nullptr;
}

// A separate function is needed because a pointer to a function returning VortanMessage* does not
// convert to one returning VuMessage*.
VuMessage* CreateReceivedGameMessage(uint8_t type, VU_ID sender, VU_ID target) { return NewGameMessage(type, sender, target); }

