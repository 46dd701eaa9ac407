#pragma once
class Installation;

// The sample theater's campaign data in its campaign folder: the AI input profile "Vortan4.AII" and the tactics table "Vortan4.tt".
void WriteSampleCampaign(const Installation& data);
