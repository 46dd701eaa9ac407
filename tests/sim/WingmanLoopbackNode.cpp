/*
 * Runs one game node of a wingman test: it loads the sample's class tables, starts the entity
 * library and sim driver, and builds a flight whose ids are the same on each machine given the
 * same host address. Start must succeed before MakeFlight, and Pass then has to be called
 * repeatedly to send the local brains' flight data and run the library. Messages of two types are
 * copied byte for byte as they are decoded into a list shared by the whole process, which
 * TakeReceived empties. Member and BrainOf look everything up through the flight pointer, so they
 * yield null before MakeFlight and after Stop.
 */
#include "WingmanLoopbackNode.h"

#include <cstdio>
#include <mutex>

#include "app/ConfigVars.h"
#include "app/GlobalSettings.h"
#include "campaign/files/CampArchive.h"
#include "campaign/units/air/Flight.h"
#include "platform/Time.h"
#include "resmgr/ResMgr.h"
#include "shell/SubsystemHooks.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimInitData.h"
#include "sim/core/base/SimVehicleHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/GameMessageFactory.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vortlib/messages/base/VortanMessageFilter.h"
#include "vortlib/messages/controllers/WingmanMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuLinkedList.h"
#include "vu/core/VuSessionEntity.h"

namespace wingloop {

namespace {

// The sample's fighter flight (classes.txt).
constexpr uint16_t kSampleFlight = 118;
constexpr uint32_t kFlightNumber = 0x7E000100u;
// The slot is added to this number, so slot 1 gets 0x7E000111; paired with the host's address it
// makes the full id.
constexpr uint32_t kAircraftNumber = 0x7E000110u;

// Guards gReceived, which Decode appends to and TakeReceived empties.
std::mutex gReceivedLock;
std::vector<Received> gReceived;

// A received message of the type whose bytes are kept as they are read.
template <class Message>
class Recorded : public Message {
 public:
  using Message::Message;
  // The copy comes before the base class decodes, since that moves the reader on. It takes
  // everything left in the reader, not `length` bytes.
  int Decode(platform::ByteReader& in, int length) override {
    Received kept;
    kept.type = Message::kType;
    kept.bytes.assign(in.Position(), in.Position() + in.Left());
    {
      const std::lock_guard hold(gReceivedLock);
      gReceived.push_back(std::move(kept));
    }
    return Message::Decode(in, length);
  }
};

// Only the two recorded types get the wrapper; the others go to the game's own factory, so they
// are handled but leave no trace in gReceived.
VuMessage* CreateMessage(uint8_t type, VU_ID sender, VU_ID target) {
  if (type == WingmanMsg::kType) return new Recorded<WingmanMsg>(sender, target);
  if (type == RadioChatterMsg::kType) return new Recorded<RadioChatterMsg>(sender, target);
  return CreateReceivedGameMessage(type, sender, target);
}

const VuEntityType* ClassEntry(uint16_t type) {
  const ClassTableEntry* entry = GetClassEntry(type);
  return entry != nullptr ? &entry->vuClassData : nullptr;
}

// The flight and its aircraft as every machine's deaggregation makes them: one id everywhere.
class SharedFlight : public FlightClass {
 public:
  // The id and owner are set here so that they are in place before MakeFlight inserts the entity
  // into the database.
  SharedFlight(VU_ID id, VU_ID owner) : FlightClass(kSampleFlight, nullptr, nullptr) {
    SetId(id);
    SetOwnerIdQuietly(owner);
  }
};

class SharedAircraft : public AircraftClass {
 public:
  SharedAircraft(uint16_t type, VU_ID id, VU_ID owner) : AircraftClass(1, type) {
    SetId(id);
    SetOwnerIdQuietly(owner);
  }
};

// The folders and search paths are set up before the tables are read by name. A failure prints the
// reason to stderr and returns false, which ends Start.
bool LoadSampleClassTables(const std::string& sample) {
  gFolders.data = sample;
  gFolders.object = sample + "\\terrdata\\objects";
  ResInit(nullptr);
  ResCreatePath(sample.c_str(), false);
  ResAddPath((sample + "\\Zips").c_str(), false);
  // The sim's data (the brains' formation and maneuver tables among them), as start-up adds it.
  ResAddPath((sample + "\\sim").c_str(), true);
  ResSetDirectory(sample.c_str());
  RegisterCampArchive();
  ClassTablesProblem problem;
  if (TryLoadClassTables("Vortan4", &problem)) return true;
  std::fprintf(stderr, "class tables: %s: %s\n", problem.message.c_str(), problem.detail.c_str());
  return false;
}

}  // namespace

bool Node::Start(uint32_t self, const std::vector<uint32_t>& peers, const std::string& sampleData) {
  if (!LoadSampleClassTables(sampleData)) return false;
  RegisterAllHooks();
  VortanMessageFilter sim(GameMessageFamily::sim, vuloop::kSimThreadTypes);
  vuloop::GameParts game;
  game.classEntry = ClassEntry;
  game.createEntity = VuxCreateGameEntity;
  game.createGameMessage = CreateMessage;
  game.simFilter = &sim;
  game.createLocalSession = CreateLocalSessionEntity;
  if (!library_.Start(self, peers, game)) return false;
  SimDriver.Init();
  g_bMPFix2 = true;
  started_ = true;
  return true;
}

void Node::Stop() {
  if (!started_) return;
  started_ = false;
  for (int slot = 0; slot < kMembers; ++slot) {
    // Brains go first, while flight_ still leads to the aircraft; once it is null, Member finds
    // none.
    if (AircraftClass* aircraft = Member(slot)) aircraft->theBrain.reset();
  }
  flight_ = nullptr;
  SimDriver.SetPlayerEntity(nullptr);
  SimDriver.Exit();
  library_.Stop();
  gClassTables.Clear();
}

// The clock is set first, then each local aircraft's brain sends its flight data, and the library
// pass comes last. Aircraft owned by another machine are skipped, as their data comes from their
// owner.
void Node::Pass() {
  gSimElapsedMs = platform::GetTickCount();
  for (int slot = 0; slot < kMembers; ++slot) {
    AircraftClass* aircraft = Member(slot);
    DigitalBrain* brain = BrainOf(slot);
    if (aircraft != nullptr && aircraft->IsLocal() && brain != nullptr) brain->SendFlightData();
  }
  library_.Pass();
}

// Tries the local session, then a session already known, and otherwise builds the id from the
// address, so a flight can be made before that peer's session is found.
VU_ID Node::SessionOwner(uint32_t address) const {
  if (address == vuLocalSession.creator) return vuLocalSession;
  const VuSessionEntity* session = FindSession(address);
  return session != nullptr ? session->OwnerId() : VuSessionId(address);
}

// Returns false when the class table has no such fighter or a flight already exists. The host's
// address goes into every id, while ownership is separate: slot 0 belongs to the lead's address
// and the other slots to the wing's.
bool Node::MakeFlight(uint32_t hostAddress, uint32_t leadAddress, uint32_t wingAddress) {
  const int fighter = FindClassIndex(2, 7, 1, 0, 0, 0, 0, 0);
  if (fighter <= 0 || flight_ != nullptr) return false;
  auto* flight = new SharedFlight(VU_ID{kFlightNumber, hostAddress}, SessionOwner(hostAddress));
  flight->SetOwner(1);
  flight->SetCallsign(3, 2);
  flight->SetComponentList(new VuLinkedList("vehicles"));
  if (vuDatabase->SilentInsert(flight) != 1) return false;
  // Must be set before the loops below, because Member and BrainOf go through it.
  flight_ = flight;
  // The list takes each one in front: the lead goes in last to come first.
  for (int slot = kMembers - 1; slot >= 0; --slot) {
    const uint32_t owner = slot == 0 ? leadAddress : wingAddress;
    auto* aircraft = new SharedAircraft(static_cast<uint16_t>(fighter + VU_LAST_ENTITY_TYPE),
                                        VU_ID{kAircraftNumber + static_cast<uint32_t>(slot), hostAddress},
                                        SessionOwner(owner));
    SimInitData data;
    // Spreads the aircraft along x: slot 0 at 0, slot 1 at 1000.
    data.x = 1000.0f * static_cast<float>(slot);
    data.y = 2000.0f;
    data.z = -10000.0f;
    data.campaignUnit = flight;
    data.pilotSlot = static_cast<uint8_t>(slot);
    data.country = 1;
    aircraft->SimVehicleClass::Init(&data);
    aircraft->SetCountry(1);
    if (vuDatabase->SilentInsert(aircraft) != 1) return false;
    flight->GetComponentList()->Insert(aircraft);
  }
  // Brains are made only when the whole flight is in the list, and CheckLead waits for a further
  // loop so that every slot has its brain by then.
  for (int slot = 0; slot < kMembers; ++slot) {
    AircraftClass* aircraft = Member(slot);
    aircraft->theBrain = vehiclehook::MakeBrain(aircraft, SimBrain::kDigital);
    // Also catches a brain of another class, since BrainOf casts to DigitalBrain.
    if (BrainOf(slot) == nullptr) return false;
  }
  for (int slot = 0; slot < kMembers; ++slot) {
    AircraftClass* aircraft = Member(slot);
    BrainOf(slot)->CheckLead();
    aircraft->SetNeverDrawn();
    aircraft->Wake();
  }
  return true;
}

AircraftClass* Node::Member(int slot) const {
  return flight_ != nullptr ? dynamic_cast<AircraftClass*>(flight_->GetComponentBySlot(slot)) : nullptr;
}

DigitalBrain* Node::BrainOf(int slot) const {
  AircraftClass* aircraft = Member(slot);
  return aircraft != nullptr ? dynamic_cast<DigitalBrain*>(aircraft->theBrain.get()) : nullptr;
}

// Gives one text per brain, so two machines' records can be compared as strings. Counts, flags and
// ids are in hex, mode and waypoint in decimal: mode 5, weapon count 16, no flags, waypoint 12 and
// zero ids give "5 10 0 0 12 0:0 0:0". A slot without a digital brain gives "none".
std::string Node::Records(int slot) const {
  const DigitalBrain* brain = BrainOf(slot);
  if (brain == nullptr) return "none";
  std::string text;
  for (const DigitalBrain::FlightRecord& record : brain->flightRecord) {
    char line[160];
    std::snprintf(line, sizeof line, "%s%d %x %x %x %d %x:%x %x:%x", text.empty() ? "" : " | ", record.curMode,
                  record.weaponCount, record.atcFlags, record.moreFlags, record.waypointNumber,
                  record.airTargetID.creator, record.airTargetID.num, record.groundTargetID.creator,
                  record.groundTargetID.num);
    text += line;
  }
  return text;
}

std::vector<Received> Node::TakeReceived() {
  const std::lock_guard hold(gReceivedLock);
  std::vector<Received> taken;
  // Swapping leaves the shared list empty, so each message is handed out once.
  taken.swap(gReceived);
  return taken;
}

// Two lowercase digits per byte with the leading zero kept: 0x0a, 0xff becomes "0aff".
std::string Hex(const std::vector<uint8_t>& bytes) {
  std::string text;
  char pair[3];
  for (const uint8_t byte : bytes) {
    std::snprintf(pair, sizeof pair, "%02x", byte);
    text += pair;
  }
  return text;
}

}  // namespace wingloop
