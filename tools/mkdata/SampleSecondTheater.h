#pragma once
// A second theater definition (terrdata\theaterdefinition\korea2005.tdf, listed after the sample
// theater in theater.lst): the sample theater's folders under another name, description and
// picture (art\theaters\korea2005.tga), so the theater window has two theaters to offer.
class Installation;

constexpr const char* kSecondTheaterDefinition = "terrdata\\theaterdefinition\\korea2005.tdf";

void WriteSampleSecondTheater(const Installation& data);
