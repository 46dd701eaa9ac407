/*
 * Handles the wind and weather messages by passing them to handlers that the weather code
 * registers at run time. The handlers sit in one shared record guarded by a mutex; each Process
 * works on its own copy of it and reports a missing handler through NotBuiltYet.
 */
#include "vortlib/messages/game/WeatherMessages.h"

#include <mutex>
#include <utility>

#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "platform/desktop/GameWindow.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/base/JoinDataBits.h"

namespace {

std::mutex gHooksLock;
WeatherMessageHooks gHooks;

// Returns a copy, so the lock is released before a handler runs. The mutex is not recursive: a
// handler that called SetWeatherMessageHooks with it held would deadlock.
WeatherMessageHooks Hooks() {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  return gHooks;
}

}  // namespace

void SetWeatherMessageHooks(const WeatherMessageHooks& hooks) {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  gHooks = hooks;
}
WeatherMessageHooks CurrentWeatherMessageHooks() {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  return gHooks;
}

WindChangeMsg::WindChangeMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::campaign, entityId, target, loopback) {}
WindChangeMsg::WindChangeMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::campaign, senderId, targetId) {}

int WindChangeMsg::Process(bool flush) {
  if (flush) return 0;
  CountProcessedMessage(type_);
  const WeatherMessageHooks hooks = Hooks();
  if (hooks.windChange == nullptr) {
    NotBuiltYet("WeatherClass wind change");
    return 0;
  }
  return hooks.windChange(*this);
}

WeatherMsg::WeatherMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::campaign, entityId, target, loopback) {}
WeatherMsg::WeatherMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::campaign, senderId, targetId) {}

void WeatherMsg::SetData(std::vector<uint8_t> bytes) {
  data_ = std::move(bytes);
  // The length travels as a signed 16-bit number, so a block may hold at most 32767 bytes.
  dataLength_ = static_cast<int16_t>(data_.size());
}

void WeatherMsg::Decoded() {
  LogPrint(LogCat::vu, LogLevel::trace, "Got weather Block tsize %d\n", dataLength_);
  // Join progress is posted only while the menus run, and without asking takesWeather.
  if (HookMenusRunning()) platform::PostMessage(GameWindowHandle(), GameFlow::kJoinProgress, JoinData::weather, 0);
}

int WeatherMsg::Process(bool flush) {
  if (flush) return 0;
  const WeatherMessageHooks hooks = Hooks();
  // With no takesWeather registered, messages are taken. One turned down here leaves before the
  // count, unlike a wind change, which is counted whenever it is not a flush.
  if (hooks.takesWeather != nullptr && !hooks.takesWeather()) return 0;
  CountProcessedMessage(type_);
  if (hooks.receiveWeather == nullptr) {
    NotBuiltYet("WeatherClass::ReceiveData");
    return 0;
  }
  return hooks.receiveWeather(*this);
}
