// The structure in a model file: its nodes, bars, planar objects, load cases with their records,
// and the current selections (docs/model-file.md).

#include "platform/host/ModelFileXml.h"
#include "platform/host/loads/CombinationRules.h"
#include "platform/host/model/Codes.h"
#include "platform/host/model/NumberList.h"
#include "platform/host/model/StructureModel.h"

#include "platform/core/Error.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_set>

namespace host::ModelFile {

namespace {

// The numbers of a selection that still name something.
std::vector<int32_t> LiveNumbers(const detail::StructureModel& model, const detail::SelectionState& state) {
    std::vector<int32_t> live;
    for (int32_t n : state.numbers) {
        if (model.Exists(state.kind, n)) live.push_back(n);
    }
    return live;
}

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

}  // namespace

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

}  // namespace host::ModelFile
