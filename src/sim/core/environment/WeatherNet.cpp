// The weather between machines: the map in chunks to a joining machine, each shift as it happens,
// and the conditions after each change. Only the machine that owns the game sends; the others
// take what it sends and nothing from anyone else.
#include <cmath>
#include <cstring>
#include <utility>

#include "app/log/LogFile.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampaignTime.h"
#include "platform/ByteCursor.h"
#include "sim/core/environment/Weather.h"
#include "vortlib/joindata/JoinDataMessages.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/WeatherMessages.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace {

// Null before there is a local session, and whatever the session holds when it is in no game;
// callers test for it.
VuGameEntity* LocalGame() { return vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr; }

}  // namespace

// False with no game and in the player pool, so in both cases UpdateWeather only drifts and does
// not shift cells or change conditions.
bool WeatherClass::OwnsTheGame() {
  VuGameEntity* game = LocalGame();
  return game != nullptr && game != vuPlayerpoolGroup && game->IsLocal();
}

namespace {

VU_ID LocalSessionId() { return vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Id() : VU_ID{}; }

// Whether the message comes from the session that owns the local game; a line for one that does
// not.
bool FromGameOwner(const VortanMessage& message, const char* type) {
  // Without a local game nobody counts as the owner, and every message is refused.
  VuGameEntity* game = LocalGame();
  if (game != nullptr && message.Sender() == game->OwnerId()) return true;
  const VU_ID from = message.Sender();
  LogPrint(LogCat::mp, LogLevel::warn, "%s from %08x:%08x refused: it is not the game's owner\n", type, from.num,
           from.creator);
  return false;
}

std::vector<uint8_t> ShiftCounts(int x, int y) {
  // The size is fixed, and ReadShiftCounts accepts no other, so kShiftPayload must hold exactly
  // the two 32-bit counts written here.
  std::vector<uint8_t> bytes(WeatherClass::kShiftPayload);
  platform::ByteWriter out(bytes.data(), bytes.size());
  out.S32(x);
  out.S32(y);
  return bytes;
}

// The two results may already be written when this returns false, so use them only after true.
bool ReadShiftCounts(const std::vector<uint8_t>& bytes, int* x, int* y) {
  if (bytes.size() != WeatherClass::kShiftPayload) return false;
  platform::ByteReader in(bytes.data(), bytes.size());
  *x = in.S32();
  *y = in.S32();
  return !in.Failed();
}


// A message to the session, or to the game without one; it is sent reliably.
WeatherMsg* NewWeatherMessage(VuSessionEntity* to, uint8_t code) {
  // The game is the target when no session is given. Without a game either the result is null,
  // which SendWeatherMessage accepts and drops.
  VuTargetEntity* target = to != nullptr ? static_cast<VuTargetEntity*>(to) : static_cast<VuTargetEntity*>(LocalGame());
  if (target == nullptr) return nullptr;
  auto* message = new WeatherMsg(LocalSessionId(), target, false);
  message->code = code;
  return message;
}

void SendWeatherMessage(WeatherMsg* message, std::vector<uint8_t> data) {
  if (message == nullptr) return;
  message->SetData(std::move(data));
  VortanSendMessage(message, true);
}

}  // namespace

