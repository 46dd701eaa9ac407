// The campaign's two news lists: the events that campaign event messages bring, newest first,
// each list bounded by its AI input length.
#include <algorithm>
#include <string>
#include <utility>

#include "app/NamedCriticalSection.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignLoop.h"
#include "campaign/objectives/CampaignTextFormat.h"
#include "campaign/evaluation/MissionEvaluation.h"
#include "campaign/files/CampAIInputs.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/messages/game/CampaignMessages.h"

namespace {

constexpr uint8_t kPriorityEvent = 0x01;
constexpr size_t kEventTextLength = 512;
constexpr uint32_t kEffectEventKind = 4;

// The message's text record as the event text builder reads it.
CampaignEventData EventData(const CampEventText& record) {
  CampaignEventData data;
  data.textEntry = static_cast<int16_t>(record.textId);
  data.x = record.x;
  data.y = record.y;
  // Flattens the two entities into number and creator pairs: entity 0 fills ids 0 and 1, entity 1
  // fills ids 2 and 3.
  for (size_t i = 0; i < 2; ++i) {
    data.ids[2 * i] = record.entity[i].num;
    data.ids[2 * i + 1] = record.entity[i].creator;
    data.countries[i] = record.country[i];
  }
  // The copy checks no bounds, so textIds must hold at least as many elements as the record's
  // items.
  std::copy(std::begin(record.items), std::end(record.items), data.textIds.begin());
  return data;
}

}  // namespace

int CampaignClass::AddCampaignEvent(CampaignEvent event) {
  const NamedLockGuard lock(campCritical);
  const bool priority = (event.flags & kPriorityEvent) != 0;
  std::deque<CampaignEvent>& list = priority ? PriorityEvents : StandardEvents;
  // Only the newest text is compared, not place or time: A, A keeps one event, but A, B, A keeps
  // three.
  if (!list.empty() && list.front().text == event.text) return 0;
  list.push_front(std::move(event));
  const int length = priority ? gCampAIInputs.PriorityEventqueueLength : gCampAIInputs.StandardEventqueueLength;
  // Cuts from the back, where the oldest events are. Taking the smaller size keeps the list from
  // being padded with blank events, and a length of 0 or less empties it, though 1 is still
  // returned.
  list.resize(std::min(list.size(), static_cast<size_t>(std::max(length, 0))));
  return 1;
}

int ReceiveCampaignEvent(const CampEventMsg& message) {
  // AddCampaignEvent takes the same lock again further down, so "campCritical" has to allow
  // repeated entry by one thread.
  const NamedLockGuard lock(campCritical);
  if (!TheCampaign.HasFlags(CampFlag::loaded)) return -1;
  CampaignEvent event;
  event.x = message.text.x;
  event.y = message.text.y;
  event.time = TheCampaign.CurrentTime.load();
  event.flags = message.flags & kPriorityEvent;
  event.team = message.team;
  if (message.kind == kEffectEventKind) NotBuiltYet("the special effect of a campaign event near the player");
  event.text = ExpandEventText(kEventTextLength, EventData(message.text), {});
  // Must come before the event is moved into the list, which gives its text away. The evaluation
  // therefore also hears of events that the list then drops as repeats.
  if (MissionEvaluationClass* evaluation = TheMissionEvaluation()) {
    evaluation->RegisterRelatedEvent(event.x, event.y, event.team, static_cast<int>(message.kind), event.text);
  }
  // The screens are told only when a list changed, and still under the lock; a dropped repeat also
  // ends in 0.
  if (TheCampaign.AddCampaignEvent(std::move(event)) != 0) {
    if (const auto changed = CurrentCampaignScreenHooks().newsChanged) changed();
  }
  return 0;
}
