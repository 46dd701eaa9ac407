#pragma once
// The campaign's text tables: every player-facing campaign text is an entry of the theater's
// string table, looked up by number.
void FreeStringTable();
