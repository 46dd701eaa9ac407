#pragma once
// The rows of the dogfight screen's team rosters, made by code: a pilot (one text) and a flight
// (an icon and two texts). Both show state 0 or 1 in two colours (white, green), carry the
// campaign identity of their flight and size themselves to their outputs when they join a window.
// The screen keeps in a pilot row the aircraft slot, the skill shown (-1 for a player) and whether
// a player flies it. Texts are held in own buffers of 30 characters.
#include <array>
#include <cstdint>

#include "ui/controls/CompositeRows.h"

class C_ResEntry;

class C_PilotItem : public C_Row {
 public:
  static constexpr uint32_t kDefaultFlags = 0x14000800;  // MOUSEOVER | REMOVE | ENABLED
  static constexpr int16_t kTextSize = 30;

  C_PilotItem();
  Kind RowKind() const override { return Kind::pilot; }
  void Setup(int32_t id, int16_t type);
  void SetText(int32_t x, int32_t y, const char* text);
  const char* GetText() const;

  void SetSlot(int16_t slot) { slot_ = slot; }
  int16_t GetSlot() const { return slot_; }
  void SetSkill(int16_t skill) { skill_ = skill; }
  int16_t GetSkill() const { return skill_; }
  void SetPlayer(bool on) { player_ = on; }
  bool IsPlayer() const { return player_; }

  void SetState(int16_t state) override;
  void SetFont(int32_t font) override { font_ = font; }
  int32_t GetFont() const override { return font_; }
  void SetParent(C_Window* window) override;
  int Process(int32_t id, int16_t event) override { return ShareProcess(id, event); }
  void Draw(UISurface* surface, const platform::Rect* clip) override;

 private:
  int32_t font_ = 1;
  int16_t slot_ = 0;
  int16_t skill_ = 0;
  bool player_ = false;
};

class C_RosterFlightItem : public C_Row {
 public:
  static constexpr uint32_t kDefaultFlags = 0x14000800;
  static constexpr int16_t kTextSize = 30;
  enum Part { kIcon = 0, kText1 = 1, kText2 = 2 };

  C_RosterFlightItem();
  Kind RowKind() const override { return Kind::rosterFlight; }
  void Setup(int32_t id, int16_t type);
  // The icon of each state (either may be null); the state-0 one shown at (x, y).
  void SetIcon(int32_t x, int32_t y, C_ResEntry* image0, C_ResEntry* image1);
  void SetText1(int32_t x, int32_t y, const char* text);
  void SetText2(int32_t x, int32_t y, const char* text);
  const char* GetText1() const;
  const char* GetText2() const;
  C_ResEntry* GetIcon(int state) const { return icons_[static_cast<size_t>(state & 1)]; }
  // The second text's own buffer (the screen writes the pilot count into its first character).
  char* GetText2Buffer();

  void SetState(int16_t state) override;
  void SetFont(int32_t font) override { font_ = font; }
  int32_t GetFont() const override { return font_; }
  void SetParent(C_Window* window) override;
  int Process(int32_t id, int16_t event) override { return ShareProcess(id, event); }
  void Draw(UISurface* surface, const platform::Rect* clip) override;

 private:
  int32_t font_ = 1;
  std::array<C_ResEntry*, 2> icons_{};
};
