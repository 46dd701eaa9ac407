// The joining machine's state machine (CommsConnection.h has the picture).
#include <algorithm>
#include <cstring>

#include "app/CommandLine.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/log/LogFile.h"
#include "platform/ByteCursor.h"
#include "vortlib/connection/CommsConnection.h"
#include "vortlib/connection/DanglingSessions.h"
#include "vortlib/connection/LobbyHandshake.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/GamePassword.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuSessionEntity.h"

VortanConnection gConnection;

namespace {

constexpr VU_TIME kResendInterval = 2001;
constexpr VU_TIME kAttemptLimit = 60000;
constexpr VU_TIME kQuietLimit = 30000;
constexpr VU_TIME kDisconnectSpacing = 101;
constexpr int kDisconnectMessages = 5;
constexpr int kPasswordAttempts = 5;
// A challenge older than this is not answered: the host would have forgotten it (60 s).
constexpr VU_TIME kChallengeFreshness = 50000;
constexpr size_t kHistoryNameLength = 39;

// 1061 codes.
enum StatusCode : uintptr_t {
  kStatusConnected = 1,
  kStatusProgress = 2,
  kStatusPasswordWanted = 11,
  kStatusTimedOut = 21,
  kStatusPasswordRefused = 22,
  kStatusTimedOutAfterIp = 24,
  kStatusTimedOutAsking = 25,
};

void Log(const char* text) { LogPrint(LogCat::mp, LogLevel::notice, "%s", text); }

void PostStatus(uintptr_t code, intptr_t value) {
  platform::PostMessage(GameWindowHandle(), GameFlow::kConnectionStatus, code, value);
}

// Restarting all three clocks puts off the next repeat by a full kResendInterval and gives both
// time limits their whole span again.
void AllTimes(VU_TIME now) {
  gConnection.lastSend = now;
  gConnection.attemptStart = now;
  gConnection.lastChange = now;
}

std::vector<uint8_t> ServerAddressBytes() {
  std::vector<uint8_t> bytes(4);
  platform::ByteWriter out(bytes.data(), bytes.size());
  out.U32(gConnection.gMultiplayerServerIP.load());
  return bytes;
}

// Two limits run side by side and passing either ends the attempt. With the attempt begun at 0 and
// the last change at 31000, time 60001 means only 29001 ms of quiet but is beyond the 60000 ms
// total. A nonzero sessionTimeoutSeconds switches both limits off.
bool TimedOut(int state, VU_TIME now) {
  if (gCommandLine.sessionTimeoutSeconds != 0) return false;
  if (state == ZkCONN_NONE || state == ZkCONN_CONNECTED || state == ZkCONN_DISCONNECT_CLIENT) return false;
  // Nobody waits on the player while the password dialog is open.
  if (state == ZkCONN_WAITING_FOR_PASSWORD && !gConnection.passwordEntered.load()) return false;
  return now - gConnection.attemptStart > kAttemptLimit || now - gConnection.lastChange > kQuietLimit;
}

// The middle case is a range test, so it depends on the numeric order of the ZkCONN_ constants.
// States that match neither test report the general code 21.
uintptr_t TimeOutCode(int state) {
  if (state == ZkCONN_SENT_INITIAL_CONNECTION) return kStatusTimedOutAsking;
  if (state >= ZkCONN_SENT_SERVER_IP && state <= ZkCONN_WAITING_FOR_PASSWORD) return kStatusTimedOutAfterIp;
  return kStatusTimedOut;
}

// Measures from the last send, whatever it was. A request sent at 10000 is not repeated by a tick
// at 12000 (2000 is below 2001) but is by one at 12500.
void Resend(uint32_t subType, const std::vector<uint8_t>& data, VU_TIME now, const char* line) {
  if (now - gConnection.lastSend < kResendInterval) return;
  Log(line);
  SendLobbyEvent(subType, data);
  gConnection.lastSend = now;
}

// Sends the ServerIPAddress message again, because the host's answer to it carries the challenge.
// The old challenge is dropped first so that WaitForPassword cannot build a proof from it while
// the new one is on its way.
void AskForChallenge(VU_TIME now) {
  gConnection.challenge.clear();
  gConnection.challengeAsked = true;
  SendLobbyEvent(VU_SERVER_IP_ADDRESS, ServerAddressBytes());
  gConnection.lastSend = now;
}

// Chooses between the password step and going straight on; a LAN game skips the password even when
// hostWantsPassword is set. The next tick carries out the chosen state.
void ServerKnowsIp(VU_TIME now) {
  PostStatus(kStatusProgress, 85);
  Log("Server answered us that he got his external IP address - go on send our vuLocalSessionEntity to server");
  if (!CommsIsLan() && gConnection.hostWantsPassword) {
    gConnection.challengeTime = now;
    gConnection.typingSeen = false;
    gConnection.proofSent = false;
    PostStatus(kStatusPasswordWanted, 0);
    SetConnectionState(ZkCONN_WAITING_FOR_PASSWORD);
  } else {
    SetConnectionState(ZkCONN_SERVER_ACCEPTED_PASSWORD);
  }
  AllTimes(now);
}

// The player has typed: the proof of the password for a fresh challenge goes to the host, whose
// verdict (JoinerHearsVerdict) moves the machine on. A lost exchange is asked again.
void WaitForPassword(VU_TIME now) {
  Log("Waiting for password...");
  if (!gConnection.passwordEntered.load()) return;
  if (!gConnection.typingSeen) {
    gConnection.typingSeen = true;
    AllTimes(now);
  }
  // One proof is outstanding at a time. After 2001 ms without a verdict the exchange starts over
  // with a new challenge; the proof cannot be rebuilt, because its challenge was cleared before it
  // was sent.
  if (gConnection.proofSent) {
    if (now - gConnection.lastSend >= kResendInterval) {
      gConnection.proofSent = false;
      AskForChallenge(now);
    }
    return;
  }
  if (!gConnection.challenge.empty() && now - gConnection.challengeTime > kChallengeFreshness) {
    gConnection.challenge.clear();
  }
  if (gConnection.challenge.empty()) {
    if (!gConnection.challengeAsked || now - gConnection.lastSend >= kResendInterval) AskForChallenge(now);
    return;
  }
  const std::string typed = gCommsMgr != nullptr ? gCommsMgr->Password() : std::string();
  const std::optional<std::vector<uint8_t>> proof = JoinerPasswordProof(typed.c_str(), gConnection.challenge);
  // Cleared before the result is looked at, so a challenge serves one proof at most and a failed
  // computation leads to a fresh one.
  gConnection.challenge.clear();
  if (!proof) {
    AskForChallenge(now);
    return;
  }
  SendLobbyEvent(VU_VALIDATE_PASSWORD, *proof);
  gConnection.proofSent = true;
  gConnection.lastSend = now;
}

// The host's own session, introduced to by the local one (NoConnectionMessage about itself).
void IntroduceToHost() {
  const uint32_t server = gConnection.gMultiplayerServerIP.load();
  VuSessionEntity* host = FindDanglingSession(VU_SESSION_ENTITY_ID, server);
  if (host == nullptr || vuLocalSessionEntity == nullptr) {
    SendLobbyEvent(VU_NO_CONNECTION_MESSAGE);
    return;
  }
  LogPrint(LogCat::mp, LogLevel::notice,
           "Sending my local SessionEntity to host - Multiplayer Server IP: %08x serverSession->Id().creator: %08x",
           server, host->Id().creator);
  auto* event = new VuBroadcastGlobalEvent(vuLocalSessionEntity, host);
  event->SetSubType(VU_NO_CONNECTION_MESSAGE);
  event->RequestOutOfBandTransmit();
  // The extra reference keeps the event alive until Unref, whatever Send does with its own hold.
  event->Ref();
  event->Send();
  event->Unref();
  LogPrint(LogCat::mp, LogLevel::notice, "local SessionEntity msg: target IP: %08x", host->Id().creator);
}

// Callsign Viper and pilot Joe give "Viper-Joe's Server", 18 characters; a name longer than 39
// loses its end.
void RememberHost() {
  if (CommsIsLan()) return;
  std::string name = gConnection.host.callsign + "-" + gConnection.host.pilotName + "'s Server";
  if (name.size() > kHistoryNameLength) name.resize(kHistoryNameLength);
  HookAddCommsHistory(name.c_str(), gConnection.host.theater.c_str(), gConnection.addressText.c_str(),
                      gConnection.gMultiplayerServerIP.load());
}

// The local session takes its external address before IntroduceToHost, because the event built
// there is about that session and would otherwise go out under the old address. With
// force_ip_address at 0 the session keeps the address it has.
void PasswordAccepted() {
  Log("At ZkCONN_SERVER_ACCEPTED_PASSWORD.  We made it!  Reseting up connection");
  LogPrint(LogCat::mp, LogLevel::notice, "Setting vuLocalSessionEntity external IP address to 0x%08x", force_ip_address);
  SetConnectionState(ZkCONN_CONNECTED);
  if (vuLocalSessionEntity != nullptr && force_ip_address != 0) vuLocalSessionEntity->ChangeAddress(force_ip_address);
  gConnection.ProtocolMask = kProtocolUdp | kProtocolReliableUdp;
  IntroduceToHost();
  RememberHost();
  PostStatus(kStatusConnected, 100);
}

// Sends at most one message per pass. With lastSend at 0 and frequent passes, messages go at 101,
// 202, 303, 404 and 505, and the pass at 606 sets ZkCONN_NONE and posts the leave message. The
// fifth message thus gets its spacing too before the game is left.
void Disconnecting(VU_TIME now) {
  if (now - gConnection.lastSend < kDisconnectSpacing) return;
  if (gConnection.disconnectsSent >= kDisconnectMessages) {
    gConnection.disconnectsSent = 0;
    SetConnectionState(ZkCONN_NONE);
    platform::PostMessage(GameWindowHandle(), GameFlow::kLeaveCommsGame);
    return;
  }
  ++gConnection.disconnectsSent;
  Log("At ZkCONN_DISCONNECT_CLIENT and resending connection packet");
  SendLobbyEvent(VU_CLIENT_DISCONNECT);
  gConnection.lastSend = now;
}

void Step(int state, VU_TIME now) {
  switch (state) {
    case ZkCONN_INIT:
      Log("At ZkCONN_INIT");
      SetConnectionState(ZkCONN_SENT_INITIAL_CONNECTION);
      SendLobbyEvent(VU_REQUEST_CONNECTION_DETAILS);
      gConnection.lastSend = now;
      // SetConnectionState does not touch the clocks, so the step that moves the machine notes the
      // change itself for the quiet limit.
      gConnection.lastChange = now;
      PostStatus(kStatusProgress, 60);
      break;
    case ZkCONN_SENT_INITIAL_CONNECTION:
      Resend(VU_REQUEST_CONNECTION_DETAILS, {}, now, "At ZkCONN_SENT_INITIAL_CONNECTION and resending connection packet");
      break;
    case ZkCONN_RECEIVED_INITIAL_RESPONSE:
      SetConnectionState(ZkCONN_SENT_SERVER_IP);
      Log("At ZkCONN_RECEIVED_INITIAL_RESPONSE and sending ServerIPAddress packet");
      SendLobbyEvent(VU_SERVER_IP_ADDRESS, ServerAddressBytes());
      gConnection.lastSend = now;
      gConnection.lastChange = now;
      PostStatus(kStatusProgress, 75);
      break;
    case ZkCONN_SENT_SERVER_IP:
      Resend(VU_SERVER_IP_ADDRESS, ServerAddressBytes(), now,
             "At ZkCONN_RECEIVED_INITIAL_RESPONSE and sending ServerIPAddress packet");
      break;
    case ZkCONN_SERVER_KNOWS_IP: ServerKnowsIp(now); break;
    case ZkCONN_WAITING_FOR_PASSWORD: WaitForPassword(now); break;
    case ZkCONN_SERVER_ACCEPTED_PASSWORD: PasswordAccepted(); break;
    case ZkCONN_WAN_QUERYING:
      if (!gConnection.listRequested) {
        Log("At ZkCONN_WAN_QUERYING and sending request for list\n");
        const std::string text = kGameListRequest;
        // The text travels behind one length byte, so it can hold 255 characters at most: a text
        // of 20 gives 21 bytes, the first being 20.
        std::vector<uint8_t> data(1 + text.size());
        data[0] = static_cast<uint8_t>(text.size());
        std::copy(text.begin(), text.end(), data.begin() + 1);
        SendLobbyEvent(VU_WAN_QUERY, data);
        gConnection.listRequested = true;
      }
      break;
    case ZkCONN_DISCONNECT_CLIENT: Disconnecting(now); break;
    case ZkCONN_THEATER_MISMATCH:
    case ZkCONN_VERSION_MISMATCH:
      // The state number itself serves as the status code, so renumbering the two mismatch states
      // would change what the window receives.
      PostStatus(static_cast<uintptr_t>(state), 0);
      SetConnectionState(ZkCONN_DISCONNECT_CLIENT);
      break;
    default: break;
  }
}

}  // namespace

