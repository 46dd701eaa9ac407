#pragma once
// The configuration variables: program-wide tuning values and feature switches with built-in
// defaults, which "set" lines of calix.cfg and calixserver.cfg override by name at start-up.
// Code everywhere reads them directly. Each is listed once, with its type and default, in
// ConfigVars.def; the name in a file is the type prefix and the listed name ("g_f" + "MipLodBias").
// The parser's tables over them are in ConfigTables.h; reading the files in ConfigFiles.h.
//
//   g_s  text of at most 63 characters (a 64-byte buffer)
//   g_f  32-bit float
//   g_n  32-bit signed integer
//   g_b  boolean, 0 or 1
#include <cstdint>

inline constexpr int kConfigTextSize = 64;

#define CONFIG_STRING(name, value) extern char g_s##name[kConfigTextSize];
#define CONFIG_FLOAT(name, value) extern float g_f##name;
#define CONFIG_INT(name, value) extern int32_t g_n##name;
#define CONFIG_BOOL(name, value) extern bool g_b##name;
#define CONFIG_BOOL_SECOND(name, variable, value) extern bool g_b##variable;
#include "app/ConfigVars.def"
#undef CONFIG_STRING
#undef CONFIG_FLOAT
#undef CONFIG_INT
#undef CONFIG_BOOL
#undef CONFIG_BOOL_SECOND
