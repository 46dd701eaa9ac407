#pragma once
// What the post-mission evaluation hands to the pilot's logbook, which the menus hold above the
// campaign: the program registers the logbook's answers at start-up. Until then each call is
// reported as not built yet and nothing is recorded.
#include <functional>

struct EvalResultBlock;

struct EvaluationLogbookHooks {
  // Flight hours added (instant action, tactical engagement), the ace factor set, the logbook
  // saved.
  void (*addFlightHours)(float hours) = nullptr;
  void (*setAceFactor)(float factor) = nullptr;
  void (*save)() = nullptr;
  // A dogfight's result: won 1, lost -1, neither 0.
  void (*recordDogfight)(int won, float hours, bool versusHumans, int kills, int killed, int humanKills,
                         int killedByHumans) = nullptr;
  // A campaign mission's result block (flag 0x20: it does not count).
  void (*recordCampaignMission)(const EvalResultBlock& block) = nullptr;
};

void SetEvaluationLogbookHooks(const EvaluationLogbookHooks& hooks);
const EvaluationLogbookHooks& CurrentEvaluationLogbookHooks();
