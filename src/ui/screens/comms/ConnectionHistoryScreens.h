#pragma once
// The connection history on the comms screen: list 60252 of window 60200 with one row per entry,
// the add window 19610 and the edit window 60235. Main thread only.
#include <cstdint>

#include "ui/toolkit/C_Base.h"

// The menus' start-up reads the history once; every clean-up writes it and frees it.
void ReadConnectionHistory();
void WriteConnectionHistory();
void RebuildHistoryList();
void AddHistoryItem(uint32_t id);
// A successful Internet join: the host's entry is refreshed or added, the file written.
void AddConnectedHost(const char* description, const char* theater, const char* addressText, uint32_t address);

void HistoryItemActivateCB(int32_t id, int16_t event, C_Base* control);
void EditHistoryEntryCB(int32_t id, int16_t event, C_Base* control);
void SaveHistoryEntryCB(int32_t id, int16_t event, C_Base* control);
void AddHistoryEntryCB(int32_t id, int16_t event, C_Base* control);
void DeleteHistoryEntryCB(int32_t id, int16_t event, C_Base* control);
void ConfirmDeleteHistoryEntryCB(int32_t id, int16_t event, C_Base* control);
