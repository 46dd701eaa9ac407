/*
 * Campaign data travels from the host to joining sessions on request, and a joining machine asks
 * again for blocks that did not arrive. Requests are queued with a reference each, and
 * SendRequestedData drains the queue under the campaign lock, checks that the requester is in the
 * local game, applies refusals and a rate limit, and sends each part that is left. Objectives and
 * units go out as numbered blocks of a set whose encoded bytes stay in the receiving session's
 * entity, so lost blocks can be sent again from the same bytes. The same pass ends with
 * AskForMissingBlocks, which does its work on a machine that does not own the game.
 */
#include "vortlib/joindata/DataSenders.h"

#include <algorithm>
#include <deque>
#include <mutex>

#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "platform/Rand.h"
#include "platform/Time.h"
#include "vortlib/connection/CommsConnection.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/joindata/JoinDataBlocks.h"
#include "vortlib/joindata/JoinDataMessages.h"
#include "vortlib/joindata/TimingMessages.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"

namespace {

// The persistent objects leave room in their message for its head and size.
constexpr int kPersistentRoom = 54;

// Guards gRequests and nothing else. SendRequestedData takes it while holding campCritical, so
// code that holds this mutex must not wait for the campaign lock.
std::mutex gQueueMutex;
std::deque<RequestCampaignDataMsg*> gRequests;

// Swapping empties the queue in one short step, so the mutex is not held while data is encoded and
// sent. A request queued meanwhile waits for the next call. The caller takes over the reference of
// each request returned.
std::deque<RequestCampaignDataMsg*> TakeRequests() {
  const std::lock_guard<std::mutex> lock(gQueueMutex);
  std::deque<RequestCampaignDataMsg*> taken;
  taken.swap(gRequests);
  return taken;
}

VortanSessionEntity* FindSession(VU_ID id) {
  if (vuDatabase == nullptr) return nullptr;
  VuEntity* entity = vuDatabase->Find(id);
  return entity != nullptr && entity->IsSession() ? dynamic_cast<VortanSessionEntity*>(entity) : nullptr;
}

VuGameEntity* LocalGame() { return vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr; }

// The player pool is also a group a session can be in, but it has no campaign data to give, so
// being there together does not count.
bool InLocalGame(VuSessionEntity* session) {
  VuGameEntity* game = LocalGame();
  return game != nullptr && game != vuPlayerpoolGroup && session->Game() == game;
}

// The fixed value stands in while the connection has no positive limit.
int LargestReliableBody() {
  const int body = gConnection.limits.largestReliableBody;
  return body > 0 ? body : 29429;
}

// What differs between the two block parts as they are sent.
struct SentPart {
  const char* name;
  const char* freshText;
  const char* resendText;
  const char* blockLine;
  // Picks the part's buffer out of a session; with it and the block size function one SendBlocks
  // serves both parts.
  CampaignDataSend& (VortanSessionEntity::*buffer)();
  int (*blockSize)();
};

const SentPart kSentObjectives{"objective data", "Sending objective data (%d of %d blocks): ",
                               "Resending objective data (%d of %d blocks): ",
                               "Sending Object data to 0x%08x, buffer block: %d",
                               &VortanSessionEntity::ObjectiveDataSend, &joinblocks::ObjectiveBlockSize};
const SentPart kSentUnits{"unit data", "Sending unit data (%d blocks): ", "Resending unit data: ",
                          "Sending Unit data to 0x%08x, buffer block: %d", &VortanSessionEntity::UnitDataSend,
                          &joinblocks::UnitBlockSize};

// Sends a whole new set when resendBits is null, or just the blocks not marked in resendBits from
// the set kept in the session. The message type and the encoder are what the two callers choose.
template <class Message>
void SendBlocks(const SentPart& part, VortanSessionEntity* session, const uint8_t* resendBits,
                JoinBytes (*encode)(VuSessionEntity*)) {
  CampaignDataSend& send = (session->*part.buffer)();
  // Blocks asked for again come from the set sent before; with none left a new set is made.
  if (resendBits == nullptr || send.set == 0) {
    // A new set has a new number and perhaps other bytes, so the receiver's marks for the old one
    // mean nothing: clearing them sends every block.
    resendBits = nullptr;
    const int number = platform::Rand();
    // Set number 0 means that there is no set, both here and in CampaignDataReceive::Collecting,
    // so a drawn 0 becomes 1.
    send.set = static_cast<uint16_t>(number != 0 ? number : 1);
    send.buffer = encode(session);
    send.size = static_cast<uint32_t>(send.buffer.size());
  }
  // The size is asked for at each send, while a resend relies on the block positions of the first
  // one: blocks of one set fit together only if the size stays the same between them.
  const int size = part.blockSize();
  const int blocks = joinblocks::BlockCount(send.size, size);
  // Count and index travel in one byte each, so a set that would need more than 255 blocks cannot
  // be described and none of it is sent.
  if (blocks == 0) {
    LogPrint(LogCat::mp, LogLevel::warn, "The %s for 0x%08x (%u bytes) needs more than %d blocks of %d: not sent",
             part.name, session->Id().creator, send.size, CampaignDataReceive::kMostBlocks, size);
    return;
  }
  MonoPrint(resendBits == nullptr ? part.freshText : part.resendText, 0, blocks);
  for (int i = 0; i < blocks; ++i) {
    // A marked bit is a block the receiver already holds. Block 10, for example, is bit 2 of byte
    // 1, as CampaignDataReceive::Mark sets it.
    if (resendBits != nullptr && joinblocks::Marked(resendBits, i)) continue;
    const uint32_t offset = joinblocks::BlockOffset(i, size);
    const uint32_t length = joinblocks::BlockLength(send.size, i, size);
    auto* message = new Message(vuLocalSession, session, false);
    message->from = vuLocalSession;
    message->set = send.set;
    message->total = send.size;
    message->index = static_cast<uint8_t>(i);
    message->blocks = static_cast<uint8_t>(blocks);
    // The message gets its own copy of the bytes, so the session's buffer can be kept for resends
    // or freed without touching messages already made.
    message->data.assign(send.buffer.begin() + offset, send.buffer.begin() + offset + length);
    MonoPrint("%d:%d ", i, static_cast<int>(length));
    LogPrint(LogCat::mp, LogLevel::mpjoin, part.blockLine, session->Id().creator, i);
    VortanSendMessage(message, true);
  }
  MonoPrint("\n");
}

// Gives the objectives encoder the signature SendBlocks expects; the session is ignored because
// the encoded deltas do not depend on who receives them.
JoinBytes EncodeObjectives(VuSessionEntity*) { return joinhooks::EncodeObjectiveDeltas(); }

// The request's parts that this session may have now; the others were answered too recently.
uint32_t WithinRate(VortanSessionEntity& session, uint32_t bits, uint32_t now) {
  JoinDataAnswers& answers = session.JoinAnswers();
  for (int i = 0; i < static_cast<int>(answers.sent.size()); ++i) {
    const uint32_t bit = JoinData::entities << i;
    if ((bits & bit) == 0) continue;
    // The sent flag lets the first request through, since a lastSent of 0 would otherwise look
    // like an answer given at tick 0.
    if (answers.sent[i] && now - answers.lastSent[i] < kMinAnswerInterval) {
      LogPrint(LogCat::mp, LogLevel::mpjoin, "Request for %08x from 0x%08x came too soon: ignored", bit,
               session.Id().creator);
      bits &= ~bit;
      continue;
    }
    // Recorded only for a part that passes, so repeated early requests do not push the next answer
    // further away.
    answers.sent[i] = true;
    answers.lastSent[i] = now;
  }
  return bits;
}

// A refusal uses the request message itself, sent back with the reason in dataNeeded in place of
// the wanted parts.
void Refuse(VortanSessionEntity* session, uint32_t refusal) {
  auto* answer = new RequestCampaignDataMsg(vuLocalSession, session, false);
  answer->requester = vuLocalSession;
  answer->dataNeeded = refusal;
  VortanSendMessage(answer, true);
}

// Whether the rest of a join must be refused; the refusal is sent.
bool RefusedWhole(VortanSessionEntity* session) {
  VuGameEntity* game = LocalGame();
  // The requester is already in the game when this is tested, so a full game still passes: with 8
  // allowed, a count of 8 is accepted and 9 is refused.
  if (game != nullptr && game->SessionCount() > game->MaxSessions()) {
    LogPrint(LogCat::mp, LogLevel::mpjoin, "Too Many Players");
    Refuse(session, JoinData::gameFull);
    return true;
  }
  if (LocalGameType() == GameType::dogfight && joinhooks::MatchPlayInProgress()) {
    LogPrint(LogCat::mp, LogLevel::mpjoin, "Send Match Play In Progress");
    Refuse(session, JoinData::matchPlay);
    return true;
  }
  return false;
}

void SendPreload(VortanSessionEntity* session) {
  LogPrint(LogCat::mp, LogLevel::mpjoin, "Sending Preload scenario info\n");
  auto* message = new SendCampaignMsg(vuLocalSession, session, false);
  message->campaignTime = joinhooks::CampaignTime();
  message->from = vuLocalSession;
  message->data = joinhooks::EncodeScenarioInfo();
  VortanSendMessage(message, true);
}

void SendPersistentObjects(VortanSessionEntity* session) {
  LogPrint(LogCat::mp, LogLevel::mpjoin, "Sending Persist\n");
  // With the fallback body of 29429 bytes this leaves 29429 - 54 = 29375 for the objects.
  const size_t limit = static_cast<size_t>(LargestReliableBody() - kPersistentRoom);
  auto* message = new SendPersistantListMsg(vuLocalSession, session, false);
  message->data = joinhooks::EncodePersistentObjects(limit);
  // Whatever the encoder returns, the data does not exceed the limit passed to it.
  if (message->data.size() > limit) message->data.resize(limit);
  VortanSendMessage(message, true);
}

void SendPriorities(VortanSessionEntity* session) {
  LogPrint(LogCat::mp, LogLevel::mpjoin, "Sending Priorities\n");
  auto* message = new CampDataMsg(vuLocalSession, session, false);
  message->kind = CampDataMsg::priorities;
  message->data = joinhooks::EncodePriorities();
  VortanSendMessage(message, true);
}

// The block parts: sent, or the buffer of an earlier set freed when the request leaves them out.
void AnswerBlockParts(VortanSessionEntity* session, const RequestCampaignDataMsg& request, uint32_t bits) {
  if ((bits & JoinData::objectives) != 0) {
    LogPrint(LogCat::mp, LogLevel::mpjoin, "Sending Obj Deltas\n");
    SendObjectiveData(session, request.hasBlockSets ? request.objectiveBlocks : nullptr);
  } else if (!session->ObjectiveDataSend().buffer.empty()) {
    LogPrint(LogCat::mp, LogLevel::mpjoin, "Deleting Obj Data objDataSendBuffer from 0x%08x\n", session->Id().creator);
    session->ObjectiveDataSend() = CampaignDataSend{};
  }
  if ((bits & JoinData::units) != 0) {
    LogPrint(LogCat::mp, LogLevel::mpjoin, "Sending Unit Deltas\n");
    SendUnitData(session, request.hasBlockSets ? request.unitBlocks : nullptr);
  } else if (!session->UnitDataSend().buffer.empty()) {
    LogPrint(LogCat::mp, LogLevel::mpjoin, "Deleting Unit Data in unitDataSendBuffer from 0x%08x\n",
             session->Id().creator);
    session->UnitDataSend() = CampaignDataSend{};
  }
}

void AnswerParts(VortanSessionEntity* session, const RequestCampaignDataMsg& request, uint32_t bits) {
  // Teams and victory conditions are left out when the request comes from this machine's own
  // session.
  const bool remote = session != vuLocalSessionEntity;
  MonoPrint("Data Needed %08x\n", bits);
  if ((bits & JoinData::preload) != 0) SendPreload(session);
  if ((bits & JoinData::weather) != 0) {
    LogPrint(LogCat::mp, LogLevel::mpjoin, "Sending Weather\n");
    joinhooks::SendWeather(session);
  }
  if ((bits & JoinData::persistent) != 0) SendPersistentObjects(session);
  AnswerBlockParts(session, request, bits);
  if ((bits & JoinData::entities) != 0 && remote) {
    LogPrint(LogCat::mp, LogLevel::mpjoin, "Sending Entity Data - does nothing...\n");
  }
  if ((bits & JoinData::teams) != 0 && remote) {
    LogPrint(LogCat::mp, LogLevel::mpjoin, "Sending Team Data\n");
    joinhooks::SendTeams(session);
  }
  if ((bits & JoinData::victoryConditions) != 0 && remote) {
    LogPrint(LogCat::mp, LogLevel::mpjoin, "Sending VC Data\n");
    SendVCData(session);
  }
  if ((bits & JoinData::priorities) != 0) SendPriorities(session);
  if ((bits & JoinData::voices) != 0) {
    LogPrint(LogCat::mp, LogLevel::mpjoin, "Sending Voices\n");
    SendVoicesData(session);
  }
}

// Answers one request; whether it was answered.
bool Answer(VortanSessionEntity* session, const RequestCampaignDataMsg& request, uint32_t now) {
  joinhooks::SetOnline();
  uint32_t bits = request.dataNeeded & JoinData::all;
  if (bits != 0) {
    LogPrint(LogCat::mp, LogLevel::mpjoin, "WMLOOK2 Got a request from 0x%08x for %08x\n", request.requester.creator,
             bits);
  }
  // Only a machine in the game gets the game's data.
  if (!InLocalGame(session)) {
    LogPrint(LogCat::mp, LogLevel::mpjoin, "Request from 0x%08x, which is not in the game: ignored",
             request.requester.creator);
    return false;
  }
  // A request that includes the preload part skips the refusal test; the requests that follow it
  // in a join are the ones refused.
  if ((bits & JoinData::preload) == 0 && RefusedWhole(session)) return true;
  bits = WithinRate(*session, bits, now);
  AnswerParts(session, request, bits);
  return true;
}

void RequestEvaluationWhenDue() {
  const VU_TIME due = joinhooks::EvalRequestTime();
  if (due > vuxGameTime.load()) {
    joinhooks::RequestEvalData();
    joinhooks::ClearEvalRequestTime();
  }
}

}  // namespace

