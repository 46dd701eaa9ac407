#pragma once
// The campaign's text tables: every player-facing campaign text is an entry of the theater's
// string table, looked up by number.
void FreeStringTable();
// Entry index of the string table, at most size - 1 characters, terminated.
char* ReadIndexedString(int index, char* buffer, int size);
// "%d" with the language's ordinal suffix.
char* FormatOrdinal(int number, char* buffer);
// The interface language number (0 English).
int GetLanguageNumber();
