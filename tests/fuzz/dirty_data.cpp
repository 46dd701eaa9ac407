// Reads: DirtyDataMsg::DecodeInto, VortanEntity::DecodeDirty, BattalionClass::DecodeDirtyBlock, GroundUnitClass::DecodeDirtyBlock, FlightClass::DecodeDirtyBlock, SquadronClass::DecodeDirtyBlock, PackageClass::DecodeDirtyBlock, UnitClass::DecodeDirtyBlock, ObjectiveClass::DecodeDirtyBlock, CampBaseClass::DecodeDirtyBlock, SimBaseClass::DecodeDirtyBlock, TeamClass::DecodeDirtyBlock
// Dirty data from the owner of a campaign entity or a sim object on another machine, as the
// campaign thread (Camp Dirty Data, type 80) or the sim loop (Sim Dirty Data, type 79) receives
// it. The first byte picks the entity (modulo 7: a battalion, a flight, a squadron, a package, an
// objective, a sim object, a team); the rest is the message body behind its entity id, which is the
// copy's. Whatever the bytes: nothing is read past them, a refused record leaves the copy's own
// dirty record as it was, an accepted one leaves the copy in the theater.
#include <cstdint>
#include <vector>

#include "FuzzCampaignWorld.h"
#include "campaign/Campaign.h"
#include "campaign/objectives/Objective.h"
#include "campaign/units/air/Package.h"
#include "campaign/units/air/Squadron.h"
#include "campaign/teams/Team.h"
#include "campaign/units/ground/Battalion.h"
#include "sim/core/objects/SimBase.h"
#include "vortlib/messages/game/DirtyDataMessages.h"
#include "vu/core/VuMessageWire.h"

namespace {

VortanEntity* MakeEntity(int kind) {
  using namespace fuzzworld;
  switch (kind) {
    case 0: return RemoteOwned(new BattalionClass(kBattalion, nullptr));
    case 1: return RemoteOwned(new FlightClass(kFlight, nullptr, nullptr));
    case 2: return RemoteOwned(new SquadronClass(kSquadron));
    case 3: return RemoteOwned(new PackageClass(kPackage));
    case 4: return RemoteOwned(new ObjectiveClass(kObjective));
    case 5: return RemoteOwned(new SimBaseClass(kVehicle));
    default: return RemoteOwned(new TeamClass(kTeam, 3));
  }
}

bool InTheater(VuEntity* entity) {
  const auto* camp = dynamic_cast<CampBaseClass*>(entity);
  if (camp == nullptr) return true;
  int16_t x = 0, y = 0;
  camp->GetLocation(&x, &y);
  return x >= 0 && y >= 0 && x < fuzzunits::kTheaterSize && y < fuzzunits::kTheaterSize;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (fuzzworld::SetUp(), true);
  (void)ready;
  if (size < 1) return 0;
  TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = fuzzunits::kTheaterSize;
  const int kind = data[0] % 7;
  fuzzworld::Library library;
  VortanEntity* copy = MakeEntity(kind);
  if (copy == nullptr) return 0;
  // The body as it arrives: the copy's id, then the input.
  std::vector<VU_BYTE> body(8);
  platform::ByteWriter id(body.data(), body.size());
  WriteRecordId(id, copy->Id());
  body.insert(body.end(), data + 1, data + size);
  const uint8_t type = kind == 5 ? SimDirtyDataMsg::kType : CampDirtyDataMsg::kType;
  VuMessage* message = VuBuildReceivedMessage(type, VuSessionId(FuzzVuLibrary::kRemote),
                                              VuSessionId(FuzzVuLibrary::kLocal), body.data(), body.size());
  if (message == nullptr) return 0;
  message->Ref();
  message->Dispatch(false);
  message->Unref();
  if (!InTheater(copy)) __builtin_trap();
  return 0;
}
