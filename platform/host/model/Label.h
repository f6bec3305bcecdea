#pragma once

#include "platform/host/model/LabelData.h"

#include <cstdint>
#include <string>
#include <utility>

namespace host {

// A label: a named set of properties of one kind (support, section, release ...) that nodes, bars
// and objects refer to by name. A label is a value: the label server hands out copies, the caller
// changes the data and stores the label back.
class Label {
public:
    // The default data of a kind; HostError for a kind the host does not know.
    static LabelData DefaultData(int32_t kind);
    static bool IsKnownKind(int32_t kind);

    // HostError when the kind is unknown, the name empty, or the data of another kind.
    Label(int32_t kind, std::string name, LabelData data);

    int32_t Kind() const { return kind_; }
    const std::string& Name() const& { return name_; }
    std::string Name() && { return std::move(name_); }

    // The data of the label's kind; HostError when the label is of another kind. A label that is a
    // temporary (as LabelServer::Get hands it out) gives its name and data by value, so that
    // `const SectionData& s = labels.Get(...).Section();` holds a copy rather than a reference into
    // a label destroyed at the end of the statement.
    SupportData& Support() &;
    const SupportData& Support() const&;
    SupportData Support() &&;
    SectionData& Section() &;
    const SectionData& Section() const&;
    SectionData Section() &&;
    ReleaseData& Release() &;
    const ReleaseData& Release() const&;
    ReleaseData Release() &&;
    OffsetData& Offset() &;
    const OffsetData& Offset() const&;
    OffsetData Offset() &&;
    BracketData& Bracket() &;
    const BracketData& Bracket() const&;
    BracketData Bracket() &&;
    MaterialData& Material() &;
    const MaterialData& Material() const&;
    MaterialData Material() &&;
    MemberTypeData& MemberType() &;
    const MemberTypeData& MemberType() const&;
    MemberTypeData MemberType() &&;
    CladdingData& Cladding() &;
    const CladdingData& Cladding() const&;
    CladdingData Cladding() &&;

private:
    template <class T>
    T& DataAs();
    template <class T>
    const T& DataAs() const;

    int32_t kind_;
    std::string name_;
    LabelData data_;
};

}  // namespace host
