// The bodies of the combat, sim camp, environment, track and effect messages as another machine
// sends them: fixtures written byte by byte from their tables, read into the fields they name and
// written back unchanged; every shorter body, a longer one and bad lengths refused.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string_view>

#include "VuTestLibrary.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/GameMessageFactory.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vortlib/messages/game/EnvironmentMessages.h"
#include "vortlib/messages/game/SimCampMsg.h"

namespace {

// Hex digits, spaces ignored.
Bytes Hex(std::string_view text) {
  Bytes bytes;
  // The first digit of a pair waits here, and -1 means none is waiting. For "FE", 15 waits until
  // 14 arrives, and 15 * 16 + 14 gives 254. Digits must come in pairs, as a single one at the end
  // adds no byte.
  int high = -1;
  for (const char c : text) {
    if (std::isxdigit(static_cast<unsigned char>(c)) == 0) continue;
    const int value = std::isdigit(static_cast<unsigned char>(c)) != 0 ? c - '0' : std::tolower(c) - 'a' + 10;
    if (high < 0) {
      high = value;
    } else {
      bytes.push_back(static_cast<VU_BYTE>(high * 16 + value));
      high = -1;
    }
  }
  return bytes;
}

// The 12-byte head: entity 9:7 (creator first), family 0x0C.
const char* const kHead = "07000000 09000000 0C000000";

// Raw ids (number first): 0x11:0x22 and 0x33:0x44 and 0x55:0x66.
constexpr VU_ID kFirst{0x11, 0x22}, kSecond{0x33, 0x44}, kThird{0x55, 0x66};

// One message as it arrives: its type number, its fields in hex, and the check of the object built
// from them. headLast puts the 12-byte head after the fields instead of before them, and "{P}" in
// the fields stands for the text of kParties.
struct BodyCase {
  uint8_t type;
  bool headLast;
  const char* fields;
  std::function<void(VuMessage*)> check;
};

// The cast is checked at run time, so a type number for which the factory builds another class is
// reported as a failure.
template <class T>
T* As(VuMessage* message) {
  auto* typed = dynamic_cast<T*>(message);
  EXPECT_NE(typed, nullptr);
  return typed;
}

// The entity fields of damage and death: damaged 0x11:0x22 (campaign id -2, slot 3, type 0x123,
// country 4), shooter 0x33:0x44 (0x102, slot 255, type 0x200, country 5), weapon type 0, weapon
// 0x55:0x66.
const char* const kParties =
    "11000000 22000000 FEFF 03 2301 04  33000000 44000000 0201 FF 0002 05  0000 55000000 66000000";

// Damage and death share these 38 bytes: 14 for each party, then the weapon's type and id. The
// values pin down width and sign as well as order: FEFF must read as the signed -2, while the slot
// byte FF must read as 255.
void CheckParties(const CombatParties& p) {
  EXPECT_EQ(p.dEntityID, kFirst);
  EXPECT_EQ(p.dCampID, -2);
  EXPECT_EQ(p.dPilotID, 3);
  EXPECT_EQ(p.dIndex, 0x123);
  EXPECT_EQ(p.dSide, 4);
  EXPECT_EQ(p.fEntityID, kSecond);
  EXPECT_EQ(p.fCampID, 0x102);
  EXPECT_EQ(p.fPilotID, 255);
  EXPECT_EQ(p.fIndex, 0x200);
  EXPECT_EQ(p.fSide, 5);
  EXPECT_EQ(p.fWeaponID, 0);
  EXPECT_EQ(p.fWeaponUID, kThird);
}

// Numbers are little-endian and floats are IEEE single precision, so 00002040 is 0x40200000, or
// 2.5. Neighbouring fields mostly hold different values, so that two fields read in the wrong
// order fail their checks.
std::vector<BodyCase> Cases() {
  return {
      {22, false, "09000000 00002040 0000803F {P} 01",
       [](VuMessage* m) {
         auto* d = As<DamageMsg>(m);
         EXPECT_EQ(d->damageType, DamageKind::ProximityDamage);
         EXPECT_FLOAT_EQ(d->damageStrength, 2.5f);
         EXPECT_FLOAT_EQ(d->damageRandomFact, 1.0f);
         CheckParties(d->parties);
         EXPECT_EQ(d->lastByte, 1);
       }},
      {47, false, "01000000 0A000000 0000003F {P}",
       [](VuMessage* m) {
         auto* d = As<DeathMsg>(m);
         EXPECT_EQ(d->firstWord, 1u);
         EXPECT_EQ(d->damageType, DamageKind::OtherDamage);
         EXPECT_FLOAT_EQ(d->deadValue, 0.5f);
         CheckParties(d->parties);
       }},
      {23, false,
       "01000000 33000000 44000000 0201 02 0002 05 6400 55000000 66000000 11000000 22000000"
       " 0000803F 00000040 00004040 00000000",
       [](VuMessage* m) {
         // The three ids come in the order shooter, weapon, target, each with its own value, so a
         // mix-up between them shows.
         auto* w = As<WeaponFireMsg>(m);
         EXPECT_EQ(w->weaponKind, 1u);
         EXPECT_EQ(w->fEntityID, kSecond);
         EXPECT_EQ(w->fCampID, 0x102);
         EXPECT_EQ(w->fPilotID, 2);
         EXPECT_EQ(w->fIndex, 0x200);
         EXPECT_EQ(w->fSide, 5);
         EXPECT_EQ(w->fWeaponID, 100);
         EXPECT_EQ(w->fWeaponUID, kThird);
         EXPECT_EQ(w->targetId, kFirst);
         EXPECT_FLOAT_EQ(w->gunData[2], 3.0f);
       }},
      {43, false,
       "11000000 22000000 FEFF 00 03 2301 07  33000000 44000000 0201 01 00 0002 08  07000000"
       " 55000000 66000000  0000803F 00000040 000040C0  00000000 00000000 0000803F  02 6500",
       [](VuMessage* m) {
         // The two parties are not laid out alike. After the campaign id the target has a zero
         // byte and then its slot (00 03), while the launcher has its slot and then a zero byte
         // (01 00). Reading both the same way would give one of them slot 0.
         auto* e = As<MissileEndMsg>(m);
         EXPECT_EQ(e->targetId, kFirst);
         EXPECT_EQ(e->targetCampId, -2);
         EXPECT_EQ(e->targetSlot, 3);
         EXPECT_EQ(e->targetType, 0x123);
         EXPECT_EQ(e->targetState, 7);
         EXPECT_EQ(e->launcherId, kSecond);
         EXPECT_EQ(e->launcherCampId, 0x102);
         EXPECT_EQ(e->launcherSlot, 1);
         EXPECT_EQ(e->launcherType, 0x200);
         EXPECT_EQ(e->launcherState, 8);
         EXPECT_EQ(e->endState, MissileEnd::groundHit);
         EXPECT_EQ(e->missileId, kThird);
         EXPECT_FLOAT_EQ(e->z, -3.0f);
         EXPECT_FLOAT_EQ(e->vz, 1.0f);
         EXPECT_EQ(e->groundType, 2);
         EXPECT_EQ(e->missileType, 101);
       }},
      {64, false, "11000000 22000000 33000000 44000000 0700 02 01",
       [](VuMessage* m) {
         auto* e = As<EjectMsg>(m);
         EXPECT_EQ(e->ejectedId, kFirst);
         EXPECT_EQ(e->flightId, kSecond);
         EXPECT_EQ(e->flightCampId, 7);
         EXPECT_EQ(e->pilotSlot, 2);
         EXPECT_EQ(e->hadLastShooter, 1);
       }},
      {24, true,
       "33000000 44000000 00000000 00000000  0500 0300 0000 0000 0000 0000 0000 0000"
       "  02 01 00 00 00 00 00 00  01 04 0300 AABBCC",
       [](VuMessage* m) {
         // The case whose head comes last, which is why the entity id is checked again at the end.
         // Eight weapon ids and eight shot counts are sent although just two are filled, and
         // WeaponCount must give 2. The length 0300 covers AABBCC alone, not the head behind it.
         auto* c = As<CampWeaponFireMsg>(m);
         EXPECT_EQ(c->shooterId, kSecond);
         EXPECT_EQ(c->weaponId, vuNullId);
         EXPECT_EQ(c->weapons[0], 5);
         EXPECT_EQ(c->weapons[1], 3);
         EXPECT_EQ(c->shots[0], 2);
         EXPECT_EQ(c->shots[1], 1);
         EXPECT_EQ(c->WeaponCount(), 2);
         EXPECT_EQ(c->shooterSlot, 1);
         EXPECT_EQ(c->targetSlot, 4);
         EXPECT_EQ(c->data, Hex("AABBCC"));
         EXPECT_EQ(c->EntityId(), (VU_ID{9, 7}));
       }},
      {26, false,
       "01000000 0200000A 09000000 1D00  0000803F 00000040 000040C0 00009643 0000003F 00000000 0000803E 00",
       [](VuMessage* m) {
         // The length 1D00 is 29: seven floats and one byte. The message keeps them as raw data,
         // and the position is decoded from that in a second step, so its size is asserted first.
         auto* s = As<SimCampMsg>(m);
         EXPECT_EQ(s->requesterId, (VU_ID{1, 0x0A000002}));
         EXPECT_EQ(s->code, SimCampCode::positionAnswer);
         ASSERT_EQ(s->data.size(), static_cast<size_t>(SimCampPosition::kSize));
         SimCampPosition position;
         ASSERT_TRUE(platform::DecodeFields(position, s->data.data(), s->data.size()));
         EXPECT_FLOAT_EQ(position.z, -3.0f);
         EXPECT_FLOAT_EQ(position.speed, 300.0f);
         EXPECT_FLOAT_EQ(position.yaw, 0.5f);
         EXPECT_FLOAT_EQ(position.roll, 0.25f);
       }},
      {49, false, "0700 02",
       [](VuMessage* m) {
         auto* l = As<LandingMsg>(m);
         EXPECT_EQ(l->landed.flightCampId, 7);
         EXPECT_EQ(l->landed.pilotSlot, 2);
       }},
      {87, false, "FEFF 01",
       [](VuMessage* m) {
         // The campaign id is signed: FEFF is 0xFFFE, which reads as -2.
         auto* a = As<ATCViolationMsg>(m);
         EXPECT_EQ(a->violator.flightCampId, -2);
         EXPECT_EQ(a->violator.pilotSlot, 1);
       }},
      {50, false,
       "11000000 22000000 02000000 01000000 00000000000000000000000000000000"
       " 0000803F 00000040  00000000 00000000  0000003F"
       " 000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F2021222324252627"
       "28292A2B2C2D2E2F303132333435363738393A3B3C3D3E3F4041424344454647",
       [](VuMessage* m) {
         // The counts 2 and 1 stand ahead of the arrays they size, surfaces and then inputs. The
         // state block is 72 bytes that each hold their own index, so 0x47 at index 71 shows that
         // it starts and ends in the right place.
         auto* c = As<ControlSurfaceMsg>(m);
         EXPECT_EQ(c->aircraftId, kFirst);
         EXPECT_EQ(c->surfaces, (std::vector<float>{1.0f, 2.0f}));
         EXPECT_EQ(c->inputs, (std::vector<float>{0.5f}));
         EXPECT_EQ(c->state[0], 0x00);
         EXPECT_EQ(c->state[71], 0x47);
       }},
      {56, false, "0000000000000000 05000000 00000000 68656C6C6F 00",
       [](VuMessage* m) { EXPECT_EQ(As<GraphicsTextDisplayMsg>(m)->Text(), "hello"); }},
      {57, false, "6200 0C00 0000 10270000 0000803F 00000040 00000000 000000000000000000000000",
       [](VuMessage* m) {
         auto* a = As<AddSFXMsg>(m);
         EXPECT_EQ(a->kind, AddSFXMsg::kAtPosition);
         EXPECT_EQ(a->objectType, 12);
         EXPECT_EQ(a->time, 10000u);
         EXPECT_FLOAT_EQ(a->x, 1.0f);
         EXPECT_FLOAT_EQ(a->y, 2.0f);
       }},
      {65, false, "0300 0500 11000000 22000000",
       [](VuMessage* m) {
         auto* t = As<TrackMsg>(m);
         EXPECT_EQ(t->trackType, TrackKind::lock);
         EXPECT_EQ(t->value, 5);
         EXPECT_EQ(t->trackedId, kFirst);
       }},
      {70, false, "33000000 44000000 11000000 22000000 01",
       [](VuMessage* m) {
         auto* l = As<LaserDesignateMsg>(m);
         EXPECT_EQ(l->designatorId, kSecond);
         EXPECT_EQ(l->designatedId, kFirst);
         EXPECT_EQ(l->state, 1);
       }},
      {72, false,
       "02 0300 0200  01000000 02000000 00000000 00000000 00000000  0A00 0B00 0000 0000 0000"
       "  1400 1500 0000 0000 0000  6400 C800 0000 0000 0000  E8030000 D0070000 00000000 00000000 00000000",
       [](VuMessage* m) {
         // Each array takes five slots in the body although count is 2. Looking at slot 1 as well
         // as slot 0 checks the element width: 0A00 0B00 puts 11 in xCells[1], and 6400 C800 puts
         // 200 in altitudes[1].
         auto* d = As<DLinkMsg>(m);
         EXPECT_EQ(d->kind, 2);
         EXPECT_EQ(d->value, 3);
         EXPECT_EQ(d->count, 2);
         EXPECT_EQ(d->pointKinds[1], 2u);
         EXPECT_EQ(d->xCells[1], 11);
         EXPECT_EQ(d->yCells[0], 20);
         EXPECT_EQ(d->altitudes[1], 200);
         EXPECT_EQ(d->times[1], 2000u);
       }},
  };
}

Bytes BodyOf(const BodyCase& c) {
  std::string fields = c.fields;
  // This has to happen before Hex runs, which would skip the braces and the P as non-digits and
  // leave the body 38 bytes short without any error.
  if (const size_t at = fields.find("{P}"); at != std::string::npos) fields.replace(at, 3, kParties);
  Bytes body = c.headLast ? Hex(fields) : Hex(kHead);
  const Bytes rest = c.headLast ? Hex(kHead) : Hex(fields);
  body.insert(body.end(), rest.begin(), rest.end());
  return body;
}

// Keeps every message it receives until the test ends, so a test may use the returned pointers
// freely without releasing them.
class GameMessageBodiesTest : public VuLibraryTest {
 protected:
  void SetUp() override {
    VuLibraryTest::SetUp();
    RegisterEntityLibraryHooks();
  }
  void TearDown() override {
    // Lets the messages go before the base class's teardown. Left to the member's own destructor,
    // they would outlive it.
    held_.clear();
    VuLibraryTest::TearDown();
  }

