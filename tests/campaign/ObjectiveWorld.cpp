/*
 * Fills the class tables with a few objective types, their features and an airbase's points, and
 * turns hand-written byte records into objectives for the tests. SetUp runs the base fixture first
 * and then fills the tables, which refer to one another by index, with a blank entry 0 so that 0
 * can stand for none. Record takes the feature count from these tables, so they must be filled
 * before an objective is made. MakeObjective hands Record's bytes to Make, which parses them,
 * checks that nothing is left over and inserts the result in the database. AddPrimary goes without
 * a record and lists a plain test entity.
 */
#include "ObjectiveWorld.h"

#include <cstring>

#include "campaign/entities/CampaignLists.h"
#include "vortlib/entities/VortanLists.h"
#include "campaign/files/CampAIInputs.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/core/VuDatabase.h"

// Copies the bits instead of converting the number: 1.0f is written as 00 00 80 3F, not as the
// integer 1.
ByteList& ByteList::F32(float v) {
  uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return U32(bits);
}

namespace {

FeatureEntry Feature(int16_t classIndex, uint8_t value, uint16_t flags = 0) {
  FeatureEntry entry;
  entry.Index = classIndex;
  entry.Value = value;
  entry.Flags = flags;
  entry.OffsetX = 30.0f;
  entry.OffsetY = 40.0f;
  return entry;
}

PointData Point(uint8_t type, uint8_t flags, uint16_t forward = 0, uint16_t back = 0) {
  PointData point;
  point.type = type;
  point.flags = flags;
  point.offsetEast = 10.0f * type;
  point.offsetNorth = 100.0f;
  point.branchForward = forward;
  point.branchBack = back;
  return point;
}

// lastOffset counts from first and is inclusive: first 1 with lastOffset 3 covers points 1 to 4.
PointHeader Header(uint8_t type, uint8_t lastOffset, int16_t first, int16_t next) {
  PointHeader header;
  header.type = type;
  header.lastOffset = lastOffset;
  header.first = first;
  header.next = next;
  return header;
}

void SetObjectiveData(uint16_t type, int16_t rate, int16_t firstHeader, int16_t firstFeature, uint8_t features) {
  ObjectiveClassData& data = gClassTables.objectives[static_cast<size_t>(type - 100)];
  data.RateValue = rate;
  data.FirstPointHeader = firstHeader;
  data.FirstFeature = firstFeature;
  data.FeatureCount = features;
  data.SetName("Test objective");
}

}  // namespace

void ObjectiveWorldTest::SetUp() {
  CampaignWorldTest::SetUp();
  gCampAIInputs.PrimaryObjPriority = 75;
  gCampAIInputs.SecondaryObjPriority = 40;
  // Features: 1..4 the airbase's (feature 0 the runway), 5..9 the town's, 10 the bridge's.
  gClassTables.featureEntries = {FeatureEntry{}, Feature(7, 40), Feature(7, 20), Feature(7, 30), Feature(7, 10),
                                 Feature(7, 10), Feature(7, 50), Feature(7, 50), Feature(0, 0), Feature(7, 30),
                                 Feature(7, 100)};
  // The airbase: header 1 its runway (points 1..4), header 2 a taxiway (points 5..9) joining the
  // runway at point 2, with two small and one large parking spot, header 3 a helicopter pad.
  gClassTables.pointHeaders = {PointHeader{}, Header(1, 3, 1, 2), Header(3, 4, 5, 3), Header(16, 0, 10, 0)};
  gClassTables.pointHeaders[1].features[0] = 0;
  // The second argument marks the ends of each header's run: 1 on its first point, 2 on its last,
  // and 3 on the helicopter pad's single point, which is both. These must agree with the first and
  // lastOffset values above.
  gClassTables.points = {PointData{},      Point(1, 1),  Point(2, 0),  Point(1, 0),  Point(1, 2),
                         Point(3, 1, 2),   Point(3, 0),  Point(11, 0), Point(11, 0), Point(12, 2),
                         Point(16, 3)};
  SetObjectiveData(kAirbaseObjective, 4, 1, 1, 4);
  SetObjectiveData(kTownObjective, 0, 0, 5, 5);
  SetObjectiveData(kBridgeObjective, 2, 0, 10, 1);
  SetObjectiveData(kDepotObjective, 0, 0, 0, 0);
  Calls();
}

void ObjectiveWorldTest::TearDown() {
  SetParentSearchDepth(2);
  CampaignWorldTest::TearDown();
}

ByteList ObjectiveWorldTest::BaseRecord(uint32_t number, uint16_t type, int16_t x, int16_t y, uint8_t owner,
                                        uint16_t campId) {
  ByteList b;
  b.U32(number).U32(kCreator).U16(type).U16(static_cast<uint16_t>(x)).U16(static_cast<uint16_t>(y));
  b.F32(0.0f).U32(0).U16(0).U16(0).U8(owner).U16(campId);
  return b;
}

Bytes ObjectiveWorldTest::Record(uint32_t number, uint16_t type, int16_t x, int16_t y, uint8_t owner, uint16_t campId,
                                 uint8_t priority, const std::vector<uint32_t>& links, uint32_t parent) {
  const int features = gClassTables.objectives[static_cast<size_t>(type - 100)].FeatureCount;
  // Two bits per feature, rounded up to whole bytes: the town's 5 features need 10 bits and so 2
  // bytes, the airbase's 4 need 1, and the depot's 0 need none.
  const int statusBytes = (features * 2 + 7) / 8;
  ByteList b = BaseRecord(number, type, x, y, owner, campId);
  b.U32(0).U32(0).F32(0.0f).U32(0).U32(0).U8(0).U8(0).U8(0);
  b.U8(static_cast<unsigned>(statusBytes)).Zeros(static_cast<size_t>(statusBytes));
  // Without a parent the creator is written as 0 too, so that the whole id is null and not half of
  // one.
  b.U8(priority).U16(0).U32(parent).U32(parent != 0 ? kCreator : 0).U8(owner);
  b.U8(static_cast<unsigned>(links.size()));
  // A link takes 16 bytes: eight bytes of 1, then the neighbour's number and creator.
  for (uint32_t link : links) b.Put(0x0101010101ull & 0xFFFFFFFF, 4).U32(0x01010101).U32(link).U32(kCreator);
  b.U8(0);
  return b.bytes;
}

ObjectiveClass* ObjectiveWorldTest::Make(const Bytes& record, int version) {
  platform::ByteReader in(record.data(), record.size());
  auto* objective = new ObjectiveClass(in, version);
  // These two checks catch a record whose layout does not match the version being read, whether it
  // is too short or too long.
  EXPECT_FALSE(in.Failed());
  EXPECT_EQ(in.Left(), 0u);
  EXPECT_EQ(vuDatabase->SilentInsert(objective), 1);
  return objective;
}

ObjectiveClass* ObjectiveWorldTest::MakeObjective(uint32_t number, uint16_t type, int16_t x, int16_t y, uint8_t owner,
                                                  uint8_t priority, const std::vector<uint32_t>& links, uint32_t parent) {
  // The number also serves as the campaign id, which has 16 bits, so numbers should stay below
  // 0x10000 to remain distinct there.
  return Make(Record(number, type, x, y, owner, static_cast<uint16_t>(number), priority, links, parent));
}

TestCampEntity* ObjectiveWorldTest::AddPrimary(int16_t x, int16_t y, uint8_t owner) {
  TestCampEntity* objective = Add(kTownObjective, x, y, owner);
  objective->primary = true;
  POList->LooseInsert(objective);
  return objective;
}
