// The bodies of the campaign, unit, tasking, flight plan, wingman, divert, controller, tanker,
// FAC, voice and evaluation messages against bodies an outside script builds with Python's
// `struct` from the byte tables: each message built here encodes to the script's bytes, the
// script's bytes decode and encode back unchanged, and every shorter body is refused.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "ExternalTool.h"
#include "LogCapture.h"
#include "VuTestLibrary.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/GameMessageFactory.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vortlib/messages/controllers/WingmanMessages.h"
#include "vortlib/messages/game/CampaignMessageHooks.h"
#include "vortlib/messages/game/CampaignMessages.h"
#include "vortlib/messages/game/MenuMessages.h"
#include "vortlib/messages/game/TaskingMessages.h"

namespace {

// Make() gives this id to the messages and Receive() writes it into the head, so the encodings of
// a built and a received message can be compared with the head included.
constexpr VU_ID kEntity{9, 7};

// Runs the script and reads its output as pairs of words, a case name and its body in hex. The
// pairs are split at white space alone, so a body printed without digits would take the next name
// as its hex and shift the pairs after it. A name printed twice keeps its last body.
std::map<std::string, Bytes> ScriptBodies() {
  const std::string out = testsupport::RunTool(std::string("/usr/bin/python3 ") + GAME_MESSAGE_BODIES);
  std::map<std::string, Bytes> bodies;
  std::istringstream lines(out);
  std::string name, hex;
  while (lines >> name >> hex) {
    Bytes bytes;
    // Two digits make one byte: "0a1b" gives 10 and 27. An odd last digit is dropped, and a pair
    // that does not start with a hex digit makes std::stoi throw.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<VU_BYTE>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    bodies[name] = bytes;
  }
  return bodies;
}

// Fills each hardpoint with its own weapon id and count, so that a swapped or shifted hardpoint
// changes the bytes: Loadout(100) holds ids 100, 101 and so on with counts 1, 2 and so on. The
// bases used below keep the ids under 600, the first id that a received flight plan is refused
// for.
LoadoutStruct Loadout(uint16_t base) {
  LoadoutStruct loadout;
  for (int i = 0; i < LoadoutStruct::kHardpoints; ++i) {
    loadout.WeaponID[i] = static_cast<uint16_t>(base + i);
    loadout.WeaponCount[i] = static_cast<uint8_t>(i + 1);
  }
  return loadout;
}

// The values are chosen to show the width, sign and byte order of their fields: flags needs more
// than 16 bits, caps has two unequal bytes, gridX and speed are negative, and targetFeature and
// one slot are 255. A change here needs the same change in the script.
MissionRequestClass Request() {
  MissionRequestClass r;
  r.requester = {1, 2};
  r.target = {3, 4};
  r.secondary = {5, 6};
  r.objective = {7, 8};
  r.team = 3;
  r.enemyTeam = 4;
  r.timeOnTarget = 123456;
  r.gridX = -10;
  r.gridY = 20;
  r.flags = 0x10004;
  r.caps = 0x0102;
  r.targetFeature = 255;
  r.speed = -300;
  r.threatStrength = 44;
  r.priority = 77;
  r.context = 5;
  r.prioritySet = 6;
  r.mission = 40;
  r.aircraft = 4;
  r.contextCode = 20;
  r.roeRole = 2;
  r.retries = 1;
  r.firstSlot = 7;
  r.lastSlot = 9;
  const uint8_t slots[4] = {10, 11, 255, 12};
  std::copy(std::begin(slots), std::end(slots), r.slots);
  return r;
}

// The caller owns the new message and hands it to a Held. M has to be named at the call, since it
// cannot be deduced from a lambda passed as a std::function.
template <class M>
VuMessage* Make(const std::function<void(M&)>& fill) {
  auto* message = new M(kEntity, nullptr, false);
  fill(*message);
  return message;
}

// The name is the key into the script's output, and the type is the byte that tells the receiving
// side which message to build. Each call of build makes a new message.
struct Case {
  const char* name;
  uint8_t type;
  std::function<VuMessage*()> build;
};

// A type may stand in several rows when its body depends on a kind: 78 has three flight plans and
// 84 three evaluations. A new row needs a body of the same name in the script's output, or the
// first test stops at that row.
const Case kCases[] = {
    {"camp", 25, [] { return Make<CampMsg>([](CampMsg& m) { m.code = 6, m.x = 390, m.y = 464; }); }},
    {"unit", 27,
     [] {
       return Make<UnitMsg>([](UnitMsg& m) {
         m.id = {11, 12};
         m.code = UnitMsgCode::slotVehicles;
         // Arrival does not judge these indices, so the -2 decodes here like other data. Problem()
         // judges them later, as the last part of CountsAndIndicesThatDoNotFitAreRefused shows.
         m.data[0] = 255, m.data[1] = -2, m.data[2] = 3;
         m.extra[0] = 4, m.extra[1] = 5, m.extra[2] = 6, m.extra[3] = 0xFFFFFFFF;
       });
     }},
    {"objective", 28,
     [] {
       return Make<ObjectiveMsg>([](ObjectiveMsg& m) {
         m.from = {13, 14};
         m.code = 0xFFFFFFFF;
         m.data[0] = 5, m.data[1] = -1, m.data[2] = 2;
         m.schedule = 77;
         m.aircraft = {15, 16};
       });
     }},
    {"assignment", 29,
     [] { return Make<UnitAssignmentMsg>([](UnitAssignmentMsg& m) { m.orders = -3, m.objective = {17, 18}; }); }},
    {"team", 36,
     [] { return Make<TeamMsg>([](TeamMsg& m) { m.id = {19, 20}, m.team = 7, m.kind = 2, m.index = 5, m.value = -400; }); }},
    {"event", 48,
     [] {
       return Make<CampEventMsg>([](CampEventMsg& m) {
         m.kind = 4, m.flags = CampEventMsg::kPriorityList, m.team = 6;
         m.text.textId = 1820, m.text.x = -5, m.text.y = 66;
         m.text.entity[0] = {21, 22}, m.text.entity[1] = {23, 24};
         m.text.country[0] = 3, m.text.country[1] = -1;
         const int16_t items[8] = {-7, 1, 2, 3, 4, 5, 6, 1850};
         std::copy(std::begin(items), std::end(items), m.text.items);
       });
     }},
    {"dontplan", 88,
     [] { return Make<DontPlanMsg>([](DontPlanMsg& m) { m.campId = 1234, m.x = 40, m.y = -41, m.code = 3; }); }},
    {"latency", 95, [] { return Make<SessionLatencyMsg>([](SessionLatencyMsg& m) { m.request = 1; }); }},
    {"camptasking", 32,
     [] {
       return Make<CampTaskingMsg>([](CampTaskingMsg& m) {
         // 0xFFFFFFF9 is the 32-bit pattern of -7, so the code is seen to travel with its full
         // width.
         m.body.unit = {25, 26}, m.body.team = 5, m.body.code = 0xFFFFFFF9, m.body.data0 = -8, m.body.data1 = 9;
         m.body.data2 = 100000;
       });
     }},
    {"airtasking", 33,
     [] {
       return Make<AirTaskingMsg>([](AirTaskingMsg& m) {
         m.body.unit = {25, 26}, m.body.team = 5, m.body.code = 0xFFFFFFF9, m.body.data0 = -8, m.body.data1 = 9;
         m.body.data2 = 100000;
       });
     }},
    {"gndtasking", 34,
     [] {
       return Make<GndTaskingMsg>([](GndTaskingMsg& m) {
         m.code = GndTaskingMsg::kOrderUnit, m.x = 30, m.y = -31, m.objective = {27, 28}, m.unit = {29, 30};
       });
     }},
    {"navaltasking", 35, [] { return Make<NavalTaskingMsg>([](NavalTaskingMsg& m) { m.id = {31, 32}; }); }},
    {"request", 39, [] { return Make<MissionRequestMsg>([](MissionRequestMsg& m) { m.team = 3, m.request = Request(); }); }},
    {"plan-waypoints", 78,
     [] { return Make<FlightPlanMsg>([](FlightPlanMsg& m) { m.kind = FlightPlanKind::waypoints, m.data = {9, 8, 7}; }); }},
    {"plan-loadout", 78,
     [] {
       return Make<FlightPlanMsg>([](FlightPlanMsg& m) {
         // With two loadouts n is 5 + 48 * 2 = 101, which covers the four bytes of unreadWord, the
         // count byte and the loadouts. The kind byte and the four bytes of n stand before it, so
         // the body has 106 bytes. unreadWord has to come through decoding and encoding unchanged
         // like the rest.
         m.kind = FlightPlanKind::loadout, m.unreadWord = 0xDEADBEEF, m.loadouts = {Loadout(100), Loadout(200)};
       });
     }},
    {"plan-stores", 78,
     [] {
       return Make<FlightPlanMsg>([](FlightPlanMsg& m) {
         // Here n is 56: the 48 bytes of one loadout and 8 more for the fuel and the aircraft.
         // Unlike the loadout kind, this body has no count, so its loadout starts at offset 5.
         m.kind = FlightPlanKind::stores, m.loadouts = {Loadout(300)}, m.fuel = 5000, m.aircraft = 4;
       });
     }},
    {"wingman", 37,
     [] {
       return Make<WingmanMsg>([](WingmanMsg& m) {
         m.from = {33, 34}, m.extent = 2, m.command = WingmanMsg::kSleep, m.argument = {35, 36};
       });
     }},
    {"aimode", 38, [] { return Make<AirAIModeMsg>([](AirAIModeMsg& m) { m.value = 9; }); }},
    {"divert", 40,
     [] {
       return Make<DivertMsg>([](DivertMsg& m) {
         m.body.timeOnTarget = 700000, m.body.flags = 4, m.body.target = {37, 38}, m.body.requester = {39, 40};
         m.body.x = 12, m.body.y = -13, m.body.mission = 22, m.body.priority = 255;
       });
     }},
    {"awacs", 44, [] { return Make<AWACSMsg>([](AWACSMsg& m) { m.contact = {41, 42}, m.code = 31; }); }},
    {"fac", 45,
     [] {
       return Make<FACMsg>([](FACMsg& m) {
         // These floats are exact in binary, so the script and the message arrive at the same four
         // bytes without a rounding difference.
         m.from = {43, 44}, m.code = 17, m.target = {45, 46}, m.timeToLive = 2500.0f;
         m.values[0] = 1.0f, m.values[1] = -0.5f, m.values[2] = 3.25f, m.values[3] = 1e6f;
       });
     }},
    {"atc", 46, [] { return Make<ATCMsg>([](ATCMsg& m) { m.aircraft = {47, 48}, m.request = 5, m.status = 21; }); }},
    {"atccmd", 71,
     [] { return Make<ATCCmd>([](ATCCmd& m) { m.airbase = {49, 50}, m.command = 18, m.runway = 2, m.point = -3; }); }},
    {"tanker", 63,
     [] {
       return Make<TankerMsg>([](TankerMsg& m) {
         m.receiver = {51, 52}, m.code = TankerCode::boomPoints, m.value = 2.5f;
         // Half steps from -2.0 to 3.5, again exact in binary, with a different value for each
         // position so that a changed order shows.
         for (int i = 0; i < 12; ++i) m.positions[i] = static_cast<float>(i) * 0.5f - 2.0f;
       });
     }},
    {"voice", 67, [] { return Make<VoiceDataMsg>([](VoiceDataMsg& m) { m.field = {53, 54}; }); }},
    {"eval-request", 84, [] { return Make<SendEvalMsg>([](SendEvalMsg& m) { m.kind = EvalKind::request; }); }},
    {"eval-dogfight", 84,
     [] {
       return Make<SendEvalMsg>([](SendEvalMsg& m) {
         m.kind = EvalKind::dogfightPilot, m.flight = 901, m.slot = 3, m.counts.score = 200;
         m.counts.counts[0] = -1, m.counts.counts[1] = 2, m.counts.counts[2] = 300;
         for (int i = 0; i < 5; ++i) m.counts.teamScores[i] = static_cast<uint8_t>(i + 1);
       });
     }},
    {"eval-pilot", 84,
     [] {
       return Make<SendEvalMsg>([](SendEvalMsg& m) {
         m.kind = EvalKind::pilot, m.flight = 902, m.slot = 2, m.counts.score = 199;
         m.counts.recordBytes[0] = 21, m.counts.recordBytes[1] = 41, m.counts.recordBytes[2] = 31;
         m.counts.counts[0] = 7, m.counts.counts[1] = -8, m.counts.counts[2] = 9;
         m.counts.lastByte = 250;
       });
     }},
};

class CampaignMessageBodiesTest : public VuLibraryTest {
 protected:
  void SetUp() override {
    VuLibraryTest::SetUp();
    // The hooks go in once the base class has set up the library, and TearDown() clears them
    // before the base class takes the library down.
    RegisterEntityLibraryHooks();
  }
  void TearDown() override {
    SetVuxGameHooks({});
    VuLibraryTest::TearDown();
  }