const char* ConnectionStateName(int state) {
  switch (state) {
    case ZkCONN_NONE: return "ZkCONN_NONE";
    case ZkCONN_CONNECTED: return "ZkCONN_CONNECTED";
    case ZkCONN_INIT: return "ZkCONN_INIT";
    case ZkCONN_SENT_INITIAL_CONNECTION: return "ZkCONN_SENT_INITIAL_CONNECTION";
    case ZkCONN_RECEIVED_INITIAL_RESPONSE: return "ZkCONN_RECEIVED_INITIAL_RESPONSE";
    case ZkCONN_SENT_SERVER_IP: return "ZkCONN_SENT_SERVER_IP";
    case ZkCONN_SERVER_KNOWS_IP: return "ZkCONN_SERVER_KNOWS_IP";
    case ZkCONN_WAITING_FOR_PASSWORD: return "ZkCONN_WAITING_FOR_PASSWORD";
    case ZkCONN_SERVER_ACCEPTED_PASSWORD: return "ZkCONN_SERVER_ACCEPTED_PASSWORD";
    case ZkCONN_LAN_QUERYING: return "ZkCONN_LAN_QUERYING";
    case ZkCONN_WAN_QUERYING: return "ZkCONN_WAN_QUERYING";
    case ZkCONN_DISCONNECT_CLIENT: return "ZkCONN_DISCONNECT_CLIENT";
    case ZkCONN_THEATER_MISMATCH: return "ZkCONN_THEATER_MISMATCH";
    case ZkCONN_VERSION_MISMATCH: return "ZkCONN_VERSION_MISMATCH";
    default: return "ZkCONN_UNKNOWN";
  }
}

