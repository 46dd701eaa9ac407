#pragma once
// Saving the running campaign under the player's name from the campaign screen (button 6508), with
// the rules that keep the campaign start files intact, and the clean-up of the saves an
// automatic campaign run leaves behind (window 70205). The archive itself is the campaign's.
#include <cstdint>
#include <string>

#include "campaign/core/CampaignTime.h"

class C_Base;

void SaveCampaignCB(int32_t id, int16_t event, C_Base* control);
void SaveCampaignOKCB(int32_t id, int16_t event, C_Base* control);
void SaveCampaignFile(int32_t id, int16_t event, C_Base* control);
void EndAutoCampaignCB(int32_t id, int16_t event, C_Base* control);
void DeleteAutoSaveFilesCB(int32_t id, int16_t event, C_Base* control);

// The name the save window offers: "<text 403>-<text 127> <day> <hh> <mm> <ss>" at the time.
std::string DefaultCampaignSaveName(const char* campaignText, const char* dayText, CampaignTime time);
// Saves the campaign under the name as the session's role allows (what the save window's OK does
// once the name is accepted); 1 when saved.
int SaveCampaignAs(const std::string& name);