  // Gives the head and the body as the message writes them. The buffer is sized from Size(), so
  // the check that Write() returns the same number also proves that no byte of the buffer was left
  // unwritten or counted wrongly.
  static Bytes Encoded(VuMessage* message) {
    Bytes bytes(static_cast<size_t>(message->Size()));
    platform::ByteWriter out(bytes.data(), bytes.size());
    EXPECT_EQ(message->Write(out), message->Size());
    return bytes;
  }
  // The received form of the body behind a head naming the entity; null when refused.
  static VuMessage* Receive(uint8_t type, const Bytes& body, uint32_t family) {
    // The head is 12 bytes: 8 for the id and 4 for the family. The tests strip the same 12 from an
    // encoding to get at the body.
    Bytes bytes(12);
    platform::ByteWriter out(bytes.data(), bytes.size());
    WriteRecordId(out, kEntity);
    out.U32(family);
    // Inserting can move the vector's storage while the writer still points at the old one, so the
    // head has to be complete before this line.
    bytes.insert(bytes.end(), body.begin(), body.end());
    // The message comes from the remote session and is addressed to the local one. The caller owns
    // the result.
    return VuBuildReceivedMessage(type, VuSessionId(kRemoteAddress), vuLocalSession, bytes.data(), bytes.size());
  }
};

TEST_F(CampaignMessageBodiesTest, EveryBodyIsTheOutsideScriptsBytesAndEveryShorterBodyIsRefused) {
  const std::map<std::string, Bytes> script = ScriptBodies();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // This has to be an ASSERT: script.at() below throws for a name the script did not print.
    ASSERT_EQ(script.count(c.name), 1u);
    const Bytes& expected = script.at(c.name);
    const Held built(c.build());
    // Family() belongs to VortanMessage, so each message in kCases has to derive from it for this
    // cast to hold.
    auto* game = static_cast<VortanMessage*>(built.get());
    const Bytes encoded = Encoded(game);
    ASSERT_GE(encoded.size(), 12u);
    EXPECT_EQ(Bytes(encoded.begin() + 12, encoded.end()), expected);

    // The head is given the built message's own family, which lets the whole encodings be compared
    // below and not just the bodies.
    VuMessage* received = Receive(c.type, expected, game->Family());
    ASSERT_NE(received, nullptr);
    const Held held(received);
    EXPECT_EQ(Encoded(received), encoded);
    // Tries each cut from the empty body to one byte short; for the 106 bytes of plan-loadout
    // these are the lengths 0 to 105. A length that was wrongly accepted is printed.
    for (size_t length = 0; length < expected.size(); ++length) {
      VuMessage* shorter = Receive(c.type, Bytes(expected.begin(), expected.begin() + static_cast<long>(length)), game->Family());
      EXPECT_EQ(shorter, nullptr) << length;
      // Takes the message if one was built after all, so that a failed check does not leak it.
      const Held release(shorter);
    }
    // One byte too many is refused as well: a body has to be used up exactly.
    Bytes longer = expected;
    longer.push_back(0);
    VuMessage* extra = Receive(c.type, longer, game->Family());
    EXPECT_EQ(extra, nullptr);
    const Held release(extra);
  }
}

