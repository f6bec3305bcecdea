#include "platform/host/ModelFile.h"

#include "platform/host/Application.h"
#include "platform/host/Codes.h"
#include "platform/host/CombinationRules.h"
#include "platform/host/DesignFile.h"
#include "platform/host/EngineSettingsFile.h"
#include "platform/host/MaterialCatalog.h"
#include "platform/host/NoteFile.h"
#include "platform/host/NumberList.h"
#include "platform/host/PrintEngine.h"
#include "platform/host/Project.h"
#include "platform/host/StructureModel.h"
#include "platform/host/XmlAttributes.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Error.h"
#include "platform/core/NumberText.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <unordered_set>
#include <vector>

namespace host::ModelFile {

namespace {

constexpr int kFormat = 1;
constexpr int32_t kBracketValues = 3;
constexpr int32_t kMemberTypeOptions = 8;
constexpr int32_t kMemberTypeSlots = 4;  // limits, restraint lists, attached parameters

// The element of each label kind.
constexpr struct {
    int32_t kind;
    const char* element;
} kLabelElements[] = {{LabelKind::Support, "support"},   {LabelKind::Section, "section"},
                      {LabelKind::Release, "release"},   {LabelKind::Offset, "offset"},
                      {LabelKind::Bracket, "bracket"},   {LabelKind::Material, "material"},
                      {LabelKind::MemberType, "memberType"}, {LabelKind::Cladding, "cladding"}};

const char* LabelElement(int32_t kind) {
    for (const auto& e : kLabelElements) {
        if (e.kind == kind) return e.element;
    }
    throw core::HostError("The model file has no element for label kind " + std::to_string(kind));
}

// ---------------------------------------------------------------------------------------------
// Writing

class Writer {
public:
    static void Number(pugi::xml_node node, const char* name, double value) {
        node.append_attribute(name) = core::FormatInvariant(value).c_str();
    }
    static void Whole(pugi::xml_node node, const char* name, int64_t value) {
        node.append_attribute(name) = std::to_string(value).c_str();
    }
    static void Text(pugi::xml_node node, const char* name, const std::string& value) {
        node.append_attribute(name) = value.c_str();
    }
    static void TextIfAny(pugi::xml_node node, const char* name, const std::string& value) {
        if (!value.empty()) Text(node, name, value);
    }
    static void Flag(pugi::xml_node node, const char* name, bool value) { node.append_attribute(name) = value ? "1" : "0"; }

    static void Directions(pugi::xml_node node, const DirectionValues& v) {
        Whole(node, "UX", v.UX);
        Whole(node, "UY", v.UY);
        Whole(node, "UZ", v.UZ);
        Whole(node, "RX", v.RX);
        Whole(node, "RY", v.RY);
        Whole(node, "RZ", v.RZ);
    }

    static void NumberedValues(pugi::xml_node node, const std::map<int32_t, double>& values) {
        for (const auto& [index, value] : values) {
            pugi::xml_node v = node.append_child("value");
            Whole(v, "index", index);
            Number(v, "v", value);
        }
    }