int CurrentConnectionState() { return gConnection.ConnectionState.load(); }

void SetConnectionState(int state) { gConnection.ConnectionState.store(state); }

// Holds the library lock for the whole tick, so handlers that take it cannot change the connection
// in the middle of a step. Functions called from here, such as FindDanglingSession, take it again,
// so the lock has to allow nesting within one thread.
void TickConnection(VU_TIME now) {
  const VuScopedLock lock;
  if (!gConnection.timesStarted) {
    gConnection.timesStarted = true;
    AllTimes(now);
  }
  int state = CurrentConnectionState();
  // While these states last, the clocks are pushed forward at each tick and neither limit builds
  // up. After ZkCONN_INIT the attempt therefore counts from the tick that sent the first request.
  if (state == ZkCONN_INIT || state == ZkCONN_LAN_QUERYING || state == ZkCONN_WAN_QUERYING) AllTimes(now);
  if (TimedOut(state, now)) {
    Log("TIMEOUT!  We took longer than 60 seconds in total or 8,5 seconds after last connection status change to get "
        "the connection going.");
    PostStatus(TimeOutCode(state), 0);
    SetConnectionState(ZkCONN_DISCONNECT_CLIENT);
    // The local copy changes too, so that Step begins disconnecting now; with the old value it
    // could run the old state's step and overwrite the state just set.
    state = ZkCONN_DISCONNECT_CLIENT;
  }
  Step(state, now);
}

