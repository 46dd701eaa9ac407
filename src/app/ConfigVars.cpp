#include "app/ConfigVars.h"

#define CONFIG_STRING(name, value) char g_s##name[kConfigTextSize] = value;
#define CONFIG_FLOAT(name, value) float g_f##name = value;
#define CONFIG_INT(name, value) int32_t g_n##name = value;
#define CONFIG_BOOL(name, value) bool g_b##name = value;
#define CONFIG_BOOL_SECOND(name, variable, value) bool g_b##variable = value;
#include "app/ConfigVars.def"
