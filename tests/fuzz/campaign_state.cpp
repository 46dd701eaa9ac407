// Reads: DecodeCampaignStateBlock, joinhooks::DecodePriorities, DecodePriorities, ReceivePrimaryObjectivePriorities,
//  ApplyPrimaryObjectivePriorities
// The campaign's state block (time, the engagement's set-up, its teams) and the primary-objective
// priorities the game's owner sends (Camp Data's priorities, and the join data's part of them,
// which reaches the campaign through the join-data hooks the campaign registers).
// The first byte picks the reader (modulo 3: the state block, the priorities from the game's
// owner, the priorities from a machine that is not the owner); the rest is the body. Whatever
// the bytes: nothing is read past them; a state block that decodes encodes to bytes that decode
// to the same block and encode again to themselves.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCampaignWorld.h"
#include "campaign/CampaignJoinData.h"
#include "campaign/CampaignState.h"
#include "campaign/planning/PrimaryObjectiveData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (fuzzworld::SetUp(), RegisterCampaignJoinData(nullptr), true);
  (void)ready;
  if (size < 1) return 0;
  // A copy of exactly the body, so that any read past it is caught.
  const std::vector<uint8_t> body(data + 1, data + size);
  switch (data[0] % 3) {
    case 0: {
      CampaignStateBlock block;
      std::string problem;
      if (!DecodeCampaignStateBlock(body.data(), body.size(), block, &problem)) {
        if (problem.empty()) __builtin_trap();
        break;
      }
      const std::vector<uint8_t> written = EncodeCampaignStateBlock(block);
      CampaignStateBlock again;
      if (!DecodeCampaignStateBlock(written.data(), written.size(), again, &problem)) __builtin_trap();
      if (EncodeCampaignStateBlock(again) != written) __builtin_trap();
      break;
    }
    case 1: {
      fuzzworld::Library library;
      joinhooks::DecodePriorities(library.Remote(), body);
      break;
    }
    default: {
      fuzzworld::Library library;
      ReceivePrimaryObjectivePriorities(vuLocalSessionEntity, body);
      break;
    }
  }
  return 0;
}
