/*
 * Builds the script text of one button by joining its setup, labels, face colours, fills, label
 * colours and click sound, with the button type deciding only how state 51, the disabled one,
 * looks.
 */
#include "SampleButton.h"

#include <string_view>

std::string SampleFilledButton(int id, const char* type, int x, int y, int w, int h, int label) {
  // Compared as a string_view because == on two C strings would compare their addresses.
  const bool tab = std::string_view(type) == "C_TYPE_RADIO";
  const std::string size = std::to_string(w) + " " + std::to_string(h) + "\r\n", text = std::to_string(label) + "\r\n";
  const std::string disabledFace = tab ? "150 110 40" : "40 44 52", disabledLabel = tab ? "255 232 160" : "120 124 130";
  std::string script = "[BUTTON]\r\n[SETUP] " + std::to_string(id) + " " + type + " " + std::to_string(x) + " " +
                       std::to_string(y) + "\r\n[FONT] FONT_BUTTON\r\n";
  // Every state's face comes first: the label goes to the states that exist.
  for (const int state : {0, 1, 51}) script += "[BUTTONTEXT] " + std::to_string(state) + " " + text;
  // For a tab, state 51 gets the same face as state 1.
  script += "[BUTTONCOLOR] 0 60 70 90\r\n[BUTTONCOLOR] 1 150 110 40\r\n[BUTTONCOLOR] 51 " + disabledFace + "\r\n";
  for (const int state : {0, 1, 51}) script += "[BUTTONFILL] " + std::to_string(state) + " " + size;
  return script + "[LABELALL] " + text + "[TEXTCOLOR] 0 220 226 232\r\n[TEXTCOLOR] 1 255 232 160\r\n[TEXTCOLOR] 51 " +
         disabledLabel + "\r\n[SOUNDBITE] SND_BUTTON_CLICK C_TYPE_LMOUSEUP\r\n";
}
