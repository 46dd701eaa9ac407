#include "VuTestLibrary.h"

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
  return table;
}

}  // namespace

const VuEntityType* TestClassEntry(uint16_t type) {
  static const std::vector<VuEntityType> table = BuildTable();
  if (type < 100 || type >= 100 + table.size()) return nullptr;
  return &table[type - 100];
}

void VuLibraryTest::SetUp() {
  VuxSetClassEntryHook(TestClassEntry);
  vuLocalSession = VuSessionId(kLocalAddress);
  vuEntityCounter = VU_FIRST_ENTITY_ID;
  vuEntityLow = VU_FIRST_ENTITY_ID;
  vuEntityHigh = 0xFFFFFFFFu;
  vuCollectionManager = new VuCollectionManager;
  vuDatabase = new VuDatabase("globDB", 10529, 59);
  vuAntiDB = new VuAntiDatabase("AntiDB", 10529 / 8 + 1, 59);
  SetNotBuiltYetTrace(true);
}

void VuLibraryTest::TearDown() {
  SetNotBuiltYetTrace(false);
  vuLocalSessionEntity = nullptr;
  vuGlobalGroup = nullptr;
  vuPlayerpoolGroup = nullptr;
  vuAntiDB->Purge(true);
  vuDatabase->Purge(true);
  delete vuAntiDB;
  vuAntiDB = nullptr;
  delete vuDatabase;
  vuDatabase = nullptr;
  delete vuCollectionManager;
  vuCollectionManager = nullptr;
  vuLocalSession = vuNullId;
  VuxSetClassEntryHook(nullptr);
}

VuEntity* VuLibraryTest::Insert(uint16_t type) {
  auto* entity = new VuEntity(type);
  EXPECT_EQ(vuDatabase->Insert(entity), 1);
  return entity;
}

std::vector<std::string> VuLibraryTest::TakePosts() {
  std::vector<std::string> posts;
  for (std::string& call : TakeNotBuiltYetTrace()) {
    if (call.rfind("PostVuMessage", 0) == 0) posts.push_back(std::move(call));
  }
  return posts;
}