// Counts and ids of a flight plan and an evaluation that do not match the body are refused as it
// arrives; the unit message's indices are refused before the unit's owner applies them.
TEST_F(CampaignMessageBodiesTest, CountsAndIndicesThatDoNotFitAreRefused) {
  const std::map<std::string, Bytes> script = ScriptBodies();
  // Copies a script body, overwrites four bytes at each offset in little-endian order, then
  // lengthens or shortens the end. For example {10, 600} puts 58 02 00 00 at offsets 10 to 13,
  // which makes the first weapon id 600 and the second 0. Words are written before the resize, so
  // they cannot reach the added bytes, which are zero.
  const auto with = [&](const char* name, std::initializer_list<std::pair<size_t, uint32_t>> words, int grow) {
    Bytes body = script.at(name);
    for (const auto& [offset, value] : words) {
      for (int b = 0; b < 4 && offset + b < body.size(); ++b) body[offset + b] = static_cast<VU_BYTE>(value >> (8 * b));
    }
    body.resize(static_cast<size_t>(static_cast<int>(body.size()) + grow));
    return body;
  };
  const uint32_t kPlanFamily = GameMessageFamily::campaign;
  // Apart from the waypoints row, the rows that change n change the body's length to match, so
  // that the rule in question refuses them and not a plain length mismatch. Five loadouts need n =
  // 245 and, with the five bytes before it, a body of 250: the script's 106 plus 48 * 3.
  const struct {
    const char* what;
    uint8_t type;
    Bytes body;
  } refused[] = {
      // kind 1: n = 5 + 48 c with c at most 4
      {"five loadouts", 78, with("plan-loadout", {{1, 5 + 48 * 5}, {9, 5}}, 48 * 3), },
      {"n one short of the loadouts", 78, with("plan-loadout", {{1, 5 + 48 * 2 - 1}}, -1)},
      {"n one beyond the loadouts", 78, with("plan-loadout", {{1, 5 + 48 * 2 + 1}}, 1)},
      {"a loadout weapon beyond the stocks", 78, with("plan-loadout", {{10, 600}}, 0)},
      // kind 2: n = 56
      {"stores n of 57", 78, with("plan-stores", {{1, 57}}, 1)},
      {"a stores weapon beyond the stocks", 78, with("plan-stores", {{5 + 30, 0xFFFF}}, 0)},
      // kind 0: n within the body
      {"waypoints past the body", 78, with("plan-waypoints", {{1, 0x7FFFFFFF}}, 0)},
      // evaluation: n 0, 15, 14 by kind
      {"a request with data", 84, with("eval-request", {{4, 1}}, 1)},
      {"a dogfight record of 14", 84, with("eval-dogfight", {{4, 14}}, -1)},
      {"a pilot record of 15", 84, with("eval-pilot", {{4, 15}}, 1)},
  };
  for (const auto& c : refused) {
    VuMessage* message = Receive(c.type, c.body, kPlanFamily);
    EXPECT_EQ(message, nullptr) << c.what;
    const Held release(message);
  }
  // The same bodies with the largest values that fit are taken.
  for (const auto& [type, body] : {std::pair<uint8_t, Bytes>{78, with("plan-loadout", {{10, 599}}, 0)},
                                   {78, with("plan-stores", {{5 + 30, 599}}, 0)}}) {
    VuMessage* message = Receive(type, body, kPlanFamily);
    EXPECT_NE(message, nullptr);
    const Held release(message);
  }

  // What data[0] may be depends on the code: 0 to 15 for aircraftSchedule, 0 to 47 for
  // pilotStatus, and 0 to 15 or exactly 255 for slotVehicles. With 255, data[1] may not be -1. The
  // cargo row shows that -1 is refused by code and not in general.
  const struct {
    uint16_t code;
    int16_t data0, data1;
    bool taken;
  } unit[] = {
      {UnitMsgCode::aircraftSchedule, 0, 0, true},  {UnitMsgCode::aircraftSchedule, 15, 0, true},
      {UnitMsgCode::aircraftSchedule, 16, 0, false}, {UnitMsgCode::aircraftSchedule, -1, 0, false},
      {UnitMsgCode::pilotStatus, 47, 0, true},       {UnitMsgCode::pilotStatus, 48, 0, false},
      {UnitMsgCode::pilotStatus, -1, 0, false},      {UnitMsgCode::slotVehicles, 15, 2, true},
      {UnitMsgCode::slotVehicles, 16, 2, false},     {UnitMsgCode::slotVehicles, 255, 3, true},
      {UnitMsgCode::slotVehicles, 255, -1, false},   {UnitMsgCode::slotVehicles, 254, 0, false},
      {UnitMsgCode::slotVehicles, -1, 0, false},     {UnitMsgCode::cargo, -1, 0, true},
  };
  for (const auto& c : unit) {
    // Problem() is asked directly, without encoding or arrival; null means that the message may be
    // applied.
    UnitMsg message(kEntity, nullptr, false);
    message.code = c.code;
    message.data[0] = c.data0;
    message.data[1] = c.data1;
    EXPECT_EQ(message.Problem() == nullptr, c.taken) << c.code << ": " << c.data0 << ", " << c.data1;
  }

  // A news item is a string, a class (negative) or the hidden party of combat news.
  const struct {
    int16_t item;
    bool taken;
  } items[] = {{12, true}, {CampEventText::kHiddenItem, true}, {-5000, false}};
  for (const auto& c : items) {
    CampEventMsg message(kEntity, nullptr, false);
    // Only one of the items is changed. The others keep their defaults, which the accepted rows
    // show to be harmless to the result.
    message.text.items[2] = c.item;
    EXPECT_EQ(message.Problem() == nullptr, c.taken) << c.item;
  }
}

}  // namespace

