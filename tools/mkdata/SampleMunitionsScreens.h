#pragma once
// The campaign screen's team priorities window (6321) and the munitions window (16000), with
// their texts.
#include <string>

#include "Installation.h"

// The windows' script files, as lines of the campaign screen's window list.
std::string SampleMunitionsScreenScripts();
void WriteSampleMunitionsScreens(const Installation& data);
