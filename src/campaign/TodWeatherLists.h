#pragma once
// The time-of-day and weather lists of a theater: the time-of-day tables and the prepared weather
// files the player may choose, read from the theater's weather folder whenever a theater is
// applied, and the player's two choices. The time of day reads "<weather folder>\tod\<first file>"
// of the chosen time-of-day entry; the campaign weather reads "<theater>\weather\raw\<first file>"
// of the chosen weather entry. Only the base name of a listed file is used, so a list never names
// a file outside those folders.
//
// Files (text): the first line holds the number of entries; then, for each entry, a name line and
// a line of file names separated by blanks (five for the time-of-day list, the third to fifth
// taking the second's when missing; two for the weather list). Where a name line is expected,
// lines that are empty or begin with "#" or ";" are skipped. For example, todtable.dat:
//
//   1
//   Standard
//   standard.lst standard.lst
//
// Reading stops at the end of the file; a list then holds the entries read so far, and a file
// that holds fewer entries than its count, or no count, or an entry whose first file is not
// there, is named in the log. Names are cut to 49 characters and file names to 259.
//
// Threads: the lists are read on the main thread and read by the sim and the campaign thread; one
// lock, and readers get copies.
#include <array>
#include <string>
#include <vector>

struct TodListEntry {
  std::string name;
  std::array<std::string, 5> files;
};

struct WeatherListEntry {
  std::string name;
  std::array<std::string, 2> files;
};

// Reads "<theater folder>\weather\todtable.dat", then weathertable.dat. A missing time-of-day
// list leaves both lists as they were; a missing weather list leaves the weather list empty.
void LoadTodWeatherLists(const std::string& theaterFolder);
// Both lists empty.
void FreeTodWeatherLists();

std::vector<TodListEntry> TodList();
std::vector<WeatherListEntry> WeatherList();
// Entry n of a list, counted from 1; false when n names none.
bool TodListEntryAt(int n, TodListEntry* entry);
bool WeatherListEntryAt(int n, WeatherListEntry* entry);

// The player's choices: the time-of-day entry (counted from 1; 1 by default) and the raw weather
// (0 the campaign's own weather file, n entry n, -1 a random entry; 0 by default).
int TodChoice();
void SetTodChoice(int entry);
int RawWeatherChoice();
void SetRawWeatherChoice(int choice);

// The last part of a listed name whose folders are separated by "\" or "/": a name from a list
// never leads out of the folder it is looked for in.
std::string ListedFileBaseName(const std::string& name);

// The files' text, for the sample data and tests.
std::string EncodeTodList(const std::vector<TodListEntry>& entries);
std::string EncodeWeatherList(const std::vector<WeatherListEntry>& entries);
