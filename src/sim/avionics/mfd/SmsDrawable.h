#pragma once
// SmsDrawable: the stores page of the MFDs, one per player's stores management system (attached
// as its drawable). This part holds what the stick and the keys drive: the page's display mode
// and the mode it returns to after the jettison pages. Drawing and the option-select buttons come
// with the page.
class SmsDrawable {
 public:
  enum DisplayMode : int { Inventory = 0, Weapon = 2, SelJet = 3, EmergJet = 4 };

  // A new page mode; the mode it leaves becomes the one to return to.
  void SetDisplayMode(int mode);
  // Back one page of the page's own sequence (comes with the page).
  void StepPageBack();

  int displayMode = Weapon;
  int lastMode = Weapon;
};