    static void Label(pugi::xml_node labels, const host::Label& label);
    static void MemberType(pugi::xml_node node, const MemberTypeData& type);
    static void Model(pugi::xml_node root, const detail::StructureModel& model);
};

void Writer::MemberType(pugi::xml_node node, const MemberTypeData& type) {
    Whole(node, "kind", type.kind);
    Number(node, "buckling1", type.bucklingLength1);
    Number(node, "buckling2", type.bucklingLength2);
    if (const auto* cm66 = std::get_if<Cm66CodeParameters>(&type.codeParameters)) {
        pugi::xml_node c = node.append_child("cm66");
        Whole(c, "C1", cm66->C1);
        Whole(c, "C2", cm66->C2);
        Number(c, "C3", cm66->C3);
        Number(c, "C4", cm66->C4);
        Whole(c, "C5", cm66->C5);
        Whole(c, "C6", cm66->C6);
        Whole(c, "C7", cm66->C7);
        Whole(c, "C8", cm66->C8);
        Whole(c, "C9", cm66->C9);
        Whole(c, "C10", cm66->C10);
    } else {
        const auto& ec3 = std::get<Ec3CodeParameters>(type.codeParameters);
        pugi::xml_node e = node.append_child("ec3");
        Whole(e, "E1", ec3.E1);
        Whole(e, "E2", ec3.E2);
        Whole(e, "E3", ec3.E3);
        Whole(e, "E4", ec3.E4);
        Whole(e, "E5", ec3.E5);
        Whole(e, "E6", ec3.E6);
        Number(e, "E7", ec3.E7);
        Number(e, "E8", ec3.E8);
    }
    for (int32_t i = 1; i <= kMemberTypeOptions; ++i) {
        pugi::xml_node option = node.append_child("option");
        Whole(option, "index", i);
        Whole(option, "v", type.Option(i));
    }
    for (int32_t i = 1; i <= kMemberTypeSlots; ++i) {
        pugi::xml_node limit = node.append_child("limit");
        Whole(limit, "index", i);
        Flag(limit, "on", type.Limit(i).on);
        Number(limit, "value", type.Limit(i).value);
    }
    for (int32_t i = 1; i <= kMemberTypeSlots; ++i) {
        pugi::xml_node list = node.append_child("restraints");
        Whole(list, "index", i);
        Whole(list, "switch", type.Restraints(i).switchValue);
        for (const RestraintEntry& entry : type.Restraints(i).entries) {
            pugi::xml_node e = list.append_child("entry");
            Whole(e, "number", entry.number);
            Number(e, "position", entry.position);
            Number(e, "weight", entry.weight);
        }
    }
    for (int32_t i = 1; i <= kMemberTypeSlots; ++i) {
        const DesignParameter& parameter = type.AttachedParameter(i);
        if (parameter.values.empty()) continue;
        pugi::xml_node p = node.append_child("parameter");
        Whole(p, "index", i);
        NumberedValues(p, parameter.values);
    }
}

void Writer::Label(pugi::xml_node labels, const host::Label& label) {
    pugi::xml_node node = labels.append_child(LabelElement(label.Kind()));
    Text(node, "name", label.Name());
    switch (label.Kind()) {
        case LabelKind::Support: Directions(node, label.Support()); break;
        case LabelKind::Section:
            Text(node, "key", label.Section().familyKey);
            Text(node, "sectionName", label.Section().sectionName);
            NumberedValues(node, label.Section().values);
            break;
        case LabelKind::Release:
            Directions(node.append_child("start"), label.Release().start);
            Directions(node.append_child("end"), label.Release().end);
            break;
        case LabelKind::Offset:
            Whole(node, "coordinateSystem", label.Offset().CoordinateSystem);
            Whole(node, "axisOffset", label.Offset().AxisOffset);
            Whole(node, "objectNumber", label.Offset().ObjectNumber);
            Whole(node, "position", label.Offset().Position);
            break;
        case LabelKind::Bracket:
            for (int32_t i = 1; i <= kBracketValues; ++i) {
                pugi::xml_node v = node.append_child("value");
                Whole(v, "index", i);
                Number(v, "v", label.Bracket().Value(i));
                Flag(v, "relative", label.Bracket().IsRelative(i));
            }
            break;
        case LabelKind::Material:
            Number(node, "youngModulus", label.Material().youngModulus);
            Number(node, "yieldStrength", label.Material().yieldStrength);
            Number(node, "unitWeight", label.Material().unitWeight);
            Number(node, "shearModulus", label.Material().shearModulus);
            Number(node, "thermalExpansion", label.Material().thermalExpansion);
            break;
        case LabelKind::MemberType: MemberType(node, label.MemberType()); break;
        case LabelKind::Cladding:
            Whole(node, "direction", label.Cladding().direction);
            Flag(node, "flag", label.Cladding().flag);
            break;
        default: break;
    }
}

// The numbers of a selection that still name something.
std::vector<int32_t> LiveNumbers(const detail::StructureModel& model, const detail::SelectionState& state) {
    std::vector<int32_t> live;
    for (int32_t n : state.numbers) {
        if (model.Exists(state.kind, n)) live.push_back(n);
    }
    return live;
}

void Writer::Model(pugi::xml_node root, const detail::StructureModel& model) {
    pugi::xml_node labels = root.append_child("labels");
    for (const host::Label* label : model.labels.All()) Label(labels, *label);

    pugi::xml_node nodes = root.append_child("nodes");
    Whole(nodes, "next", model.nextNodeNumber);
    for (const detail::NodeData& node : model.nodes) {
        pugi::xml_node n = nodes.append_child("node");
        Whole(n, "n", node.number);
        Number(n, "x", node.position.x);
        Number(n, "y", node.position.y);
        Number(n, "z", node.position.z);
        TextIfAny(n, "support", model.names.Text(node.support));
    }

    pugi::xml_node bars = root.append_child("bars");
    for (const detail::BarData& bar : model.bars) {
        pugi::xml_node b = bars.append_child("bar");
        Whole(b, "n", bar.number);
        Whole(b, "start", bar.startNode);
        Whole(b, "end", bar.endNode);
        Number(b, "gamma", bar.gamma);
        Flag(b, "truss", bar.truss);
        TextIfAny(b, "bracketStart", model.names.Text(bar.bracketAtStart));
        TextIfAny(b, "bracketEnd", model.names.Text(bar.bracketAtEnd));
        bar.labels.ForEach([&](int32_t kind, const detail::BarLabel& label) {
            pugi::xml_node l = b.append_child("label");
            Whole(l, "kind", kind);
            Text(l, "name", model.names.Text(label.name));
            Whole(l, "extra", label.extra);
        });
    }

    pugi::xml_node objects = root.append_child("objects");
    for (const auto& [number, object] : model.objects) {
        pugi::xml_node o = objects.append_child("object");
        Whole(o, "n", number);
        TextIfAny(o, "label", object->mainPartLabel);
        Flag(o, "flag", object->mainPartFlag);
        for (const Point& point : object->contour) {
            pugi::xml_node p = o.append_child("point");
            Number(p, "x", point.x);
            Number(p, "y", point.y);
            Number(p, "z", point.z);
        }
    }

    pugi::xml_node cases = root.append_child("cases");
    for (const auto& loadCase : model.cases) {
        pugi::xml_node c = cases.append_child("case");
        Whole(c, "n", loadCase->number);
        Text(c, "name", loadCase->name);
        Whole(c, "nature", loadCase->nature);
        Whole(c, "analysis", loadCase->analysisKind);
        Whole(c, "type", loadCase->type);
        TextIfAny(c, "category", loadCase->category);
        const auto& patterned = loadCase->unfavourableOnly;
        for (const auto& [number, factor] : loadCase->components) {
            pugi::xml_node component = c.append_child("component");
            Whole(component, "case", number);
            Number(component, "factor", factor);
            if (std::binary_search(patterned.begin(), patterned.end(), number)) Flag(component, "unfavourable", true);
        }
        for (const auto& record : loadCase->records) {
            pugi::xml_node r = c.append_child("record");
            Whole(r, "kind", record->kind);
            if (!record->objects->wholeStructure) {
                TextIfAny(r, "objects", NumberList::Format(LiveNumbers(model, *record->objects)));
            }
            for (int32_t i = 0; i < detail::kRecordValueCount; ++i) {
                if (record->values[static_cast<size_t>(i)] == 0.0) continue;
                pugi::xml_node v = r.append_child("value");
                Whole(v, "index", i);
                Number(v, "v", record->values[static_cast<size_t>(i)]);
            }
        }
    }

    // The results are not written: they follow from the model, and are calculated again on opening.
    if (model.results && model.resultsAt == model.changes) root.append_child("results");

    pugi::xml_node selections = root.append_child("selections");
    for (const auto& [kind, state] : model.currentSelections) {
        const std::vector<int32_t> live = LiveNumbers(model, *state);
        if (live.empty()) continue;
        pugi::xml_node s = selections.append_child("selection");
        Whole(s, "kind", kind);
        Text(s, "numbers", NumberList::Format(live));
    }
}

// ---------------------------------------------------------------------------------------------
// Reading

// A list of nodes or bars read in the file's order: each numbered above the stored ones is stored at
// once, as in a file the host wrote; the others are kept aside and put in place by one sort at the
// end, so that a file out of order costs n log n rather than a move of the stored items for each.
template <class T>
class ListRead {
public:
    explicit ListRead(const detail::NumberedStore<T>& store) : store_(store) {}

