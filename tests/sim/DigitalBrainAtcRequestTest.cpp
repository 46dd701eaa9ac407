// The ATC requests an AI pilot sends, as they leave for the airbase's owner: every status's
// record as it goes onto the wire is checked by a Python peer of the record; with "MPFix" on the
// request goes to the session that owns the airbase, off to the local game; a status without a
// request sends nothing and is reported.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "LandingTestSupport.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "app/ConfigVars.h"
#include "sim/aircraft/Aircraft.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuMessage.h"
#include "vu/core/VuSessionEntity.h"

namespace simtest {
namespace {

constexpr uint32_t kOwnerAddress = 0x7F000002;  // the airbase's owner, 127.0.0.2

// A brain whose requests take the program's own road.
class RequestingBrain : public LandingBrain {
 public:
  using LandingBrain::LandingBrain;
  void SendAtcRequest(VuEntity* airbase, int status) override { DigitalBrain::SendAtcRequest(airbase, status); }
};

// The airbase owner's session: what reaches it is kept as its wire bytes.
class OwnerSession : public VuSessionEntity {
 public:
  OwnerSession() : VuSessionEntity(0xFFFFFFFF, "airbase owner") {
    SetSessionId(kOwnerAddress);
    SetId(VuSessionId(kOwnerAddress));
    SetOwnerIdQuietly(VuSessionId(kOwnerAddress));
  }
  int SendMessage(VuMessage* message) override {
    std::vector<VU_BYTE> wire(static_cast<size_t>(message->Size()) + 3);
    const int length = VuEncodeMessage(message, wire.data(), wire.size());
    wire.resize(static_cast<size_t>(length > 0 ? length : 0));
    if (message->Type() == 46) received.push_back(wire);
    return length > 0 ? length : -1;
  }
  std::vector<std::vector<VU_BYTE>> received;
};

class AtcRequestTest : public LandingTest {
 protected:
  void SetUp() override {
    LandingTest::SetUp();
    savedFix_ = g_bMPFix;
    // The communications are up: posting sends to other sessions.
    savedGlobal_ = vuGlobalGroup;
    savedLocal_ = vuLocalSession;
    global_ = new VuGlobalGroup;
    global_->SetConnected(true);
    VuReferenceEntity(global_);
    vuGlobalGroup = global_;
    if (vuLocalSession.creator == 0) vuLocalSession = VuSessionId(0x7F000003);
    owner_ = new OwnerSession();
    VuReferenceEntity(owner_);
    ASSERT_EQ(vuDatabase->SilentInsert(owner_), 1);
    airbase_->SetOwnerId(owner_->Id());
    AircraftClass* a = Plane(-20000.0f, 0.0f, -3000.0f, 300.0f, false);
    auto brain = std::make_unique<RequestingBrain>(a, a->theAirframe.get());
    brain_ = brain.get();
    brain_->airbaseId = airbase_->Id();
    a->theBrain = std::move(brain);
  }
  void TearDown() override {
    g_bMPFix = savedFix_;
    vuGlobalGroup = savedGlobal_;
    vuLocalSession = savedLocal_;
    VuDeReferenceEntity(global_);
    vuDatabase->Remove(owner_);
    VuDeReferenceEntity(owner_);
    LandingTest::TearDown();
  }
  static std::string Hex(const std::vector<VU_BYTE>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (VU_BYTE b : bytes) text += std::string{digits[b >> 4], digits[b & 15]};
    return text.empty() ? "-" : text;
  }

  OwnerSession* owner_ = nullptr;
  VuGlobalGroup* global_ = nullptr;
  VuGlobalGroup* savedGlobal_ = nullptr;
  VU_ID savedLocal_;
  RequestingBrain* brain_ = nullptr;
  bool savedFix_ = false;
};

TEST_F(AtcRequestTest, EveryStatusGoesToTheAirbasesOwnerAsTheRecordThePythonPeerBuilds) {
  g_bMPFix = true;
  TempFolder folder;
  const std::string table = folder.Path() + "/requests.txt";
  std::ofstream out(table);
  const VU_ID aircraft = brain_->Self()->Id(), airbase = airbase_->Id();
  int reported = 0;
  for (int status = 0; status <= AtcStatus::mNoWaitForLanding; ++status) {
    LogCapture log;
    owner_->received.clear();
    brain_->SendATCMsg(status);
    ASSERT_LE(owner_->received.size(), 1u) << status;
    reported += log.Count("Sending unknown ATC message type");
    out << status << ' ' << aircraft.num << ' ' << aircraft.creator << ' ' << airbase.num << ' ' << airbase.creator
        << ' ' << Hex(owner_->received.empty() ? std::vector<VU_BYTE>{} : owner_->received[0]) << '\n';
  }
  out.close();
  EXPECT_EQ(reported, 5);  // 15, 36, 38, 39 and 40
  const std::string result = testsupport::RunTool(std::string(SYSTEM_PYTHON) + " " + ATC_MSG_PEER + " " + table);
  EXPECT_EQ(result, "ok 36\n");
}

TEST_F(AtcRequestTest, WithoutTheFixTheRequestGoesToTheLocalGameAndWithoutAnAirbaseNothingGoes) {
  g_bMPFix = false;
  brain_->SendATCMsg(AtcStatus::lReqClearance);
  EXPECT_TRUE(owner_->received.empty());
  g_bMPFix = true;
  brain_->airbaseId = VU_ID{};
  brain_->SendATCMsg(AtcStatus::lReqClearance);
  EXPECT_TRUE(owner_->received.empty());
}

}  // namespace
}  // namespace simtest
