#pragma once
// Campaign events: happenings the campaign announces with a movie. The campaign's message
// handling queues them from its own thread; the campaign screen plays them on the main thread
// through message 1053 (the campaign paused meanwhile), lists each with its time as a button of
// window 6450, and plays one again when its line is pressed (message 1069).
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "campaign/core/CampaignTime.h"

class C_Base;

// The events waiting to be played, oldest first: at most 15, each ID once. Its lock is held only
// to copy an event in or to take the first one out, never while a movie plays.
class CampaignEventQueue {
 public:
  static constexpr size_t kCapacity = 15, kTextLength = 79;
  struct Event {
    uint32_t id = 0;
    CampaignTime time = 0;
    std::string text;
  };
  // False when the ID waits already or 15 wait; the text is cut to 79 characters.
  bool Add(uint32_t id, CampaignTime time, const char* text);
  // Takes the first event out, the others moving up; false when none waits.
  bool TakeFirst(Event* event);
  size_t Count() const;
  void Clear();

 private:
  mutable std::mutex lock_;
  std::vector<Event> events_;
};

// The program's queue (it survives the screen: events that arrive elsewhere play on its return).
CampaignEventQueue& PendingCampaignEvents();

// Any thread: queues the event and, while the campaign screen is active, asks for it to be played.
void QueueCampaignEvent(uint32_t id, CampaignTime time, const char* text);
// A scripted movie of the campaign (the menu message's text number): queued at the campaign's
// current time with the string table's text of that number.
void QueueScriptedCampaignEvent(int textId);
// Posts 1053 when the screen is active, nothing plays and an event waits.
void PostEventQueueMessage();
// 1053: plays every waiting event and lists it; 1043 follows when the campaign has ended.
void ProcessQueuedEvents();
// 1069: plays the event's movie again.
void ReplayEvent(intptr_t event);
// The line "hh:mm  text" in window 6450, pressed to replay the event.
void AddEventLine(CampaignTime time, const char* text, uint32_t id);
void EventLineCB(int32_t id, int16_t event, C_Base* control);
void ClearEventList();
void SetEventListTop(int32_t y);
// "%02ld:%02ld  %s": the hour of the day, the minute and the text.
std::string EventLineText(CampaignTime time, const char* text);
