#pragma once
// The menus' string table.

// The text of a string id; empty when the table has none.
const char* MenuString(int id);