    // False when the number was read before.
    bool IsNew(int32_t number) {
        if (number > store_.Highest()) return true;
        return !store_.contains(number) && asideNumbers_.insert(number).second;
    }
    // Whether an item of a new number goes aside rather than into the store.
    bool GoesAside(int32_t number) const { return number <= store_.Highest(); }
    std::vector<T>& Aside() { return aside_; }

private:
    const detail::NumberedStore<T>& store_;
    std::unordered_set<int32_t> asideNumbers_;
    std::vector<T> aside_;
};

class Reader {
public:
    Reader(const std::string& path, const std::string& text)
        : attributes_([&path, &text](const pugi::xml_node& node, const std::string& fault) {
              return "The model file " + path + " cannot be opened: " + fault + Place(text, node.offset_debug());
          }) {}

    // " (line l, column c)" of a byte offset into the file's text; "" for an offset outside it.
    static std::string Place(const std::string& text, ptrdiff_t offset) {
        if (offset < 0 || static_cast<size_t>(offset) > text.size()) return "";
        const auto at = text.begin() + offset;
        const auto lineStart = std::find(std::make_reverse_iterator(at), text.rend(), '\n').base();
        return " (line " + std::to_string(1 + std::count(text.begin(), at, '\n')) + ", column " +
               std::to_string(at - lineStart + 1) + ")";
    }

    // A model file holds its data in attributes: one root element and, anywhere, no text; the
    // elements that hold only attributes hold no elements either. What the reader would pass over
    // unread is refused instead of being lost.
    void CheckShape(const pugi::xml_document& document) const {
        bool rootSeen = false;
        for (const pugi::xml_node& node : document.children()) {
            if (node.type() == pugi::node_element) {
                if (rootSeen) Fail(node, std::string("a second root element <") + node.name() + "> follows <model>");
                rootSeen = true;
            } else if (IsText(node)) {
                Fail(node, "text stands outside <model>");
            }
        }
        CheckNoText(document.document_element());
    }

private:
    static bool IsText(const pugi::xml_node& node) {
        return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
    }
    void CheckNoText(const pugi::xml_node& element) const {
        static const char* const kLeaves[] = {"code",  "defaultMaterial", "node",   "value", "point", "label",
                                              "entry", "option",          "limit", "start", "end",   "selection",
                                              "cm66",  "ec3"};
        const bool leaf = std::any_of(std::begin(kLeaves), std::end(kLeaves),
                                      [&](const char* name) { return std::strcmp(name, element.name()) == 0; });
        for (const pugi::xml_node& child : element.children()) {
            if (IsText(child)) Fail(child, std::string("text is not expected in <") + element.name() + ">");
            if (child.type() != pugi::node_element) continue;
            if (leaf) Fail(child, std::string("<") + child.name() + "> is not expected in <" + element.name() + ">");
            CheckNoText(child);
        }
    }

public:

