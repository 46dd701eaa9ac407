#pragma once
// Campaign time: unsigned 32-bit milliseconds since the campaign's epoch. Every reader of the
// campaign clock gets it here; only the campaign thread, the game clock's start (InitGameTime)
// and the state loader set it. Reading it is one atomic load.
#include <cstdint>

using CampaignTime = uint32_t;

inline constexpr CampaignTime kCampaignSecond = 1000;
inline constexpr CampaignTime kCampaignMinute = 60000;
inline constexpr CampaignTime kCampaignHour = 3600000;
inline constexpr CampaignTime kCampaignDay = 86400000;

// TheCampaign's current time.
CampaignTime GetCampaignTime();

// Bands of the day that tasking and weather use.
namespace DayBand {
enum : int { night = 1, dawn = 2, day = 3, dusk = 4 };
}
// The band of a time (taken modulo one day): night before 05:00 and from 21:00, dawn until 07:00,
// day until 19:00 (68,399,999 ms is still day), dusk until 21:00.
int GetDayBand(CampaignTime time);
