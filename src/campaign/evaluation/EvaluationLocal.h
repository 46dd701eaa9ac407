#pragma once
// What the evaluation's files share and nobody else needs: bounded text copies and the filing of
// events.
#include <cstring>
#include <string>
#include <vector>

#include "campaign/evaluation/MissionEvaluation.h"

namespace evaluation_local {

template <size_t N>
void CopyText(char (&to)[N], const char* from) {
  const char* const text = from != nullptr ? from : "";
  const size_t length = strnlen(text, N - 1);
  std::memcpy(to, text, length);
  to[length] = '\0';
}

// Logs the event ("Event: @time: text", campaign category, debug) and appends it to the list.
void FileEvent(std::vector<EvalEvent>& list, const EvalEvent& event);
// Whether the game the local session plays is a dogfight.
bool InDogfight();
// The time as the event texts show it (hours, minutes and seconds).
std::string TimeText(uint32_t time);

}  // namespace evaluation_local
