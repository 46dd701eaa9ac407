// Writes the seeds of the network fuzz targets with the libraries' own encoders: each seed is
// the target's selector byte, then a message body, record or file as the sending side writes it.
//
//   fuzz-net-seeds CORPUS_FOLDER      (tests/fuzz/corpus; one sub-folder per target)
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzCampaignWorld.h"
#include "FuzzScratchFile.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignJoinData.h"
#include "campaign/CampaignState.h"
#include "campaign/modes/Dogfight.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectiveDamageReport.h"
#include "campaign/objectives/ObjectiveDeaggregationData.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Package.h"
#include "campaign/units/air/Squadron.h"
#include "campaign/units/base/DamageReport.h"
#include "campaign/units/base/DeaggregationData.h"
#include "campaign/units/ground/Battalion.h"
#include "sim/core/objects/SimBase.h"
#include "sound/SpeexFragmentEncoder.h"
#include "sound/TalkFile.h"
#include "platform/ByteFields.h"
#include "platform/net/Socket.h"
#include "vortlib/connection/PilotRecords.h"
#include "vortlib/joindata/TimingMessages.h"
#include "vortlib/messages/game/DirtyDataMessages.h"
#include "vortlib/messages/game/WeatherMessages.h"

namespace {

using Bytes = std::vector<uint8_t>;
// Root of every path written here. It is empty until main sets it from the command line, so no
// seed function may run before that.
std::filesystem::path gFolder;

// A seed of a target without a selector: the bytes alone.
void SeedFile(const char* target, const std::string& name, const Bytes& bytes) {
  // Each target gets its own sub-folder. Creating one that already exists is no error, so many
  // seeds can share a target, and a second run overwrites files of the same name.
  const std::filesystem::path folder = gFolder / target;
  std::filesystem::create_directories(folder);
  // Binary mode matters: a text stream on Windows would turn each 0x0A byte of a seed into two
  // bytes.
  std::ofstream out(folder / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Puts the selector in front and leaves the file to SeedFile. Selector 2 with the bytes AA BB, for
// instance, becomes the three-byte file 02 AA BB.
void Seed(const char* target, const std::string& name, uint8_t selector, const Bytes& bytes) {
  Bytes seed{selector};
  seed.insert(seed.end(), bytes.begin(), bytes.end());
  SeedFile(target, name, seed);
}

// The body of a message as its sender writes it.
Bytes Body(VuMessage& message) {
  // The buffer is exactly as long as Size() reports and is returned at that length whatever Write
  // puts into it, so the two must agree for the body to be exact.
  Bytes bytes(static_cast<size_t>(message.Size()));
  platform::ByteWriter out(bytes.data(), bytes.size());
  message.Write(out);
  return bytes;
}

// A dirty-data message body from a local entity's marked parts, without its entity id (the
// target puts its copy's id there).
template <class Message>
Bytes DirtyBody(VortanEntity& owner) {
  // EncodeDirty gets a buffer of the largest size a dirty record may have. The record is then cut
  // to the size returned, and a zero or negative result leaves it empty.
  Bytes record(VortanEntity::kMaxDirtyRecord);
  platform::ByteWriter out(record.data(), record.size());
  const int size = owner.EncodeDirty(out);
  record.resize(static_cast<size_t>(size > 0 ? size : 0));
  Message message(owner.Id(), nullptr, false);
  message.data = record;
  message.Ref();
  Bytes body = Body(message);
  // The entity id is the first eight bytes of the body, so the erase needs a body at least that
  // long and must change if the id's size in the message does.
  body.erase(body.begin(), body.begin() + 8);
  return body;
}

// Hands the entity to the database and returns the same pointer, so creating and inserting fit in
// one expression. Callers declare their library object before the first call and never delete the
// entity themselves.
template <class Entity>
Entity* Local(Entity* entity) {
  vuDatabase->SilentInsert(entity);
  return entity;
}

// Each block follows one order: create the entity, insert it, change it through its setters, then
// encode. The setters have to come before DirtyBody, because the record holds just the parts
// marked by then. The selector goes with the entity's class, so both objective seeds carry 4 and
// both team seeds carry 6.
void DirtySeeds() {
  using namespace fuzzworld;
  // Declared first so that it outlives each use of the entities below, which are held here by
  // plain pointers.
  Library library;
  auto* battalion = Local(new BattalionClass(kBattalion, nullptr));
  battalion->SetMorale(50);
  battalion->SetSupply(40);
  battalion->SetOrders(2);
  battalion->SetRoster(0x15);
  battalion->SetUnitDestination(10, 12);
  Seed("dirty_data", "battalion", 0, DirtyBody<CampDirtyDataMsg>(*battalion));
  auto* flight = Local(new FlightClass(kFlight, nullptr, nullptr));
  flight->SetUnitMission(3);
  flight->SetHeading(2);
  flight->SetRoster(0x5);
  Seed("dirty_data", "flight", 1, DirtyBody<CampDirtyDataMsg>(*flight));
  auto* squadron = Local(new SquadronClass(kSquadron));
  squadron->SetSquadronFuel(1000);
  squadron->SetRating(0, 5);
  squadron->SetPilotsLost(2);
  Seed("dirty_data", "squadron", 2, DirtyBody<CampDirtyDataMsg>(*squadron));
  auto* package = Local(new PackageClass(kPackage));
  package->SetReferenceTime(1000);
  package->SetTankerId(VU_ID{5, FuzzVuLibrary::kRemote});
  Seed("dirty_data", "package", 3, DirtyBody<CampDirtyDataMsg>(*package));
  auto* objective = Local(new ObjectiveClass(kObjective));
  objective->SetStatus(50);
  objective->SetObjectivePriority(3);
  objective->SetOwner(2);
  Seed("dirty_data", "objective", 4, DirtyBody<CampDirtyDataMsg>(*objective));
  // The camp base's own part: a new cell and altitude, a team's sighting and the radar switched on.
  auto* moved = Local(new ObjectiveClass(kObjective));
  moved->SetGridLocation(20, 30);
  moved->SetAltitude(1500.0f);
  moved->SetSpotted(2, 4000, true);
  moved->SetEmitting(true);
  Seed("dirty_data", "objective_moved", 4, DirtyBody<CampDirtyDataMsg>(*moved));
  auto* vehicle = Local(new SimBaseClass(kVehicle));
  vehicle->SetFlag(1);
  vehicle->SetRdrRange(1000.0f);
  // The simulation object travels in SimDirtyDataMsg, unlike the campaign entities around it. Its
  // record is still made the same way, through EncodeDirty.
  Seed("dirty_data", "sim_object", 5, DirtyBody<SimDirtyDataMsg>(*vehicle));
  auto* team = Local(new TeamClass(kTeam, 3));
  team->SetMissionPriority(2, 70);
  team->SetSupplyReserve(500);
  team->SetInitiative(40);
  Seed("dirty_data", "team", 6, DirtyBody<CampDirtyDataMsg>(*team));
  // Every block of the team's part, its sides' membership and relations among them.
  auto* sides = Local(new TeamClass(kTeam, 4));
  sides->SetMember(5, true);
  sides->StoreRelation(5, 1);
  // 0x7FF has its low eleven bits set, so the blocks in the record do not depend on which ones the
  // two calls above mark by themselves.
  sides->MakeTeamDirty(0x7FF, 1);
  Seed("dirty_data", "team_every_block", 6, DirtyBody<CampDirtyDataMsg>(*sides));
}

// The reports are plain values filled in by hand, so this function needs neither a library nor
// entities.
void DamageSeeds() {
  DamageReport unit;
  unit.losses = {{3, 0, 0}, {7, 0, 0}};
  unit.morale = 40;
  unit.craters = 1;
  unit.roster = 0x1234;
  Seed("damage_data", "battalion", 0, unit.Encode(false));
  // Same body as the seed before, with the top bit of the selector set. The objective pair below
  // does likewise: 2 becomes 0x82.
  Seed("damage_data", "battalion_here", 0x80, unit.Encode(false));
  DamageReport flight;
  // The second and third numbers of a loss are filled in for the flight alone, whose report is
  // also the one encoded with true.
  flight.losses = {{1, 1, 2}, {2, 3, 3}};
  flight.morale = 80;
  flight.roster = 0x3;
  Seed("damage_data", "flight", 1, flight.Encode(true));
  ObjectiveDamageReport objective;
  objective.changes = {{0, 2}, {5, 3}};
  objective.misses = 2;
  objective.statusBytes = {0x02, 0x0c};
  Seed("damage_data", "objective", 2, objective.Encode());
  Seed("damage_data", "objective_here", 0x82, objective.Encode());
  // Reuses the battalion's report under another selector, so the two seeds differ in their first
  // byte only.
  Seed("damage_data", "camp_entity", 3, unit.Encode(false));
}

void DeaggregationSeeds() {
  using namespace fuzzworld;
  Library library;
  ObjectiveDeaggregationData objective;
  objective.ownerWord = FuzzVuLibrary::kRemote;
  objective.creatorWord = FuzzVuLibrary::kRemote;
  objective.statusBytes = {0x01, 0x00};
  objective.features.resize(kFeatures);
  for (size_t i = 0; i < objective.features.size(); ++i) {
    // Only even slots are filled: slot 0 gets id word 100, slot 2 gets 102, and so on. Odd slots
    // keep the contents that resize gave them, so the seed mixes both kinds.
    if (i % 2 == 0) objective.features[i] = {static_cast<uint8_t>(i), 1, static_cast<uint32_t>(100 + i)};
  }
  Seed("deaggregation_data", "objective", 0, objective.Encode());
  auto* battalion = Local(new BattalionClass(kBattalion, nullptr));
  battalion->SetRoster(0x15);
  const uint32_t remote = FuzzVuLibrary::kRemote;
  // This form returns the data without any vehicle entries. The seeds with vehicles use
  // AppendDeaggregationData, which adds to a buffer the caller supplies.
  Seed("deaggregation_data", "battalion", 1, battalion->MakeDeaggregationData(remote, remote));
  // One vehicle entry per vehicle of the roster, in its slot.
  const auto vehiclesOf = [](uint32_t roster) {
    std::vector<DeaggregationVehicle> vehicles;
    for (const int slot : RosterVehicleSlots(roster)) {
      DeaggregationVehicle vehicle;
      vehicle.slot = static_cast<uint8_t>(slot);
      // The number and the position come from the count before this vehicle is added: the first
      // gets 300 and y 2000, the second 301 and y 2100. The slot comes from the roster instead, so
      // it need not equal that count.
      vehicle.idWord = static_cast<uint32_t>(300 + vehicles.size());
      vehicle.x = 1000.0f;
      vehicle.y = 2000.0f + 100.0f * static_cast<float>(vehicles.size());
      vehicles.push_back(vehicle);
    }
    return vehicles;
  };
  Bytes withVehicles;
  // The roster given to vehiclesOf has to be the one set on the unit, here 0x15 and for the flight
  // 0x5, or the entries would not match the unit's vehicles.
  AppendDeaggregationData(*battalion, remote, remote, vehiclesOf(0x15), withVehicles);
  Seed("deaggregation_data", "battalion_vehicles", 1, withVehicles);
  auto* flight = Local(new FlightClass(kFlight, nullptr, nullptr));
  flight->SetRoster(0x5);
  Bytes flightData;
  AppendDeaggregationData(*flight, remote, remote, vehiclesOf(0x5), flightData);
  Seed("deaggregation_data", "flight_vehicles", 2, flightData);
  auto* delta = Local(new ObjectiveClass(kObjective));
  delta->SetStatus(60);
  Bytes deltaBytes(256);
  platform::ByteWriter out(deltaBytes.data(), deltaBytes.size());
  delta->WriteDelta(out);
  // The delta's length is known only after writing: the buffer's size less what the writer has
  // left. With 200 of the 256 bytes left, 56 are kept.
  deltaBytes.resize(deltaBytes.size() - out.Left());
  Seed("deaggregation_data", "objective_delta", 3, deltaBytes);
  // The same delta as older campaigns wrote it, each with its version's selector.
  const struct {
    const char* name;
    int version;
    // The low two bits stay 3, the selector of a delta, and the bits above them number the older
    // version: 3 | 1 << 2 is 7, then 11 and 15. The current format above is plain 3, with zero in
    // those upper bits.
    uint8_t selector;
  } older[] = {{"objective_delta_83", 83, 3 | 1 << 2}, {"objective_delta_75", 75, 3 | 2 << 2},
               {"objective_delta_63", 63, 3 | 3 << 2}};
  for (const auto& old : older) {
    ObjectiveDelta record;
    record.version = old.version;
    record.lastRepair = 7200000;
    record.repairVisits = 2;
    record.repairRateSum = 1.5f;
    record.owner = 2;
    record.featureStatus = {0x01, 0x02, 0x00, 0x03, 0x00, 0x01};
    // Of the three versions only 63 is below 64, and its record keeps just the first status byte.
    // This must precede FieldsSize, which measures the record as it then stands.
    if (old.version < 64) record.featureStatus.resize(1);
    Bytes bytes(platform::FieldsSize(record));
    platform::ByteWriter recordOut(bytes.data(), bytes.size());
    platform::EncodeFields(record, recordOut);
    Seed("deaggregation_data", old.name, old.selector, bytes);
  }
}

void WeatherSeeds() {
  FuzzVuLibrary library;
  WindChangeMsg wind(VU_ID{}, nullptr, false);
  wind.values[WindChangeMsg::temperature] = 15.0f;
  wind.values[WindChangeMsg::windHeading] = 1.5f;
  wind.values[WindChangeMsg::windSpeed] = 12.0f;
  wind.values[WindChangeMsg::visibility] = 80.0f;
  wind.Ref();
  Seed("weather_data", "wind_change", 0, Body(wind));
  // Builds one weather message from its code and data. The data must be set before Body is called,
  // since Body takes the size from the finished message.
  const auto weather = [](const std::string& name, uint8_t code, Bytes data) {
    WeatherMsg message(VU_ID{}, nullptr, false);
    message.code = code;
    message.seed = 77;
    message.SetData(std::move(data));
    message.Ref();
    Seed("weather_data", name, 1, Body(message));
  };
  Bytes counts(8);
  platform::ByteWriter out(counts.data(), counts.size());
  out.U32(3);
  // 0xFFFFFFFE is the bit pattern of -2 in 32 bits. With the 3 before it, the two fields fill the
  // eight bytes exactly.
  out.U32(0xFFFFFFFE);
  weather("shift_counts", WeatherMsg::kShiftCounts, counts);
  // The same eight bytes go out again under code 2, so this seed differs from the last in its code
  // alone.
  weather("shift", 2, counts);
  weather("map_part", WeatherMsg::kFirstMapPart + 1, Bytes(64, 0x23));
}

void CampaignStateSeeds() {
  // Has to exist before the campaign state is captured and the priorities are encoded, as
  // EncodePriorities takes no arguments and reads shared state.
  fuzzworld::Library library;
  CampaignStateBlock block = CaptureCampaignState(TheCampaign);
  // Replaces the captured time with a fixed one, so this field is the same in every run.
  block.currentTime = 3600000;
  Seed("campaign_state", "state_block", 0, EncodeCampaignStateBlock(block));
  Bytes priorities = EncodePriorities();
  Seed("campaign_state", "priorities", 1, priorities);
  // One record of teams 1 and 2.
  const Bytes one = {0x06, 0x01, 0x00, 0x05, 0, 0, 0, 0x02, 0, 0, 0x0a, 0x10, 0x00, 0x20, 0x00};
  Seed("campaign_state", "priorities_one_record", 1, one);
  // Identical bytes to the seed above; only the selector tells the target to treat the sender
  // differently.
  Seed("campaign_state", "priorities_not_from_the_owner", 2, one);
}

void NetMiscSeeds() {
  const std::string address = platform::net::AddressText(0xc0000207u);
  // Taken from begin to end of the string, so the seed holds the characters without a terminating
  // zero.
  Seed("net_misc", "address", 0, Bytes(address.begin(), address.end()));
  Seed("net_misc", "dogfight_settings", 1, DogfightSettings{}.Bytes());
  {
    // Only the timing message needs the library, so the inner block ends its life before the pilot
    // records are handled.
    fuzzworld::Library library;
    TimingMsg timing(VU_ID{}, nullptr, false);
    timing.gameTime = 500000;
    timing.compression = 2;
    timing.Ref();
    Seed("net_misc", "timing", 2, Body(timing));
  }
  const FuzzScratchFile file("net-seeds-pilot-records");
  // Clears whatever is at the path, so the list starts without earlier records and the seed holds
  // just the one saved below.
  std::remove(file.Path().c_str());
  {
    // The list lives in its own block and is destroyed before the file is opened for reading.
    PilotRecordList list(file.Path());
    PilotRecord::Values values;
    values.tally[0] = 3;
    values.missions = 4;
    values.rating = 75;
    list.Save(0x0A000002, 12345, 1, values);
  }
  std::ifstream in(file.Path(), std::ios::binary);
  // Stream buffer iterators copy every byte, whereas istream_iterator would skip those that look
  // like white space.
  Seed("net_misc", "pilot_records", 3, Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// Chat lines as the game window receives them (the sender's pick with where the line goes, then
// the local time stamp and the text): in flight, and in the menus' chat windows (4), the remote
// player ignored (8).
void ChatSeeds() {
  struct Line {
    const char* name;
    uint8_t sender;
    const char* text;
  };
  // The sender values add up: 13 is 1 + 4 + 8, the remote player in the menus while ignored, and
  // 14 is 2 + 4 + 8, the local player with the remote one ignored.
  const Line lines[] = {{"no_sender", 0, "Lost connection to host\n"}, {"remote", 1, "Viper 1: two bandits north"},
                        {"local", 2, "LOCAL"}, {"unknown", 3, "Hello"}, {"remote_dot_command", 1, ".quit"},
                        {"menus_no_sender", 4, "Lost connection to host\n"},
                        {"menus_remote", 5, "Viper 1: two bandits north of the field, angels twenty, closing fast"},
                        {"menus_local", 6, "LOCAL"}, {"menus_unknown", 7, "Hello"},
                        {"menus_remote_ignored", 13, "ignored"}, {"menus_local_remote_ignored", 14, "heard"}};
  for (const Line& line : lines) {
    // Every line gets the same six-character stamp, including its space, so the text starts at the
    // seventh character after the selector.
    const std::string stamped = std::string("12:34 ") + line.text;
    Seed("chat_line", line.name, line.sender, Bytes(stamped.begin(), stamped.end()));
  }
}

// A talk file of three short tones, and one whose second fragment is cut short.
void VoiceSeeds() {
  const auto tone = [](double hz, int samples) {
    std::vector<int16_t> out(static_cast<size_t>(samples));
    // 1273.24 is 8000 / (2 * pi), so the tones are sampled at 8000 a second. At 1000 Hz a cycle
    // takes 8 samples, and sample 2 gives sin(1.5708), the peak near 9000, well inside the 16-bit
    // range.
    for (int i = 0; i < samples; ++i) out[static_cast<size_t>(i)] = static_cast<int16_t>(9000 * std::sin(hz * i / 1273.24));
    return out;
  };
  // At that rate the fragments last 20, 100 and 100 milliseconds, so the file mixes lengths.
  std::vector<Bytes> fragments = {EncodeSpeexFragment(tone(1000, 160)), EncodeSpeexFragment(tone(300, 800)),
                                  EncodeSpeexFragment(tone(500, 800))};
  SeedFile("voice_stream", "three_tones", EncodeTalkFile(kTalkCodecSpeex, fragments));
  // Halves the encoded bytes in place, which is why the whole file is written first. The cut comes
  // before EncodeTalkFile, so the short fragment sits in the middle with a complete one after it.
  fragments[1].resize(fragments[1].size() / 2);
  SeedFile("voice_stream", "cut_fragment", EncodeTalkFile(kTalkCodecSpeex, fragments));
}

}  // namespace

int main(int argc, char** argv) {
  // Exactly one argument is accepted; otherwise nothing is written and the exit code is 2.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
    return 2;
  }
  gFolder = argv[1];
  fuzzworld::SetUp();
  // The theater's size belongs to the shared campaign object, so it is set once, before the seed
  // functions that place entities on the grid or capture the campaign's state.
  TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = fuzzunits::kTheaterSize;
  DirtySeeds();
  DamageSeeds();
  DeaggregationSeeds();
  WeatherSeeds();
  CampaignStateSeeds();
  NetMiscSeeds();
  ChatSeeds();
  VoiceSeeds();
  return 0;
}
