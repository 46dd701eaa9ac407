#pragma once
// The campaign screen's decisions that need no window: the teams' icon image sets, the time
// compression a campaign opens with, the start-mode buttons of the start window, the time
// compression display's colour and the map panner's zoom move.
#include <array>
#include <cstdint>

// Eight colour sets of eight image IDs, by a team's colour index.
using TeamIconSet = std::array<int32_t, 8>;
const TeamIconSet& TeamIconImages(int colourIndex);

// The compression the campaign screen opens with: 0 (paused) for a new campaign from a built-in
// start ("save0", "save1", "save2") on the machine that owns the game, 1 on an owner (or without
// a host session), else the rate the host session asks for.
int StartupTimeCompression(bool ownsGame, bool newBuiltInCampaign, bool hostFound, int hostRate);

// The start window's buttons for the player in the lead slot: ramp (6019, 25 minutes before
// take-off), taxi (6016, 2 minutes) and runway (6017, at take-off), and the start mode that
// results. `remaining` is the take-off time minus now, in ms.
struct StartButton {
  bool enabled = true;
  int16_t state = 0;
};
struct StartChoice {
  StartButton ramp, taxi, runway;
  int mode = 0;
};
inline constexpr int kRunwayStart = 0, kTaxiStart = 1, kRampStart = 2;
StartChoice ChooseStartButtons(int startMode, int64_t remaining);

// The time compression display's colours (0x00BBGGRR) and the game's compression state.
inline constexpr uint32_t kCompressionMatches = 0x00FF00, kCompressionDiffers = 0x0000FF, kCompressionWaits = 0x00FFFF;
// The state a game's time-compression bits stand for: 2 with bit 1, else 4 with bit 2, else 1
// with bit 0 clear, else 0.
int CompressionStateOfBits(uint32_t bits);
uint32_t OnlineCompressionColour(bool online, int requested, int running, int state);