// Each cell goes out as two bytes, base code and then cover, in the order of cells_. The receiver
// finds the place of a part from its own chunkSize_, so the sizes must agree on both machines, and
// chunkSize_ must not be 0.
void WeatherClass::SendMap(VuSessionEntity* session) {
  const WeatherMapLock hold(lock_);
  std::vector<uint8_t> bytes;
  bytes.reserve(cells_.size() * 2);
  for (const Cell& cell : cells_) {
    bytes.push_back(cell.baseCode);
    bytes.push_back(cell.cover);
  }
  const size_t chunk = static_cast<size_t>(chunkSize_);
  // Rounds up: 10000 bytes in chunks of 4000 make three parts, the last of 2000 bytes.
  const size_t chunks = (bytes.size() + chunk - 1) / chunk;
  // The part number is added to kFirstMapPart in a single byte, so a larger map would wrap into
  // other codes. Nothing is sent in that case, not even the shift counts.
  if (chunks > 255u - WeatherMsg::kFirstMapPart) {
    LogPrint(LogCat::mp, LogLevel::warn, "The weather map of %zu bytes needs more than %u messages: not sent\n",
             bytes.size(), 255u - WeatherMsg::kFirstMapPart);
    return;
  }
  for (size_t n = 0; n < chunks; ++n) {
    const size_t from = n * chunk, size = std::min(chunk, bytes.size() - from);
    LogPrint(LogCat::mp, LogLevel::mpjoin, "Sending Weather msgCount %zu, size still to send: %zu", n,
             bytes.size() - from);
    SendWeatherMessage(NewWeatherMessage(session, static_cast<uint8_t>(WeatherMsg::kFirstMapPart + n)),
                       std::vector<uint8_t>(bytes.begin() + static_cast<long>(from),
                                            bytes.begin() + static_cast<long>(from + size)));
  }
  // The counts follow the parts in a message of their own, since the parts carry nothing but cell
  // bytes.
  SendWeatherMessage(NewWeatherMessage(session, WeatherMsg::kShiftCounts), ShiftCounts(shiftX_, shiftY_));
  LogPrint(LogCat::mp, LogLevel::mpjoin, "Sent weather shift history, size: %d", kShiftPayload);
}

// The seed, day base code and bias are all that ShiftCells needs besides the map, so a receiver
// with the same map grows the same edge without using its own temperature or haze.
void WeatherClass::SendShift(int direction, uint16_t seed) {
  WeatherMsg* message = NewWeatherMessage(nullptr, static_cast<uint8_t>(direction));
  if (message == nullptr) return;
  message->seed = seed;
  message->dayBaseCode = dayBaseCode_;
  message->bias = static_cast<int16_t>(ShiftBias());
  SendWeatherMessage(message, ShiftCounts(shiftX_, shiftY_));
}

// Returns 0 for a message that was applied, or ignored because this machine owns the weather, and
// -1 for one that was refused.
int WeatherClass::ReceiveData(const WeatherMsg& message) {
  const WeatherMapLock hold(lock_);
  if (OwnsTheGame()) return 0;
  if (!FromGameOwner(message, "Weather Message")) return -1;
  // Drift is counted afresh from this moment, so the next UpdateWeather does not add the time
  // before the message.
  lastMoveTime_ = GetCampaignTime();
  const std::vector<uint8_t>& data = message.Data();
  if (message.code >= WeatherMsg::kFirstMapPart) {
    const int part = message.code - WeatherMsg::kFirstMapPart;
    const size_t from = static_cast<size_t>(part) * static_cast<size_t>(chunkSize_);
    // The whole part is checked before its first byte is written, so a part that would run past
    // the map leaves the cells untouched.
    if (from + data.size() > cells_.size() * 2) {
      LogPrint(LogCat::mp, LogLevel::warn,
               "Weather Message part %d of %zu bytes refused: the map here holds %zu bytes\n", part, data.size(),
               cells_.size() * 2);
      return -1;
    }
    // The parts cut the cells' bytes where the chunk size falls, between a cell's two bytes too.
    for (size_t i = 0; i < data.size(); ++i) {
      // With a chunk size of 5, part 1 starts at byte 5: cell 2, and as 5 is odd, its cover.
      Cell& cell = cells_[(from + i) / 2];
      ((from + i) % 2 == 0 ? cell.baseCode : cell.cover) = data[i];
    }
    LogPrint(LogCat::mp, LogLevel::mpjoin, "received some Weather data, msgCount: %d", part);
    TheCampaign.ClearFlags(JoinData::weather);
    TheCampaign.GotJoinData();
    return 0;
  }
  int x = 0, y = 0;
  // Only the even directions 0, 2, 4 and 6 pass as shifts, because ShiftMap splits a diagonal into
  // straight ones.
  if (!ReadShiftCounts(data, &x, &y) || (message.code != WeatherMsg::kShiftCounts && message.code % 2 != 0) ||
      message.code > 6) {
    LogPrint(LogCat::mp, LogLevel::warn, "Weather Message code %d with %zu bytes refused\n", message.code, data.size());
    return -1;
  }
  shiftX_ = x;
  shiftY_ = y;
  // The message that ends a map transfer sets the counts only; there is no shift to carry out with
  // it.
  if (message.code == WeatherMsg::kShiftCounts) return 0;
  switch (message.code) {
    // This machine has been drifting on its own, so the cell that is about to shift comes off its
    // drift, just as ShiftMap does for the owner. Direction 0 is a step of +1 in rows, hence the
    // minus.
    case 0: driftX_ -= kDriftPerCell; break;
    case 2: driftY_ -= kDriftPerCell; break;
    case 4: driftX_ += kDriftPerCell; break;
    default: driftY_ += kDriftPerCell; break;
  }
  HoldDrift();
  ShiftCells(message.code, message.seed, message.dayBaseCode, message.bias);
  return 0;
}

