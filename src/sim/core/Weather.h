#pragma once
// The campaign weather object, created once at start-up.

void CreateCampaignWeather();