    [[noreturn]] void Fail(const pugi::xml_node& node, const std::string& what) const { attributes_.Fail(node, what); }
    const detail::XmlAttributes& Attributes() const { return attributes_; }
    int64_t Whole(const pugi::xml_node& node, const char* name, int64_t low, int64_t high) const {
        return attributes_.Whole(node, name, low, high);
    }
    int32_t Int32(const pugi::xml_node& node, const char* name) const { return attributes_.Int32(node, name); }
    int16_t Int16(const pugi::xml_node& node, const char* name) const { return attributes_.Int16(node, name); }
    double Number(const pugi::xml_node& node, const char* name) const { return attributes_.Number(node, name); }
    bool Flag(const pugi::xml_node& node, const char* name) const { return attributes_.Flag(node, name); }
    std::string Text(const pugi::xml_node& node, const char* name) const { return attributes_.Required(node, name); }
    static std::string TextIfAny(const pugi::xml_node& node, const char* name) { return node.attribute(name).value(); }
    int32_t Index(const pugi::xml_node& node, int32_t low, int32_t high) const {
        return static_cast<int32_t>(Whole(node, "index", low, high));
    }

    // The element children of a node, each of the one name expected there.
    template <class F>
    void Children(const pugi::xml_node& parent, const char* name, F&& each) const {
        for (const pugi::xml_node& child : parent.children()) {
            if (child.type() != pugi::node_element) continue;
            if (std::strcmp(child.name(), name) != 0) {
                Fail(child, std::string("<") + child.name() + "> is not expected in <" + parent.name() + ">");
            }
            each(child);
        }
    }

    // The one child of that name; an empty node when there is none.
    pugi::xml_node Single(const pugi::xml_node& parent, const char* name) const {
        const pugi::xml_node first = parent.child(name);
        if (first && first.next_sibling(name)) Fail(first.next_sibling(name), std::string("<") + name + "> comes twice");
        return first;
    }

    void Directions(const pugi::xml_node& node, DirectionValues& v) const {
        if (!node) Fail(node, "a release lacks <start> or <end>");
        v.UX = Int32(node, "UX");
        v.UY = Int32(node, "UY");
        v.UZ = Int32(node, "UZ");
        v.RX = Int32(node, "RX");
        v.RY = Int32(node, "RY");
        v.RZ = Int32(node, "RZ");
    }

    std::map<int32_t, double> NumberedValues(const pugi::xml_node& node, int32_t low) const {
        std::map<int32_t, double> values;
        Children(node, "value", [&](const pugi::xml_node& v) {
            const int32_t index = Index(v, low, std::numeric_limits<int32_t>::max());
            if (!values.emplace(index, Number(v, "v")).second) Fail(v, "value " + std::to_string(index) + " comes twice");
        });
        return values;
    }

