#pragma once
// The four tables through which calix.cfg and calixserver.cfg reach the configuration variables:
// one ordered list per type of {name without its prefix, address of the variable}. They are
// built from ConfigVars.def, the same list that declares the variables, so a name, its type
// and its default are written once. A look-up walks its table (a few hundred name compares);
// it runs only while the configuration files are read.
#include <cstdint>
#include <span>
#include <string_view>

#include "app/ConfigVars.h"

template <typename Variable>
struct ConfigTableEntry {
  const char* name;  // as listed, e.g. "MipLodBias" for g_fMipLodBias
  Variable* variable;
};

using ConfigTextEntry = ConfigTableEntry<char>;  // a buffer of kConfigTextSize bytes
using ConfigFloatEntry = ConfigTableEntry<float>;
using ConfigIntEntry = ConfigTableEntry<int32_t>;
using ConfigBoolEntry = ConfigTableEntry<bool>;

std::span<const ConfigTextEntry> ConfigTextTable();    // "g_s"
std::span<const ConfigFloatEntry> ConfigFloatTable();  // "g_f"
std::span<const ConfigIntEntry> ConfigIntTable();      // "g_n"
std::span<const ConfigBoolEntry> ConfigBoolTable();    // "g_b"

// The first entry whose name equals `name` ignoring case, or null. The boolean table holds
// MPFix5 twice; the first one is found.
template <typename Variable>
const ConfigTableEntry<Variable>* FindConfigEntry(std::span<const ConfigTableEntry<Variable>> table,
                                                  std::string_view name);

// Gives every configuration variable its built-in default again.
void ResetConfigVariables();
