#pragma once
// What the weapon and sensor key commands share: the key edge, the player's aircraft while he
// flies it, and its systems found by kind (null when absent).
#include "sim/input/KeyCommandTable.h"

class AircraftClass;
class FireControlComputer;
class HtsClass;
class LaserPodClass;
class MFDClass;
class RadarClass;
class RwrClass;
class SMSClass;
class SmsDrawable;
class SensorClass;
class SimWeapon;

namespace simkeys {

inline bool Down(int state) { return (state & KeyState::down) != 0; }
// The player's aircraft with the player-control bit set; null otherwise.
AircraftClass* Player();
// Player() on a key press; null on a release.
AircraftClass* Pressed(int state);

FireControlComputer* Fcc(const AircraftClass* aircraft);
SMSClass* Sms(const AircraftClass* aircraft);
SmsDrawable* StoresPage(const AircraftClass* aircraft);
RadarClass* Radar(AircraftClass* aircraft);
RwrClass* Rwr(AircraftClass* aircraft);
HtsClass* Hts(AircraftClass* aircraft);
LaserPodClass* Pod(AircraftClass* aircraft);
// The current weapon of the stores (null without one) and the current weapon type (wtNone without
// stores).
SimWeapon* CurrentWeapon(const AircraftClass* aircraft);
int CurrentWeaponType(const AircraftClass* aircraft);
// The left (0) and right (1) MFD; null outside a flight.
MFDClass* Mfd(int n);
// The radar's mode, -1 without a radar.
int RadarMode(RadarClass* radar);
bool IsSOI(const SensorClass* sensor);
// The avionics setting of the player options (0..3).
int AvionicsSetting();

// The recorder's automatic start when the trigger or the pickle is pressed with the AVTR switch
// in AUTO: false (stop the command) when the master arm is safe; otherwise the recorder starts if
// it is not recording and the AVTR run-on timer restarts. True without AUTO.
bool AvtrAutoStart(AircraftClass* aircraft);

}  // namespace simkeys
