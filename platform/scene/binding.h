#pragma once
// Calling the operations that buttons and toggles are bound to in scene files.
#include <functional>
#include <string_view>

#include "platform/scene/fields.h"

namespace ideora {

class Log;
class Component;

// Finds operation `name` among those `component` declares; null if none.
std::function<void()> FindMethod(Component& component, std::string_view name);
// Whether `component` declares operation `name` of either kind (what a scene
// file may bind to).
bool HasOperation(Component& component, std::string_view name);

// Calls the bound operation; false (and an error logged) when its object is
// gone or no longer has that component or operation.
bool InvokeBinding(const Binding& binding, Log& log);
// Calls the bound operation with `value`. An operation without arguments is
// called without it, as a toggle bound to a plain operation expects.
bool InvokeBoolBinding(const Binding& binding, bool value, Log& log);

}  // namespace ideora
