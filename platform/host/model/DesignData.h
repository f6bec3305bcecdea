#pragma once

// The values that a structure keeps for its design (docs/design.md): design members and groups,
// the parameters of a run and the texts that name them. The design server hands them out and
// takes them back; the structure stores them and the model file keeps them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The server's text holder: a number-list text (bars, members, groups, cases), the word "all", or
// a section family name. Texts are checked where they are used.
class DesignSelection {
public:
    void Clear() { text_.clear(); }
    void SetText(std::string_view text) { text_ = std::string(text); }
    // Appends the text after a blank.
    void AddText(std::string_view text);
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// One section family entry of a design group: the key of the section database and the family
// names (for example "EURO" and "IPE").
struct FamilyEntry {
    std::string key;
    std::string families;

    bool operator==(const FamilyEntry&) const = default;
};

class FamilyList {
public:
    void Clear() { entries_.clear(); }
    void Add(std::string_view key, const DesignSelection& families);
    const std::vector<FamilyEntry>& Entries() const { return entries_; }

private:
    std::vector<FamilyEntry> entries_;
};

// A design member: bars designed as one member (a value; stored through DesignMembers). Its bars
// keep the order given, from the member's start to its end.
class DesignMember {
public:
    explicit DesignMember(int32_t number = 0) : number_(number) {}

    int32_t Number() const { return number_; }
    // HostError for a text that is no number list; numbers given twice are kept once.
    void SetBars(const DesignSelection& bars);
    void SetBarNumbers(std::vector<int32_t> bars) { bars_ = std::move(bars); }
    const std::vector<int32_t>& Bars() const { return bars_; }
    void SetName(std::string_view name) { name_ = std::string(name); }
    const std::string& Name() const { return name_; }
    // The member type (label kind 16) whose design data the member takes.
    void SetMemberType(std::string_view name) { memberType_ = std::string(name); }
    const std::string& MemberType() const { return memberType_; }

private:
    int32_t number_;
    std::vector<int32_t> bars_;
    std::string name_;
    std::string memberType_;
};

// A design group: members designed together, with one section chosen from its families by an
// optimisation (a value; stored through DesignGroups). Its member text names design members
// where they exist, else bars.
class DesignGroup {
public:
    explicit DesignGroup(int32_t number = 0) : number_(number) {}

    int32_t Number() const { return number_; }
    // HostError for a text that is no number list.
    void SetMembers(const DesignSelection& members);
    void SetMembersText(std::string text);
    const std::string& MembersText() const { return members_; }
    void SetFamilies(const FamilyList& families) { families_ = families.Entries(); }
    void SetFamilyEntries(std::vector<FamilyEntry> entries) { families_ = std::move(entries); }
    const std::vector<FamilyEntry>& Families() const { return families_; }
    void SetName(std::string_view name) { name_ = std::string(name); }
    const std::string& Name() const { return name_; }
    void SetMaterial(std::string_view material) { material_ = std::string(material); }
    const std::string& Material() const { return material_; }

private:
    int32_t number_;
    std::string members_;
    std::vector<FamilyEntry> families_;
    std::string name_;
    std::string material_;
};

// Design types of a run.
namespace DesignType {
inline constexpr int32_t Verification = 2;
inline constexpr int32_t Optimisation = 3;
}  // namespace DesignType

// The configuration of a design run: whether the report prints, for every member, the
// intermediate values of its governing check (a value).
class DesignConfiguration {
public:
    bool DetailedReport() const { return detailedReport_; }
    void SetDetailedReport(bool on) { detailedReport_ = on; }

    bool operator==(const DesignConfiguration&) const = default;

private:
    bool detailedReport_ = false;
};

// The parameters of a design run (a value: taken from the engine, changed, given back).
class DesignParameters {
public:
    static constexpr int32_t kOptionCount = 2;
    // Option 1: the stability checks (buckling, lateral-torsional buckling); option 2: the
    // serviceability limits of the member types. 1 on, 0 off; both on in a new structure.
    static constexpr int32_t kStability = 1;
    static constexpr int32_t kServiceability = 2;

    // Type 2 verification or 3 optimisation, of the groups of a list ("all", or group numbers).
    // HostError for another type or a list that is neither.
    void SetDesignType(int32_t type, const DesignSelection& groups);
    int32_t Type() const { return type_; }
    const std::string& GroupList() const { return groups_; }

    void SetOption(int32_t index, int32_t value);
    int32_t Option(int32_t index) const;

    // The cases and combinations designed for: "all" or a number list of cases.
    void SetCaseList(const DesignSelection& cases);
    const std::string& CaseList() const { return cases_; }

    DesignConfiguration Configuration() const { return configuration_; }
    void SetConfiguration(const DesignConfiguration& configuration) { configuration_ = configuration; }

    bool operator==(const DesignParameters&) const = default;

private:
    int32_t type_ = DesignType::Verification;
    std::string groups_ = "all";
    std::vector<int32_t> options_ = std::vector<int32_t>(kOptionCount, 1);
    std::string cases_ = "all";
    DesignConfiguration configuration_;
};

// True for the list word "all" (any case, blanks around).
bool IsAllList(std::string_view text);

}  // namespace host
