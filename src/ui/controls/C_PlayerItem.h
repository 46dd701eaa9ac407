#pragma once
// A player of the lobby's player list: an icon, the callsign and a mark drawn while the player is
// ignored, with the session's id. State 1 makes the player a target of the local player's chat
// lines; ignored drops the lines he sends, excluded keeps ours from him. The local player's name
// shows in its own colour, an excluded player's in the excluded colour.
#include <cstdint>

#include "ui/controls/CompositeRows.h"

class C_PlayerItem : public C_Row {
 public:
  static constexpr uint32_t kDefaultFlags = 0x14000800;  // MOUSEOVER | REMOVE | ENABLED
  enum Part { kIcon = 0, kName = 1, kMark = 2 };

  C_PlayerItem();
  Kind RowKind() const override { return Kind::player; }
  void Setup(int32_t id, int16_t type);
  // The three outputs (icon, name, mark).
  void CreateParts();
  void SetIconPart(int32_t x, int32_t y, int32_t imageID);
  void SetNamePart(int32_t x, int32_t y, const char* text);
  void SetMarkPart(int32_t x, int32_t y, int32_t imageID);
  void SetName(const char* text);
  const char* GetName() const;

  void SetIgnored(bool on) { ignored_ = on; }
  void SetExcluded(bool on) { excluded_ = on; }
  bool IsIgnored() const { return ignored_; }
  bool IsExcluded() const { return excluded_; }
  // Colours: the name in states 0 and 1 (the local player's is the same in both) and excluded.
  void SetExcludedColor(uint32_t colour) { excludedColour_ = colour; }
  uint32_t NameColour() const;

  void SetState(int16_t state) override { SetRowState(static_cast<int16_t>(state & 1)); }
  void SetFont(int32_t font) override;
  int32_t GetFont() const override { return font_; }
  int Process(int32_t id, int16_t event) override { return ShareProcess(id, event); }
  void Draw(UISurface* surface, const platform::Rect* clip) override;

 private:
  void Resize();
  int32_t font_ = 1;
  bool ignored_ = false;
  bool excluded_ = false;
  uint32_t excludedColour_ = 0;
};
