// Reads: C_AnimList::ConvertAnim, C_AnimList::LoadAnim
// Animation files over arbitrary bytes: what the animation list accepts draws every frame of it,
// at every step, inside a small surface without reading outside the file.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <vector>

#include "FuzzScratchFolder.h"
#include "ui/controls/C_Anim.h"
#include "ui/resources/C_AnimList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/resources/UISurface.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"

// Gives the same bytes to ConvertAnim in memory and to LoadAnim through a file, and traps when the
// two disagree on accepting them. A looping control then draws and steps an accepted animation 64
// times. gAnimList points at a list local to this call, so it is reset before returning.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzScratchFolder scratch("anim");
  // ConvertAnim works on a copy, so the file written below still holds the input as it came.
  std::vector<uint8_t> copy(data, data + size);
  const char* reason = nullptr;
  const bool accepted = C_AnimList::ConvertAnim(copy, &reason);
  if (!accepted && reason == nullptr) __builtin_trap();
  const std::filesystem::path path = scratch.Path() / "frames.anm";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  C_AnimList list;
  gAnimList = &list;
  ANIM_RES* anim = list.LoadAnim(1, path.c_str());
  if ((anim != nullptr) != accepted) __builtin_trap();
  if (anim != nullptr) {
    C_Window window;
    window.Setup(1, 0, 20, 20);
    auto* control = new C_Anim();
    control->Setup(2, C_TYPE_LOOP, 1);
    // The negative position puts the control's top left corner outside the clip, so drawing has to
    // cut rows and columns.
    control->SetXY(-3, -2);
    window.AddControl(control);
    std::vector<uint16_t> screen(20 * 20, 0);
    UISurface surface{screen.data(), 20, 20, 20};
    const platform::Rect clip{0, 0, 20, 20};
    for (int tick = 0; tick < 64; ++tick) {
      control->Draw(&surface, &clip);
      control->TimerUpdate();
    }
    window.Cleanup();
  }
  list.Cleanup();
  gAnimList = nullptr;
  return 0;
}
