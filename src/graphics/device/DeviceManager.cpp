/*
 * Lists the display drivers with their devices and modes, and opens a DXContext on a chosen
 * combination. Setup fills the list from the OpenGL adapter, whose data the functions at the top
 * turn into DirectDraw-style identifiers and capabilities. The lookups then work by index into
 * that list and answer an index out of range with null or false, and a failed search with -1. The
 * pointers they return lead into the list itself, so a new Setup or SetDriversForTest makes them
 * invalid.
 */
#include "graphics/device/DeviceManager.h"

#include <cstdio>

#include "app/log/LogFile.h"
#include "graphics/device/DXContext.h"
#include "platform/DebugOutput.h"
#include "platform/video/GlContext.h"
#include "platform/video/VideoDisplay.h"

DeviceManager TheDeviceManager;

namespace {

constexpr uint32_t kVoodooVendor = 0x121A;

// The format must consume exactly one 32-bit value. Text beyond 159 characters is cut off.
void DebugLine(const char* format, uint32_t value) {
  char text[160];
  std::snprintf(text, sizeof text, format, value);
  platform::DebugOutput(text);
}

}  // namespace

DeviceIdentifier IdentifyOpenGLDriver(const platform::video::AdapterInfo& adapter) {
  DeviceIdentifier id;
  id.driver = adapter.vendor;
  id.description = adapter.renderer;
  // The first part ends up highest: 4, 6, 0, 1 become 0x0004000600000001, the layout that
  // DXContext::Init takes apart for its log line.
  for (const uint16_t part : adapter.versionParts) id.driverVersion = (id.driverVersion << 16) | part;
  // OpenGL does not say which PCI device it runs on: the ids stay 0.
  return id;
}

// Apart from the acceleration bit, which a software adapter lacks, the set is fixed.
// DXContext::CreateDevice looks for the zBuffer bit in it before it attaches a depth buffer.
DriverCaps DescribeOpenGLDriver(const platform::video::AdapterInfo& adapter) {
  using namespace platform::video;
  DriverCaps caps;
  caps.caps = DriverCapsBits::blitStretch | DriverCapsBits::colorKey;
  if (!adapter.software) caps.caps |= DriverCapsBits::accelerated3D;
  caps.caps2 = DriverCaps2Bits::canRenderWindowed;
  caps.surfaceCaps = Caps::backBuffer | Caps::complex | Caps::flip | Caps::offscreenPlain | Caps::primarySurface |
                     Caps::systemMemory | Caps::texture | Caps::device3D | Caps::videoMemory | Caps::zBuffer |
                     Caps::localVideoMemory;
  return caps;
}

// Without an adapter only the GUID is filled in and the rest keeps its defaults, so callers get a
// description either way.
D3DDeviceDesc DescribeOpenGLDevice(const DeviceGuid& device) {
  D3DDeviceDesc desc;
  desc.deviceGUID = device;
  const platform::video::AdapterInfo* adapter = platform::video::QueryAdapter();
  if (adapter == nullptr) return desc;
  PrimitiveCaps caps;
  caps.textureFilterCaps = FilterCaps::minfPoint | FilterCaps::minfLinear | FilterCaps::mipfPoint |
                           FilterCaps::mipfLinear | FilterCaps::magfPoint | FilterCaps::magfLinear;
  // A maximum of 1.0 means no anisotropic filtering. Both bits are set together because
  // CanDoAnisotropic asks for both.
  if (adapter->maxAnisotropy > 1.0f) caps.textureFilterCaps |= FilterCaps::minfAnisotropic | FilterCaps::magfAnisotropic;
  caps.alphaCmpCaps = CompareCaps::all;
  caps.zCmpCaps = CompareCaps::all;
  caps.textureCaps = TextureCaps::perspective | TextureCaps::alpha;
  desc.dpcTriCaps = caps;
  desc.dpcLineCaps = caps;
  desc.dwMaxTextureWidth = static_cast<uint32_t>(adapter->maxTextureSize);
  desc.dwMaxTextureHeight = static_cast<uint32_t>(adapter->maxTextureSize);
  desc.dwMaxAnisotropy = static_cast<uint32_t>(adapter->maxAnisotropy);
  desc.renderBitDepths = 0x400 | 0x100;
  desc.zBufferBitDepths = 0x400 | 0x200 | 0x100;
  return desc;
}

