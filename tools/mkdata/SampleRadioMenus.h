#pragma once
// The pop-up radio menus, Art\ckptart\Common\menu.dat: the wingman, element and flight menus
// (eight pages, the eighth the OCA target page of 12 items filled in flight), the tower, tanker
// and AWACS menus (the AWACS menu's third and fourth pages the FAC pages), the menu of menus, the
// box for 800 x 600 and 1024 x 768 and every colour keyword.
#include <string>

class Installation;

// The file's text (the tests read it too).
std::string SampleRadioMenuText();
void WriteSampleRadioMenus(const Installation& data);