  // Takes the path of a message from the remote address to the local session. A null result means
  // the body was refused, and then there is nothing to hold.
  VuMessage* Receive(uint8_t type, const Bytes& body) {
    VuMessage* message = VuBuildReceivedMessage(type, VuSessionId(kRemoteAddress), vuLocalSession, body.data(), body.size());
    if (message != nullptr) held_.push_back(std::make_unique<Held>(message));
    return message;
  }
  // The buffer is exactly Size() bytes long, so the check holds Size and Write to the same length.
  static Bytes Encoded(VuMessage* message) {
    Bytes body(static_cast<size_t>(message->Size()));
    platform::ByteWriter out(body.data(), body.size());
    EXPECT_EQ(message->Write(out), message->Size());
    return body;
  }

  std::vector<std::unique_ptr<Held>> held_;
};

// The byte comparison covers what the field checks leave out, such as the runs of zeros: a field
// that is read but not written back, or written with another width, changes the body.
TEST_F(GameMessageBodiesTest, EachBodyReadsIntoItsFieldsAndWritesBackByteForByte) {
  for (const BodyCase& c : Cases()) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const Bytes body = BodyOf(c);
    VuMessage* message = Receive(c.type, body);
    ASSERT_NE(message, nullptr);
    // All the fixtures carry the same head, so this holds whether it stands first or last.
    EXPECT_EQ(message->EntityId(), (VU_ID{9, 7}));
    c.check(message);
    EXPECT_EQ(Encoded(message), body);
  }
}

