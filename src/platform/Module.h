#pragma once
// Loading an outside in-process module by path and finding its exports.
#include <string>

namespace platform {

// Null when the module cannot be loaded.
void* LoadModule(const std::string& path);
void* FindExport(void* module, const char* name);
void FreeModule(void* module);

}  // namespace platform
