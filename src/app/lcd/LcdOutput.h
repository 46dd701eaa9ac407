#pragma once
// The connection of the panel's pages to the keyboard's LCD manager, and the manager client.
//
// The manager is an outside in-process module named by the registry value
// "SOFTWARE\Classes\CLSID\{FE750200-B72E-11d9-829B-0050DA1A72D3}\ServerBinary" (default value);
// its export "GetInterface" (called with 1) gives its table of operations. No such manager exists
// on Linux: LcdManagerInit then answers 1722, the panel stays unconnected for good, and every
// other call answers 1062 at once.
#include <cstdint>
#include <string>
#include <vector>

#include "app/lcd/LcdObjects.h"

namespace LcdError {
enum : uint32_t { ok = 0, noDevice = 259, notInitialised = 1062, deviceGone = 1167, alreadyInitialised = 1247,
                  noManager = 1722 };
}

// The records the manager takes, 32-bit fields in order.
struct LcdConnectContext {
  const char* applicationName = nullptr;
  int32_t persistent = 0, autostart = 0;
  void* configureCallback = nullptr;
  void* configureContext = nullptr;
  int32_t connection = -1;
};
struct LcdDeviceDescription {
  uint32_t values[4] = {};
};
struct LcdOpenContext {
  int32_t connection = -1, index = 0;
  void* softButtonCallback = nullptr;
  void* softButtonContext = nullptr;
  int32_t device = -1;
};

// The manager's table of operations, in its order.
struct LcdManagerTable {
  uint32_t (*Init)();
  uint32_t (*DeInit)();
  void* unused;
  uint32_t (*Connect)(LcdConnectContext* context);
  uint32_t (*Disconnect)(int32_t connection);
  uint32_t (*Enumerate)(int32_t connection, int32_t index, LcdDeviceDescription* description);
  uint32_t (*Open)(LcdOpenContext* context);
  uint32_t (*Close)(int32_t device);
  uint32_t (*ReadSoftButtons)(int32_t device, uint32_t* buttons);
  uint32_t (*UpdateBitmap)(int32_t device, const uint8_t* bitmap, uint32_t priority);
};

uint32_t LcdManagerInit();
void LcdManagerDeInit();
bool LcdManagerInitialised();
uint32_t LcdManagerConnect(LcdConnectContext* context);
uint32_t LcdManagerDisconnect(int32_t connection);
uint32_t LcdManagerEnumerate(int32_t connection, int32_t index, LcdDeviceDescription* description);
uint32_t LcdManagerOpen(LcdOpenContext* context);
uint32_t LcdManagerClose(int32_t device);
uint32_t LcdManagerReadSoftButtons(int32_t device, uint32_t* buttons);
uint32_t LcdManagerUpdateBitmap(int32_t device, const uint8_t* bitmap, uint32_t priority);

class LcdOutput : public LcdPage {
 public:
  static constexpr uint32_t kPriorityNormal = 128;

  LcdOutput();
  ~LcdOutput() override;
  // Starts the manager (the first output to do so) and connects; false when there is none.
  using LcdPage::Initialize;
  bool Initialize(const char* applicationName, bool persistent, bool autostart);
  void Shutdown() override;
  void AddPage(LcdPage* page) { pages_.push_back(page); }
  void LockScreen(LcdPage* page);
  void UnlockScreen();
  void OnUpdate(uint32_t time) override;
  void Draw() override;
  void CloseDevice();
  void Disconnect();
  bool DeviceOpen() const { return device_ >= 0; }
  bool Initialised() const { return initialised_; }

 private:
  void Connect();
  void HandleError(uint32_t error);

  std::vector<LcdPage*> pages_;
  LcdPage* active_ = nullptr;
  bool locked_ = false;
  bool initialised_ = false;
  uint32_t priority_ = kPriorityNormal;
  LcdConnectContext context_;
  std::string applicationName_;
  int32_t connection_ = -1;
  int32_t device_ = -1;
  uint32_t buttons_ = 0;
};
