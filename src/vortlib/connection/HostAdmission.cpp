/*
 * Keeps one process-wide set of admitted addresses and passes its changes on to the forwarding
 * relay. AdmitMachine and WithdrawMachine change the set under the mutex and call the relay after
 * releasing it, so the mutex is not held during the relay's work. HostAdmitsMessage reads the same
 * set to judge what a sender may have built here.
 */
#include "vortlib/connection/HostAdmission.h"

#include <mutex>
#include <unordered_set>

#include "comms/ComAPI.h"
#include "vortlib/connection/CommsConnection.h"
#include "vortlib/entities/GamePassword.h"
#include "vu/core/VuMessage.h"
#include "vu/core/VuSessionEntity.h"

namespace {

struct Admissions {
  std::mutex lock;
  std::unordered_set<uint32_t> admitted;
};

Admissions& TheAdmissions() {
  static Admissions admissions;
  return admissions;
}

uint32_t LocalAddress() { return vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Id().creator : 0; }

}  // namespace

GamePassword& HostGamePassword() {
  static GamePassword password;
  return password;
}

bool HostWantsPassword() { return !CommsIsLan() && HostGamePassword().IsSet(); }

void AdmitMachine(uint32_t address) {
  Admissions& admissions = TheAdmissions();
  {
    std::lock_guard lock(admissions.lock);
    // An address already in the set ends here, so the relay is told once per admission.
    if (!admissions.admitted.insert(address).second) return;
  }
  ComFUDPAdmit(address);
}

void WithdrawMachine(uint32_t address) {
  Admissions& admissions = TheAdmissions();
  {
    std::lock_guard lock(admissions.lock);
    if (admissions.admitted.erase(address) == 0) return;
  }
  ComFUDPWithdraw(address);
}

bool IsMachineAdmitted(uint32_t address) {
  Admissions& admissions = TheAdmissions();
  std::lock_guard lock(admissions.lock);
  return admissions.admitted.count(address) != 0;
}

void ForgetAdmissions() {
  Admissions& admissions = TheAdmissions();
  {
    std::lock_guard lock(admissions.lock);
    admissions.admitted.clear();
  }
  ComFUDPWithdrawAll();
}

bool HostAdmitsMessage(uint32_t senderAddress, uint8_t type) {
  // Lobby events pass before any admission, since the handshake that earns the admission consists
  // of them.
  if (type == VU_BROADCAST_GLOBAL_EVENT || !CommsIsHost()) return true;
  if (senderAddress == LocalAddress()) return true;
  return IsMachineAdmitted(senderAddress);
}
