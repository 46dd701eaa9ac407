#pragma once
// The object-LOD lock: guards the load states of the object library's levels of detail and the
// texture bank's reference counts, palette links and deferred-load switch. Recursive: the
// texture bank's deferred-load callback reads texels while it holds it.
#include <mutex>

std::recursive_mutex& ObjectLODLock();
