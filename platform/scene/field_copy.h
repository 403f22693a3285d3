#pragma once
// Copies the declared fields of one component into another of the same type,
// mapping references through `remap` (Instantiate points references inside
// the copied hierarchy at the copies).
#include <functional>

#include "platform/scene/component.h"

namespace ideora {

using ObjectRemap = std::function<GameObject*(GameObject*)>;

void CopyFields(Component& from, Component& to, const ObjectRemap& remap);

}  // namespace ideora
