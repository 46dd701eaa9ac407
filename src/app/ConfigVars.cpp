/*
 * Includes ConfigVars.def six times with changing macro meanings: once to define the variables,
 * four times to build a look-up table per type, and once to restore the defaults. The tables hold
 * addresses, so a value stored through an entry that FindConfigEntry returns is at once the
 * variable's value.
 */
#include "app/ConfigVars.h"

#include <cstring>

#include "app/ConfigTables.h"
#include "platform/files/FileSystem.h"

#define CONFIG_STRING(name, value) char g_s##name[kConfigTextSize] = value;
#define CONFIG_FLOAT(name, value) float g_f##name = value;
#define CONFIG_INT(name, value) int32_t g_n##name = value;
#define CONFIG_BOOL(name, value) bool g_b##name = value;
// Table name and variable name are separate here, so two variables can share one listed name
// without defining the same symbol twice.
#define CONFIG_BOOL_SECOND(name, variable, value) bool g_b##variable = value;
#include "app/ConfigVars.def"
#undef CONFIG_STRING
#undef CONFIG_FLOAT
#undef CONFIG_INT
#undef CONFIG_BOOL
#undef CONFIG_BOOL_SECOND

namespace {

#define CONFIG_STRING(name, value) {#name, g_s##name},
#define CONFIG_FLOAT(name, value)
#define CONFIG_INT(name, value)
#define CONFIG_BOOL(name, value)
#define CONFIG_BOOL_SECOND(name, variable, value)
// Only the macro of the wanted type yields an entry; the others expand to nothing. Macros that
// stay empty carry over into the next table, so the groups undefined in between differ.
const ConfigTextEntry kTextTable[] = {
#include "app/ConfigVars.def"
};
#undef CONFIG_STRING
#undef CONFIG_FLOAT

#define CONFIG_STRING(name, value)
#define CONFIG_FLOAT(name, value) {#name, &g_f##name},
const ConfigFloatEntry kFloatTable[] = {
#include "app/ConfigVars.def"
};
#undef CONFIG_FLOAT
#undef CONFIG_INT

#define CONFIG_FLOAT(name, value)
#define CONFIG_INT(name, value) {#name, &g_n##name},
const ConfigIntEntry kIntTable[] = {
#include "app/ConfigVars.def"
};
#undef CONFIG_INT
#undef CONFIG_BOOL
#undef CONFIG_BOOL_SECOND

#define CONFIG_INT(name, value)
#define CONFIG_BOOL(name, value) {#name, &g_b##name},
#define CONFIG_BOOL_SECOND(name, variable, value) {#name, &g_b##variable},
const ConfigBoolEntry kBoolTable[] = {
#include "app/ConfigVars.def"
};
#undef CONFIG_STRING
#undef CONFIG_FLOAT
#undef CONFIG_INT
#undef CONFIG_BOOL
#undef CONFIG_BOOL_SECOND

}  // namespace

std::span<const ConfigTextEntry> ConfigTextTable() { return kTextTable; }
std::span<const ConfigFloatEntry> ConfigFloatTable() { return kFloatTable; }
std::span<const ConfigIntEntry> ConfigIntTable() { return kIntTable; }
std::span<const ConfigBoolEntry> ConfigBoolTable() { return kBoolTable; }

template <typename Variable>
const ConfigTableEntry<Variable>* FindConfigEntry(std::span<const ConfigTableEntry<Variable>> table,
                                                  std::string_view name) {
  for (const ConfigTableEntry<Variable>& entry : table) {
    if (platform::fs::EqualsIgnoreCase(entry.name, name)) return &entry;
  }
  return nullptr;
}

// The template's body is visible only in this source file, so callers elsewhere link against these
// four instantiations; another variable type would need its own.
template const ConfigTextEntry* FindConfigEntry(std::span<const ConfigTextEntry>, std::string_view);
template const ConfigFloatEntry* FindConfigEntry(std::span<const ConfigFloatEntry>, std::string_view);
template const ConfigIntEntry* FindConfigEntry(std::span<const ConfigIntEntry>, std::string_view);
template const ConfigBoolEntry* FindConfigEntry(std::span<const ConfigBoolEntry>, std::string_view);

void ResetConfigVariables() {
// strncpy fills the rest of the 64 bytes with zeros, so nothing of a longer earlier text remains.
// The end zero fits because the same literal initialises the array above, which would not compile
// with over 63 characters.
#define CONFIG_STRING(name, value) std::strncpy(g_s##name, value, kConfigTextSize);
#define CONFIG_FLOAT(name, value) g_f##name = value;
#define CONFIG_INT(name, value) g_n##name = value;
#define CONFIG_BOOL(name, value) g_b##name = value;
#define CONFIG_BOOL_SECOND(name, variable, value) g_b##variable = value;
#include "app/ConfigVars.def"
#undef CONFIG_STRING
#undef CONFIG_FLOAT
#undef CONFIG_INT
#undef CONFIG_BOOL
#undef CONFIG_BOOL_SECOND
}
