#include "framework/hostlink/ListText.h"
#include "framework/hostlink/ProgramServices.h"
#include "framework/hostlink/RKalvo.h"
#include "framework/hostlink/rMain.h"

#include "platform/core/NumberText.h"
#include "platform/core/Strings.h"
#include "platform/host/model/Codes.h"

#include <algorithm>

namespace RKalvo {

namespace {

// The stored support data of a name; none when there is no such support label (or no host).
std::optional<host::SupportData> StoredSupport(const std::string& name) {
    const auto labels = gKalvo().GetKalvoLabelServer();
    if (!labels || !labels->Exists(host::LabelKind::Support, name)) return std::nullopt;
    return labels->Get(host::LabelKind::Support, name).Support();
}

// Stores a label that was just made or changed and tells whether the host kept it.
bool StoreAndConfirm(const host::LabelServer& labels, const host::Label& label) {
    labels.Store(label);
    return labels.Exists(label.Kind(), label.Name());
}

// The table entries above 0 at positions `positions` of frames `frames`, frame by frame; only the
// frames the table has written can hold any.
struct Range {
    int32_t first;
    int32_t last;
};
std::vector<int32_t> TableEntries(const BayTable& table, Range positions, Range frames) {
    std::vector<int32_t> entries;
    const int32_t firstPosition = std::max(positions.first, 0);
    const int32_t endPosition = std::min(positions.last + 1, table.Positions());
    const int32_t endFrame = std::min(frames.last + 1, table.EndFrameInUse());
    for (int32_t frame = std::max(frames.first, table.FirstFrameInUse()); frame < endFrame; ++frame) {
        const int32_t* row = table.Row(frame);
        for (int32_t position = firstPosition; position < endPosition; ++position) {
            if (row[position] > 0) entries.push_back(row[position]);
        }
    }
    return entries;
}

std::string ListOf(const std::vector<int32_t>& numbers) {
    std::string list;
    for (int32_t number : numbers) hostlink::AppendToList(list, number);
    return list;
}

// What a bay-table operation applies to when it applies to a single frame or position: a
// negative count names one frame (-n - 1) and a negative position a run from 0.
Range FramesOf(int16_t& n) {
    if (n >= 0) return {0, n - 1};
    n = static_cast<int16_t>(-n);
    return {n - 1, n - 1};
}

Range PositionsOf(int16_t pos) { return pos >= 0 ? Range{pos, pos} : Range{0, -pos - 1}; }

}  // namespace

std::optional<host::Label> GetOrCreateLabel(const std::optional<host::LabelServer>& labels, int32_t kind,
                                            const std::string& name) {
    if (!labels) return std::nullopt;
    if (labels->Exists(kind, name)) return labels->Get(kind, name);
    if (kind == host::LabelKind::MemberType) labels->Delete(kind, name);
    return labels->Create(kind, name);
}

bool IsFixedSupportLabel(const std::string& name) {
    const auto support = StoredSupport(name);
    return support && (support->UX & support->UY & support->UZ & support->RX & support->RY & support->RZ) != 0;
}

bool IsPinnedSupportLabel(const std::string& name) {
    const auto support = StoredSupport(name);
    return support && (support->UX & support->UY & support->UZ & ~support->RX & ~support->RY & ~support->RZ) != 0;
}

std::string CreateSupportLabel(bool rxFixed) {
    const auto labels = gKalvo().GetKalvoLabelServer();
    const std::string name = hostlink::Caption("lbLabelSupportPinned") + " 0" + (rxFixed ? "_1" : "");
    auto label = GetOrCreateLabel(labels, host::LabelKind::Support, name);
    if (!label) return "";
    host::SupportData& data = label->Support();
    data.UX = data.UY = data.UZ = 1;
    data.RX = rxFixed ? -1 : 0;  // True as the host receives it
    data.RY = data.RZ = 0;
    labels->Store(*label);
    return name;
}

std::string CreateReleaseLabel(bool startOnly, bool endOnly, bool third) {
    const auto labels = gKalvo().GetKalvoLabelServer();
    const char* suffix = third ? (startOnly ? "_4" : endOnly ? "_5" : "_3") : (startOnly ? "_1" : endOnly ? "_2" : "");
    const std::string name = hostlink::Caption("lbLabelReleaseFixed") + suffix;
    auto label = GetOrCreateLabel(labels, host::LabelKind::Release, name);
    if (!label) return "";
    host::ReleaseData& data = label->Release();
    auto release = [third](host::DirectionValues& end) {
        end.RX = 0;
        end.RY = 1;
        end.RZ = third ? 1 : 0;
    };
    if (!endOnly) release(data.start);
    if (!startOnly) release(data.end);
    labels->Store(*label);
    return name;
}

bool EnsureSectionLabel(const std::string& name) {
    const auto labels = gKalvo().GetKalvoLabelServer();
    if (!labels) return false;
    if (labels->Exists(host::LabelKind::Section, name)) return true;
    const auto label = labels->Create(host::LabelKind::Section, name);
    if (!label) return false;
    labels->Store(*label);
    return true;
}

bool SetBarsLabel(const BayTable& table, int16_t pos, int16_t& n, const std::string& name, int32_t kind,
                  int32_t extra) {
    const Range frames = FramesOf(n);
    const auto structure = gKalvo().GetKalvoStructure();
    if (!structure) return false;
    const std::vector<int32_t> bars = TableEntries(table, PositionsOf(pos), frames);
    State& s = state();
    if (s.gUseStructureCache) {
        if (!s.gStructureCache) return false;
        s.gStructureCache->LabelBars(bars, kind, name, extra);
        return true;
    }
    if (bars.empty()) return true;
    host::Selection selection = structure->Selections().Create(host::SelectionKind::Bars);
    selection.ReadText(ListOf(bars));
    structure->Bars().SetLabel(selection, kind, name);
    return true;
}

bool SetBarsSection(const BayTable& table, int16_t pos, int16_t& n, const std::string& name) {
    if (!EnsureSectionLabel(name)) return false;
    return SetBarsLabel(table, pos, n, name, host::LabelKind::Section, 0);
}

void SetBarSection(int32_t bar, const std::string& section) {
    const auto structure = gKalvo().GetKalvoStructure();
    if (!structure) return;
    host::Selection bars = structure->Selections().Create(host::SelectionKind::Bars);
    bars.ReadText(core::SignedIntText(bar));
    if (EnsureSectionLabel(section)) structure->Bars().SetLabel(bars, host::LabelKind::Section, section);
}

bool SetBarsRelease(const BayTable& table, int16_t pos, int16_t& n, const std::string& name, int32_t extra) {
    return SetBarsLabel(table, pos, n, name, host::LabelKind::Release, extra);
}

bool SetBarsOffset(const BayTable& table, int16_t pos, int16_t& n, const std::string& name, int32_t extra) {
    return SetBarsLabel(table, pos, n, name, host::LabelKind::Offset, extra);
}

std::string CreateBracketLabel(bool relHeight, bool relLength, double length, double height) {
    const auto labels = gKalvo().GetKalvoLabelServer();
    if (!labels) return "";
    const std::string name =
        hostlink::Caption("lbLabBracket") + core::FormatFixed(length, 2) + "x" + core::FormatFixed(height, 2);
    if (labels->Exists(host::LabelKind::Bracket, name)) return name;
    auto label = labels->Create(host::LabelKind::Bracket, name);
    if (!label) return "";
    host::BracketData& data = label->Bracket();
    data.SetValue(1, length, relLength);
    data.SetValue(2, height, relHeight);
    data.SetValue(3, 1, true);
    return StoreAndConfirm(*labels, *label) ? name : "";
}

std::string CreateOffsetLabel(int32_t objectNumber) {
    const auto labels = gKalvo().GetKalvoLabelServer();
    if (!labels) return "";
    const std::string name = hostlink::Caption("lbLabOffset") + core::SignedIntText(objectNumber);
    if (labels->Exists(host::LabelKind::Offset, name)) return name;
    auto label = labels->Create(host::LabelKind::Offset, name);
    if (!label) return "";
    host::OffsetData& data = label->Offset();
    data.CoordinateSystem = 1;
    data.AxisOffset = 7;
    data.ObjectNumber = objectNumber;
    data.Position = 2;
    return StoreAndConfirm(*labels, *label) ? name : "";
}

bool SetBarBracket(const std::string& name, int32_t bar, bool atStart) {
    const auto bars = gKalvo().GetKalvoBarServer();
    if (!bars) return false;
    bars->Get(bar).SetBracket(name, atStart);
    return true;
}

bool SetNodesSupport(const std::string& nodeList, const std::string& supportName) {
    const auto structure = gKalvo().GetKalvoStructure();
    if (!structure) return false;
    host::Selection nodes = structure->Selections().Create(host::SelectionKind::Nodes);
    nodes.ReadText(nodeList);
    structure->Nodes().SetLabel(nodes, host::LabelKind::Support, supportName);
    return true;
}

bool SetTableNodesSupport(const BayTable& table, int16_t pos, int16_t n, const std::string& supportName) {
    if (!gKalvo().GetKalvoStructure()) return false;
    const std::vector<int32_t> nodes = TableEntries(table, Range{pos, pos}, Range{0, n - 1});
    return nodes.empty() || SetNodesSupport(ListOf(nodes), supportName);
}

bool SetProjectCode(int32_t kind, const std::string& code) {
    host::ProjectPreferences* preferences = gKalvo().GetKalvoProjectPreferences();
    if (!preferences) return false;
    if (!code.empty()) preferences->SetCurrentCode(kind, code);
    return true;
}

std::string ListNonSimpleCases() {
    const auto structure = gKalvo().GetKalvoStructure();
    if (!structure) return "";
    const host::CaseServer cases = structure->Cases();
    std::string list;
    for (int32_t position = 1; position <= cases.Count(); ++position) {
        const host::LoadCase loadCase = cases.GetByPosition(position);
        // The case's number, not its position: the two differ once cases were deleted.
        if (loadCase.Type() != host::CaseType::Simple) hostlink::AppendToList(list, loadCase.Number());
    }
    return list;
}

std::optional<host::LoadCase> CreateSimpleCase(int32_t nature, const std::string& name, std::string& caseList) {
    const auto structure = gKalvo().GetKalvoStructure();
    if (!structure) return std::nullopt;
    const host::CaseServer cases = structure->Cases();
    const int32_t number = cases.NextFreeNumber();
    host::LoadCase loadCase = cases.CreateSimpleCase(number, name, nature, 1);
    hostlink::AppendToList(caseList, number);
    return loadCase;
}

std::optional<host::LoadCase> AddSimpleCase(int32_t nature, const std::string& name) {
    std::string unused;
    return CreateSimpleCase(nature, name, unused);
}

namespace {

std::optional<host::LoadRecord> AddRecord(const std::optional<host::LoadCase>& loadCase, int32_t kind,
                                          std::initializer_list<std::pair<int32_t, double>> values) {
    if (!loadCase) return std::nullopt;
    const host::LoadRecord record = loadCase->Record(loadCase->AddRecord(kind));
    for (const auto& [index, value] : values) record.SetValue(index, value);
    return record;
}

}  // namespace

std::optional<host::LoadRecord> AddUniformRecord(const std::optional<host::LoadCase>& loadCase, double p) {
    return AddRecord(loadCase, host::RecordKind::Uniform, {{2, p}});
}

std::optional<host::LoadRecord> AddNodalForceRecord(const std::optional<host::LoadCase>& loadCase, double fx,
                                                    double fy, double fz) {
    return AddRecord(loadCase, host::RecordKind::NodalForce, {{0, fx}, {1, fy}, {2, fz}});
}

std::optional<host::LoadRecord> AddContourLoadRecord(const std::optional<host::LoadCase>& loadCase, double p) {
    return AddRecord(loadCase, host::RecordKind::ContourLoad, {{2, p}, {10, 1}});
}

void RemoveEmptyCases() {
    const auto structure = gKalvo().GetKalvoStructure();
    if (!structure) return;
    const host::CaseServer cases = structure->Cases();
    std::string emptyCases;
    const int32_t last = cases.NextFreeNumber() - 1;
    for (int32_t number = 1; number <= last; ++number) {
        // Numbers of deleted cases name nothing; the cases after them still count.
        const std::optional<host::LoadCase> loadCase = cases.Get(number);
        if (!loadCase || loadCase->Type() != host::CaseType::Simple) continue;
        for (int32_t index = loadCase->RecordCount(); index >= 1; --index) {
            if (core::LTrim(loadCase->Record(index).Objects().Text()).empty()) loadCase->DeleteRecord(index);
        }
        if (loadCase->RecordCount() == 0) emptyCases += core::SignedIntText(number) + " ";
    }
    if (emptyCases.empty()) return;
    host::Selection doomed = structure->Selections().Create(host::SelectionKind::Cases);
    doomed.ReadText(emptyCases);
    cases.Delete(doomed);
}

}  // namespace RKalvo
