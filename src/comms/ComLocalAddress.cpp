#include <vector>

#include "app/CommandLine.h"
#include "app/log/LogFile.h"
#include "comms/ComAPI.h"
#include "comms/ComLayer.h"
#include "platform/net/Socket.h"

namespace {

bool gHaveAddress = false;
uint32_t gAddress = 0;

// The session's own address: the host name's look-up would give a loopback address on many
// systems, so the interfaces are asked instead.
uint32_t ChooseAddress() {
  if (force_ip_address != 0) return force_ip_address;
  const std::vector<uint32_t> addresses = platform::net::LocalAddresses();
  if (addresses.empty()) {
    LogPrint(LogCat::mp, LogLevel::warn, "No network address found; using the loopback address");
    return platform::net::kLoopbackAddress;
  }
  const bool indexed = gCommandLine.hostIndex >= 0 && static_cast<size_t>(gCommandLine.hostIndex) < addresses.size();
  return addresses[indexed ? static_cast<size_t>(gCommandLine.hostIndex) : 0];
}

}  // namespace

uint32_t ComLocalAddress() {
  std::lock_guard guard(ComLayerLock());
  if (!gHaveAddress) {
    gAddress = ChooseAddress();
    gHaveAddress = true;
    LogPrint(LogCat::mp, LogLevel::notice, "Local address %s", platform::net::AddressText(gAddress).c_str());
  }
  return gAddress;
}

void ComForgetLocalAddress() {
  std::lock_guard guard(ComLayerLock());
  gHaveAddress = false;
}

int GetLocalAddress(ComHandle* handle, uint8_t* address) {
  if (handle == nullptr || address == nullptr) return kComNoAddress;
  ComWriteNetworkAddress(ComLocalAddress(), address);
  return 0;
}

void ComWriteNetworkAddress(uint32_t address, uint8_t* out) {
  out[0] = static_cast<uint8_t>(address >> 24);
  out[1] = static_cast<uint8_t>(address >> 16);
  out[2] = static_cast<uint8_t>(address >> 8);
  out[3] = static_cast<uint8_t>(address);
}

uint32_t ComReadNetworkAddress(const uint8_t* in) {
  return (uint32_t{in[0]} << 24) | (uint32_t{in[1]} << 16) | (uint32_t{in[2]} << 8) | uint32_t{in[3]};
}
