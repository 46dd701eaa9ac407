#pragma once
// The entity library's collections as the library's start builds them (the collection manager,
// the database, the anti-database) and their teardown in the library's order, for tests and fuzz
// targets that need a library without its network.
#include <cstdint>

#include "vu/Vu.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

inline void BuildVuCollections(uint32_t localAddress, unsigned databaseBuckets, unsigned antiBuckets) {
  vuLocalSession = VuSessionId(localAddress);
  vuEntityCounter = vuEntityLow = VU_FIRST_ENTITY_ID;
  vuEntityHigh = 0xFFFFFFFFu;
  vuCollectionManager = new VuCollectionManager;
  vuDatabase = new VuDatabase("globDB", databaseBuckets, 59);
  vuAntiDB = new VuAntiDatabase("AntiDB", antiBuckets, 59);
}

inline void TearDownVuCollections() {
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
}
