#pragma once
// The team status window (81004) of the campaign screen: the two main sides (the teams of
// countries 2 and 6) compared statistic by statistic, each row a list (6226..6229) choosing the
// statistic and two bars, one per side, whose width is the side's share of the larger peak.
#include <cstdint>

class C_Base;

inline constexpr int kFirstReferenceTeam = 2, kSecondReferenceTeam = 6;

// A statistic's value for the team and the value a full bar stands for (the table of statistics
// 6230..6242; any other ID is 0 of 1).
struct TeamBarValue {
  int32_t value = 0, maximum = 1;
};
TeamBarValue TeamStatisticValue(int32_t statistic, int team);
// The bar's width: value x full width / maximum, never wider than the full width (a maximum of
// 0 counts as 1,000,000).
int32_t TeamBarWidth(int32_t value, int32_t maximum, int32_t fullWidth);

// Every 20th run of the screen timer.
void RefreshTeamStatus(int32_t window);
void UpdateTeamBar(C_Base* bar, int32_t statistic, int team);
void TeamBarSelectCB(int32_t id, int16_t event, C_Base* control);
