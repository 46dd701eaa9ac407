// The other player's machine for the warning receivers' two-process test. It starts the library
// on its own loopback address with the game's sessions (AircraftLoopbackNode.h), joins the first
// game another machine offers, then runs its passes while it takes commands, one per line, on
// standard input:
//
//   mig X Y Z       makes this machine's player's fighter there, of country 1, airborne and
//                   heading north (+x), its radar a search radar of 40 nm, names it as the
//                   player's vehicle in the local session, and reports "mig ID"
//   lock ID         the fighter's radar (one for each target) locks the copy of the aircraft ID,
//                   through its own frame, and reports "locked ID"
//   launch ID       the fighter's radar tells the locked aircraft of a launch at it: "launched ID"
//   quit            (or the end of the input) the program ends
//
// Every radio call that reaches this machine is reported as "radio NUMBER SPEAKER_ID
// ADDRESSEE_ID"; also "error TEXT" and "bye" (ids "%08x:%08x", number then creator).
//
//   rwr_peer LOCAL_ADDRESS PEER_ADDRESS
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "AircraftLoopbackNode.h"
#include "VuPeerProgram.h"
#include "sim/core/base/SimInitData.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/sensors/RadarSimple.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuMessageQueue.h"

namespace {

constexpr int32_t kPlayerControlled = 0x10000;  // the sim flag of the vehicle a player flies

// Sees every message delivered here and reports the radio calls; takes none.
class RadioQueue : public VuMessageQueue {
 public:
  RadioQueue() : VuMessageQueue(16) {}
  int AddMessage(VuMessage* message) override {
    if (message->Type() != RadioChatterMsg::kType) return 0;
    const auto& call = static_cast<const RadioChatterMsg&>(*message);
    Report("radio " + std::to_string(call.messageNumber) + " " + vuloop::IdText(call.speakerId) + " " +
           vuloop::IdText(call.EntityId()));
    return 0;
  }
};

// The fighter's radar on one target: the target's entry (its list) and the radar.
struct Track {
  SimTargetEntry* entry = nullptr;
  std::unique_ptr<RadarSimpleClass> radar;
};

class Peer {
 public:
  explicit Peer(aircraftloop::PlayerSessionNode&) : queue_(std::make_unique<RadioQueue>()) {
    gClassTables.radars.assign(aircraftloop::kFighterRadar + 1, RadarDataRecord{});
    RadarDataRecord& r = gClassTables.radars[aircraftloop::kFighterRadar];
    r.NominalRange = 243050.0f;
    r.BeamHalfAngle = 0.05f;
    r.ScanHalfAngle = 1.0471975f;
    r.CoastTime = 3000;
    r.ClutterFactor = 1.0f;
    gSimElapsedMs = 100000;
  }

  bool Handle(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "quit") return false;
    if (command == "mig") {
      float x = 0.0f, y = 0.0f, z = 0.0f;
      if (words >> x >> y >> z) return MakeFighter(x, y, z);
    }
    VU_ID id;
    std::string idText;
    if ((command == "lock" || command == "launch") && words >> idText && vuloop::ParseId(idText, &id)) {
      return command == "lock" ? Lock(id) : Launch(id);
    }
    Report("error unknown command: " + line);
    return true;
  }

  void AfterPass() {}
  void Release() {
    for (auto& [id, track] : tracks_) {
      track.radar.reset();
      track.entry->Release();
    }
    tracks_.clear();
    if (VortanSessionEntity* session = LocalSession()) session->SetPlayerEntity(nullptr);
    fighter_.Reset(nullptr);
    queue_.reset();
    gClassTables.radars.clear();
  }

 private:
  bool MakeFighter(float x, float y, float z) {
    auto* aircraft = new AircraftClass(1, aircraftloop::kFighterType);
    SimInitData data;
    data.x = x;
    data.y = y;
    data.z = z;
    aircraft->SimVehicleClass::Init(&data);
    aircraft->SetFlagNoDirty(kPlayerControlled);
    aircraft->SetCountry(1);
    // The emission its radar publishes in air search, sent with the fighter's record (this
    // machine sends no dirty data after it).
    const RadarDataRecord& radar = gClassTables.radars[aircraftloop::kFighterRadar];
    aircraft->SetRdrRange(radar.NominalRange);
    aircraft->SetRdrAzHalf(radar.ScanHalfAngle);
    aircraft->SetRdrElHalf(radar.ScanHalfAngle);
    aircraft->SetRadarCycleTime(6.0f);
    if (vuDatabase->Insert(aircraft) != 1) {
      Report("error the fighter was not inserted");
      return true;
    }
    fighter_.Reset(aircraft);
    // As the game manager attaches the player to his vehicle: the session's update tells the
    // other machines who flies it.
    if (VortanSessionEntity* session = LocalSession()) session->SetPlayerEntity(aircraft);
    Report("mig " + vuloop::IdText(aircraft->Id()));
    return true;
  }

  bool Lock(VU_ID id) {
    auto* fighter = static_cast<AircraftClass*>(fighter_.Get());
    VuEntity* target = vuDatabase->Find(id);
    if (fighter == nullptr || target == nullptr) {
      Report("error no fighter or no copy of " + vuloop::IdText(id));
      return true;
    }
    Track& track = tracks_[id];
    if (track.entry == nullptr) {
      track.entry = new SimTargetEntry(target);
      track.entry->Reference();
      track.radar = std::make_unique<RadarSimpleClass>(aircraftloop::kFighterRadar, fighter);
    }
    CalcRelGeom(fighter, track.entry, nullptr, 1.0f);
    track.radar->DesireTarget(track.entry, 0, 0);
    gSimElapsedMs = gSimElapsedMs.load() + 1000;
    track.radar->Exec(track.entry);
    Report((track.radar->CurrentTarget() != nullptr ? "locked " : "error not locked ") + vuloop::IdText(id));
    return true;
  }

  bool Launch(VU_ID id) {
    const auto found = tracks_.find(id);
    if (found == tracks_.end()) {
      Report("error nothing locked: " + vuloop::IdText(id));
      return true;
    }
    found->second.radar->SendTrackMsg(found->second.entry, RadarClass::kLaunch, 0);
    Report("launched " + vuloop::IdText(id));
    return true;
  }

  std::unique_ptr<RadioQueue> queue_;
  VuScopedReference fighter_;
  std::map<VU_ID, Track> tracks_;
};

}  // namespace

int main(int argc, char** argv) { return RunPeerProgram<aircraftloop::PlayerSessionNode, Peer>(argc, argv, "rwr_peer"); }
