/*
 * Answers each question from its arguments alone, reading no game state and changing none, so the
 * caller gathers the inputs and applies the result. Within a function the order of the tests
 * carries the meaning: an earlier test outranks a later one, or a later step reads a mode that an
 * earlier step has already changed.
 */
#include "ui/screens/campaign/CampaignScreenRules.h"

namespace {

// Set 7 ends on 50264: there is no image 50263 in it.
constexpr std::array<TeamIconSet, 8> kTeamIcons = {{
    {50216, 50217, 50218, 50219, 50220, 50221, 50222, 50223},
    {50224, 50225, 50226, 50227, 50228, 50229, 50230, 50231},
    {50208, 50209, 50210, 50211, 50212, 50213, 50214, 50215},
    {50232, 50233, 50234, 50235, 50236, 50237, 50238, 50239},
    {50240, 50241, 50242, 50243, 50244, 50245, 50246, 50247},
    {50248, 50249, 50250, 50251, 50252, 50253, 50254, 50255},
    {50200, 50201, 50202, 50203, 50204, 50205, 50206, 50207},
    {50256, 50257, 50258, 50259, 50260, 50261, 50262, 50264},
}};

constexpr int64_t kRampLead = 1500000, kTaxiLead = 120000;

}  // namespace

const TeamIconSet& TeamIconImages(int colourIndex) {
  // An index outside 0-7 takes row 0, so the reference returned is always into the static table.
  return kTeamIcons[colourIndex >= 0 && colourIndex < 8 ? colourIndex : 0];
}

int StartupTimeCompression(bool ownsGame, bool newBuiltInCampaign, bool hostFound, int hostRate) {
  if (ownsGame && newBuiltInCampaign) return 0;
  if (ownsGame || !hostFound) return 1;
  return hostRate;
}

// The mode can fall two steps in one pass. Asked for ramp (2) with 100000 ms left, it misses the
// 1500000 lead and becomes taxi (1), then misses 120000 and ends as runway (0), the one button
// left enabled and set.
StartChoice ChooseStartButtons(int startMode, int64_t remaining) {
  StartChoice choice;
  choice.mode = startMode;
  if (choice.mode != kRunwayStart && remaining < kRampLead) {
    choice.ramp = {false, 0};
    choice.mode = kTaxiStart;
  } else {
    choice.ramp = {true, static_cast<int16_t>(choice.mode == kRampStart ? 1 : 0)};
  }
  const bool taxiTime = remaining >= kTaxiLead;
  if (taxiTime) {
    choice.taxi = {true, static_cast<int16_t>(choice.mode == kTaxiStart ? 1 : 0)};
  } else {
    choice.taxi = {false, 0};
    choice.mode = kRunwayStart;
  }
  choice.runway = {true, static_cast<int16_t>(!taxiTime || choice.mode == kRunwayStart ? 1 : 0)};
  return choice;
}

int CompressionStateOfBits(uint32_t bits) {
  if ((bits & 0x2) != 0) return 2;
  if ((bits & 0x4) != 0) return 4;
  return (bits & 0x1) == 0 ? 1 : 0;
}

uint32_t OnlineCompressionColour(bool online, int requested, int running, int state) {
  if (!online) return kCompressionMatches;
  if (requested != running) return kCompressionDiffers;
  return state == requested ? kCompressionMatches : kCompressionWaits;
}
