#pragma once
// The small library a fuzz input's messages are posted into: a local and a remote session, the
// global group, a game and one queue with the given filter; torn down in the library's order.
#include <cstdint>

#include "VuTestCollections.h"
#include "vu/core/VuMessageQueue.h"

class FuzzVuLibrary {
 public:
  static constexpr uint32_t kLocal = 0x0A000001;
  static constexpr uint32_t kRemote = 0x0A000002;

  explicit FuzzVuLibrary(VuMessageFilter* filter = nullptr) {
    BuildVuCollections(kLocal, 61, 9);
    vuLocalSessionEntity = new Session(kLocal);
    vuDatabase->SilentInsert(vuLocalSessionEntity);
    vuDatabase->SilentInsert(new Session(kRemote));
    vuGlobalGroup = new VuGlobalGroup;
    vuDatabase->SilentInsert(vuGlobalGroup);
    vuDatabase->SilentInsert(new VuGameEntity(0, "game"));
    queue_ = filter != nullptr ? new VuMessageQueue(8, filter) : new VuMessageQueue(8);
  }
  ~FuzzVuLibrary() {
    delete queue_;
    TearDownVuCollections();
  }
  FuzzVuLibrary(const FuzzVuLibrary&) = delete;
  FuzzVuLibrary& operator=(const FuzzVuLibrary&) = delete;

  VuMessageQueue* Queue() const { return queue_; }

 private:
  class Session : public VuSessionEntity {
   public:
    explicit Session(uint32_t address) : VuSessionEntity(0xFFFFFFFF, "fuzz") {
      SetId(VuSessionId(address));
      SetOwnerIdQuietly(VuSessionId(address));
    }
  };

  VuMessageQueue* queue_;
};