    host::Label Label(const pugi::xml_node& node, int32_t kind) const;
    MemberTypeData MemberType(const pugi::xml_node& node) const;
    void Labels(const pugi::xml_node& node, detail::StructureModel& model) const;
    void Nodes(const pugi::xml_node& node, detail::StructureModel& model) const;
    void Bars(const pugi::xml_node& node, detail::StructureModel& model) const;
    void Objects(const pugi::xml_node& node, detail::StructureModel& model) const;
    void Cases(const pugi::xml_node& node, detail::StructureModel& model) const;
    void Selections(const pugi::xml_node& node, detail::StructureModel& model) const;
    // The numbers of a list text, each of which must name an object of the kind.
    std::vector<int32_t> ExistingNumbers(const pugi::xml_node& node, const std::string& text, int32_t kind,
                                         const detail::StructureModel& model) const;
    void CheckLabelStored(const pugi::xml_node& node, const detail::StructureModel& model, int32_t kind,
                          const std::string& name) const {
        if (!model.labels.Find(kind, name)) {
            Fail(node, "it refers to label \"" + name + "\" of kind " + std::to_string(kind) + ", which it does not hold");
        }
    }

private:
    detail::XmlAttributes attributes_;
};

MemberTypeData Reader::MemberType(const pugi::xml_node& node) const {
    const pugi::xml_node cm66 = Single(node, "cm66");
    const pugi::xml_node ec3 = Single(node, "ec3");
    if (!cm66 == !ec3) Fail(node, "a member type needs exactly one of <cm66> and <ec3>");
    CodeParameters form;
    if (cm66) {
        form = Cm66CodeParameters{Int16(cm66, "C1"), Int16(cm66, "C2"), Number(cm66, "C3"), Number(cm66, "C4"),
                                  Int16(cm66, "C5"), Int16(cm66, "C6"), Int16(cm66, "C7"), Int16(cm66, "C8"),
                                  Int16(cm66, "C9"), Int16(cm66, "C10")};
    } else {
        form = Ec3CodeParameters{Int16(ec3, "E1"), Int16(ec3, "E2"), Int16(ec3, "E3"), Int16(ec3, "E4"),
                                 Int16(ec3, "E5"), Int16(ec3, "E6"), Number(ec3, "E7"), Number(ec3, "E8")};
    }
    MemberTypeData type(form);
    type.kind = Int16(node, "kind");
    type.bucklingLength1 = Number(node, "buckling1");
    type.bucklingLength2 = Number(node, "buckling2");
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string name = child.name();
        if (name == "cm66" || name == "ec3") continue;
        if (name == "option") {
            type.SetOption(Index(child, 1, kMemberTypeOptions), Int16(child, "v"));
        } else if (name == "limit") {
            type.Limit(Index(child, 1, kMemberTypeSlots)) = MemberLimit{Flag(child, "on"), Number(child, "value")};
        } else if (name == "restraints") {
            RestraintList list;
            list.switchValue = Int32(child, "switch");
            Children(child, "entry", [&](const pugi::xml_node& e) {
                list.entries.push_back(RestraintEntry{Int32(e, "number"), Number(e, "position"), Number(e, "weight")});
            });
            type.Restraints(Index(child, 1, kMemberTypeSlots)) = std::move(list);
        } else if (name == "parameter") {
            type.SetAttachedParameter(Index(child, 1, kMemberTypeSlots), DesignParameter{NumberedValues(child, 1)});
        } else {
            Fail(child, "<" + name + "> is not expected in a member type");
        }
    }
    return type;
}

host::Label Reader::Label(const pugi::xml_node& node, int32_t kind) const {
    const std::string name = Text(node, "name");
    if (name.empty()) Fail(node, "a label needs a name");
    const auto noChildren = [&] {
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() == pugi::node_element) Fail(child, std::string("<") + child.name() + "> is not expected here");
        }
    };
    switch (kind) {
        case LabelKind::Support: {
            noChildren();
            SupportData support;
            Directions(node, support);
            return host::Label(kind, name, support);
        }
        case LabelKind::Section: {
            SectionData section;
            section.familyKey = Text(node, "key");
            section.sectionName = Text(node, "sectionName");
            section.values = NumberedValues(node, 1);
            return host::Label(kind, name, std::move(section));
        }
        case LabelKind::Release: {
            ReleaseData release;
            for (const pugi::xml_node& child : node.children()) {
                if (child.type() == pugi::node_element && std::strcmp(child.name(), "start") != 0 &&
                    std::strcmp(child.name(), "end") != 0) {
                    Fail(child, std::string("<") + child.name() + "> is not expected in a release");
                }
            }
            Directions(Single(node, "start"), release.start);
            Directions(Single(node, "end"), release.end);
            return host::Label(kind, name, release);
        }
        case LabelKind::Offset: {
            noChildren();
            return host::Label(kind, name,
                               OffsetData{Int32(node, "coordinateSystem"), Int32(node, "axisOffset"),
                                          Int32(node, "objectNumber"), Int32(node, "position")});
        }
        case LabelKind::Bracket: {
            BracketData bracket;
            Children(node, "value", [&](const pugi::xml_node& v) {
                bracket.SetValue(Index(v, 1, kBracketValues), Number(v, "v"), Flag(v, "relative"));
            });
            return host::Label(kind, name, bracket);
        }
        case LabelKind::Material: {
            noChildren();
            MaterialData material;
            material.youngModulus = Number(node, "youngModulus");
            material.yieldStrength = Number(node, "yieldStrength");
            material.unitWeight = Number(node, "unitWeight");
            material.shearModulus = Number(node, "shearModulus");
            material.thermalExpansion = Number(node, "thermalExpansion");
            return host::Label(kind, name, material);
        }
        case LabelKind::MemberType: return host::Label(kind, name, MemberType(node));
        case LabelKind::Cladding: {
            noChildren();
            return host::Label(kind, name, CladdingData{Int32(node, "direction"), Flag(node, "flag")});
        }
        default: Fail(node, "label kind " + std::to_string(kind) + " is unknown");
    }
}

void Reader::Labels(const pugi::xml_node& node, detail::StructureModel& model) const {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        const auto element = std::find_if(std::begin(kLabelElements), std::end(kLabelElements),
                                          [&](const auto& e) { return std::strcmp(e.element, child.name()) == 0; });
        if (element == std::end(kLabelElements)) Fail(child, std::string("<") + child.name() + "> is no label");
        const host::Label label = Label(child, element->kind);
        if (model.labels.Find(label.Kind(), label.Name())) Fail(child, "label \"" + label.Name() + "\" comes twice");
        model.labels.Store(label);
    }
}

