/*
 * Gives checked access to the numbered settings of section, bracket and member type records.
 * Callers count from 1 and the arrays from 0, so the bracket and member type accessors convert
 * through CheckedSlot, which throws HostError outside the range. Section values are kept in a map
 * instead, where a missing number reads as zero.
 */
#include "platform/host/model/LabelData.h"

#include "platform/host/model/Codes.h"

#include "platform/core/Error.h"

namespace host {

namespace {

// Position of a 1-based index in an array of `count` settings.
size_t CheckedSlot(int32_t index, size_t count, const char* what) {
    // Index 0 needs its own test: it would pass the upper bound and then wrap to a huge slot. With
    // three settings, 3 gives slot 2 and 4 throws.
    if (index < 1 || static_cast<size_t>(index) > count) {
        throw core::HostError(std::string(what) + " index " + std::to_string(index) + " does not exist (1 to " +
                              std::to_string(count) + ")");
    }
    return static_cast<size_t>(index - 1);
}

}  // namespace

core::Variant SectionData::Value(int32_t index) const {
    if (index == 0) return core::Variant(familyKey);
    // A lookup with find leaves the map unchanged, so reading an absent value adds no entry.
    const auto found = values.find(index);
    return core::Variant(found == values.end() ? 0.0 : found->second);
}

void SectionData::SetValue(int32_t index, double value) {
    // Index 0 is refused because Value answers it from familyKey and would never read a number
    // stored there.
    if (index < 1) throw core::HostError("Section value " + std::to_string(index) + " cannot be set");
    values[index] = value;
}

size_t BracketData::Slot(int32_t index) { return CheckedSlot(index, kCount, "Bracket value"); }

void BracketData::SetValue(int32_t index, double value, bool relative) {
    settings_[Slot(index)] = Setting{value, relative};
}

double BracketData::Value(int32_t index) const { return settings_[Slot(index)].value; }

bool BracketData::IsRelative(int32_t index) const { return settings_[Slot(index)].relative; }

MemberTypeData::MemberTypeData(CodeParameters form) : codeParameters(form) {}

// Both parameter forms hold the support code in their first field, so the form is found before the
// code is compared. A further form would count as not tension-only until it gets a branch here.
bool TensionOnly(const MemberTypeData& type) {
    if (const auto* c = std::get_if<Cm66CodeParameters>(&type.codeParameters)) return c->C1 == MemberSupport::Bracing;
    if (const auto* e = std::get_if<Ec3CodeParameters>(&type.codeParameters)) return e->E1 == MemberSupport::Bracing;
    return false;
}

int16_t MemberTypeData::Option(int32_t index) const {
    return options_[CheckedSlot(index, options_.size(), "Member type option")];
}

void MemberTypeData::SetOption(int32_t index, int16_t value) {
    options_[CheckedSlot(index, options_.size(), "Member type option")] = value;
}

MemberLimit& MemberTypeData::Limit(int32_t index) {
    return limits_[CheckedSlot(index, limits_.size(), "Member type limit")];
}

const MemberLimit& MemberTypeData::Limit(int32_t index) const {
    return limits_[CheckedSlot(index, limits_.size(), "Member type limit")];
}

RestraintList& MemberTypeData::Restraints(int32_t index) {
    return restraints_[CheckedSlot(index, restraints_.size(), "Restraint list")];
}

const RestraintList& MemberTypeData::Restraints(int32_t index) const {
    return restraints_[CheckedSlot(index, restraints_.size(), "Restraint list")];
}

void MemberTypeData::SetRestraint(int32_t list, int32_t number, double position, double weight) {
    std::vector<RestraintEntry>& entries = Restraints(list).entries;
    // One slot past the end is allowed so that the next number appends: with two entries, 2
    // replaces the second, 3 appends and 4 throws. Entries written this way therefore sit at their
    // number minus one, and a new list must be filled in order from 1.
    const size_t slot = CheckedSlot(number, entries.size() + 1, "Restraint entry");
    const RestraintEntry entry{number, position, weight};
    if (slot == entries.size()) {
        entries.push_back(entry);
    } else {
        entries[slot] = entry;
    }
}

const DesignParameter& MemberTypeData::AttachedParameter(int32_t index) const {
    return attached_[CheckedSlot(index, attached_.size(), "Attached parameter")];
}

void MemberTypeData::SetAttachedParameter(int32_t index, const DesignParameter& parameter) {
    attached_[CheckedSlot(index, attached_.size(), "Attached parameter")] = parameter;
}

}  // namespace host
