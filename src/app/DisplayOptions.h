#pragma once
// The sim's display choice: driver, device, resolution and colour depth.
//
// File "<data>\config\<name>.dsp" (the program uses "display"): the 16-byte record below. A file
// of another size is an older format and gives the defaults; so does one naming a driver or a
// device the machine does not have. Loading hands the size and depth to the display
// configuration as the sim's mode.
#include <cstddef>
#include <cstdint>

class DisplayOptions {
 public:
  static constexpr size_t kRecordSize = 16;

  DisplayOptions();
  // 1024 x 768 x 32 on the preferred driver's best hardware device (driver and device 0 while
  // no device list exists); sets the sim's display mode.
  void SetDefaults();
  // 1 when the file was read and fits this machine's devices; 0 when the defaults were taken.
  int Load(const char* name);
  // Writes "<data>\config\display.dsp"; 1 when written.
  int Save() const;

  void Encode(uint8_t* bytes) const;
  void Decode(const uint8_t* bytes);

  // Offset Size Field
  //      0    2 DispWidth (1024)
  //      2    2 DispHeight (768)
  //      4    4 unused
  //      8    1 DispVideoCard: the Direct3D device within the driver
  //      9    1 DispVideoDriver
  //     10    2 unused
  //     12    4 DispDepth, bits (32)
  template <class W>
  void Walk(W& w) {
    w.U16(DispWidth, 1024);
    w.U16(DispHeight, 768);
    w.Unused(4);
    w.U8(DispVideoCard, 0);
    w.U8(DispVideoDriver, 0);
    w.Unused(2);
    w.I32(DispDepth, 32);
  }

  uint16_t DispWidth = 0;
  uint16_t DispHeight = 0;
  uint8_t DispVideoCard = 0;
  uint8_t DispVideoDriver = 0;
  int32_t DispDepth = 0;

 private:
  void SetSimMode() const;
};

extern DisplayOptions gDisplayOptions;

// The display device list of the graphics device, registered when it has enumerated the drivers.
// Without it every driver and device number is taken as it is.
struct DisplayDeviceList {
  int (*driverCount)() = nullptr;
  int (*preferredDriver)() = nullptr;        // -1 when none
  int (*softwareDevice)(int driver) = nullptr;  // the software (RGB) device's number, -1 when none
  int (*deviceCount)(int driver) = nullptr;
};
void SetDisplayDeviceList(const DisplayDeviceList& list);
