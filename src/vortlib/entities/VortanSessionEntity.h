#pragma once
// VortanSessionEntity: the game's session, one per running copy of the program. It carries who
// the player is (name and callsign), what the player flies (squadron, flight, aircraft and the
// slots in the flight, country), the pilot rating and the campaign tallies, the player's state in
// the game (fly state, start mode, countdown, recording, requested time compression, position-
// update mode) and, on the host, the buffers of the campaign data sent to that session.
//
// The local session is made by CreateLocalSessionEntity when the library starts; the others
// arrive through the entity factory. A session sends itself as a full update whenever one of its
// shared fields changes (the setters mark it changed for the library's next update; SendSession-
// Update sends at once). Record: the library's session record, then the fields below
// (RecordFields in VortanSessionRecord.cpp has the byte table): a + b + 59 bytes more with a name
// of a and a callsign of b bytes. Names and callsigns read from the network are cut at their
// first zero byte and to their limits.
//
// The player references (squadron, flight, player entity, host flight) are held with a
// reference each and changed under the campaign lock, because the campaign thread reads them.
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "vu/core/VuEntity.h"
#include "vu/core/VuSessionEntity.h"

// What the sim driver keeps in a camera slot of a session (a region of the world it shows).
class SessionSlotObject {
 public:
  virtual ~SessionSlotObject() = default;
  // Its own shut-down, before it is deleted.
  virtual void Cleanup() {}
};

// Encoded campaign data on its way to or from a session (JoinDataBlocks.h says how the blocks of
// a set are placed and checked).
struct CampaignDataSend {
  std::vector<uint8_t> buffer;
  uint16_t set = 0;
  uint32_t size = 0;
};
struct CampaignDataReceive {
  // The bit sets of a request have room for 320 blocks, but a block's message carries the count
  // and its index in one byte each: a set has at most 255 blocks.
  static constexpr int kBlocks = 320;
  static constexpr int kMostBlocks = 255;
  std::vector<uint8_t> buffer;
  uint16_t set = 0;
  std::array<uint8_t, kBlocks / 8> received{};  // bit i: block i arrived
  // What the set's first block said (total size and block count), the size of its full blocks and
  // of its last one once they are known (0 and -1 before), and the real time of the last arrival.
  uint32_t total = 0;
  int blocks = 0;
  uint32_t blockSize = 0;
  int64_t lastSize = -1;
  uint32_t lastArrival = 0;
  bool Has(int block) const { return block >= 0 && block < kBlocks && (received[block / 8] >> (block % 8) & 1) != 0; }
  void Mark(int block) {
    if (block >= 0 && block < kBlocks) received[block / 8] = static_cast<uint8_t>(received[block / 8] | 1 << (block % 8));
  }
  bool Collecting() const { return set != 0; }
  void Clear() { *this = CampaignDataReceive{}; }
};
// When the host last answered each part for a session (the ten data bits, in bit order).
struct JoinDataAnswers {
  std::array<uint32_t, 10> lastSent{};
  std::array<bool, 10> sent{};
};

// The player's state in the game (flyState).
namespace FlyState {
enum : uint8_t { menus = 0, entering = 1, entered = 2, flying = 3, held = 4 };
}

class VortanSessionEntity : public VuSessionEntity {
 public:
  static constexpr size_t kMaxPlayerName = 63;  // a rank text, a blank and a 20-character name
  static constexpr size_t kMaxCallsign = 12;
  static constexpr uint8_t kNone = 255;
  static constexpr int kSlotObjects = 256;
  static constexpr int kTallies = 4;
  // What the session adds to the library's record besides its two texts.
  static constexpr int kFixedRecordSize = 59;

  // The local session: the library part with the argument (the domain mask, -1 for all) and the
  // library-level name; the player's name, callsign, rating and voice from the pilot's identity.
  VortanSessionEntity(uint32_t argument, const char* libraryName);
  // A session read from its record; a short or malformed record marks the reader failed.
  explicit VortanSessionEntity(platform::ByteReader& record);
  ~VortanSessionEntity() override;

  // Identity.
  const char* PlayerName() const override { return name_.c_str(); }
  const char* Callsign() const { return callsign_.c_str(); }
  void SetPlayerName(const char* text);
  void SetPlayerCallsign(const char* text);

