#pragma once

#include "platform/core/Variant.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

// The data that a label carries, one record per label kind. Field names follow the host's own names
// where callers know them (UX .. RZ, CoordinateSystem ...). Indexed settings are checked: an index
// the host does not have raises HostError.
namespace host {

// Six values by direction, in the host's order: translations along x, y, z, rotations about x, y, z.
struct DirectionValues {
    int32_t UX = 0;
    int32_t UY = 0;
    int32_t UZ = 0;
    int32_t RX = 0;
    int32_t RY = 0;
    int32_t RZ = 0;
    bool operator==(const DirectionValues&) const = default;
};

// Support (kind 0): a value other than 0 blocks that direction. Values are kept as written (True
// arrives as -1), since callers combine them bitwise. A plane frame's three fixities are UX
// (translation x), UZ (translation z) and RY (rotation about y).
struct SupportData : DirectionValues {};

// Release (kind 4): per bar end, 1 releases that direction.
struct ReleaseData {
    DirectionValues start;
    DirectionValues end;
};

// Section (kind 3), as the section database gives it: the database (family) key, the section's
// name and its numbered properties; 6 to 9 are the extreme-fibre distances, so (v9 + v8) is the
// height and (v7 + v6) the width.
struct SectionData {
    std::string familyKey;
    std::string sectionName;
    std::map<int32_t, double> values;

    // Value 0 is the family key (text); any other index a Double, 0 when the section has none.
    core::Variant Value(int32_t index) const;
    // Index 1 or more.
    void SetValue(int32_t index, double value);
};

// Offset (kind 5): ties a bar's eccentricity to the axis of the object (bar) numbered ObjectNumber.
struct OffsetData {
    int32_t CoordinateSystem = 0;
    int32_t AxisOffset = 0;
    int32_t ObjectNumber = 0;
    int32_t Position = 0;
};

// Bracket (kind 7): numbered values (1 length, 2 height, 3 a setting), each absolute or relative.
class BracketData {
public:
    void SetValue(int32_t index, double value, bool relative);
    double Value(int32_t index) const;
    bool IsRelative(int32_t index) const;

private:
    struct Setting {
        double value = 0.0;
        bool relative = false;
    };
    static constexpr int32_t kCount = 3;
    std::array<Setting, kCount> settings_{};
    static size_t Slot(int32_t index);
};

// Material (kind 8), in SI units: Pa for the moduli and the yield strength, N/m3 for the unit
// weight, 1/°C for the thermal expansion coefficient.
struct MaterialData {
    double youngModulus = 0.0;
    double yieldStrength = 0.0;
    double unitWeight = 0.0;
    double shearModulus = 0.0;
    double thermalExpansion = 0.0;
    bool operator==(const MaterialData&) const = default;
};

// Cladding (kind 21): distribution direction 0 along X, 1 along Y, and a switch.
struct CladdingData {
    int32_t direction = 0;
    bool flag = false;
};

// The two forms of design-code parameters a member type can carry; which one a new member type
// gets follows the project's design code.
struct Cm66CodeParameters {
    int16_t C1 = 0;
    int16_t C2 = 0;
    double C3 = 0.0;
    double C4 = 0.0;
    int16_t C5 = 0;
    int16_t C6 = 0;
    int16_t C7 = 0;
    int16_t C8 = 0;
    int16_t C9 = 0;
    int16_t C10 = 0;
    bool operator==(const Cm66CodeParameters&) const = default;
};

struct Ec3CodeParameters {
    int16_t E1 = 0;
    int16_t E2 = 0;
    int16_t E3 = 0;
    int16_t E4 = 0;
    int16_t E5 = 0;
    int16_t E6 = 0;
    double E7 = 0.0;
    double E8 = 0.0;
    bool operator==(const Ec3CodeParameters&) const = default;
};

using CodeParameters = std::variant<Cm66CodeParameters, Ec3CodeParameters>;

// A limit on a displacement (A, indexes 1 and 2) or a deflection (B, indexes 3 and 4).
struct MemberLimit {
    bool on = false;
    double value = 0.0;
};

// One lateral restraint: its number from 1, its relative position along the member and a weight
// (written as 1.0).
struct RestraintEntry {
    int32_t number = 0;
    double position = 0.0;
    double weight = 0.0;
};

struct RestraintList {
    int32_t switchValue = 0;
    std::vector<RestraintEntry> entries;
};

// A parameter object of the design server attached to a member type: numbered values. Held by
// value, so changing the object after attaching it changes no member type.
struct DesignParameter {
    std::map<int32_t, double> values;
};

// Member type (kind 16): the design definition of the bars and design members that bear its name.
class MemberTypeData {
public:
    explicit MemberTypeData(CodeParameters form = Ec3CodeParameters{});

    int16_t kind = 0;
    double bucklingLength1 = 0.0;
    double bucklingLength2 = 0.0;
    // Read, changed and written back whole by the callers.
    CodeParameters codeParameters;
    // Its bars and members are designed in another model of the same building (a sub-model's
    // members that carry or hold what the sub-model is for): the design checks them for
    // information only, never counts them as failing and never gives them another section.
    bool designedElsewhere = false;

    // Options by index 1 to 8.
    int16_t Option(int32_t index) const;
    void SetOption(int32_t index, int16_t value);

    // Limits by index 1 to 4 (A 1, 2; B 3, 4).
    MemberLimit& Limit(int32_t index);
    const MemberLimit& Limit(int32_t index) const;

    // Restraint lists by index 1 to 4. An entry numbered one past the last appends, a lower
    // number replaces.
    RestraintList& Restraints(int32_t index);
    const RestraintList& Restraints(int32_t index) const;
    void SetRestraint(int32_t list, int32_t number, double position, double weight);

    // Attached parameters by index 1 to 4; an unset one has no values.
    const DesignParameter& AttachedParameter(int32_t index) const;
    void SetAttachedParameter(int32_t index, const DesignParameter& parameter);

private:
    std::array<int16_t, 8> options_{};
    std::array<MemberLimit, 4> limits_{};
    std::array<RestraintList, 4> restraints_{};
    std::array<DesignParameter, 4> attached_{};
};

// Whether the bars and members of a member type act in tension only: support code 10 (MemberSupport::
// Bracing: C1 of the CM66 set, E1 of the EC3 set) marks bracing, whose compressed diagonals buckle out and carry
// nothing. The analysis leaves such bars out where they would be compressed, and the design
// checks them in tension alone.
bool TensionOnly(const MemberTypeData& type);

using LabelData = std::variant<SupportData, SectionData, ReleaseData, OffsetData, BracketData, MaterialData,
                               MemberTypeData, CladdingData>;

}  // namespace host