void SetConnectionPasswordEntered() { gConnection.passwordEntered.store(true); }

void JoinerHearsVerdict(PasswordVerdict verdict) {
  const VuScopedLock lock;
  gConnection.proofSent = false;
  if (verdict == PasswordVerdict::accepted) {
    SetConnectionState(ZkCONN_SERVER_ACCEPTED_PASSWORD);
    HookHidePasswordWindow();
    return;
  }
  // The host no longer held the challenge answered (a newer one replaced it, or it ran out):
  // the same typed password answers a fresh one, a bounded number of times.
  if (verdict == PasswordVerdict::refused && ++gConnection.staleProofs < kPasswordAttempts) {
    // Reached while staleProofs is 1 to 4; the fifth refused verdict falls through and counts as a
    // wrong password. The time has to come from the same clock as the tick's, since the tick
    // compares lastSend with its own now.
    AskForChallenge(vuxRealTime.load());
    return;
  }
  gConnection.staleProofs = 0;
  ++gConnection.passwordAttempts;
  gConnection.passwordEntered.store(false);
  gConnection.typingSeen = false;
  PostStatus(kStatusPasswordRefused, 0);
  if (gConnection.passwordAttempts >= kPasswordAttempts) SetConnectionState(ZkCONN_DISCONNECT_CLIENT);
}

void JoinerRefused() {
  PostStatus(kStatusPasswordRefused, 0);
  SetConnectionState(ZkCONN_DISCONNECT_CLIENT);
}

// Clearing the count gives the host the full five messages even if an earlier disconnect was under
// way; the tick does the sending.
void DisconnectClient() {
  const VuScopedLock lock;
  gConnection.disconnectsSent = 0;
  SetConnectionState(ZkCONN_DISCONNECT_CLIENT);
}

bool CommsIsHost() { return gCommsMgr != nullptr && gCommsMgr->IsHost(); }
bool CommsIsLan() { return gCommsMgr != nullptr && gCommsMgr->IsLan(); }
