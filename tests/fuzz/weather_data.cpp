// Reads: WeatherClass::ReceiveData, WeatherClass::ReceiveWindChange, ReadShiftCounts
// The two weather messages from the game's owner as a client receives them: Wind Change (41) and
// Weather (42, a part of the cloud map, the shift counts, or a shift). Bit 0 of the first byte
// picks the type; the rest is the message body, decoded by the game's message factory, and the
// decoded message goes to the weather of a 16 by 16 cell theater. Whatever the bytes: nothing is
// read past them, the map keeps its size, and the conditions stay finite.
#include <cmath>
#include <cstdint>
#include <vector>

#include "FuzzCampaignWorld.h"
#include "campaign/Campaign.h"
#include "sim/core/environment/Weather.h"
#include "vortlib/messages/game/WeatherMessages.h"
#include "vu/core/VuMessageWire.h"

namespace {

// The sample theater: 128 campaign grid cells a side, 16 weather cells.
constexpr float kTheaterFeet = 128 * 3279.98f;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (fuzzworld::SetUp(),
                             SetTerrainExtentSource({[] { return kTheaterFeet; }, [] { return kTheaterFeet; }}),
                             TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = 128, true);
  (void)ready;
  if (size < 1) return 0;
  const uint8_t type = (data[0] & 1) != 0 ? WeatherMsg::kType : WindChangeMsg::kType;
  // A copy of exactly the body, so that any read past it is caught.
  const std::vector<VU_BYTE> body(data + 1, data + size);
  fuzzworld::Library library;
  WeatherClass weather;
  weather.Reset();
  const int width = weather.Width(), height = weather.Height();
  VuMessage* message = VuBuildReceivedMessage(type, VuSessionId(FuzzVuLibrary::kRemote),
                                              VuSessionId(FuzzVuLibrary::kLocal), body.data(), body.size());
  if (message == nullptr) return 0;
  message->Ref();
  if (auto* cells = dynamic_cast<WeatherMsg*>(message); cells != nullptr) weather.ReceiveData(*cells);
  if (auto* wind = dynamic_cast<WindChangeMsg*>(message); wind != nullptr) weather.ReceiveWindChange(*wind);
  message->Unref();
  if (weather.Width() != width || weather.Height() != height) __builtin_trap();
  if (!std::isfinite(weather.GetWindSpeed()) || !std::isfinite(weather.GetWindHeading())) __builtin_trap();
  return 0;
}
