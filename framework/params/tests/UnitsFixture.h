#pragma once

#include "framework/params/ECKalvoUnitsCollection.h"

#include "platform/host/model/UnitManager.h"

#include <gtest/gtest.h>

// An empty units cache that reaches a unit manager of its own (the host's defaults), counting how
// often the cache asks for it. Tests change the units through `units` as the host's preferences
// dialog would.
class UnitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetUnitsCache();
        SetUnitManagerProvider([this] {
            ++asked;
            return &units;
        });
    }
    void TearDown() override {
        SetUnitManagerProvider(nullptr);
        ResetUnitsCache();
    }

    // A length unit of centimetres with two decimals.
    void UseCentimetres() { units.SetUnit(1, "cm", "", 2, false, 0.01); }

    host::UnitManager units;
    int asked = 0;
};
