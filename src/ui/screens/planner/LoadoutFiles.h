#pragma once
// Loadouts kept as files: "<campaign folder>\<name>.str", each exactly one loadout record of 48
// bytes (LoadoutStruct: sixteen 16-bit weapon ids, then sixteen 8-bit counts, little-endian).
// The munitions window saves the current aircraft's loadout under a name and applies a saved one
// to the selected aircraft. Menu thread.
#include <cstdint>
#include <string>

#include "vortlib/messages/base/Loadout.h"

class C_Base;

// The file of a name in the campaign folder; empty when the name is empty or would leave the
// folder (separators, a drive, "..").
std::string LoadoutFilePath(const std::string& folder, const std::string& name);

enum class LoadoutReadResult { ok, missing, tooShort };
// Reads a loadout file. A file shorter than the record is refused; a weapon id the class table
// does not know becomes an empty hardpoint.
LoadoutReadResult ReadLoadoutFile(const std::string& path, LoadoutStruct& loadout);
// Writes the record (a failed write leaves an existing file whole); false on failure.
bool WriteLoadoutFile(const std::string& path, const LoadoutStruct& loadout);

void OpenLoadLoadoutCB(int32_t id, int16_t event, C_Base* control);
void LoadLoadoutFileCB(int32_t id, int16_t event, C_Base* control);
void OpenSaveLoadoutCB(int32_t id, int16_t event, C_Base* control);
void ConfirmSaveLoadoutCB(int32_t id, int16_t event, C_Base* control);
void SaveLoadoutFileCB(int32_t id, int16_t event, C_Base* control);