// A unit order reaches the campaign only from a session of the local game; from anyone else it is
// refused with a line naming the sender.
TEST_F(CampaignMessageBodiesTest, AUnitOrderFromOutsideTheGameIsRefused) {
  // Static, so that the hook can count without capturing anything. It is set to 0 again below
  // because it would keep its value if the test were repeated in one process.
  static int orders = 0;
  orders = 0;
  const CampaignMessageHooks saved = CurrentCampaignMessageHooks();
  // Starts from the current hooks and replaces one, so the others stay as they were; the saved set
  // goes back at the end because the hooks outlive the test.
  CampaignMessageHooks hooks = saved;
  hooks.groundTasking = [](const GndTaskingMsg&) { ++orders; };
  SetCampaignMessageHooks(hooks);
  const Held built(Make<GndTaskingMsg>([](GndTaskingMsg& m) { m.code = GndTaskingMsg::kOrderUnit, m.x = 3, m.y = 4; }));
  auto* order = static_cast<VortanMessage*>(built.get());
  const Bytes encoded = Encoded(order);
  // The script is not needed here: the order's own encoding, without its 12 head bytes, serves as
  // the body.
  VuMessage* received = Receive(GndTaskingMsg::kType, Bytes(encoded.begin() + 12, encoded.end()), order->Family());
  // The order is built on arrival although its sender may not give it; the sender is judged only
  // in Process().
  ASSERT_NE(received, nullptr);
  const Held held(received);
  const LogCapture log("mp");
  received->Process(false);
  EXPECT_EQ(orders, 0);
  // The id in the line is that of the remote session that Receive() names as the sender. The
  // hook's count of 0 and this line together show that the order was dropped and reported, not
  // just dropped.
  EXPECT_EQ(log.Count("GndTaskingMsg from 00000003:0a000002 refused: a unit order comes only from a session of this game"), 1)
      << log.Text();
  SetCampaignMessageHooks(saved);
}
