#pragma once
// What an instrument object asks of the cockpit that owns it: the renderer it draws with in the
// drawing pass, whether the cockpit is drawn through the 3D device, the cockpit's fonts, its
// up-front controls, the ILS bar state its attitude indicators share and the colour of the view
// cues. The cockpit manager answers; the objects sit below it and know it only through this.
#include <cstdint>
#include <vector>

class CockpitSwitches;
class HsiData;
class ICPClass;
class Render2D;

// The clock hands the cockpit's clock callbacks keep between their runs (hours, minutes, seconds).
struct CockpitClockHands {
  float hour = 0.0f, minute = 0.0f, second = 0.0f;
};

// The ILS steering bars, shared by every attitude indicator of one cockpit (angles in radians);
// made with the manager, so a new flight starts them afresh.
struct CockpitIlsBars {
  float lateral = -0.1745329f, vertical = -0.03490658f;
  int stowed = 0;
};

class CockpitHost {
 public:
  virtual ~CockpitHost() = default;
  virtual Render2D* HostRenderer() const = 0;
  virtual bool HostDrawnThrough3D() const = 0;
  virtual int HostSABoxFont() = 0;
  virtual int HostDEDFont() = 0;
  virtual ICPClass* HostIcp() const = 0;
  virtual CockpitIlsBars& HostIlsBars() = 0;
  virtual uint32_t HostCueColour() const = 0;
  // The 8-bit template every piece is cut from (none before it is read), and its size.
  virtual const std::vector<uint8_t>* HostTemplatePixels(int* width, int* height) const = 0;
  // The HSI's numbers (2D cockpit only), the switch state and the clock hands; none by default.
  virtual HsiData* HostHsi() { return nullptr; }
  virtual CockpitSwitches* HostSwitches() { return nullptr; }
  virtual CockpitClockHands* HostClockHands() { return nullptr; }
};
