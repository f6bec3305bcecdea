#pragma once

#include "framework/params/ECKalvoUnit.h"
#include "framework/params/KeyedCollection.h"

#include <cstdint>
#include <functional>
#include <string>

namespace host {
class UnitManager;
}

// The units cache: one ECKalvoUnit per unit code met so far, under the key "U" followed by the code
// in plain decimal (U1, U18, U-1), upper-cased. Positions count from 1.
class ECKalvoUnitsCollection {
public:
    // A new entry under the key, its code read from the key after its first character (U18 gives
    // 18, U-1 gives -1). ArgumentError for an empty or taken key, OverflowError for a code beyond
    // 16 bits; nothing is added then.
    ECKalvoUnit& Add(const std::string& sKey);

    // The entry at a position from 1; nullptr outside.
    ECKalvoUnit* Item(int32_t position);
    // The entry under the key (any case), made when there is none. A text that reads as a number is
    // looked up unchanged and never makes an entry. nullptr when nothing is found or can be made.
    ECKalvoUnit* Item(const std::string& key);

    int32_t Count() const { return entries_.Count(); }
    // IndexError for a missing position, ArgumentError for a missing key.
    void Remove(int32_t position) { entries_.RemoveAt(position); }
    void Remove(const std::string& key) { entries_.Remove(key); }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    // Every entry is computed again on its next read; each keeps its previous coefficient.
    void ReinitUnits();

private:
    KeyedCollection<ECKalvoUnit> entries_;
};

// The one units cache of the program, made on first use.
ECKalvoUnitsCollection& UnitsCache();
// An empty cache, for tests.
void ResetUnitsCache();

// How the cache reaches the host's unit manager: the host link installs a provider when it is
// made; without one, or when the provider answers nullptr (no host attached), every code computes
// as coefficient 1, no decimals, no exponent flag and an empty name.
using UnitManagerProvider = std::function<host::UnitManager*()>;
void SetUnitManagerProvider(UnitManagerProvider provider);
// The host's unit manager through the provider; nullptr without one.
host::UnitManager* KalvoUnitManager();
