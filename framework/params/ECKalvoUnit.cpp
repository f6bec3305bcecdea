#include "framework/params/ECKalvoUnit.h"

#include "framework/params/ECKalvoUnitsCollection.h"

#include "platform/host/model/UnitManager.h"
#include "platform/host/model/UnitType.h"

// The parameters' unit codes 1 to HostTypeCount are the host's unit types: the params header keeps
// its own count so that it needs no host header, and this holds the two together.
static_assert(UnitCode::HostTypeCount == host::UnitManager::kTypeCount);

void ECKalvoUnit::ReinitUnit() {
    oldUnitCoef_ = unitCoef_;
    unitCoef_ = -1;
}

double ECKalvoUnit::UnitCoef() {
    EnsureComputed();
    return unitCoef_;
}

int32_t ECKalvoUnit::UnitPrec() {
    EnsureComputed();
    return unitPrec_;
}

bool ECKalvoUnit::UnitE() {
    EnsureComputed();
    return unitE_;
}

const std::string& ECKalvoUnit::UnitName() {
    EnsureComputed();
    return unitName_;
}

void ECKalvoUnit::EnsureComputed() {
    // A coefficient of 0 or less, also one the host gave, counts as not computed.
    if (unitCoef_ <= 0) Compute();
}

void ECKalvoUnit::Compute() {
    // What every code yields when the host has nothing to say about it.
    unitCoef_ = 1;
    unitPrec_ = 0;
    unitE_ = false;
    unitName_.clear();
    const int16_t unit = (unit_ == UnitCode::Point || unit_ == UnitCode::LengthsList) ? UnitCode::Length : unit_;
    if (unit >= 1 && unit <= UnitCode::HostTypeCount) {
        ComputeHostType(unit);
    } else if (unit == UnitCode::ForcePerArea || unit == UnitCode::ForcePerLength) {
        ComputeForcePer(unit == UnitCode::ForcePerArea);
    }
}

void ECKalvoUnit::ComputeHostType(int32_t type) {
    const host::UnitManager* manager = KalvoUnitManager();
    if (!manager) return;
    const host::UnitType* unitType = manager->Type(type);
    if (!unitType) return;
    unitCoef_ = manager->Coefficient(type);
    unitPrec_ = unitType->Decimals();
    unitE_ = unitType->Exponent();
    unitName_ = unitType->Name();
    // The two types whose name is written in two parts (cm4, kN/m3).
    if (type == UnitCode::SecondMomentOfArea) unitName_ += unitType->Name2();
    if (type == UnitCode::UnitWeight) unitName_ += "/" + unitType->Name2();
}

void ECKalvoUnit::ComputeForcePer(bool perArea) {
    const host::UnitManager* manager = KalvoUnitManager();
    if (!manager) return;
    const host::UnitType* force = manager->Type(UnitCode::Force);
    const host::UnitType* length = manager->Type(UnitCode::Length);
    if (!force || !length) return;
    const double forceCoef = manager->Coefficient(UnitCode::Force);
    const double lengthCoef = manager->Coefficient(UnitCode::Length);
    unitCoef_ = perArea ? forceCoef / (lengthCoef * lengthCoef) : forceCoef / lengthCoef;
    unitPrec_ = force->Decimals();
    unitE_ = force->Exponent();
    unitName_ = force->Name() + "/" + length->Name() + (perArea ? "²" : "");
}
