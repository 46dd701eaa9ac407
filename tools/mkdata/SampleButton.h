#pragma once
// The sample menus' filled button, as every screen draws it: a label on a coloured face of the
// given size, in three states (up, pressed, disabled). A tab (C_TYPE_RADIO) is disabled while it
// is the current one and looks pressed then; any other button that cannot be pressed yet looks
// dimmed. The caller adds what follows the look (group, cluster, flags).
#include <string>

std::string SampleFilledButton(int id, const char* type, int x, int y, int w, int h, int label);
