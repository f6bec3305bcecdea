#include "framework/params/ECKalvoUnitsCollection.h"

#include "platform/core/Error.h"
#include "platform/core/NumberText.h"

#include <memory>

ECKalvoUnit& ECKalvoUnitsCollection::Add(const std::string& sKey) {
    if (sKey.empty()) throw core::ArgumentError("A unit entry needs a key naming its code");
    auto unit = std::make_unique<ECKalvoUnit>();
    unit->SetUnit(core::ToInt16(core::Val(sKey.substr(1))));
    return entries_.Add(std::move(unit), sKey);
}

ECKalvoUnit* ECKalvoUnitsCollection::Item(int32_t position) { return entries_.At(position); }

ECKalvoUnit* ECKalvoUnitsCollection::Item(const std::string& key) {
    if (core::ParseNumber(key)) return entries_.Find(key);
    if (ECKalvoUnit* unit = entries_.Find(key)) return unit;
    try {
        return &Add(key);
    } catch (const core::Error&) {
        return nullptr;
    }
}

void ECKalvoUnitsCollection::ReinitUnits() {
    for (ECKalvoUnit& unit : entries_) unit.ReinitUnit();
}

namespace {

struct UnitsCacheState {
    ECKalvoUnitsCollection cache;
    UnitManagerProvider provider;
};

UnitsCacheState& state() {
    static UnitsCacheState instance;
    return instance;
}

}  // namespace

ECKalvoUnitsCollection& UnitsCache() { return state().cache; }

void ResetUnitsCache() {
    // Entries are removed rather than the cache replaced, so references to the cache stay valid.
    while (state().cache.Count() > 0) state().cache.Remove(state().cache.Count());
}

void SetUnitManagerProvider(UnitManagerProvider provider) { state().provider = std::move(provider); }

host::UnitManager* KalvoUnitManager() {
    const UnitManagerProvider& provider = state().provider;
    return provider ? provider() : nullptr;
}
