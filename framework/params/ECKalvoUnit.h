#pragma once

#include <cstdint>
#include <string>

// The unit codes of the parameters: -1 no unit, 1 to 17 the host's unit types, and the wizards'
// own codes built on them.
namespace UnitCode {
constexpr int16_t None = -1;
constexpr int16_t Length = 1;
constexpr int16_t Force = 7;
constexpr int16_t SecondMomentOfArea = 8;
constexpr int16_t UnitWeight = 9;
constexpr int16_t Moment = 11;
// The host's unit types (host::UnitManager::kTypeCount; ECKalvoUnit.cpp checks that they agree).
constexpr int16_t HostTypeCount = 17;
// A displacement ratio typed "1/n" or "L/n" and kept as 1/n.
constexpr int16_t Ratio = 18;
// Three lengths x y z kept as one text.
constexpr int16_t Point = 19;
constexpr int16_t ForcePerArea = 20;
constexpr int16_t ForcePerLength = 21;
// Lengths kept as one text.
constexpr int16_t LengthsList = 22;
}  // namespace UnitCode

// One unit code of the units cache: the coefficient between display and base units, the number of
// decimals, the exponent flag and the display name, asked of the host's unit manager the first
// time one of them is read and kept until ReinitUnit.
class ECKalvoUnit {
public:
    int16_t Unit() const { return unit_; }
    void SetUnit(int16_t unit) { unit_ = unit; }

    // Marks the entry to be computed again on its next read, remembering the coefficient it had
    // so that texts typed in the old unit can be recognised.
    void ReinitUnit();

    // Base units per display unit; computes the entry when it is still to be computed. Errors of
    // the host's unit manager go to the caller, the values reached so far staying cached.
    double UnitCoef();
    int32_t UnitPrec();
    bool UnitE();
    const std::string& UnitName();
    // The coefficient before the last ReinitUnit (0 before any; -1 when the entry was
    // re-initialised twice without a read in between).
    double OldUnitCoef() const { return oldUnitCoef_; }

private:
    void EnsureComputed();
    void Compute();
    void ComputeHostType(int32_t type);
    void ComputeForcePer(bool perArea);

    int16_t unit_ = UnitCode::None;
    // 0 at creation and -1 after ReinitUnit: still to be computed.
    double unitCoef_ = 0;
    int32_t unitPrec_ = 0;
    bool unitE_ = false;
    std::string unitName_;
    double oldUnitCoef_ = 0;
};
