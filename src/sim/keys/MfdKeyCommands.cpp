// The front MFDs' keys: the 20 option select buttons round each of the two (the press goes to the
// page the MFD shows) and their gain rockers, on the key press while the player flies his
// aircraft.
#include <array>
#include <utility>

#include "sim/avionics/mfd/MFDClass.h"
#include "sim/input/KeyCommands.h"
#include "sim/keys/IcpKeyCommands.h"
#include "sim/keys/SimKeyContext.h"

using namespace simkeys;

namespace {

constexpr int kLeft = 0, kRight = 1;
constexpr int kButtons = 20;

// OSB n (1 to 20) of MFD `Side`: the page sees button index n - 1 of that MFD. The cockpit has no
// button-state record yet to draw the button pressed in.
template <int Osb, int Side>
void OptionSelectButton(int, int state, CPButtonObject*) {
  if (Pressed(state) == nullptr) return;
  if (MFDClass* mfd = Mfd(Side)) mfd->ButtonPushed(Osb - 1, Side);
}

// The rocker's up end brightens (the level falls towards 0), its down end dims (towards 4).
template <void (MFDClass::*Step)(), int Side>
void GainRocker(int, int state, CPButtonObject*) {
  if (Pressed(state) == nullptr) return;
  if (MFDClass* mfd = Mfd(Side)) (mfd->*Step)();
}

struct Entry {
  int id;
  KeyCommandCallback callback;
};

// The table's rows run SimCBEOSB_1L .. _20L, then _1R .. _20R.
template <int Side, size_t... N>
constexpr std::array<Entry, kButtons> SideEntries(int first, std::index_sequence<N...>) {
  return {Entry{first + static_cast<int>(N), OptionSelectButton<static_cast<int>(N) + 1, Side>}...};
}

const std::array<Entry, kButtons> kLeftButtons = SideEntries<kLeft>(KeyCommandId::SimCBEOSB_1L, std::make_index_sequence<kButtons>{});
const std::array<Entry, kButtons> kRightButtons = SideEntries<kRight>(KeyCommandId::SimCBEOSB_1R, std::make_index_sequence<kButtons>{});

constexpr Entry kGainRockers[] = {
    {KeyCommandId::SimCBEOSB_GAINUP_L, GainRocker<&MFDClass::IncreaseBrightness, kLeft>},
    {KeyCommandId::SimCBEOSB_GAINUP_R, GainRocker<&MFDClass::IncreaseBrightness, kRight>},
    {KeyCommandId::SimCBEOSB_GAINDOWN_L, GainRocker<&MFDClass::DecreaseBrightness, kLeft>},
    {KeyCommandId::SimCBEOSB_GAINDOWN_R, GainRocker<&MFDClass::DecreaseBrightness, kRight>},
};

static_assert(KeyCommandId::SimCBEOSB_20L - KeyCommandId::SimCBEOSB_1L == kButtons - 1);
static_assert(KeyCommandId::SimCBEOSB_20R - KeyCommandId::SimCBEOSB_1R == kButtons - 1);

}  // namespace

void RegisterMfdKeyCommands() {
  for (const auto* entries : {&kLeftButtons, &kRightButtons}) {
    for (const Entry& entry : *entries) RegisterKeyCommand(entry.id, entry.callback);
  }
  for (const Entry& entry : kGainRockers) RegisterKeyCommand(entry.id, entry.callback);
}
