#pragma once

// Serviceability: a displacement or deflection against a limit written as 1/n of a length.

#include "platform/steel/Check.h"

namespace steel::Serviceability {

// The ratio of a displacement (m) to length / n; n = 0 (or below) means no limit (ratio 0).
Check Limit(double displacement, double length, double n, const char* what);

}  // namespace steel::Serviceability
