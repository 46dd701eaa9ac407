// Saving the sample campaign from the campaign screen: the owner's save counts on, a client's save
// is stamped as its own while the running campaign keeps its identifiers, and a Python reader of
// the archive's directory finds the same entries as in a save the campaign makes itself.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "SampleCampaign.h"
#include "TempFolder.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/Campaign.h"
#include "campaign/files/CampArchive.h"
#include "resmgr/CampFile.h"
#include "ui/screens/campaign/CampaignSave.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuDatabase.h"

namespace {

// The archive's directory as a reader outside the program sees it: the offset at 0, then at
// that offset the count and per entry its name length, name, offset and size.
const char* const kDirectoryPeer = R"PY(
import struct, sys
data = open(sys.argv[1], 'rb').read()
at = struct.unpack_from('<I', data, 0)[0]
count = struct.unpack_from('<I', data, at)[0]
at += 4
for _ in range(count):
    n = data[at]
    name = data[at + 1:at + 1 + n].decode()
    offset, size = struct.unpack_from('<II', data, at + 1 + n)
    assert offset + size <= len(data)
    print(name.split('.')[-1])
    at += 1 + n + 8
)PY";

std::set<std::string> PeerEntries(const TempFolder& scripts, const std::string& archive) {
  const std::string script = scripts / "directory.py";
  testsupport::WriteBytes(script, std::vector<uint8_t>(kDirectoryPeer, kDirectoryPeer + std::strlen(kDirectoryPeer)));
  std::istringstream lines(testsupport::RunTool(std::string(SYSTEM_PYTHON) + " '" + script + "' '" + archive + "'"));
  std::set<std::string> kinds;
  for (std::string line; std::getline(lines, line);) kinds.insert(line);
  return kinds;
}

class PlayerSession : public VortanSessionEntity {
 public:
  explicit PlayerSession(VU_ID local) : VortanSessionEntity(0xFFFFFFFFu, "player") {
    SetId(local);
    SetOwnerIdQuietly(local);
  }
};

class CampaignSaveAsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetNotBuiltYetTrace(true);
    ASSERT_TRUE(sample_.Ready()) << sample_.Problem();
    ASSERT_EQ(TheCampaign.LoadScenarioData(4, "Save0"), 1);
  }
  void TearDown() override { SetNotBuiltYetTrace(false); }
  // The identifiers the saved game's state holds (read into the campaign, which is loaded
  // again afterwards by the fixture's end).
  static std::pair<int32_t, int32_t> SavedIdentifiers(const char* name) {
    EXPECT_TRUE(StartReadCampArchive(4, name));
    const CampFileBytes bytes = ReadCampFile(name, "cmp");
    EndReadCampArchive();
    EXPECT_TRUE(bytes);
    if (!bytes) return {0, 0};
    EXPECT_GT(TheCampaign.DecodeState(reinterpret_cast<const uint8_t*>(bytes.data.get()) + 4, bytes.size - 4, name), 0);
    return {TheCampaign.CreatorId, TheCampaign.SaveSequence};
  }

  TempFolder save_, scripts_;
  SampleCampaign sample_{CALIX_SAMPLE_DATA, save_.Path(), true};
};

TEST_F(CampaignSaveAsTest, TheOwnersSaveCountsOnAndListsTheEntriesOfTheCampaignsOwnSave) {
  const int32_t creator = TheCampaign.CreatorId, sequence = TheCampaign.SaveSequence;
  ASSERT_EQ(SaveCampaignAs("My War"), 1);
  EXPECT_EQ(TheCampaign.SaveSequence, sequence + 1);
  ASSERT_EQ(TheCampaign.SaveCampaign(4, "Direct", 0), 1);
  const std::set<std::string> ours = PeerEntries(scripts_, save_ / "My War.cam");
  EXPECT_EQ(ours, PeerEntries(scripts_, save_ / "Direct.cam"));
  EXPECT_EQ(ours.count("cmp"), 1u);
  EXPECT_EQ(SavedIdentifiers("My War"), std::make_pair(creator, sequence + 1));
}

TEST_F(CampaignSaveAsTest, AClientsSaveIsItsOwnAndTheRunningCampaignKeepsItsIdentifiers) {
  TheCampaign.CreatorId = 0x0B000002;
  TheCampaign.SaveSequence = 7;
  auto* session = new PlayerSession(vuLocalSession);  // it joined another machine's game
  VuReferenceEntity(session);
  VuSessionEntity* previous = vuLocalSessionEntity;
  vuLocalSessionEntity = session;
  const int saved = SaveCampaignAs("Client");
  vuLocalSessionEntity = previous;
  VuDeReferenceEntity(session);
  ASSERT_EQ(saved, 1);
  EXPECT_EQ(TheCampaign.CreatorId, 0x0B000002);
  EXPECT_EQ(TheCampaign.SaveSequence, 7);
  EXPECT_EQ(SavedIdentifiers("Client"), std::make_pair(static_cast<int32_t>(vuLocalSession.creator), 1));
}

}  // namespace
