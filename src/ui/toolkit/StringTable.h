#pragma once
// The menus' string table.

// The text of a string id; empty when the table has none.
const char* MenuString(int id);
// Whether the menus' string table has been loaded.
bool MenuStringTableLoaded();
