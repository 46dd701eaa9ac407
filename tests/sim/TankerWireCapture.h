#pragma once
// The refuelling steps as they arrive on one machine of the tanker's two-process test: a message
// factory that makes received tanker messages keep their bytes (the 12-byte message head and the
// body) as they are read off the wire, and every other game message as the game makes it.
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ByteCursor.h"
#include "vortlib/GameMessageFactory.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

namespace tankerwire {

inline std::mutex gLock;
inline std::vector<std::string> gArrived;  // in hex, in the order read

inline std::string Hex(const uint8_t* bytes, size_t count) {
  std::string text;
  char pair[3];
  for (size_t i = 0; i < count; ++i) {
    std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
    text += pair;
  }
  return text;
}

class RecordedTankerMsg : public TankerMsg {
 public:
  using TankerMsg::TankerMsg;
  int Decode(platform::ByteReader& in, int length) override {
    {
      const std::lock_guard hold(gLock);
      gArrived.push_back(Hex(in.Position(), in.Left()));
    }
    return TankerMsg::Decode(in, length);
  }
};

inline VuMessage* CreateMessage(uint8_t type, VU_ID sender, VU_ID target) {
  if (type == TankerMsg::kType) return new RecordedTankerMsg(sender, target);
  return CreateReceivedGameMessage(type, sender, target);
}

// The tanker messages read since the last call.
inline std::vector<std::string> TakeArrived() {
  const std::lock_guard hold(gLock);
  std::vector<std::string> taken;
  taken.swap(gArrived);
  return taken;
}

}  // namespace tankerwire
