#pragma once
// The time compression list (5002) of the campaign screen's main panel (window 6012) and of the
// tactical engagement screen (window 40024): its item IDs are the rates, item 45210 standing for
// rate 0 (paused); its colour tells whether the running rate is the one asked for. Menu thread.
#include <cstdint>

class C_Base;

inline constexpr int32_t kTimeCompressionList = 5002, kPausedItem = 45210;
inline constexpr int32_t kCampaignMainPanel = 6012, kTacticalMainPanel = 40024;

// Offline: value the requested rate, green when it runs, else red.
void UpdateTimeCompressionDisplay();
// The requested rate as value, coloured by the game's compression state.
void ShowOnlineTimeCompression(int rate);
void InitTimeCompressionDisplay(int rate);
void ClearTimeCompressionDisplay();
// The rate set and shown at once (what the screen's notices and offers do).
void SetAndShowTimeCompression(int rate);
// Set by the list when the player changed the rate by hand during an automatic campaign run.
extern bool gAutoCampaignRateChanged;
// List 5002 (C_TYPE_SELECT): the chosen rate.
void TimeCompressionListCB(int32_t id, int16_t event, C_Base* control);
// The game clock's reset of the compression buttons: both lists cleared and redrawn.
void ResetTimeCompressionButtons();
