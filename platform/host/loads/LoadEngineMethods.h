#pragma once

#include "platform/host/model/EngineMethods.h"

namespace host::detail {

// The code combinations' and the snow and wind method's work, as the object model's handles and
// the design run ask for it: the host application hands it to them as detail::LoadMethods.
const LoadMethods& LoadEngineMethods();

}  // namespace host::detail
