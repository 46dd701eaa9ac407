#pragma once
// Calls into parts of the program that are not built yet land in functions that do the least
// their callers need and report themselves here: the first call of each logs
// "<function>: not built yet" in category general at level notice.
#include <string>
#include <type_traits>
#include <vector>

// The name must live as long as the program (a literal, or a table of them).
void NotBuiltYet(const char* function);

// Tests follow the calls: while tracing, every call (not only the first) is recorded in order.
void SetNotBuiltYetTrace(bool on);
std::vector<std::string> TakeNotBuiltYetTrace();

// Calls a registered hook with the arguments; an unset one reports its owner's function as not
// built yet and answers as a world without it would: the fallback given to CallHookOr, a
// value-initialised result (0, false, null) from CallHook, or nothing for a hook without a result.
template <class Hook, class... Args>
auto CallHook(Hook hook, const char* owner, Args&&... args) -> decltype(hook(static_cast<Args&&>(args)...)) {
  using Result = decltype(hook(static_cast<Args&&>(args)...));
  if (hook) return hook(static_cast<Args&&>(args)...);
  NotBuiltYet(owner);
  if constexpr (!std::is_void_v<Result>) return Result{};
}

template <class Fallback, class Hook, class... Args>
auto CallHookOr(Fallback fallback, Hook hook, const char* owner, Args&&... args)
    -> decltype(hook(static_cast<Args&&>(args)...)) {
  if (hook) return hook(static_cast<Args&&>(args)...);
  NotBuiltYet(owner);
  return fallback;
}
