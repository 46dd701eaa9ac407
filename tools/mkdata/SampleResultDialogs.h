#pragma once
// The campaign screen's two mission result dialogs as menu windows 155 and 200, and their texts.
#include <string>

#include "Installation.h"

// The scripts' list lines of the two windows, for the campaign screen's window list.
std::string SampleResultDialogScripts();
// The line of their string file, for the menus' string list.
std::string SampleResultDialogStrings();
void WriteSampleResultDialogs(const Installation& data);
