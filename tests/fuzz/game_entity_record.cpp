// Reads: VuxCreateGameEntity (the game entity records), ReadPasswordVerdict, HostPasswordVerdict
// Session and game records as they arrive from other machines, and the password step's data
// blocks. The first byte picks what the rest is: 0 a session record, 1 a game record, 2 a group
// record, 3 a challenge, 4 a proof, 5 a verdict. Whatever the bytes, nothing is read past them,
// a record that reads makes an entity that writes a record of its own size, and the host's check
// of a proof never accepts one that was not made from its challenge.
#include <cstdint>
#include <vector>

#include "GameClassTable.h"
#include "app/log/LogFile.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/entities/GamePassword.h"
#include "vu/core/VuEntity.h"

namespace {

void Record(uint16_t type, const std::vector<uint8_t>& bytes) {
  VuEntity* entity = VuxCreateGameEntity(type, static_cast<uint16_t>(bytes.size()), bytes.data());
  if (entity == nullptr) return;
  std::vector<uint8_t> again(static_cast<size_t>(entity->SaveSize()));
  platform::ByteWriter out(again.data(), again.size());
  if (entity->Save(out) != static_cast<int>(again.size())) __builtin_trap();
  VuReferenceEntity(entity);
  VuDeReferenceEntity(entity);
}

void Blocks(uint8_t kind, const std::vector<uint8_t>& bytes) {
  static GamePassword host = [] {
    GamePassword password;
    password.Set("Swordfish");
    return password;
  }();
  if (kind == 3) {
    JoinerPasswordProof("Swordfish", bytes);
  } else if (kind == 4) {
    const PasswordReply reply = HostPasswordVerdict(host, 1, bytes, 0);
    if (ReadPasswordVerdict(reply.data) == PasswordVerdict::accepted) __builtin_trap();
  } else {
    ReadPasswordVerdict(bytes);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (TheLogFile.SetEnabled(false), gamelayer::BuildClassTable(), RegisterEntityLibraryHooks(), InitVU(), true);
  (void)ready;
  if (size < 1 || data[0] > 5) return 0;
  const std::vector<uint8_t> rest(data + 1, data + size);  // exactly the bytes, so reads past them are caught
  const uint16_t types[] = {100 + gamelayer::session, 100 + gamelayer::game, 100 + gamelayer::group};
  if (data[0] <= 2) {
    Record(types[data[0]], rest);
  } else {
    Blocks(data[0], rest);
  }
  return 0;
}
