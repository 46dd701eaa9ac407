#pragma once
class Installation;

// The sample theater's campaign data in its campaign folder: the AI input profile "Vortan4.AII".
void WriteSampleCampaign(const Installation& data);