// Works by exclusion: an unknown or null GUID counts as hardware here, whereas DeviceKindOf treats
// it as software.
bool DeviceManager::D3DDeviceInfo::IsHardware() const {
  const DeviceGuid& id = description.deviceGUID;
  return !(id == IID_IDirect3DRGBDevice || id == IID_IDirect3DRefDevice || id == IID_IDirect3DRampDevice ||
           id == IID_IDirect3DMMXDevice);
}

bool DeviceManager::D3DDeviceInfo::CanDoAnisotropic() const {
  const uint32_t both = FilterCaps::minfAnisotropic | FilterCaps::magfAnisotropic;
  return (description.dpcTriCaps.textureFilterCaps & both) == both;
}

// The description comes before the name. Both are strings, so swapped arguments would still
// compile.
DeviceManager::DDDriverInfo::DDDriverInfo(const DeviceGuid& driverGuid, std::string descriptionText,
                                          std::string nameText)
    : guid(driverGuid), name(std::move(nameText)), description(std::move(descriptionText)) {}

// Without an adapter it returns before touching any member; Setup recognises that by the empty
// device list of its new entry.
void DeviceManager::DDDriverInfo::EnumD3DDrivers() {
  const std::shared_ptr<platform::video::Display> display = platform::video::Display::Create();
  const platform::video::AdapterInfo* adapter = display->Adapter();
  if (adapter == nullptr) {
    DebugLine("DeviceManager::DDDriverInfo::EnumD3DDrivers - Error 0x%X\n",
              static_cast<uint32_t>(platform::video::Result::noDevice));
    return;
  }
  identifier = IdentifyOpenGLDriver(*adapter);
  devices.clear();
  D3DDeviceInfo device;
  // A software adapter is listed as the RGB device, which is what makes IsHardware false and lets
  // FindRGBDevice find it.
  device.description = DescribeOpenGLDevice(adapter->software ? IID_IDirect3DRGBDevice : IID_IDirect3DHALDevice);
  device.name = adapter->renderer;
  device.descriptionText = "OpenGL " + adapter->version;
  devices.push_back(std::move(device));
  modes = display->EnumDisplayModes();
  caps = DescribeOpenGLDriver(*adapter);
}

// The range is tested before the cast, since a negative index would turn into a huge size_t. The
// pointer holds only as long as the devices list is unchanged.
const DeviceManager::D3DDeviceInfo* DeviceManager::DDDriverInfo::GetDevice(int m) const {
  return m >= 0 && m < DeviceCount() ? &devices[static_cast<size_t>(m)] : nullptr;
}

const char* DeviceManager::DDDriverInfo::GetDeviceName(int m) const {
  const D3DDeviceInfo* device = GetDevice(m);
  return device != nullptr ? device->name.c_str() : nullptr;
}

const platform::video::DisplayMode* DeviceManager::DDDriverInfo::GetMode(int k) const {
  return k >= 0 && k < ModeCount() ? &modes[static_cast<size_t>(k)] : nullptr;
}

// All three values must match exactly; no nearest mode is offered. Among duplicates the lowest
// index wins.
int DeviceManager::DDDriverInfo::FindMode(int width, int height, int depth) const {
  for (int k = 0; k < ModeCount(); ++k) {
    const auto& mode = modes[static_cast<size_t>(k)];
    if (mode.width == width && mode.height == height && mode.depth == depth) return k;
  }
  return -1;
}

// Gives -1 for a hardware adapter, which EnumD3DDrivers lists as a HAL device.
int DeviceManager::DDDriverInfo::FindRGBDevice() const {
  for (int m = 0; m < DeviceCount(); ++m) {
    if (devices[static_cast<size_t>(m)].description.deviceGUID == IID_IDirect3DRGBDevice) return m;
  }
  return -1;
}

bool DeviceManager::DDDriverInfo::CanRenderWindowed() const {
  return (caps.caps2 & DriverCaps2Bits::canRenderWindowed) != 0;
}

