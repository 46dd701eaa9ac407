#pragma once
// The mission evaluation's event texts in the string table: the aircraft slots (1-4), the event
// texts of the campaign and tactical engagement (1700-1726) and of instant action and dogfight
// (1750-1773), the miss and hit marks of a shot (1799, 1798) and the two printf texts of a shot at
// the player (4006 with a recorded shooter, 4007 without).
#include <string>
#include <vector>

void AddSampleEvaluationTexts(std::vector<std::string>& strings);
