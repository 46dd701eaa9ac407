#pragma once
// The objective name table of the theater: a few objectives have a name of their own (their name
// index); the others are named after their parent and their type (ObjectiveClass::GetName). The
// table has the text-table layout of CampaignText.h, its index counting entries: "<name>.idx"
// holds the count and count + 1 offsets, "<name>.wch" the texts, read afresh for every name.
//
// Threads: loaded when a theater is opened, read under "campCritical".

// Loads the index; nothing when it cannot be loaded (logged when it is malformed).
void LoadObjectiveNames(const char* name);
void FreeObjectiveNames();
// Entry index cut to length - 1 characters and terminated; null when the text file cannot be
// opened; the buffer unchanged while no index is loaded; an empty text for an entry beyond it.
char* ReadObjectiveName(int index, char* buffer, int length);
