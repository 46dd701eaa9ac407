/*
 * Shows pages on the keyboard's panel through a manager library that is found in the registry and
 * loaded at run time. The loaded library is shared by all LcdOutput objects and counted by users,
 * while each output has its own connection and device. OnUpdate advances the active page and
 * reconnects when no device is open; Draw sends the picture and then turns button changes into
 * page calls. An error drops the handles, and a later update tries again.
 */
#include "app/lcd/LcdOutput.h"

#include <mutex>

#include "platform/Module.h"
#include "platform/files/Registry.h"

namespace {

constexpr const char* kManagerKey =
    "SOFTWARE\\Classes\\CLSID\\{FE750200-B72E-11d9-829B-0050DA1A72D3}\\ServerBinary";

// The table is obtained from the module, so the module must stay loaded while the table is in use.
// The user count is changed by LcdOutput under gClientLock.
struct ManagerClient {
  void* module = nullptr;
  const LcdManagerTable* table = nullptr;
  bool initialised = false;
  int users = 0;
};

ManagerClient& Client() {
  static ManagerClient client;
  return client;
}

std::mutex gClientLock;

bool LoadManager(ManagerClient& c) {
  const std::optional<std::string> path = platform::registry::ReadString(kManagerKey, "");
  if (!path || path->size() > 260) return false;
  c.module = platform::LoadModule(*path);
  using GetInterface = const LcdManagerTable* (*)(int);
  const auto get = reinterpret_cast<GetInterface>(platform::FindExport(c.module, "GetInterface"));
  c.table = get != nullptr ? get(1) : nullptr;
  // Without a table the library is unloaded and the handle cleared, so a later attempt starts
  // afresh.
  if (c.table == nullptr) {
    platform::FreeModule(c.module);
    c.module = nullptr;
    return false;
  }
  return true;
}

// Every manager call passes through here, so before a successful init the caller gets an error
// code instead of a call through a null table.
template <class Call>
uint32_t Forward(Call call) {
  const ManagerClient& c = Client();
  return c.initialised && c.table != nullptr ? call(*c.table) : LcdError::notInitialised;
}

}  // namespace

uint32_t LcdManagerInit() {
  ManagerClient& c = Client();
  if (c.initialised) return LcdError::alreadyInitialised;
  if (!LoadManager(c)) return LcdError::noManager;
  const uint32_t result = c.table->Init();
  c.initialised = result == LcdError::ok;
  return result;
}

// The library's own DeInit must run before its module is freed. The reset also clears the user
// count, so this belongs to the last user's shutdown.
void LcdManagerDeInit() {
  ManagerClient& c = Client();
  if (c.table != nullptr && c.initialised) c.table->DeInit();
  platform::FreeModule(c.module);
  c = ManagerClient{};
}

bool LcdManagerInitialised() { return Client().initialised; }

uint32_t LcdManagerConnect(LcdConnectContext* context) {
  return Forward([&](const LcdManagerTable& t) { return t.Connect(context); });
}
uint32_t LcdManagerDisconnect(int32_t connection) {
  return Forward([&](const LcdManagerTable& t) { return t.Disconnect(connection); });
}
uint32_t LcdManagerEnumerate(int32_t connection, int32_t index, LcdDeviceDescription* description) {
  return Forward([&](const LcdManagerTable& t) { return t.Enumerate(connection, index, description); });
}
uint32_t LcdManagerOpen(LcdOpenContext* context) {
  return Forward([&](const LcdManagerTable& t) { return t.Open(context); });
}
uint32_t LcdManagerClose(int32_t device) {
  return Forward([&](const LcdManagerTable& t) { return t.Close(device); });
}
uint32_t LcdManagerReadSoftButtons(int32_t device, uint32_t* buttons) {
  return Forward([&](const LcdManagerTable& t) { return t.ReadSoftButtons(device, buttons); });
}
uint32_t LcdManagerUpdateBitmap(int32_t device, const uint8_t* bitmap, uint32_t priority) {
  return Forward([&](const LcdManagerTable& t) { return t.UpdateBitmap(device, bitmap, priority); });
}

LcdOutput::LcdOutput() {
  // The size comes first because CreateSurface uses it.
  SetSize(LcdSize{160, 43});
  CreateSurface();
}

LcdOutput::~LcdOutput() { Shutdown(); }