void QueueCampaignDataRequest(RequestCampaignDataMsg* request) {
  // This reference keeps the message alive in the queue after its handler has returned;
  // SendRequestedData or ClearCampaignDataRequests gives it back.
  request->Ref();
  const std::lock_guard<std::mutex> lock(gQueueMutex);
  gRequests.push_back(request);
}

void ClearCampaignDataRequests() {
  for (RequestCampaignDataMsg* request : TakeRequests()) request->Unref();
}

// One pass over the queue, then the work that is due even when no request came. Requests are
// dropped without an answer while no campaign is running or when the requester is unknown.
void SendRequestedData() {
  const uint32_t start = platform::GetTickCount();
  int answered = 0;
  {
    // Held from taking the requests to the last answer, so the campaign data is encoded and the
    // sessions' buffers are changed under one lock.
    const NamedLockGuard campaign(campCritical);
    std::deque<RequestCampaignDataMsg*> requests = TakeRequests();
    // All requests of the pass share this time. Two from one session for the same part are then 0
    // ms apart, and the second one handled is too soon.
    const uint32_t now = platform::GetTickCount();
    // Newest first, so that of several requests for a part the latest one, with the latest block
    // marks, is the one served.
    for (auto newest = requests.rbegin(); newest != requests.rend(); ++newest) {
      RequestCampaignDataMsg* request = *newest;
      VortanSessionEntity* session = FindSession(request->requester);
      if (session != nullptr && joinhooks::CampaignRunning()) {
        if (Answer(session, *request, now)) ++answered;
      } else if (session == nullptr && request->requester != VU_ID{}) {
        LogPrint(LogCat::mp, LogLevel::mpjoin,
                 "WMLOOK The requester could not be found!  Should have been IP %08x and the request was for %08x\n",
                 request->requester.creator, request->dataNeeded);
      }
      // Reached on every path through the loop, answered or not, to balance the Ref made when the
      // request was queued.
      request->Unref();
    }
  }
  // One timing message follows the whole pass, however many requests it answered, and it is sent
  // after the campaign lock is released.
  if (answered > 0) {
    LogPrint(LogCat::mp, LogLevel::mpjoin, "Sent %d CampaignData requests", answered);
    LogPrint(LogCat::mp, LogLevel::trace, "SendRequestedData=%d ms", static_cast<int>(platform::GetTickCount() - start));
    SendTimingMessage(true);
  }
  RequestEvaluationWhenDue();
  // A fresh tick count is taken because answering may have lasted a while. A time older than a
  // block's arrival would wrap in Overdue's subtraction and look like a very long wait.
  AskForMissingBlocks(platform::GetTickCount());
}

