#pragma once
// Which machines a host lets into its game. A machine that knocks may speak only the lobby
// handshake (type 13) until the host admits it: at once when the game has no password (or is a
// LAN game), else when it proved the password (GamePassword.h). Everything else it sends is
// dropped before it is built (the library asks through VuxAdmitsMessage). A machine that is not
// the host admits everyone: the host is the gate of its game.
//
// Admitting a machine also lets the forwarding relay forward for it (ComFUDPAdmit); it is
// withdrawn when its session leaves or it says goodbye, and everything is forgotten when the
// communications are reset.
//
// Safe from any thread (one mutex).
#include <cstdint>

class GamePassword;

// The key of the host's password (set from the comms manager's password).
GamePassword& HostGamePassword();
// Whether the host asks joining machines for a password (not in a LAN game).
bool HostWantsPassword();

void AdmitMachine(uint32_t address);
void WithdrawMachine(uint32_t address);
bool IsMachineAdmitted(uint32_t address);
// Forgets every admission (and the relay's).
void ForgetAdmissions();

// The library's gate: whether a message of the type from the machine may be built here.
bool HostAdmitsMessage(uint32_t senderAddress, uint8_t type);
