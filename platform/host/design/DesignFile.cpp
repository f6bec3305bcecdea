/*
 * Saves the design mode, parameters, members and groups as one <design> element and rebuilds them
 * from it; the outcome of a design run is not written here. The writer and the reader share
 * attribute names and must change together. Reading depends on the model's bars being there
 * already, because each design member's bars are looked up among them. Faults go to XmlAttributes
 * with the node they concern.
 */
#include "platform/host/design/DesignFile.h"

#include "platform/host/model/NumberList.h"
#include "platform/host/model/StructureModel.h"
#include "platform/host/model/XmlAttributes.h"

#include "platform/core/Error.h"

#include <limits>
#include <unordered_set>

namespace host::detail {

namespace {

void Text(pugi::xml_node node, const char* name, const std::string& value) { node.append_attribute(name) = value.c_str(); }
// The temporary string is enough, since pugixml copies an attribute's value when it is assigned.
void Whole(pugi::xml_node node, const char* name, int64_t value) { node.append_attribute(name) = std::to_string(value).c_str(); }

std::string JoinNumbers(const std::vector<int32_t>& numbers) {
    std::string text;
    // The blank goes in only once there is text, so 3, 7, 12 gives "3 7 12" and an empty list
    // gives "", which ReadDesign refuses for a member's bars.
    for (int32_t n : numbers) text += (text.empty() ? "" : " ") + std::to_string(n);
    return text;
}

// A list attribute: "all" where allowed, else a number list.
std::string ListText(const pugi::xml_node& node, const char* name, const XmlAttributes& a, bool allowAll) {
    const std::string text = a.Required(node, name);
    if (allowAll && IsAllList(text)) return text;
    // The parse is only a check and its result is dropped: the caller gets the text as written.
    // The error is passed on through Fail so that it is tied to the node.
    try {
        NumberList::Parse(text);
    } catch (const core::HostError& error) {
        a.Fail(node, error.what());
    }
    return text;
}

// The range makes the narrowing cast lossless and keeps out 0, the number the design report takes
// for members of no group.
int32_t Positive(const pugi::xml_node& node, const char* name, const XmlAttributes& a) {
    return static_cast<int32_t>(a.Whole(node, name, 1, std::numeric_limits<int32_t>::max()));
}

}  // namespace

void WriteDesign(pugi::xml_node root, const StructureModel& model) {
    const DesignState& design = model.design;
    pugi::xml_node node = root.append_child("design");
    Whole(node, "mode", design.mode);
    const DesignParameters& p = design.parameters;
    Whole(node, "type", p.Type());
    Text(node, "groups", p.GroupList());
    Text(node, "cases", p.CaseList());
    // Attributes run from option1 to option kOptionCount; ReadDesign builds the same names with
    // the same bounds.
    for (int32_t i = 1; i <= DesignParameters::kOptionCount; ++i) Whole(node, ("option" + std::to_string(i)).c_str(), p.Option(i));
    // Written as text because pugixml would turn a bool into "true" or "false".
    node.append_attribute("detailedReport") = p.Configuration().DetailedReport() ? "1" : "0";
    for (const auto& [number, member] : design.members) {
        pugi::xml_node m = node.append_child("member");
        Whole(m, "n", number);
        Text(m, "name", member.Name());
        Text(m, "type", member.MemberType());
        Text(m, "bars", JoinNumbers(member.Bars()));
    }
    for (const auto& [number, group] : design.groups) {
        pugi::xml_node g = node.append_child("group");
        Whole(g, "n", number);
        Text(g, "name", group.Name());
        Text(g, "material", group.Material());
        Text(g, "members", group.MembersText());
        for (const FamilyEntry& entry : group.Families()) {
            pugi::xml_node f = g.append_child("family");
            Text(f, "key", entry.key);
            Text(f, "names", entry.families);
        }
    }
}

void ReadDesign(const pugi::xml_node& root, const XmlAttributes& a, StructureModel& model) {
    const pugi::xml_node node = root.child("design");
    // Returns before anything in the model is touched, so the design state stays as it was.
    if (!node) return;
    if (node.next_sibling("design")) a.Fail(node.next_sibling("design"), "<design> comes twice");
    DesignState& design = model.design;
    design.mode = a.Int32(node, "mode");

    DesignParameters& p = design.parameters;
    DesignSelection list;
    list.SetText(ListText(node, "groups", a, true));
    // The type and the group list are set together, and before the next line reuses `list` for the
    // cases.
    p.SetDesignType(static_cast<int32_t>(a.Whole(node, "type", DesignType::Verification, DesignType::Optimisation)), list);
    list.SetText(ListText(node, "cases", a, true));
    p.SetCaseList(list);
    for (int32_t i = 1; i <= DesignParameters::kOptionCount; ++i) p.SetOption(i, a.Int32(node, ("option" + std::to_string(i)).c_str()));
    DesignConfiguration configuration;
    configuration.SetDetailedReport(a.Flag(node, "detailedReport"));
    p.SetConfiguration(configuration);

    Children(node, a, {"member", "group"}, [&](const pugi::xml_node& child) {
        const int32_t number = Positive(child, "n", a);
        // Children is given two names, so whatever is not a member is read as a group; a third
        // name would need its own branch here.
        if (std::strcmp(child.name(), "member") == 0) {
            DesignMember member(number);
            member.SetName(a.Required(child, "name"));
            member.SetMemberType(a.Required(child, "type"));
            const std::vector<int32_t> bars = SplitNumbers(child, "bars", a);
            if (bars.empty()) a.Fail(child, "design member " + std::to_string(number) + " has no bar");
            std::unordered_set<int32_t> seen;
            for (int32_t bar : bars) {
                if (!model.bars.contains(bar)) a.Fail(child, "design member " + std::to_string(number) + " names bar " + std::to_string(bar) + ", which the file does not hold");
                // insert reports a number already seen: "4 9 4" fails at the second 4.
                if (!seen.insert(bar).second) a.Fail(child, "design member " + std::to_string(number) + " names bar " + std::to_string(bar) + " twice");
            }
            member.SetBarNumbers(bars);
            // emplace keeps the first entry and reports the clash, so a repeated number is a fault
            // and not an overwrite.
            if (!design.members.emplace(number, std::move(member)).second) a.Fail(child, "design member " + std::to_string(number) + " comes twice");
            return;
        }
        DesignGroup group(number);
        group.SetName(a.Required(child, "name"));
        group.SetMaterial(a.Required(child, "material"));
        // "all" gets no special treatment here, unlike in the groups and cases lists; it goes to
        // the number parser like other text.
        group.SetMembersText(ListText(child, "members", a, false));
        std::vector<FamilyEntry> families;
        // Families are gathered in file order, the order WriteDesign gave them, then handed to the
        // group in one go.
        Children(child, a, {"family"}, [&](const pugi::xml_node& f) {
            families.push_back({a.Required(f, "key"), a.Required(f, "names")});
        });
        group.SetFamilyEntries(std::move(families));
        if (!design.groups.emplace(number, std::move(group)).second) a.Fail(child, "design group " + std::to_string(number) + " comes twice");
    });
}

}  // namespace host::detail