void SendObjectiveData(VortanSessionEntity* session, const uint8_t* resendBits) {
  SendBlocks<SendObjDataMsg>(kSentObjectives, session, resendBits, &EncodeObjectives);
}

// The deaggregation data follows the unit blocks each time, also after a resend of a few blocks.
void SendUnitData(VortanSessionEntity* session, const uint8_t* resendBits) {
  SendBlocks<SendUnitDataMsg>(kSentUnits, session, resendBits, &joinhooks::EncodeUnitDeltas);
  joinhooks::SendDeaggregationData(session);
}

void SendVCData(VortanSessionEntity* session) {
  auto* message = new SendVCMsg(vuLocalSession, session, false);
  VictoryConditions conditions;
  // When there are no conditions to get, the message still goes out, with its data left as
  // constructed.
  if (joinhooks::GetVictoryConditions(&conditions)) message->data = SendVCMsg::EncodeConditions(conditions);
  LogPrint(LogCat::mp, LogLevel::mpjoin, "Sending VC data to 0x%08x", session->Id().creator);
  VortanSendMessage(message, true);
}

void SendVoicesData(VortanSessionEntity* session) {
  auto* message = new SendVoicesMsg(vuLocalSession, session, false);
  message->data = SendVoicesMsg::EncodeVoices(joinhooks::ControllerVoices());
  LogPrint(LogCat::mp, LogLevel::mpjoin, "Sending Voices data to 0x%08x", session->Id().creator);
  VortanSendMessage(message, true);
}