void Reader::Nodes(const pugi::xml_node& node, detail::StructureModel& model) const {
    ListRead<detail::NodeData> read(model.nodes);
    Children(node, "node", [&](const pugi::xml_node& n) {
        const int32_t number = static_cast<int32_t>(Whole(n, "n", 1, std::numeric_limits<int32_t>::max() - 1));
        if (!read.IsNew(number)) Fail(n, "node " + std::to_string(number) + " comes twice");
        const std::string support = TextIfAny(n, "support");
        if (!support.empty()) CheckLabelStored(n, model, LabelKind::Support, support);
        const detail::NameId supportId = model.names.Intern(support);
        const Point position{Number(n, "x"), Number(n, "y"), Number(n, "z")};
        if (read.GoesAside(number)) {
            read.Aside().push_back(detail::NodeData{number, supportId, position, 0});
        } else {
            model.InsertNode(number, position).support = supportId;
        }
    });
    std::vector<detail::NodeData>& aside = read.Aside();
    if (!aside.empty()) {
        model.nodeGrid.Reserve(aside.size());
        for (const detail::NodeData& n : aside) model.nodeGrid.Insert(n.number, n.position);
        model.nodes.InsertMany(aside.size(), [&aside](size_t i) { return std::move(aside[i]); });
        model.Touch();
    }
    const int32_t highest = model.nodes.Highest();
    if (node) {
        model.nextNodeNumber = static_cast<int32_t>(Whole(node, "next", int64_t{highest} + 1, std::numeric_limits<int32_t>::max()));
    }
}

void Reader::Bars(const pugi::xml_node& node, detail::StructureModel& model) const {
    ListRead<detail::BarData> read(model.bars);
    Children(node, "bar", [&](const pugi::xml_node& b) {
        detail::BarData bar;
        bar.number = static_cast<int32_t>(Whole(b, "n", 1, std::numeric_limits<int32_t>::max()));
        if (!read.IsNew(bar.number)) Fail(b, "bar " + std::to_string(bar.number) + " comes twice");
        bar.startNode = Int32(b, "start");
        bar.endNode = Int32(b, "end");
        for (int32_t end : {bar.startNode, bar.endNode}) {
            if (!model.nodes.contains(end)) Fail(b, "there is no node " + std::to_string(end));
        }
        if (bar.startNode == bar.endNode) Fail(b, "a bar starts and ends at one node");
        bar.gamma = Number(b, "gamma");
        bar.truss = Flag(b, "truss");
        for (auto [attribute, bracket] : {std::pair{"bracketStart", &bar.bracketAtStart}, {"bracketEnd", &bar.bracketAtEnd}}) {
            const std::string name = TextIfAny(b, attribute);
            if (!name.empty()) CheckLabelStored(b, model, LabelKind::Bracket, name);
            *bracket = model.names.Intern(name);
        }
        Children(b, "label", [&](const pugi::xml_node& l) {
            const int32_t kind = Int32(l, "kind");
            try {
                detail::CheckBarLabelKind(kind);
            } catch (const core::HostError& error) {
                Fail(l, error.what());
            }
            const std::string name = Text(l, "name");
            CheckLabelStored(l, model, kind, name);
            if (!bar.labels.Add(kind, detail::BarLabel{model.names.Intern(name), Int32(l, "extra")})) {
                Fail(l, "a bar has one label of each kind");
            }
        });
        if (read.GoesAside(bar.number)) {
            read.Aside().push_back(std::move(bar));
        } else {
            model.bars.Insert(std::move(bar));
        }
    });
    std::vector<detail::BarData>& aside = read.Aside();
    model.bars.InsertMany(aside.size(), [&aside](size_t i) { return std::move(aside[i]); });
}

void Reader::Objects(const pugi::xml_node& node, detail::StructureModel& model) const {
    Children(node, "object", [&](const pugi::xml_node& o) {
        auto object = std::make_shared<detail::ObjectData>();
        object->number = static_cast<int32_t>(Whole(o, "n", 1, std::numeric_limits<int32_t>::max()));
        if (model.BarOrObjectNumberTaken(object->number)) {
            Fail(o, "number " + std::to_string(object->number) + " is already a bar or an object");
        }
        object->mainPartLabel = TextIfAny(o, "label");
        if (!object->mainPartLabel.empty()) CheckLabelStored(o, model, LabelKind::Cladding, object->mainPartLabel);
        object->mainPartFlag = Flag(o, "flag");
        Children(o, "point", [&](const pugi::xml_node& p) {
            object->contour.push_back(Point{Number(p, "x"), Number(p, "y"), Number(p, "z")});
        });
        if (object->contour.size() < 3) Fail(o, "a planar object needs at least three points");
        model.objects.emplace(object->number, std::move(object));
    });
}