bool DeviceManager::DDDriverInfo::IsVoodooVendor() const { return identifier.vendorId == kVoodooVendor; }

// Only devices 1 and 2 of this vendor are refused; its device 3 passes. Identifiers from
// IdentifyOpenGLDriver pass too, as their ids are 0.
bool DeviceManager::DDDriverInfo::SupportsWindowedMode() const {
  return !(identifier.vendorId == kVoodooVendor && (identifier.deviceId == 1 || identifier.deviceId == 2));
}

void DeviceManager::Setup() {
  // The one driver of this machine is its OpenGL display; it lists itself like any driver.
  drivers_.clear();
  // Built aside and added only once it has a device, so a driver without devices never gets into
  // the list.
  DDDriverInfo primary(kNullGuid, "Primary Display Driver (OpenGL)", "display");
  primary.EnumD3DDrivers();
  if (primary.DeviceCount() == 0) {
    DebugLine("DeviceManager::Setup - Error 0x%X\n", static_cast<uint32_t>(platform::video::Result::noDevice));
    drivers_.clear();
    return;
  }
  drivers_.push_back(std::move(primary));
  setUp_ = true;
}

// Clears only the flag; the driver list stays in place and can still be read.
void DeviceManager::Cleanup() {
  if (!setUp_) return;
  setUp_ = false;
}

void DeviceManager::SetDriversForTest(std::vector<DDDriverInfo> drivers) {
  drivers_ = std::move(drivers);
  setUp_ = true;
}

const DeviceManager::DDDriverInfo* DeviceManager::GetDriver(int n) const {
  return n >= 0 && n < DriverCount() ? &drivers_[static_cast<size_t>(n)] : nullptr;
}

const char* DeviceManager::GetDriverName(int n) const {
  const DDDriverInfo* driver = GetDriver(n);
  return driver != nullptr ? driver->description.c_str() : nullptr;
}

// The primary driver is the one with a null GUID, which Setup gives to its single entry.
int DeviceManager::FindPrimaryDriver() const {
  for (int n = 0; n < DriverCount(); ++n) {
    if (drivers_[static_cast<size_t>(n)].guid.IsNull()) return n;
  }
  return -1;
}

const char* DeviceManager::GetDeviceName(int n, int m) const {
  const DDDriverInfo* driver = GetDriver(n);
  return driver != nullptr ? driver->GetDeviceName(m) : nullptr;
}

// The device index is ignored because modes belong to the driver. Here m counts modes, while in
// CreateContext m is the device and k the mode. On false the three outputs are left untouched.
bool DeviceManager::GetMode(int n, int, int m, int* width, int* height, int* depth) const {
  const DDDriverInfo* driver = GetDriver(n);
  const platform::video::DisplayMode* mode = driver != nullptr ? driver->GetMode(m) : nullptr;
  if (mode == nullptr) return false;
  *width = mode->width;
  *height = mode->height;
  *depth = mode->depth;
  return true;
}

// The caller receives the context with its one initial reference and must Release it. Null means
// that an index was out of range or that Init failed.
DXContext* DeviceManager::CreateContext(int n, int m, int k, bool fullScreen, platform::Window* window) const {
  const DDDriverInfo* driver = GetDriver(n);
  const D3DDeviceInfo* device = driver != nullptr ? driver->GetDevice(m) : nullptr;
  const platform::video::DisplayMode* mode = driver != nullptr ? driver->GetMode(k) : nullptr;
  if (device == nullptr || mode == nullptr) return nullptr;
  auto* context = new DXContext();
  // Both GUIDs must be in place before Init, which derives the device kind from guidDevice.
  context->guidDriver = driver->guid;
  context->guidDevice = device->description.deviceGUID;
  LogPrint(LogCat::graphics, LogLevel::notice, "DeviceManager::CreateContext - %s\n", device->name.c_str());
  // A context whose set-up failed is not handed out: the caller falls back to another driver.
  if (!context->Init(window, mode->width, mode->height, mode->depth, fullScreen)) {
    // The destructor is private, so Release is the way to destroy the context: the count drops
    // from 1 to 0, which runs Cleanup and the delete.
    context->Release();
    return nullptr;
  }
  return context;
}