// There is no ownership test here; UpdateWeather makes it before calling ChangeConditions, which
// ends with this call.
void WeatherClass::SendWindChange() {
  VuGameEntity* game = LocalGame();
  if (game == nullptr) return;
  auto* message = new WindChangeMsg(LocalSessionId(), game, false);
  float* v = message->values;
  v[WindChangeMsg::temperature] = temperature_;
  v[WindChangeMsg::windHeading] = windHeading_;
  v[WindChangeMsg::windSpeed] = windSpeed_;
  v[WindChangeMsg::driftX] = driftX_;
  v[WindChangeMsg::driftY] = driftY_;
  v[WindChangeMsg::hazeStart] = hazeStart_;
  v[WindChangeMsg::hazeEnd] = hazeEnd_;
  v[WindChangeMsg::hazeTop] = hazeTop_;
  v[WindChangeMsg::visibility] = visibility_;
  VortanSendMessage(message, true);
}

int WeatherClass::ReceiveWindChange(const WindChangeMsg& message) {
  const WeatherMapLock hold(lock_);
  if (OwnsTheGame()) return 0;
  if (!FromGameOwner(message, "Wind Change Message")) return -1;
  const float* v = message.values;
  for (int i = 0; i < WindChangeMsg::kValues; ++i) {
    // All values are checked before one is applied, so a refused message changes nothing. The
    // bound of 1e9 also keeps the temperature within what an int can hold for the conversion
    // below.
    if (!std::isfinite(v[i]) || std::fabs(v[i]) > 1e9f) {
      LogPrint(LogCat::mp, LogLevel::warn, "Wind Change Message refused: value %d is %g\n", i, v[i]);
      return -1;
    }
  }
  // Closes the time up to now under the old wind and sets the movement clock. The drift set at the
  // end then counts from this moment.
  UpdateWeather();
  SetLastChangeTime(GetCampaignTime());
  // The fraction is dropped, so 14.8 arrives as 14. The cells still match, because each shift
  // brings the owner's bias with it.
  SetTemperature(static_cast<int>(v[WindChangeMsg::temperature]));
  SetWind(v[WindChangeMsg::windHeading], v[WindChangeMsg::windSpeed]);
  SetHaze(v[WindChangeMsg::hazeStart], v[WindChangeMsg::hazeEnd], v[WindChangeMsg::hazeTop]);
  SetVisibility(v[WindChangeMsg::visibility]);
  // Comes last so that the owner's drift replaces what UpdateWeather has just added here.
  SetDrift(v[WindChangeMsg::driftX], v[WindChangeMsg::driftY]);
  return 0;
}
