#pragma once
// The version of campaign data: what this program writes, and the version of the data being read
// (a saved game's, set for the time its files are read), by which every decoder leaves the fields
// an older version lacks at their defaults.
inline constexpr int kCampaignDataVersion = 85;

int GetCampaignDataVersion();
void SetCampaignDataVersion(int version);

// Sets the version for the life of the object and puts the previous one back.
class ScopedCampaignDataVersion {
 public:
  explicit ScopedCampaignDataVersion(int version) : previous_(GetCampaignDataVersion()) { SetCampaignDataVersion(version); }
  ~ScopedCampaignDataVersion() { SetCampaignDataVersion(previous_); }
  ScopedCampaignDataVersion(const ScopedCampaignDataVersion&) = delete;
  ScopedCampaignDataVersion& operator=(const ScopedCampaignDataVersion&) = delete;

 private:
  int previous_;
};
