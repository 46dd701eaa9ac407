/*
 * Gives the library's tests a small world to run in: a table of entity types, the collections and,
 * for tests that post messages, a global group, two sessions, a game and a queue. Arrive takes a
 * message through its wire form and posts the rebuilt copy, ArriveAndDispatch then works the
 * queue, and TakeSent reads and empties the list of what went out. The hooks, that list and the
 * collections are shared by the whole process, so what SetUp puts in place TearDown has to take
 * away again.
 */
#include "VuTestLibrary.h"

#include <cstdio>

#include "VuTestCollections.h"

namespace {

VuEntityType MakeType(uint16_t id) {
  VuEntityType type{};
  type.id = id;
  type.classInfo[VU_CLASS] = 6;
  type.fullUpdateInterval = 1000;
  return type;
}

std::vector<VuEntityType> BuildTable() {
  std::vector<VuEntityType> table;
  // The entry for a type sits at its id less 100, so the ids must run without gaps from
  // kPlainType, which has to be 100.
  for (uint16_t id = kPlainType; id < kTestTypeEnd; ++id) table.push_back(MakeType(id));
  table[kPlainType - 100].transferable = 1;
  table[kPlainType - 100].managementDomain = 3;
  table[kPrivatePersistent - 100].isPrivate = 1;
  table[kPrivatePersistent - 100].persistent = 1;
  table[kGlobalType - 100].global = 1;
  table[kPrivateType - 100].isPrivate = 1;
  table[kRadiusType - 100].collisionRadius = 10.0f;
  table[kRadiusType - 100].conflictPriority = 7;
  table[kRadiusType - 100].transferable = 1;
  table[kBigDomainType - 100].managementDomain = 200;
  table[kBigDomainType - 100].persistent = 1;
  table[kBigDomainType - 100].transferable = 1;
  table[kMoverType - 100].positionUpdateScale = 1000.0f;
  table[kMoverType - 100].originCameraDistance = 500.0f;
  table[kMoverType - 100].transferable = 1;
  return table;
}

}  // namespace

const VuEntityType* TestClassEntry(uint16_t type) {
  // Built at the first call and never changed afterwards, so the pointers handed out stay good for
  // the whole run.
  static const std::vector<VuEntityType> table = BuildTable();
  if (type < 100 || type >= 100 + table.size()) return nullptr;
  return &table[type - 100];
}

void VuLibraryTest::SetUp() {
  // The type table is in place before the collections are built and is taken away only after they
  // are gone.
  VuxSetClassEntryHook(TestClassEntry);
  BuildVuCollections(kLocalAddress, 10529, 10529 / 8 + 1);
  SetNotBuiltYetTrace(true);
}

void VuLibraryTest::TearDown() {
  SetNotBuiltYetTrace(false);
  TearDownVuCollections();
  VuxSetClassEntryHook(nullptr);
}

VuEntity* VuLibraryTest::Insert(uint16_t type) {
  auto* entity = new VuEntity(type);
  EXPECT_EQ(vuDatabase->Insert(entity), 1);
  return entity;
}

std::string DescribeMessage(const VuMessage* message) {
  char line[96];
  // Tests search these lines for pieces such as "type 20", so a change of wording here breaks
  // them.
  int length = std::snprintf(line, sizeof line, "type %u, flags %02x, to %08x:%08x", message->Type(), message->Flags(),
                             message->Destination().num, message->Destination().creator);
  if (message->Type() == VU_ERROR_MESSAGE && length > 0) {
    // Continues at the terminating zero of the first part, with only the room that is left in the
    // buffer.
    std::snprintf(line + length, sizeof line - length, ", error %u",
                  static_cast<const VuErrorMessage*>(message)->ErrorCode());
  }
  return line;
}

std::vector<SentMessage>& SentMessages() {
  static std::vector<SentMessage> sent;
  return sent;
}

VuEntity* TestCreateEntity(uint16_t type, uint16_t size, const VU_BYTE* data) {
  // Null refuses the entity: the type must be in the table and the data must be exactly one plain
  // entity record long.
  if (TestClassEntry(type) == nullptr || size != VuEntity::kRecordSize) return nullptr;
  platform::ByteReader record(data, size);
  return new ProbeEntity(record);
}

void VuPostingTest::SetUp() {
  VuLibraryTest::SetUp();
  VuxSetCreateEntityHook(TestCreateEntity);
  ProbeMessage::Log().clear();
  SentMessages().clear();
  // As the library starts: the global group first, so that it sees every session enter.
  global_ = new Recording<VuGlobalGroup>;
  global_->SetConnected(true);
  vuGlobalGroup = global_;
  ASSERT_EQ(vuDatabase->SilentInsert(global_), 1);
  local_ = new TestSession(kLocalAddress, 1u << 3);  // takes entities of domain 3
  // Named as the local session before it is inserted, so the insert already finds it in that role.
  vuLocalSessionEntity = local_;
  ASSERT_EQ(vuDatabase->SilentInsert(local_), 1);
  remote_ = new Recording<TestSession>(kRemoteAddress, 0xFFFFFFFF);
  ASSERT_EQ(vuDatabase->SilentInsert(remote_), 1);
  game_ = new Recording<VuGameEntity>(0, "game");
  ASSERT_EQ(vuDatabase->SilentInsert(game_), 1);
  local_->EnterGameQuietly(game_);
  queue_ = std::make_unique<RecordingQueue>();
  // Throws away the trace of the setup, so a test reads only its own.
  TakeTrace();
}

void VuPostingTest::TearDown() {
  // The queue goes while the database and the hooks are still there, before the base takes the
  // rest down.
  queue_.reset();
  SentMessages().clear();
  VuxSetCreateEntityHook(nullptr);
  VuLibraryTest::TearDown();
}

std::vector<std::string> VuPostingTest::TakeSent() {
  std::vector<std::string> lines;
  for (const SentMessage& sent : SentMessages()) lines.push_back(sent.line);
  SentMessages().clear();
  return lines;
}

ProbeEntity* VuPostingTest::RemoteEntity(uint16_t type) {
  auto* entity = new ProbeEntity(type);
  // Ownership is set before the insert, so the database meets the entity as the remote session's
  // from the start.
  entity->SetOwnerIdQuietly(remote_->Id());
  EXPECT_EQ(vuDatabase->SilentInsert(entity), 1);
  return entity;
}

int VuPostingTest::Arrive(VuMessage* message, VU_ID sender, VU_ID destination) {
  Held held(message);
  std::vector<VU_BYTE> wire(static_cast<size_t>(message->Size()) + 3);
  // Encoding and rebuilding gives the receiver an object of its own, made only from what the bytes
  // carry.
  const int length = VuEncodeMessage(message, wire.data(), wire.size());
  VuMessageHeader header;
  // Here -100 says that the message could not be encoded or read back; otherwise the result is
  // that of PostVuMessage.
  if (length == 0 || !VuReadMessageHeader(wire.data(), wire.size(), &header)) return -100;
  VuMessage* received = VuBuildReceivedMessage(header.type, sender, destination, wire.data() + header.headerSize,
                                               static_cast<size_t>(header.length));
  if (received == nullptr) return -100;
  return PostVuMessage(received);
}

void VuPostingTest::ArriveAndDispatch(VuMessage* message) {
  // The sender is always the remote session. A test that needs another sender or its own queue
  // calls Arrive instead.
  Arrive(message, remote_->Id());
  queue_->DispatchMessages(false);
}
