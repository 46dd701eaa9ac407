/*
 * Keeps the command bound to each keyboard stroke, joystick button and hat direction, and answers
 * look-ups with a KeyBinding. Keyboard look-ups, removals and edit marks all go through Find,
 * which picks one entry of a key's chain by its combined value. FindBinding then passes the
 * command through RadioMenuKeySubstitute, so its answer also depends on the avionics setting at
 * that moment. Buttons and hat directions are plain table slots, reached by index after a range
 * check and answered as stored.
 */
#include "sim/input/KeyMap.h"

#include <algorithm>
#include <cstring>

#include "sim/input/InputHooks.h"

KeyMap TheKeyMap;

void KeyMap::Clear() {
  // Swapping with an empty temporary gives the chain's memory back; clear() would keep the
  // capacity.
  for (std::vector<Entry>& chain : chains_) std::vector<Entry>().swap(chain);
  for (auto& device : buttons_) std::fill(std::begin(device), std::end(device), Slot{});
  for (auto& device : povs_) {
    for (auto& hat : device) std::fill(std::begin(hat), std::end(hat), Slot{});
  }
}

const KeyMap::Entry* KeyMap::Find(int key, int32_t value) const {
  if (!ValidKey(key)) return nullptr;
  const std::vector<Entry>& chain = chains_[key];
  // The search runs from the back, where AddBinding pushes, so the newest of several equal values
  // wins. The pointer answered points into the vector and holds only until that chain is next
  // added to or erased from.
  const auto found = std::find_if(chain.rbegin(), chain.rend(), [value](const Entry& e) { return e.value == value; });
  return found == chain.rend() ? nullptr : &*found;
}

KeyMap::Entry* KeyMap::Find(int key, int32_t value) {
  return const_cast<Entry*>(static_cast<const KeyMap*>(this)->Find(key, value));
}

void KeyMap::AddBinding(int key, int32_t value, int32_t cockpitButton, int32_t mouseSide,
                        KeyCommandCallback callback) {
  if (!ValidKey(key)) return;
  chains_[key].push_back(Entry{callback, cockpitButton, mouseSide, value, 0});
}

void KeyMap::RemoveBinding(int key, int32_t value) {
  const Entry* entry = Find(key, value);
  if (entry == nullptr) return;
  std::vector<Entry>& chain = chains_[key];
  // The pointer's distance from data() is the entry's index. If value 5 was bound twice, at
  // indexes 0 and 1, index 1 goes and the older binding at 0 answers again.
  chain.erase(chain.begin() + (entry - chain.data()));
}

KeyBinding KeyMap::FindBinding(int key, int32_t value) const {
  const Entry* entry = Find(key, value);
  if (entry == nullptr) return {};
  if (KeyCommandCallback replacement = RadioMenuKeySubstitute(entry->callback)) return KeyBinding{replacement, -1, 0};
  return KeyBinding{entry->callback, entry->cockpitButton, entry->mouseSide};
}

int32_t KeyMap::GetEditMark(int key, int32_t value) const {
  const Entry* entry = Find(key, value);
  return entry != nullptr ? entry->editMark : 0;
}

void KeyMap::SetEditMark(int key, int32_t value, int32_t mark) {
  if (Entry* entry = Find(key, value)) entry->editMark = mark;
}

namespace {
bool InRange(int value, int count) { return value >= 0 && value < count; }
}  // namespace

bool KeyMap::SetButtonBinding(int button, KeyCommandCallback callback, int32_t cockpitButton, int device) {
  if (!InRange(button, kButtons) || !InRange(device, kDevices)) return false;
  buttons_[device][button] = Slot{callback, cockpitButton};
  return true;
}

KeyBinding KeyMap::GetButtonBinding(int button, int device) const {
  if (!InRange(button, kButtons) || !InRange(device, kDevices)) return {};
  const Slot& slot = buttons_[device][button];
  return KeyBinding{slot.callback, slot.cockpitButton, 0};
}

bool KeyMap::SetPOVBinding(int hat, int direction, KeyCommandCallback callback, int32_t cockpitButton, int device) {
  if (!InRange(hat, kHats) || !InRange(direction, kDirections) || !InRange(device, kDevices)) return false;
  povs_[device][hat][direction] = Slot{callback, cockpitButton};
  return true;
}

KeyBinding KeyMap::GetPOVBinding(int hat, int direction, int device) const {
  if (!InRange(hat, kHats) || !InRange(direction, kDirections) || !InRange(device, kDevices)) return {};
  const Slot& slot = povs_[device][hat][direction];
  return KeyBinding{slot.callback, slot.cockpitButton, 0};
}

KeyCommandCallback RadioMenuKeySubstitute(KeyCommandCallback bound) {
  if (inputhooks::AvionicsSetting() != 0) return nullptr;
  static constexpr struct {
    const char* bound;
    const char* actsAs;
  } kSubstitutes[] = {
      {"RadioWingCommand", "RadioFlightCommand"},     {"RadioElementCommand", "SimRadarNextEnemy"},
      {"RadioFlightCommand", "SimRadarClosestEnemy"}, {"RadioTowerCommand", "SimRadarNextFriendly"},
      {"RadioTankerCommand", "SimRadarClosestFriendly"},
  };
  const char* name = FindKeyCommandName(bound);
  if (name == nullptr) return nullptr;
  // One pass only, with no chaining: RadioWingCommand becomes RadioFlightCommand and is not then
  // turned into SimRadarClosestEnemy. Null, here or from FindKeyCommand, makes FindBinding keep
  // the original binding.
  for (const auto& substitute : kSubstitutes) {
    if (std::strcmp(name, substitute.bound) == 0) return FindKeyCommand(substitute.actsAs);
  }
  return nullptr;
}