bool LcdOutput::Initialize(const char* applicationName, bool persistent, bool autostart) {
  {
    std::lock_guard lock(gClientLock);
    // Only the first user starts the manager; if that fails, its count is taken back so the next
    // output tries again.
    if (Client().users++ == 0 && LcdManagerInit() != LcdError::ok) {
      --Client().users;
      return false;
    }
  }
  initialised_ = true;
  applicationName_ = applicationName != nullptr ? applicationName : "";
  // The context points into applicationName_, which must stay unchanged while the context is used
  // for reconnecting.
  context_.applicationName = applicationName_.c_str();
  context_.persistent = persistent ? 1 : 0;
  context_.autostart = autostart ? 1 : 0;
  // Success doesn't depend on this: with no panel attached the result is still true, and OnUpdate
  // keeps trying.
  Connect();
  return true;
}

// Device and connection are released while the manager is still loaded, since afterwards the calls
// would not be forwarded. A second call returns at once, so the destructor can follow an explicit
// shutdown.
void LcdOutput::Shutdown() {
  if (!initialised_) return;
  CloseDevice();
  Disconnect();
  initialised_ = false;
  std::lock_guard lock(gClientLock);
  if (--Client().users == 0 && LcdManagerInitialised()) LcdManagerDeInit();
}

// The page is borrowed and must outlive its time as the active page. Null makes Draw use the
// output's own page.
void LcdOutput::LockScreen(LcdPage* page) {
  active_ = page;
  locked_ = true;
}

void LcdOutput::UnlockScreen() { locked_ = false; }

// Connects when there is no connection, then opens the first device; "no device" keeps the
// connection for the next try.
void LcdOutput::Connect() {
  if (!initialised_) return;
  if (connection_ < 0) {
    const uint32_t error = LcdManagerConnect(&context_);
    if (error != LcdError::ok) return HandleError(error);
    connection_ = context_.connection;
  }
  if (device_ >= 0) return;
  LcdDeviceDescription description;
  uint32_t error = LcdManagerEnumerate(connection_, 0, &description);
  if (error == LcdError::noDevice) return;
  if (error != LcdError::ok) return HandleError(error);
  LcdOpenContext open;
  open.connection = connection_;
  if ((error = LcdManagerOpen(&open)) != LcdError::ok) return HandleError(error);
  device_ = open.device;
}

// A lost device keeps the connection, so only the device has to be reopened; any other error drops
// both.
void LcdOutput::HandleError(uint32_t error) {
  CloseDevice();
  if (error != LcdError::deviceGone) Disconnect();
}

void LcdOutput::CloseDevice() {
  if (device_ >= 0) LcdManagerClose(device_);
  device_ = -1;
}

void LcdOutput::Disconnect() {
  if (connection_ >= 0) LcdManagerDisconnect(connection_);
  connection_ = -1;
}

void LcdOutput::OnUpdate(uint32_t time) {
  if (active_ != nullptr) {
    active_->OnUpdate(time);
    if (active_->IsExpired()) {
      active_ = nullptr;
      UnlockScreen();
      // The first page in the list that hasn't expired takes over. If there is none, no page is
      // active and the output's own page is drawn.
      for (LcdPage* page : pages_) {
        if (!page->IsExpired()) {
          active_ = page;
          break;
        }
      }
    }
  }
  if (device_ < 0) Connect();
}

void LcdOutput::Draw() {
  LcdPage* page = active_ != nullptr ? active_ : this;
  if (active_ != nullptr) {
    active_->Draw();
  } else {
    LcdPage::Draw();  // the output's own page
  }
  if (device_ >= 0 && page->Surface() != nullptr) {
    const uint32_t error = LcdManagerUpdateBitmap(device_, page->Surface()->GetScreen().data(), priority_);
    if (error != LcdError::ok) HandleError(error);
  }
  // Tested again because an error in the bitmap update above may have closed the device.
  if (device_ < 0) return;
  uint32_t buttons = 0;
  const uint32_t error = LcdManagerReadSoftButtons(device_, &buttons);
  if (error != LcdError::ok) return HandleError(error);
  for (uint32_t bit : {1u, 2u, 4u, 8u}) {
    // The exclusive or picks out changed buttons: going from 1 to 4 reports button 1 up and button
    // 4 down.
    if (((buttons ^ buttons_) & bit) == 0 || active_ == nullptr) continue;
    if ((buttons & bit) != 0) {
      active_->OnSoftButtonDown(static_cast<int>(bit));
    } else {
      active_->OnSoftButtonUp(static_cast<int>(bit));
    }
  }
  // Stored even with no active page, so a button already held doesn't reach a later page as a new
  // press.
  buttons_ = buttons;
}
