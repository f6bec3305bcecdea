/*
 * Ties a label's kind number to the one record type its data variant may hold. The constructor
 * checks the pair against a table ordered like the variant, and the typed accessors reach the
 * record through DataAs, which throws when another record is held. DefaultData gives a fresh
 * record that a caller can change and pass to the constructor. Refusals raise HostError with a
 * text built from the kind's name.
 */
#include "platform/host/model/Label.h"

#include "platform/host/model/Codes.h"
#include "platform/host/model/LabelKindName.h"

#include "platform/core/Error.h"

#include <iterator>
#include <utility>

namespace host {

namespace {

// The kind of label whose data is held at each position of LabelData.
constexpr int32_t kKindOfData[] = {LabelKind::Support,  LabelKind::Section,  LabelKind::Release,
                                   LabelKind::Offset,   LabelKind::Bracket,  LabelKind::Material,
                                   LabelKind::MemberType, LabelKind::Cladding};
// This catches a missing or extra entry but not a wrong order: the table must follow the
// alternatives of LabelData one by one.
static_assert(std::size(kKindOfData) == std::variant_size_v<LabelData>);

std::string KindText(int32_t kind) { return LabelKindName(kind); }

}  // namespace

// An unlisted kind gets a text instead of an error, because the messages that refuse such a kind
// are built here: 99 reads "The host has no label of kind 99".
std::string LabelKindName(int32_t kind) {
    switch (kind) {
        case LabelKind::Support: return "support";
        case LabelKind::Section: return "section";
        case LabelKind::Release: return "release";
        case LabelKind::Offset: return "offset";
        case LabelKind::Bracket: return "bracket";
        case LabelKind::Material: return "material";
        case LabelKind::MemberType: return "member type";
        case LabelKind::Cladding: return "cladding";
        default: return "kind " + std::to_string(kind);
    }
}

bool Label::IsKnownKind(int32_t kind) {
    for (int32_t known : kKindOfData) {
        if (known == kind) return true;
    }
    return false;
}

// A new kind needs a case here as well as a table entry, since IsKnownKind looks only at the
// table. A default member type carries the EC3 parameters, so a caller wanting the CM66 form must
// replace them.
LabelData Label::DefaultData(int32_t kind) {
    switch (kind) {
        case LabelKind::Support: return SupportData{};
        case LabelKind::Section: return SectionData{};
        case LabelKind::Release: return ReleaseData{};
        case LabelKind::Offset: return OffsetData{};
        case LabelKind::Bracket: return BracketData{};
        case LabelKind::Material: return MaterialData{};
        case LabelKind::MemberType: return MemberTypeData{};
        case LabelKind::Cladding: return CladdingData{};
        default: throw core::HostError("The host has no label of " + KindText(kind));
    }
}

Label::Label(int32_t kind, std::string name, LabelData data)
    : kind_(kind), name_(std::move(name)), data_(std::move(data)) {
    if (!IsKnownKind(kind)) throw core::HostError("The host has no label of " + KindText(kind));
    if (name_.empty()) throw core::HostError("A label needs a name");
    // With SectionData the variant's index is 1 and the table gives Section, so a support named
    // "A" is refused as given the data of a section. The text uses name_ because the parameter has
    // already been moved from.
    if (kKindOfData[data_.index()] != kind) {
        throw core::HostError("The " + KindText(kind) + " \"" + name_ + "\" was given the data of a " +
                              KindText(kKindOfData[data_.index()]));
    }
}

// The const_cast is sound because this overload runs only on a non-const label. Both templates are
// defined in this source file, so the accessors that instantiate them must stay here too.
template <class T>
T& Label::DataAs() {
    return const_cast<T&>(std::as_const(*this).DataAs<T>());
}

template <class T>
const T& Label::DataAs() const {
    if (const T* data = std::get_if<T>(&data_)) return *data;
    throw core::HostError("The " + KindText(kind_) + " \"" + name_ + "\" has no such data");
}

SupportData& Label::Support() & { return DataAs<SupportData>(); }
const SupportData& Label::Support() const& { return DataAs<SupportData>(); }
// Inside the body the label is an lvalue, so DataAs returns a reference and std::move empties the
// record into the result. A named label passed through std::move keeps its kind but is left with
// moved-from data.
SupportData Label::Support() && { return std::move(DataAs<SupportData>()); }
SectionData& Label::Section() & { return DataAs<SectionData>(); }
const SectionData& Label::Section() const& { return DataAs<SectionData>(); }
SectionData Label::Section() && { return std::move(DataAs<SectionData>()); }
ReleaseData& Label::Release() & { return DataAs<ReleaseData>(); }
const ReleaseData& Label::Release() const& { return DataAs<ReleaseData>(); }
ReleaseData Label::Release() && { return std::move(DataAs<ReleaseData>()); }
OffsetData& Label::Offset() & { return DataAs<OffsetData>(); }
const OffsetData& Label::Offset() const& { return DataAs<OffsetData>(); }
OffsetData Label::Offset() && { return std::move(DataAs<OffsetData>()); }
BracketData& Label::Bracket() & { return DataAs<BracketData>(); }
const BracketData& Label::Bracket() const& { return DataAs<BracketData>(); }
BracketData Label::Bracket() && { return std::move(DataAs<BracketData>()); }
MaterialData& Label::Material() & { return DataAs<MaterialData>(); }
const MaterialData& Label::Material() const& { return DataAs<MaterialData>(); }
MaterialData Label::Material() && { return std::move(DataAs<MaterialData>()); }
MemberTypeData& Label::MemberType() & { return DataAs<MemberTypeData>(); }
const MemberTypeData& Label::MemberType() const& { return DataAs<MemberTypeData>(); }
MemberTypeData Label::MemberType() && { return std::move(DataAs<MemberTypeData>()); }
CladdingData& Label::Cladding() & { return DataAs<CladdingData>(); }
const CladdingData& Label::Cladding() const& { return DataAs<CladdingData>(); }
CladdingData Label::Cladding() && { return std::move(DataAs<CladdingData>()); }

}  // namespace host
