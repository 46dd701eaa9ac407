#pragma once
// Choosing the player's flight in the flight list: a click makes a flight the current one (the
// evaluation prepared for it, the map showing its route) and, by default, asks the host for a
// seat in it; the automatic mode picks the first suitable flight itself. The commit buttons of
// both screens are enabled only while the player has a seat. Nothing is selected while
// gFlightSelectionBlocked (MapIconContents.h) is set. Menu thread; selection under the row's
// window lock.
#include <atomic>
#include <cstdint>

#include "ui/controls/C_TreeList.h"
#include "vu/base/VU_ID.h"

class C_Base;
class FlightClass;
class FlightRow;

// The screens' current flight, the flight the player has a seat in, and whether a seat request
// has been sent.
// Atomic: the campaign thread reads it when a flight gets its pilots.
extern std::atomic<VU_ID> gCurrentFlightID;
extern VU_ID gGameSelectedFlightID;
extern uint8_t gSlotRequested;
// Set by the screens when they start a mission (AutoSelectFlight asks no seat then).
extern bool gFlightScreensStarted;
// Set while the campaign screens are being closed (rows deleted then pick nothing).
extern bool gFlightScreensClosing;
// The start deadline AutoSelectFlight sets (campaign ms; -1 unset).
extern int64_t gAutoStartDeadline;

inline constexpr int16_t kRowClick = 82, kRowDoubleClick = 83;
inline constexpr int32_t kCommitButton = 2000000, kCommitButton2 = 2000001;
inline constexpr int32_t kCampaignCommitWindow = 6013, kTacticalCommitWindow = 30402;

void FlightRowCB(int32_t id, int16_t event, C_Base* control);
void SelectFlightRow(FlightRow* row);
void SelectFlightByEntity(FlightClass* flight);
void FlightItemDeletedCB(C_TreeList::Item* item);
void AutoSelectFlight(int32_t windowId);
void UpdateFlightCommitButtons();
// Any thread (the campaign's, as a squadron gives a flight its pilots), while the menus run: when
// the local session has a player flight and the flight is the screens' current one or in the
// player's package, the player's evaluation is set up again (the pilots' names are now known)
// and the game screens redraw.
class CampBaseClass;
void FlightPilotsAssigned(CampBaseClass* flight);
// The first pilot slot of the flight that no player holds (0 when all are held).
int FirstFreePilotSlot(const FlightClass& flight);
