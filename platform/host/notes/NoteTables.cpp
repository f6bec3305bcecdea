#include "platform/host/notes/NoteTables.h"

#include "platform/host/model/CaseServer.h"
#include "platform/host/model/Codes.h"
#include "platform/host/model/HostTexts.h"
#include "platform/host/model/LoadCase.h"
#include "platform/host/model/Node.h"
#include "platform/host/model/NodeServer.h"
#include "platform/host/model/ReactionRange.h"
#include "platform/host/model/Results.h"
#include "platform/host/model/SelectionServer.h"

#include "platform/core/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

namespace host {

namespace {

enum class Group { Reactions, Displacements, BarForces };

struct ColumnInfo {
    const char* name;
    const char* unit;
    double scale;  // from SI base units to the unit shown
    int decimals;
};

// Forces in kN, moments in kN.m, displacements in mm, rotations in mrad.
ColumnInfo Info(int32_t code) {
    static const char* const kForceNames[] = {"FX", "FY", "FZ", "MX", "MY", "MZ"};
    static const char* const kMoveNames[] = {"UX", "UY", "UZ", "RX", "RY", "RZ"};
    const int index = code % 10 - 1;
    if (code >= ResultColumn::DisplacementUX && code <= ResultColumn::DisplacementRZ) return {kMoveNames[index], index < 3 ? "mm" : "mrad", 1000.0, 3};
    return {kForceNames[index], index < 3 ? "kN" : "kN.m", 0.001, 2};
}

Group GroupOf(int32_t code) {
    if (code >= ResultColumn::BarForceFX) return Group::BarForces;
    if (code >= ResultColumn::DisplacementUX) return Group::Displacements;
    return Group::Reactions;
}

// The user's separator; "-0.00" shows without its sign, which reads as one where there is none.
std::string Fixed(double value, int decimals) { return core::FormatFixed(value, decimals); }

report::Paragraph Cell(const std::string& text) { return report::TextParagraph(text, report::Align::Right); }
// The case column holds names: it reads from the left.
report::Paragraph CaseCell(const std::string& text) { return report::TextParagraph(text); }

struct Row {
    std::vector<std::string> keys;
    std::array<double, 6> values{};
};

}  // namespace

std::optional<report::Table> ResultsTable(const Structure& structure, const NoteItem& item, std::string& problem) {
    const Results results = structure.Results();
    if (results.Valid() != Results::kStillValid) {
        problem = "The results table cannot be made: the model has no valid results (it was changed or never calculated)";
        return std::nullopt;
    }
    if (item.columns.empty()) {
        problem = "The results table has no columns";
        return std::nullopt;
    }
    const Group group = GroupOf(item.columns.front());
    const auto option = [&](int32_t index) {
        const auto found = item.options.find(index);
        return found != item.options.end() && found->second != 0;
    };

    std::vector<int32_t> columns;
    for (int32_t code : item.columns) {
        if (GroupOf(code) == group) columns.push_back(code);
    }
    report::Table table;
    table.header = true;
    std::vector<report::Paragraph> header;
    header.push_back(Cell(HostNoteText(group == Group::BarForces ? "Bar" : "Node")));
    if (group == Group::BarForces) header.push_back(Cell(HostNoteText("Position")));
    header.push_back(CaseCell(HostNoteText("Case")));
    for (int32_t code : columns) {
        const ColumnInfo info = Info(code);
        header.push_back(Cell(option(ResultTableOption::Units) ? std::string(info.name) + " [" + info.unit + "]" : info.name));
    }
    table.rows.push_back(std::move(header));

    const CaseServer cases = structure.Cases();
    std::vector<std::pair<int32_t, std::string>> caseList;
    for (int32_t p = 1; p <= cases.Count(); ++p) {
        const LoadCase loadCase = cases.GetByPosition(p);
        caseList.emplace_back(loadCase.Number(), loadCase.Name());
    }
    const auto caseText = [&](const std::pair<int32_t, std::string>& c) {
        return option(ResultTableOption::CaseNames) ? std::to_string(c.first) + " " + c.second : std::to_string(c.first);
    };

    std::vector<Row> rows;
    const auto add = [&](std::vector<std::string> keys, const std::array<double, 6>& values) { rows.push_back({std::move(keys), values}); };
    const SelectionServer selections = structure.Selections();
    if (group == Group::BarForces) {
        for (int32_t bar : selections.All(1).Numbers()) {
            for (const auto& c : caseList) {
                for (double position : {0.0, 1.0}) {
                    const auto forces = results.BarForces(bar, c.first, position);
                    if (!forces) continue;
                    add({std::to_string(bar), position == 0 ? "0" : "1", caseText(c)},
                        {forces->FX, forces->FY, forces->FZ, forces->MX, forces->MY, forces->MZ});
                }
            }
        }
    } else {
        const NodeServer nodes = structure.Nodes();
        for (int32_t node : selections.All(0).Numbers()) {
            if (group == Group::Reactions && nodes.Get(node).SupportName().empty()) continue;
            for (const auto& c : caseList) {
                if (group == Group::Displacements) {
                    if (const auto values = results.Displacement(node, c.first)) add({std::to_string(node), caseText(c)}, *values);
                    continue;
                }
                // A combination whose imposed cases act where unfavourable gives its largest and its
                // least reactions over their patterns, a row each.
                const auto range = ReactionOverPatterns(structure, node, c.first);
                if (!range) continue;
                if (range->largest == range->least) {
                    add({std::to_string(node), caseText(c)}, range->largest);
                } else {
                    add({std::to_string(node), caseText(c) + " max"}, range->largest);
                    add({std::to_string(node), caseText(c) + " min"}, range->least);
                }
            }
        }
    }

    std::vector<double> highest(columns.size(), -std::numeric_limits<double>::infinity());
    std::vector<double> lowest(columns.size(), std::numeric_limits<double>::infinity());
    for (const Row& row : rows) {
        std::vector<report::Paragraph> cells;
        for (size_t k = 0; k < row.keys.size(); ++k) cells.push_back(k + 1 == row.keys.size() ? CaseCell(row.keys[k]) : Cell(row.keys[k]));
        for (size_t k = 0; k < columns.size(); ++k) {
            const ColumnInfo info = Info(columns[k]);
            const double value = row.values[static_cast<size_t>(columns[k] % 10 - 1)] * info.scale;
            highest[k] = std::max(highest[k], value);
            lowest[k] = std::min(lowest[k], value);
            cells.push_back(Cell(Fixed(value, info.decimals)));
        }
        table.rows.push_back(std::move(cells));
    }
    if (option(ResultTableOption::Extremes) && !rows.empty()) {
        const size_t keys = rows.front().keys.size();
        for (const auto& [label, values] : {std::pair{"Max", &highest}, std::pair{"Min", &lowest}}) {
            std::vector<report::Paragraph> cells;
            cells.push_back(Cell(label));
            for (size_t k = 1; k < keys; ++k) cells.push_back(Cell(""));
            for (size_t k = 0; k < columns.size(); ++k) cells.push_back(Cell(Fixed((*values)[k], Info(columns[k]).decimals)));
            table.rows.push_back(std::move(cells));
        }
    }
    return table;
}

}  // namespace host