  // What the player flies; ids are null and slots 255 when none.
  VU_ID PlayerSquadronId() const { return playerSquadronId_; }
  VU_ID PlayerFlightId() const { return playerFlightId_; }
  VU_ID PlayerEntityId() const { return playerEntityId_; }
  VuEntity* PlayerSquadron() const { return playerSquadron_.Get(); }
  VuEntity* PlayerFlight() const { return playerFlight_.Get(); }
  VuEntity* PlayerEntity() const { return playerEntity_.Get(); }
  VuEntity* HostFlight() const { return hostFlight_.Get(); }
  // The first squadron picked in this game, while the database holds it.
  VuEntity* FirstSquadron() const;
  void SetPlayerSquadronId(VU_ID id);
  void SetPlayerFlightId(VU_ID id);
  void SetPlayerEntityId(VU_ID id);
  void SetPlayerSquadron(VuEntity* squadron);
  void SetPlayerFlight(VuEntity* flight);
  void SetPlayerEntity(VuEntity* entity);
  void SetHostFlight(VuEntity* flight);
  uint8_t Country() const { return country_; }
  void SetCountry(uint8_t country);
  // The team of the session's country.
  int GetTeam() const;
  uint8_t AircraftSlot() const { return aircraftSlot_; }
  uint8_t PilotSlot() const { return pilotSlot_; }
  uint8_t HostAircraftSlot() const { return hostAircraftSlot_; }
  uint8_t HostPilotSlot() const { return hostPilotSlot_; }
  void SetAircraftSlot(uint8_t slot);
  void SetPilotSlot(uint8_t slot);
  void SetHostAircraftSlot(uint8_t slot);
  void SetHostPilotSlot(uint8_t slot);

  // Rating and tallies.
  float Rating() const { return rating_; }
  float InitialRating() const { return initialRating_; }
  void SetRating(float rating);
  void SetInitialRating(float rating);
  // rating = ln(e^rating + x), at least 1.
  void RaiseRating(float x);
  // The loss is the larger of (rating - ln(e^x + initialRating)) x rating and rating / 2; rating =
  // ln(e^rating - loss), at least 1.
  void LowerRating(float x);
  float BubbleRatio() const { return bubbleRatio_; }
  void SetBubbleRatio(float ratio);
  uint16_t CampaignTally(int index) const;
  void SetCampaignTally(int index, uint16_t value);
  uint16_t MissionCount() const { return missionCount_; }
  void SetMissionCount(uint16_t count);
  uint8_t AverageRating() const { return averageRating_; }
  void SetAverageRating(uint8_t percent);
  uint8_t Voice() const { return voice_; }
  void SetVoice(uint8_t voice);

  // The player's state in the game.
  uint8_t GetFlyState() const { return flyState_.load(); }
  void SetFlyState(uint8_t state);
  uint8_t StartMode() const { return startMode_; }
  void SetStartMode(uint8_t mode);
  bool InCountdown() const { return inCountdown_ != 0; }
  void SetInCountdown(uint8_t value);
  bool IsRecording() const { return recording_ != 0; }
  void SetRecording(uint8_t value);
  int16_t TimeCompression() const { return timeCompression_; }
  // When it changes: stored, the session update sent, then the timing message.
  void SetTimeCompressionRequest(int16_t compression);
  uint8_t PositionUpdateState() const { return positionUpdateState_; }
  void SetPositionUpdateState(uint8_t state);

  // The sim driver's objects of the session's camera slots; setting one deletes the one before.
  SessionSlotObject* SlotObject(int slot) const;
  void SetSlotObject(SessionSlotObject* object, int slot);

  // The campaign data buffers (host side: sending to this session; joining side: receiving).
  CampaignDataSend& UnitDataSend() { return unitSend_; }
  CampaignDataReceive& UnitDataReceive() { return unitReceive_; }
  CampaignDataSend& ObjectiveDataSend() { return objectiveSend_; }
  CampaignDataReceive& ObjectiveDataReceive() { return objectiveReceive_; }
  JoinDataAnswers& JoinAnswers() { return joinAnswers_; }

  // This machine's note that the session sent a wingman order with a command outside the table:
  // true the first time, when the refusal is logged; later ones are refused without a word.
  bool FirstUnknownOrder() { return !std::exchange(unknownOrderSeen_, true); }