namespace {

// Whether the set waits for blocks and has waited long enough; marks the time it is asked again.
bool Overdue(CampaignDataReceive& receiver, uint32_t now) {
  if (!receiver.Collecting() || joinblocks::Complete(receiver)) return false;
  if (now - receiver.lastArrival < kAskAgainInterval) return false;
  receiver.lastArrival = now;
  return true;
}

}  // namespace

// Works on the joining side: the owner of the game and sessions in the player pool return at once.
// The host's session entity on this machine holds what has been received so far. Returns the parts
// asked for, 0 when nothing was sent.
uint32_t AskForMissingBlocks(uint32_t now) {
  VuGameEntity* game = LocalGame();
  if (game == nullptr || game == vuPlayerpoolGroup || game->IsLocal()) return 0;
  VortanSessionEntity* host = FindSession(game->OwnerId());
  if (host == nullptr || host == vuLocalSessionEntity) return 0;
  uint32_t bits = 0;
  // Needs is tested first because Overdue restarts the wait as a side effect, which must not
  // happen for a part no longer wanted.
  if (joinhooks::Needs(JoinData::objectives) && Overdue(host->ObjectiveDataReceive(), now)) bits |= JoinData::objectives;
  if (joinhooks::Needs(JoinData::units) && Overdue(host->UnitDataReceive(), now)) bits |= JoinData::units;
  if (bits == 0) return 0;
  auto* request = new RequestCampaignDataMsg(vuLocalSession, host, false);
  request->requester = vuLocalSession;
  request->dataNeeded = bits;
  // Tells the host to read the marks and resend what is missing from the kept set. Both sets of
  // marks are filled in, but the host reads those of a part only when its bit is in dataNeeded.
  request->hasBlockSets = true;
  std::copy(host->ObjectiveDataReceive().received.begin(), host->ObjectiveDataReceive().received.end(),
            request->objectiveBlocks);
  std::copy(host->UnitDataReceive().received.begin(), host->UnitDataReceive().received.end(), request->unitBlocks);
  LogPrint(LogCat::mp, LogLevel::mpjoin, "Asking 0x%08x again for the missing blocks of %08x", host->Id().creator, bits);
  VortanSendMessage(request, true);
  return bits;
}
