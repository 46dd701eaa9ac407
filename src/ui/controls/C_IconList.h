#pragma once
// A trail of icons that age (a map's recent events). Each item has a point, a kind (0 to 7) and
// a time in minutes; its state picks the image: 0 for the newest item (Blink steps it through
// 0 to 3), 4 once another item follows, then 5, 6 and 7 as it passes 15, 30 and 45 minutes; items
// older than 60 minutes leave the trail. The screen fills the 8 x 8 image table (kind x 8 +
// state). Made by code.
#include <cstdint>
#include <memory>

#include "ui/toolkit/C_Base.h"

class C_ResEntry;
class O_Output;

class C_IconList : public C_Base {
 public:
  static constexpr uint32_t kDefaultFlags = 0x4000800;  // REMOVE | ENABLED
  static constexpr int kKinds = 8, kStates = 8;

  struct Icon {
    int16_t x = 0, y = 0;
    uint8_t kind = 0, state = 0;
    int32_t time = 0;
    Icon* next = nullptr;
  };

  C_IconList();
  ~C_IconList() override;

  void InitOutput();
  void SetImage(int kind, int state, C_ResEntry* image) { images_[(kind % kKinds) * kStates + state % kStates] = image; }
  // The image of the menus' image list with that ID (none when missing) for a team's icon of one
  // state; team and index are taken modulo 8.
  void SetTeamImage(int32_t imageId, int team, int index);
  void AddItem(int16_t x, int16_t y, uint8_t kind, int32_t time);
  void Age(int32_t now);
  void Clear();
  void Blink();
  void RefreshItem(const Icon* item);
  const Icon* GetFirst() const { return first_; }
  const Icon* GetLast() const { return last_; }

  void Refresh() override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;
  void Cleanup() override;
  // [SETUP] and [COLOR] are known but change nothing.
  int16_t FindKeyword(const char* text) override;

 private:
  void RefreshAt(const Icon& item);

  Icon* first_ = nullptr;
  Icon* last_ = nullptr;
  C_ResEntry* images_[kKinds * kStates] = {};
  std::unique_ptr<O_Output> output_;
};
