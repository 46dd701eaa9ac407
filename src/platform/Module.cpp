/*
 * Wraps dlopen, dlsym and dlclose so that an empty path or a null module gives null or does
 * nothing.
 */
#include "platform/Module.h"

#include <dlfcn.h>

namespace platform {

void* LoadModule(const std::string& path) { return path.empty() ? nullptr : ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }

void* FindExport(void* module, const char* name) { return module != nullptr ? ::dlsym(module, name) : nullptr; }

void FreeModule(void* module) {
  if (module != nullptr) ::dlclose(module);
}

}  // namespace platform
