// Reads: MenuManager::MenuManager
// The radio menus' file (art\ckptart\Common\menu.dat) as the out-the-window driver's entry reads
// it, the bytes taken for the file's text. Whatever the bytes: nothing crashes or writes past the
// menus, pages, items and resolution records; every menu, page and item array holds exactly the
// count its line declared; every title and text fits the declared text size; the box lies where
// a record or the default puts it; a key pressed, a page step and every digit act on whatever
// the file made.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/DisplayConfig.h"
#include "sim/cockpit/radiomenu/MenuManager.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gDisplayConfig.widths[DisplayConfig::kSimMode] = 1024;
  gDisplayConfig.heights[DisplayConfig::kSimMode] = 768;
  const std::string text(reinterpret_cast<const char*>(data), size);
  MenuManager menu(text, 1024, 768, 1.0f, 0, 0);
  Check(static_cast<int>(menu.Menus().size()) == menu.menuCount);
  Check(static_cast<int>(menu.Resolutions().size()) == menu.resolutionCount);
  const size_t longest = menu.textSize > 0 ? static_cast<size_t>(menu.textSize - 1) : 0;
  for (const MenuRecord& m : menu.Menus()) {
    Check(static_cast<int>(m.pages.size()) == m.pageCount);
    Check(m.title.size() <= longest);
    for (const MenuPage& p : m.pages) {
      Check(static_cast<int>(p.items.size()) == p.itemCount);
      for (const MenuItem& item : p.items) Check(item.text.size() <= longest && item.condition <= 13);
    }
  }
  for (int type : {37, 44, 46, 63, 89, 0}) {
    menu.KeyPress(20, 8, type, type == 37 ? 0 : 6);
    menu.NextPage(8);
    menu.PreviousPage(8);
    for (int key = 2; key <= 11; ++key) {
      menu.KeyPress(20, 8, type, 6);
      menu.KeyPress(key, 8, type, 6);
    }
    menu.Close();
  }
  menu.Release();
  return 0;
}