  // Posts a full update of the session to the global group, reliably, and clears the changed mark.
  void SendSessionUpdate();
  // Finds the three player entities by their ids and takes those that changed (the campaign
  // calls it every pass); a flight that is missing is asked for, at most every 5 s.
  void ResolvePlayerIds();
  // Whether the entity must be in the sim for this session's player: within range times its
  // bubble distance of one of the session's cameras (positions less the difference of the
  // velocities, never below 0). False without a camera or for a range below 0.01.
  bool IsInPlayerBubble(VuEntity* entity, float range) const;
  bool InSessionBubble(VuEntity* entity, float range) const { return IsInPlayerBubble(entity, range); }

  int SaveSize() const override;
  int Save(platform::ByteWriter& out) const override;
  // Not supported: says so and writes nothing.
  int Save(FILE* file) const override;
  using VuSessionEntity::Handle;
  // Another machine's session changed (the local session ignores updates of itself).
  int Handle(VuFullUpdateEvent* event) override;
  // Resolves the references once the session is in the database; a remote session connects and
  // joins its game and groups.
  int InsertionCallback() override;

 private:
  // The fields after the library's record.
  template <class Io>
  void RecordFields(Io& io);
  bool IsLocalSession() const { return this == vuLocalSessionEntity; }
  // A change the comms screens show: a comms event while the session is in a game.
  void Notify();
  int TakeUpdate(VortanSessionEntity& copy);
  uint32_t TakeIdentity(const VortanSessionEntity& copy);
  uint32_t TakePlayerEntities(const VortanSessionEntity& copy);
  void CheckHostSlots() const;

  std::string name_;
  std::string callsign_;
  VU_ID playerSquadronId_;
  VU_ID playerFlightId_;
  VU_ID playerEntityId_;
  VuScopedReference playerSquadron_;
  VuScopedReference playerFlight_;
  VuScopedReference playerEntity_;
  VuScopedReference hostFlight_;
  VU_ID firstSquadronId_;
  float rating_ = 1.0f;
  float initialRating_ = 1.0f;
  float bubbleRatio_ = 1.0f;
  std::array<uint16_t, kTallies> campaignTallies_{};
  uint16_t missionCount_ = 0;
  uint8_t country_ = kNone;
  uint8_t aircraftSlot_ = kNone;
  uint8_t pilotSlot_ = kNone;
  // Read by the sim loop, the campaign thread and sound.
  std::atomic<uint8_t> flyState_{FlyState::menus};
  uint8_t startMode_ = 0;
  uint8_t inCountdown_ = 0;
  uint8_t recording_ = 0;
  int16_t timeCompression_ = 0;
  uint8_t averageRating_ = 0;
  uint8_t voice_ = 0;
  uint8_t positionUpdateState_ = 0;
  uint8_t hostAircraftSlot_ = kNone;
  uint8_t hostPilotSlot_ = kNone;
  std::array<std::unique_ptr<SessionSlotObject>, kSlotObjects> slotObjects_;
  CampaignDataSend unitSend_;
  CampaignDataReceive unitReceive_;
  CampaignDataSend objectiveSend_;
  CampaignDataReceive objectiveReceive_;
  JoinDataAnswers joinAnswers_;
  VU_TIME lastFlightRequest_ = 0;
  bool flightRequested_ = false;
  bool unknownOrderSeen_ = false;
};

// The local session as the game's session; null before the library starts.
VortanSessionEntity* LocalSession();

// The stable form of the two rating steps (ln of sums of exponentials without overflow).
float RaisedRating(float rating, float x);
float LoweredRating(float rating, float initialRating, float x);

// The bubble test on plain values (IsInPlayerBubble gathers them): the entity at (x, y) moving at
// (dx, dy), a camera at (cx, cy) moving at (cdx, cdy), the radius r.
bool WithinBubble(float x, float y, float dx, float dy, float cx, float cy, float cdx, float cdy, float r);

// What a game session's own changes ask of the layers above the game entities: the timing message
// of a changed compression request (TimingMessages.h), the message of a changed position-update state
// (HybridPUMessages.h), and the game clock's compression (GameClock.h), which a player flight
// given while the campaign fast-forwards takes back to 1. The library's start (InitVU) sets them
// and its end clears them; unset, nothing is sent or changed.
struct SessionStateHooks {
  void (*sendTimingMessage)(int reliable) = nullptr;
  void (*sendPositionUpdateState)(uint8_t state) = nullptr;
  int (*setTimeCompression)(int compression) = nullptr;
};
// Copies the table; an empty table clears it.
void SetSessionStateHooks(const SessionStateHooks& hooks);
SessionStateHooks CurrentSessionStateHooks();
