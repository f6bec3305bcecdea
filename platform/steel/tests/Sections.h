#pragma once

#include "platform/steel/Check.h"

#include <gtest/gtest.h>

#include <string>

namespace steel::fixtures {

// IPE 300 with the constants of the producers' tables (SI units).
inline Section Ipe300() {
    Section s;
    s.h = 0.300, s.b = 0.150, s.tw = 0.0071, s.tf = 0.0107, s.r = 0.015;
    s.A = 53.81e-4, s.Iy = 8356e-8, s.Iz = 603.8e-8, s.It = 20.12e-8, s.Iw = 125900e-12;
    s.Wely = 557.1e-6, s.Welz = 80.5e-6, s.Wply = 628.4e-6, s.Wplz = 125.2e-6, s.Avy = 32.1e-4, s.Avz = 25.68e-4;
    return s;
}

// The intermediate value of a check by its name; a test failure when the check has none.
inline double ValueOf(const Check& check, const std::string& name) {
    for (const Value& v : check.values) {
        if (v.name == name) return v.value;
    }
    ADD_FAILURE() << "no value " << name;
    return 0.0;
}

}  // namespace steel::fixtures