// Cuts each body at every length from 0 to one byte short, so the cuts fall inside the head, the
// counts and the arrays. Type 49, with 12 + 3 bytes, is tried at 0 to 14 and then at 16. The
// longer body shows that having enough bytes is not sufficient: none may be left over.
TEST_F(GameMessageBodiesTest, EveryTruncationAndAnExtraByteAreRefused) {
  for (const BodyCase& c : Cases()) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const Bytes body = BodyOf(c);
    for (size_t size = 0; size < body.size(); ++size) {
      EXPECT_EQ(Receive(c.type, Bytes(body.begin(), body.begin() + static_cast<long>(size))), nullptr) << size;
    }
    Bytes longer = body;
    longer.push_back(0);
    EXPECT_EQ(Receive(c.type, longer), nullptr);
  }
}

// The bodies keep their true size and only a length or count inside them is changed, both upwards
// and downwards, so a refusal must come from comparing that number with the bytes present.
TEST_F(GameMessageBodiesTest, LengthsThatDoNotMatchTheBodyAreRefusedBeforeAnythingIsRead) {
  // Returns an empty body for a type without a row. patched copies into the body without looking
  // at its size, so each type listed below needs a row in Cases().
  const auto fixture = [](uint8_t type) {
    for (const BodyCase& c : Cases()) {
      if (c.type == type) return BodyOf(c);
    }
    return Bytes{};
  };
  const auto patched = [](Bytes body, size_t offset, std::string_view hex) {
    const Bytes bytes = Hex(hex);
    std::copy(bytes.begin(), bytes.end(), body.begin() + static_cast<long>(offset));
    return body;
  };
  // Offsets count from the start of the body, hence the 12 for the head, except for type 24, whose
  // head is last: 16 bytes of ids, 16 of weapons, 8 of shots and 2 of slots put its length at 42.
  // In type 50, FFFFFF3F is 0x3FFFFFFF, and that many four-byte floats need 0xFFFFFFFC bytes,
  // which still fits in 32 bits.
  const struct {
    uint8_t type;
    size_t offset;
    const char* bytes;
  } cases[] = {
      {24, 42, "0400"},                   // one more data byte than the body holds
      {24, 42, "FFFF"},
      {26, 12 + 12, "1E00"},
      {50, 12 + 8, "FFFFFFFF"},           // a surface count no body could hold
      {50, 12 + 8, "03000000"},
      {50, 12 + 12, "FFFFFF3F"},
      {50, 12 + 12, "02000000"},
      {56, 12 + 8, "FFFFFFFF"},
      {56, 12 + 8, "04000000"},           // the text would end on 'o', not on its zero
      {56, 12 + 8, "06000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.type) << " at " << c.offset << ": " << c.bytes);
    EXPECT_EQ(Receive(c.type, patched(fixture(c.type), c.offset, c.bytes)), nullptr);
  }
  // The text must end with its zero byte.
  Bytes text = fixture(56);
  // The length stays correct here, so the missing terminator is the one reason left to refuse.
  text.back() = 'x';
  EXPECT_EQ(Receive(56, text), nullptr);
}

}  // namespace