std::vector<int32_t> Reader::ExistingNumbers(const pugi::xml_node& node, const std::string& text, int32_t kind,
                                             const detail::StructureModel& model) const {
    std::vector<NumberList::Range> ranges;
    try {
        ranges = NumberList::Parse(text);
    } catch (const core::HostError& error) {
        Fail(node, error.what());
    }
    std::vector<int32_t> numbers;
    for (const NumberList::Range& range : ranges) {
        // Counted without sign, as the distance between two 64-bit numbers may exceed the largest
        // signed one. A model holds at most one thing per positive 32-bit number.
        const uint64_t distance = static_cast<uint64_t>(range.last) - static_cast<uint64_t>(range.first);
        if (distance >= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            Fail(node, "the list \"" + text + "\" names more numbers than a model can hold");
        }
        const std::vector<int32_t> found = model.Numbers(kind, range.first, range.last);
        if (found.size() != distance + 1) {
            Fail(node, "the list \"" + text + "\" names numbers that do not exist");
        }
        numbers.insert(numbers.end(), found.begin(), found.end());
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

void Reader::Cases(const pugi::xml_node& node, detail::StructureModel& model) const {
    Children(node, "case", [&](const pugi::xml_node& c) {
        auto loadCase = std::make_shared<detail::CaseData>();
        loadCase->number = static_cast<int32_t>(Whole(c, "n", 1, std::numeric_limits<int32_t>::max()));
        if (!model.cases.empty() && model.cases.back()->number >= loadCase->number) {
            Fail(c, "load cases come in ascending order of their numbers, each once");
        }
        loadCase->name = Text(c, "name");
        loadCase->nature = Int32(c, "nature");
        loadCase->analysisKind = Int32(c, "analysis");
        loadCase->type = static_cast<int32_t>(Whole(c, "type", CaseType::Simple, CaseType::CodeCombination));
        loadCase->category = TextIfAny(c, "category");
        if (!CombinationRules::IsImposedCategory(loadCase->category)) Fail(c, "the imposed-load category \"" + loadCase->category + "\" is unknown");
        const auto readRecord = [&](const pugi::xml_node& r) {
            auto record = std::make_shared<detail::RecordData>();
            record->kind = Int32(r, "kind");
            if (!detail::IsRecordKind(record->kind)) Fail(r, "load record kind " + std::to_string(record->kind) + " is unknown");
            Children(r, "value", [&](const pugi::xml_node& v) {
                record->values[static_cast<size_t>(Index(v, 0, detail::kRecordValueCount - 1))] = Number(v, "v");
            });
            record->objects = std::make_shared<detail::SelectionState>();
            record->objects->kind = detail::RecordObjectKind(record->kind);
            record->objects->wholeStructure =
                record->kind == RecordKind::SelfWeight && record->values[detail::kWholeStructureSlot] != 0.0;
            const std::string objects = TextIfAny(r, "objects");
            if (record->objects->wholeStructure && !objects.empty()) {
                Fail(r, "a self weight on the whole structure names no objects");
            }
            record->objects->numbers = ExistingNumbers(r, objects, record->objects->kind, model);
            loadCase->records.push_back(std::move(record));
        };
        for (const pugi::xml_node& child : c.children()) {
            if (child.type() != pugi::node_element) continue;
            if (std::strcmp(child.name(), "record") == 0) {
                readRecord(child);
            } else if (std::strcmp(child.name(), "component") == 0) {
                loadCase->components.emplace_back(Int32(child, "case"), Number(child, "factor"));
                if (std::string_view(child.attribute("unfavourable").value()) == "1") {
                    loadCase->unfavourableOnly.push_back(loadCase->components.back().first);
                }
            } else {
                Fail(child, std::string("<") + child.name() + "> is not expected in <case>");
            }
        }
        if (loadCase->type != CaseType::CodeCombination && !loadCase->components.empty()) {
            Fail(c, "only a code combination has components");
        }
        std::sort(loadCase->unfavourableOnly.begin(), loadCase->unfavourableOnly.end());
        model.cases.push_back(std::move(loadCase));
    });
    for (const auto& loadCase : model.cases) {
        for (const auto& [number, factor] : loadCase->components) {
            if (!model.FindCase(number)) Fail(node, "a code combination names case " + std::to_string(number) + ", which does not exist");
        }
    }
}

void Reader::Selections(const pugi::xml_node& node, detail::StructureModel& model) const {
    Children(node, "selection", [&](const pugi::xml_node& s) {
        auto state = std::make_shared<detail::SelectionState>();
        state->kind = Int32(s, "kind");
        try {
            detail::CheckSelectionKind(state->kind);
        } catch (const core::HostError& error) {
            Fail(s, error.what());
        }
        if (model.currentSelections.contains(state->kind)) Fail(s, "a selection kind comes twice");
        state->numbers = ExistingNumbers(s, Text(s, "numbers"), state->kind, model);
        model.currentSelections.emplace(state->kind, std::move(state));
    });
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw core::HostError("The model file " + path + " cannot be opened: it cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw core::HostError("The model file " + path + " cannot be opened: it cannot be read");
    return text.str();
}

}  // namespace

void Write(const std::string& path, const Project& project, const detail::StructureModel& model,
           const ViewSettings& view) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = document.append_child("model");
    Writer::Whole(root, "format", kFormat);
    Writer::Whole(root, "type", project.Type());

    pugi::xml_node preferences = root.append_child("preferences");
    for (const auto& [kind, name] : project.Preferences().Codes()) {
        pugi::xml_node code = preferences.append_child("code");
        Writer::Whole(code, "kind", kind);
        Writer::Text(code, "name", name);
    }
    pugi::xml_node material = preferences.append_child("defaultMaterial");
    Writer::Whole(material, "kind", MaterialCatalog::kSteel);
    Writer::Text(material, "name", project.Preferences().DefaultMaterialName(MaterialCatalog::kSteel));

    Writer::Model(root, model);
    detail::WriteEngineSettings(root, model.engines);
    detail::WriteDesign(root, model);
    NoteFile::Write(root, project.PrintEngine());
    pugi::xml_node viewNode = root.append_child("view");
    Writer::Whole(viewNode, "projection", view.projection);
    for (int32_t attribute : view.attributesOn) Writer::Whole(viewNode.append_child("display"), "attribute", attribute);
    try {
        core::WriteFileAtomically(path, [&](std::ostream& out) {
            document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
        });
    } catch (const core::IoError& failure) {
        throw core::HostError("The model cannot be saved as " + path + ": " + failure.what());
    }
}

Content Read(const std::string& path, const Project& project) {
    const std::string text = FileText(path);
    const Reader reader(path, text);
    pugi::xml_document document;
    // As a fragment, so that text and elements beside the root stay in the tree to be refused.
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size(),
                                                               pugi::parse_default | pugi::parse_fragment,
                                                               pugi::encoding_utf8);
    if (!parsed) {
        const size_t offset = std::min(static_cast<size_t>(std::max<ptrdiff_t>(parsed.offset, 0)), text.size());
        throw core::HostError("The model file " + path + " cannot be opened: " + parsed.description() +
                              Reader::Place(text, static_cast<ptrdiff_t>(offset)));
    }
    if (!document.document_element()) {
        throw core::HostError("The model file " + path + " cannot be opened: it holds no element");
    }
    reader.CheckShape(document);
    const pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), "model") != 0) reader.Fail(root, "it is no model file (its root is not <model>)");
    if (reader.Whole(root, "format", 0, std::numeric_limits<int32_t>::max()) != kFormat) {
        reader.Fail(root, "its format is not " + std::to_string(kFormat));
    }
    Content content;
    content.type = static_cast<int32_t>(reader.Whole(root, "type", 0, std::numeric_limits<int32_t>::max()));
    if (content.type != ProjectType::PlaneFrame && content.type != ProjectType::Frame3D) {
        reader.Fail(root, "project type " + std::to_string(content.type) + " is unknown");
    }

    static const char* const kSections[] = {"preferences", "labels", "nodes", "bars", "objects", "cases", "selections",
                                             "combinations", "snowWind", "design", "note", "results", "view"};
    for (const pugi::xml_node& child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::none_of(std::begin(kSections), std::end(kSections),
                         [&](const char* name) { return std::strcmp(name, child.name()) == 0; })) {
            reader.Fail(child, std::string("<") + child.name() + "> is not expected in a model file");
        }
    }

    const pugi::xml_node preferences = reader.Single(root, "preferences");
    for (const pugi::xml_node& child : preferences.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), "code") == 0) {
            const int32_t kind = reader.Int32(child, "kind");
            if (!content.codes.emplace(kind, reader.Text(child, "name")).second) reader.Fail(child, "a code kind comes twice");
        } else if (std::strcmp(child.name(), "defaultMaterial") == 0) {
            if (reader.Whole(child, "kind", MaterialCatalog::kSteel, MaterialCatalog::kSteel) != MaterialCatalog::kSteel) {
                reader.Fail(child, "material kind is not 1");
            }
            content.defaultMaterial = reader.Text(child, "name");
        } else {
            reader.Fail(child, std::string("<") + child.name() + "> is no preference");
        }
    }

    auto model = std::make_shared<detail::StructureModel>(project, project.Owner().InterfaceLanguage());
    model->labels = detail::LabelStore();
    reader.Labels(reader.Single(root, "labels"), *model);
    reader.Nodes(reader.Single(root, "nodes"), *model);
    reader.Bars(reader.Single(root, "bars"), *model);
    reader.Objects(reader.Single(root, "objects"), *model);
    reader.Cases(reader.Single(root, "cases"), *model);
    reader.Selections(reader.Single(root, "selections"), *model);
    detail::ReadEngineSettings(root, reader.Attributes(), model->engines);
    detail::ReadDesign(root, reader.Attributes(), *model);
    content.model = std::move(model);
    content.calculated = static_cast<bool>(root.child("results"));
    if (const pugi::xml_node note = root.child("note")) content.note = NoteFile::Read(note, reader.Attributes());
    if (const pugi::xml_node view = root.child("view")) {
        if (view.next_sibling("view")) reader.Fail(view, "<view> comes twice");
        ViewSettings settings;
        settings.projection = static_cast<int32_t>(
            reader.Whole(view, "projection", ViewProjection::Plane, ViewProjection::Axonometric));
        if (settings.projection != ViewProjection::Plane && settings.projection != ViewProjection::Axonometric) {
            reader.Fail(view, "projection " + std::to_string(settings.projection) + " is unknown");
        }
        for (const pugi::xml_node& child : view.children()) {
            if (child.type() != pugi::node_element) continue;
            if (std::strcmp(child.name(), "display") != 0) reader.Fail(child, std::string("<") + child.name() + "> is no view setting");
            settings.attributesOn.push_back(reader.Int32(child, "attribute"));
        }
        content.view = std::move(settings);
    }
    return content;
}

}  // namespace host::ModelFile
