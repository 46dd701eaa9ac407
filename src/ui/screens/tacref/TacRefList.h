#pragma once
// tacref.lst: which buttons of the tactical reference screen are tabs and which sub-tabs. Text,
// read as a plain file from the data folder (not through the archives):
//
//   # tab button, its default sub-tab button
//   8200 10001
//   # sub-tab buttons
//   10001
//
// Lines of at most 127 characters; "#" starts a comment line; a line of one integer adds a sub-tab,
// a line of two integers a (tab, default sub-tab) pair; other lines are ignored. The lists are
// taken over only when both are non-empty, else the screen has no tabs or sub-tabs.
#include <cstdint>
#include <string>
#include <vector>

struct TacRefTab {
  int32_t tab = 0;
  int32_t defaultSubTab = 0;
};

struct TacRefLists {
  std::vector<TacRefTab> tabs;
  std::vector<int32_t> subTabs;
};

// Fills `lists` from the file (both lists or none); false when the file does not open or one list
// stays empty.
bool LoadTacRefList(const char* fileName, TacRefLists& lists);
// The same over the file's text.
bool ParseTacRefList(const std::string& text, TacRefLists& lists);
// The text of the lists as the reader takes it (the sample data is written through this).
std::string FormatTacRefList(const TacRefLists& lists);
