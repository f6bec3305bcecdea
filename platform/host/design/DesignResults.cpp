#include "platform/host/design/DesignResults.h"

#include "platform/host/design/DesignRunStability.h"
#include "platform/host/design/DesignServer.h"
#include "platform/host/design/DesignSummary.h"
#include "platform/host/model/Codes.h"
#include "platform/host/model/HostTexts.h"
#include "platform/host/model/NumberList.h"
#include "platform/host/model/ProjectContext.h"
#include "platform/host/model/StructureModel.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Error.h"
#include "platform/core/NumberText.h"
#include "platform/report/Rtf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

namespace host {

namespace {

// The report's file in the host's report folder.
constexpr const char* kReportName = "rd_res.rtf";

std::shared_ptr<const DesignOutcome> Outcome(const std::weak_ptr<detail::StructureModel>& model) {
    return detail::Lock(model)->design.outcome;
}

// A value to four significant digits, trailing zeros kept, so that the values of a line read to
// one precision ("14.40 MPa" beside "16.59 MPa"); never in exponent form, which reads as a misprint
// in a calculation (a large value keeps its whole digits).
std::string SignificantDigits(double value) {
    constexpr int kDigits = 4;
    if (value == 0.0) return "0";
    if (!std::isfinite(value)) return value > 0.0 ? "infinite" : "-infinite";
    // The exponent after rounding to the digits: 9.9996 is 10.00, not 9.9996 rounded to 10.000.
    const std::string scientific = core::ScientificText(value, kDigits - 1);
    const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
    const int decimals = std::clamp(kDigits - 1 - exponent, 0, 15);
    return core::FormatFixed(value, decimals);
}

std::string Fixed(double value, int decimals) { return core::FormatFixed(value, decimals); }

// The report's words in its language (the host's note language when the report is written).
class ReportTexts {
public:
    explicit ReportTexts(int32_t language) : language_(language) {}

    int32_t Language() const { return language_; }

    std::string T(std::string_view english) const {
        // Keeps the blanks and punctuation around the words: " (chosen ...)" stays " (choisie ...)".
        const size_t first = english.find_first_not_of(" ,;:");
        if (first == std::string_view::npos) return std::string(english);
        const size_t last = english.find_last_not_of(" :");
        const std::string_view words = english.substr(first, last - first + 1);
        const std::string_view before = english.substr(0, first);
        const std::string_view after = english.substr(last + 1);
        std::string translated = HostText(words, language_);
        // A label the table holds with its colon ("Section:" is "Section :" in French) keeps the
        // language's own spacing before the colon that follows it.
        const std::string labelled = std::string(words) + ":";
        if (after.find(':') != std::string_view::npos && HostText(labelled, language_) != labelled) {
            std::string withColon = HostText(labelled, language_);
            withColon.pop_back();
            return std::string(before) + withColon + std::string(after);
        }
        return std::string(before) + translated + std::string(after);
    }

    // A reason or a clause of the design run, values and all.
    std::string Told(const std::string& english) const { return HostPatternText(english, language_); }

    // The colon after a label, the semicolon between two parts of a line and the mark between the
    // items of a list, spaced as the language writes them.
    std::string Colon() const { return IsFrenchLanguage(language_) ? " : " : ": "; }
    std::string Semicolon() const { return IsFrenchLanguage(language_) ? " ; " : "; "; }
    std::string Apart() const { return IsFrenchLanguage(language_) ? " ; " : ", "; }

private:
    int32_t language_;
};

// A cell of words (left) and one of a number (right), as an engineer's table aligns them.
report::Paragraph Cell(const std::string& text) { return report::TextParagraph(text); }
report::Paragraph NumberCell(const std::string& text) { return report::TextParagraph(text, report::Align::Right); }

// A ratio as the report prints it: a member that its own actions make unstable has no finite
// ratio, and the report says so.
std::string RatioText(const ReportTexts& texts, double ratio) {
    return steel::FailsByInstability(ratio) ? texts.T("unstable") : Fixed(ratio, 3);
}

std::string Bars(const MemberResult& m) {
    std::vector<int32_t> bars = m.bars;
    std::sort(bars.begin(), bars.end());
    return NumberList::Format(bars);
}

std::string MemberLabel(const ReportTexts& texts, const MemberResult& m) {
    return (m.isBar ? texts.T("bar ") : texts.T("member ")) + std::to_string(m.number);
}

// The model's case names by number: the report names a governing case or combination as the
// results tables do, its number beside its name.
using CaseNames = std::map<int32_t, std::string>;

CaseNames NamesOfCases(const detail::StructureModel& model) {
    CaseNames names;
    for (const auto& c : model.cases) names.emplace(c->number, c->name);
    return names;
}

std::string CaseText(const CaseNames& names, int32_t number) {
    const auto found = names.find(number);
    if (found == names.end() || found->second.empty()) return std::to_string(number);
    return std::to_string(number) + " " + found->second;
}

// A member's own name; a bar designed on its own has none (the Member column names it already).
std::string NameText(const MemberResult& m) { return m.isBar || m.name.empty() ? "-" : m.name; }

// The checks a member's lines show: a member that passes its governing check, one that fails
// every check it fails, the governing one first.
std::vector<FailedCheck> ShownChecks(const MemberResult& m) {
    if (!m.designed) return {};
    if (m.Passes() || m.failures.empty() || m.designedElsewhere) return {{m.ratio, m.governingCase, m.clause, m.position, m.values}};
    std::vector<FailedCheck> shown{{m.ratio, m.governingCase, m.clause, m.position, m.values}};
    for (const FailedCheck& f : m.failures) {
        if (f.clause != m.clause) shown.push_back(f);
    }
    return shown;
}

// Every member of the group is another model's.
bool OfAnotherModel(const GroupResult& group) {
    return !group.members.empty() &&
           std::all_of(group.members.begin(), group.members.end(), [](const MemberResult& m) { return m.designedElsewhere; });
}

std::string CheckVerdict(const ReportTexts& texts, const MemberResult& m, double ratio) {
    if (m.designedElsewhere) return texts.T("designed in another model, for information");
    if (steel::FailsByInstability(ratio)) return texts.T("fails by instability");
    return ratio <= 1.0 ? texts.T("passes") : texts.T("fails");
}

report::Table MemberTable(const ReportTexts& texts, const GroupResult& group, const CaseNames& cases) {
    report::Table table;
    table.header = true;
    table.rows.push_back({Cell(texts.T("Member")), Cell(texts.T("Name")), Cell(texts.T("Bars")), Cell(texts.T("Section")),
                          NumberCell(texts.T("Ratio")), Cell(texts.T("Case")), Cell(texts.T("Clause")),
                          NumberCell(texts.T("Position (m)")), Cell(texts.T("Result"))});
    for (const MemberResult& m : group.members) {
        const std::vector<FailedCheck> shown = ShownChecks(m);
        if (shown.empty()) {
            table.rows.push_back({Cell(MemberLabel(texts, m)), Cell(NameText(m)), Cell(Bars(m)), Cell(m.section), NumberCell("-"),
                                  Cell("-"), Cell("-"), NumberCell("-"), Cell(texts.T("not designed: ") + texts.Told(m.reason))});
            continue;
        }
        // The member's own cells once, on the line of its governing check.
        for (size_t i = 0; i < shown.size(); ++i) {
            const FailedCheck& c = shown[i];
            const bool first = i == 0;
            table.rows.push_back({Cell(first ? MemberLabel(texts, m) : ""), Cell(first ? NameText(m) : ""), Cell(first ? Bars(m) : ""),
                                  Cell(first ? m.section : ""), NumberCell(RatioText(texts, c.ratio)), Cell(CaseText(cases, c.caseNumber)),
                                  Cell(texts.Told(c.clause)), NumberCell(Fixed(c.position, 2)), Cell(CheckVerdict(texts, m, c.ratio))});
        }
    }
    return table;
}

// The intermediate values of the checks each member shows, one line a check.
void AddDetails(report::Document& document, const ReportTexts& texts, const GroupResult& group, const CaseNames& cases) {
    for (const MemberResult& m : group.members) {
        for (const FailedCheck& c : ShownChecks(m)) {
            if (c.values.empty()) continue;
            std::string values;
            for (const steel::Value& v : c.values) {
                const steel::ReportedValue shown = steel::InReportUnits(v);
                values += (values.empty() ? "" : " ") + std::string(v.name) + " = " + SignificantDigits(shown.value) +
                          (shown.unit.empty() ? "" : " " + shown.unit) + ";";
            }
            values.back() = '.';
            const std::string line = MemberLabel(texts, m) + ", " + texts.Told(c.clause) + texts.T(", case ") +
                                     CaseText(cases, c.caseNumber) + texts.Colon() + values;
            document.blocks.push_back(report::TextParagraph(line));
        }
    }
}

// Places along a member (m from its start), an evenly spaced run of three or more as "a to b
// every s" (a rafter's purlins), the items apart as the report's language lists numbers.
std::string PlacesText(const ReportTexts& texts, const std::vector<double>& at) {
    constexpr double kSameStep = 1e-3;
    const std::string apart = texts.Apart();
    std::string text;
    for (size_t i = 0; i < at.size();) {
        size_t last = i;
        const double step = i + 1 < at.size() ? at[i + 1] - at[i] : 0.0;
        while (last + 1 < at.size() && std::abs(at[last + 1] - at[last] - step) < kSameStep) ++last;
        std::string item = Fixed(at[i], 2);
        if (last - i >= 2) {
            item += " " + texts.T("to") + " " + Fixed(at[last], 2) + " " + texts.T("every") + " " + Fixed(step, 2);
        } else {
            last = i;
        }
        text += (text.empty() ? "" : apart) + item;
        i = last + 1;
    }
    return text.empty() ? "-" : text;
}

std::string StretchesText(const ReportTexts& texts, const std::vector<std::pair<double, double>>& stretches) {
    const std::string apart = texts.Apart();
    std::string text;
    for (const auto& [from, to] : stretches) {
        text += (text.empty() ? "" : apart) + Fixed(from, 2) + " " + texts.T("to") + " " + Fixed(to, 2);
    }
    return text.empty() ? "-" : text;
}

// The cells of a member's restraints after its member numbers: members held alike share a row.
// A cantilever is held at its fixed end alone, whichever end that is, and checked over twice its length.
std::vector<std::string> RestraintCells(const ReportTexts& texts, const MemberRestraints& r) {
    const std::string held =
        r.cantileverLength > 0.0 ? texts.T("fixed end only, lateral-torsional length") + " " + Fixed(r.cantileverLength, 2) : "";
    return {Fixed(r.Lcry, 2), Fixed(r.Lcrz, 2), r.bends ? (held.empty() ? PlacesText(texts, r.top) : held) : "-",
            r.bends ? (held.empty() ? PlacesText(texts, r.bottom) : held) : "-", r.bends ? StretchesText(texts, r.bottomCompressed) : "-"};
}

constexpr const char* kRestraintsMethod =
    "Each member was checked with the buckling lengths Lcr,y about its strong axis and Lcr,z about its weak axis, "
    "held laterally at the places given (m from its start): purlins, rails and bracing hold the top flange, a brace "
    "to a purlin both flanges; where a moment compresses the bottom flange (hogging zones), it is checked free "
    "between the places given for it, up to the first restraint of the top flange past the point of contraflexure.";

// Which buckling lengths and lateral restraints the group's members were checked with, one row
// for the members held alike (their numbers first); the table's meaning is said in full before the
// first table of the report only (`explained`), a short title before the others.
void AddRestraints(report::Document& document, const ReportTexts& texts, const GroupResult& group, bool& explained) {
    std::vector<std::pair<std::vector<std::string>, std::vector<int32_t>>> rows;
    for (const MemberResult& m : group.members) {
        if (!m.designed || !m.restraints.checked) continue;
        std::vector<std::string> cells = RestraintCells(texts, m.restraints);
        const auto same = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.first == cells; });
        if (same != rows.end()) {
            same->second.push_back(m.number);
        } else {
            rows.push_back({std::move(cells), {m.number}});
        }
    }
    if (rows.empty()) return;
    // A paragraph always stands before the table: two tables in a row would read back from rich
    // text as one, the rows of the second under the columns of the first.
    document.blocks.push_back(
        report::TextParagraph(explained ? texts.T("Buckling lengths and lateral restraints:") : texts.T(kRestraintsMethod)));
    explained = true;
    report::Table table;
    table.header = true;
    table.rows.push_back({Cell(texts.T("Members")), NumberCell("Lcr,y (m)"), NumberCell("Lcr,z (m)"),
                          Cell(texts.T("Top flange held at (m)")), Cell(texts.T("Bottom flange held at (m)")),
                          Cell(texts.T("Bottom flange checked in compression over (m)"))});
    for (auto& [cells, numbers] : rows) {
        std::sort(numbers.begin(), numbers.end());
        std::string members = NumberList::Format(numbers);
        for (size_t at = members.find(" to "); at != std::string::npos; at = members.find(" to ", at + 1)) {
            members.replace(at + 1, 2, texts.T("to"));
        }
        table.rows.push_back({Cell(members), NumberCell(cells[0]), NumberCell(cells[1]), Cell(cells[2]), Cell(cells[3]), Cell(cells[4])});
    }
    document.blocks.push_back(table);
}

double HighestRatio(const GroupResult& group) {
    double ratio = 0.0;
    for (const MemberResult& m : group.members) ratio = std::max(ratio, m.designed ? m.ratio : 0.0);
    return ratio;
}

std::string GroupVerdict(const ReportTexts& texts, const GroupResult& group) {
    if (!group.designed || !std::all_of(group.members.begin(), group.members.end(), [](const MemberResult& m) { return m.designed; })) {
        return texts.T("not designed") + (group.reason.empty() ? std::string() : texts.Colon() + texts.Told(group.reason));
    }
    if (OfAnotherModel(group)) return texts.T("designed in another model, for information");
    const double highest = HighestRatio(group);
    if (steel::FailsByInstability(highest)) return texts.T("fails by instability");
    return highest <= 1.0 ? texts.T("passes") : texts.T("fails");
}

// The group's section, or that its members keep sections of their own.
std::string SectionText(const ReportTexts& texts, const GroupResult& group) {
    if (!group.section.empty()) return group.section;
    return group.members.empty() ? "-" : texts.T("each member's own");
}

// The elastic critical load factor of the frames' sway under each strength case, and how the
// forces were taken.
constexpr const char* kStabilityMethod =
    "Elastic critical load factor of the sway of the plane frames under each strength case (EN 1993-1-1 5.2.1): "
    "each frame alone in its plane, in its lowest sway mode, that of its column heads (a member buckling between "
    "its own nodes is left to the member checks), or by 5.2.1(4)B where that applies and gives less; the table "
    "gives the lowest of the frames'. The forces of each case include the initial sway imperfection (5.3.2), in "
    "the sense of its horizontal load, or in each sense for a case without one; below 10 the sway effects of each "
    "frame are amplified by 1/(1 - 1/alpha cr) of that frame (5.2.2); below 3 the frame is not designed.";

void AddStability(report::Document& document, const ReportTexts& texts, const DesignOutcome& outcome, const CaseNames& cases) {
    if (outcome.stability.empty()) return;
    document.blocks.push_back(report::Heading(texts.T("Frame stability"), 2));
    document.blocks.push_back(report::TextParagraph(texts.T(kStabilityMethod)));
    report::Table table;
    table.header = true;
    table.rows.push_back({Cell(texts.T("Case")), NumberCell("alpha cr"), NumberCell("phi"), NumberCell(texts.T("Amplification")),
                          Cell(texts.T("Analysis"))});
    for (const CaseStability& c : outcome.stability) {
        std::string analysis = texts.T("first order");
        // The row gives the lowest of the frames': only that frame is refused, not the case.
        if (c.alphaCr && *c.alphaCr < detail::kRefusedBelow) analysis = texts.T("the frame below 3 is not designed");
        else if (c.amplification > 1.0) analysis = texts.T("first order, sway effects amplified");
        table.rows.push_back({Cell(CaseText(cases, c.caseNumber)), NumberCell(c.alphaCr ? Fixed(*c.alphaCr, 2) : texts.T("no sway mode")),
                              NumberCell(c.phi > 0.0 ? "1/" + Fixed(1.0 / c.phi, 0) : "-"), NumberCell(Fixed(c.amplification, 3)),
                              Cell(analysis)});
    }
    document.blocks.push_back(table);
}

report::Document Compose(const ReportTexts& texts, const DesignOutcome& outcome, const std::vector<const GroupResult*>& groups,
                         const CaseNames& cases, bool details, std::string_view title, std::string_view subtitle) {
    report::Document document;
    document.blocks.push_back(report::Heading(title.empty() ? texts.T("Steel design") : std::string(title), 1));
    if (!subtitle.empty()) document.blocks.push_back(report::TextParagraph(std::string(subtitle)));
    document.blocks.push_back(report::TextParagraph(
        texts.T("Design code: ") + outcome.code + ". " +
        (outcome.type == DesignType::Optimisation ? texts.T("Optimisation of the sections of each group.")
                                                  : texts.T("Verification of the members.")) +
        texts.T(" Ratios are actions over resistances (or displacements over limits); a member passes when every ratio is at most 1.")));
    // How the run went comes first, as the end of the wizard's run says it.
    for (const std::string& line : SummaryLines(Summarise(outcome.groups), cases, texts.Language())) {
        document.blocks.push_back(report::TextParagraph(line));
    }
    if (outcome.optimisationAnalyses) {
        std::string sentence = HostText("The optimisation took {} analyses of the structure with the sections it tried.", texts.Language());
        sentence.replace(sentence.find("{}"), 2, std::to_string(*outcome.optimisationAnalyses));
        document.blocks.push_back(report::TextParagraph(sentence));
    }
    AddStability(document, texts, outcome, cases);
    bool restraintsExplained = false;
    for (const GroupResult* group : groups) {
        const std::string heading =
            group->number == 0 ? texts.T("Members of no group")
                               : texts.T("Group ") + std::to_string(group->number) + (group->name.empty() ? "" : texts.Colon() + group->name);
        document.blocks.push_back(report::Heading(heading, 2));
        std::string line = texts.T("Section: ") + SectionText(texts, *group) +
                           (group->optimised ? texts.T(" (chosen by the optimisation)") : "") +
                           texts.Semicolon() + texts.T("material: ") +
                           (group->material.empty() ? std::string(texts.T("that of each bar")) : group->material) + ".";
        if (!group->reason.empty()) line += " " + texts.Told(group->reason) + ".";
        if (OfAnotherModel(*group)) {
            line += " " + texts.T("Its members are designed in another model: their ratios are given for information.");
        }
        document.blocks.push_back(report::TextParagraph(line));
        if (!group->members.empty()) document.blocks.push_back(MemberTable(texts, *group, cases));
        AddRestraints(document, texts, *group, restraintsExplained);
        if (details) AddDetails(document, texts, *group, cases);
    }
    document.blocks.push_back(report::Heading(texts.T("Summary"), 2));
    report::Table summary;
    summary.header = true;
    summary.rows.push_back({NumberCell(texts.T("Group")), Cell(texts.T("Section")), NumberCell(texts.T("Members")),
                            NumberCell(texts.T("Highest ratio")), Cell(texts.T("Result"))});
    for (const GroupResult* group : groups) {
        summary.rows.push_back({NumberCell(group->number == 0 ? "-" : std::to_string(group->number)), Cell(SectionText(texts, *group)),
                                NumberCell(std::to_string(group->members.size())), NumberCell(RatioText(texts, HighestRatio(*group))),
                                Cell(GroupVerdict(texts, *group))});
    }
    document.blocks.push_back(summary);
    // The groups that the optimisation could not give a passing section, by name: the user has
    // to choose other families or change the structure for them.
    for (const GroupResult* group : groups) {
        if (group->number == 0 || group->reason.find("no section of the group's families") == std::string::npos) continue;
        const std::string named = std::to_string(group->number) + (group->name.empty() ? "" : " \"" + group->name + "\"");
        std::string sentence = HostText("No section of the families of group {} passes.", texts.Language());
        sentence.replace(sentence.find("{}"), 2, named);
        document.blocks.push_back(report::TextParagraph(sentence));
    }
    return document;
}

}  // namespace

std::vector<GroupResult> DesignResults::Groups() const {
    const auto outcome = Outcome(model_);
    return outcome ? outcome->groups : std::vector<GroupResult>{};
}

std::vector<CaseStability> DesignResults::Stability() const {
    const auto outcome = Outcome(model_);
    return outcome ? outcome->stability : std::vector<CaseStability>{};
}

uint64_t DesignResults::RunCount() const { return detail::Lock(model_)->design.runs; }

std::string DesignResults::KeptResultsProblem() const { return detail::Lock(model_)->design.keptResultsProblem; }

int32_t DesignResults::Analyses() const {
    const auto outcome = Outcome(model_);
    return outcome ? outcome->analyses : 0;
}

std::vector<std::string> DesignResults::SummaryLines(int32_t language) const {
    const auto model = detail::Lock(model_);
    const auto outcome = model->design.outcome;
    if (!outcome) return {};
    return host::SummaryLines(Summarise(outcome->groups), NamesOfCases(*model), language);
}

void DesignResults::ReplaceSections() const {
    const auto model = detail::Lock(model_);
    const auto outcome = model->design.outcome;
    if (!outcome || outcome->type != DesignType::Optimisation) return;
    for (const GroupResult& group : outcome->groups) {
        if (!group.optimised || group.section.empty()) continue;
        if (!model->labels.Find(LabelKind::Section, group.section)) {
            std::optional<SectionData> data = model->project.Owner().Sections().Find(group.section);
            if (!data) continue;
            model->labels.Store(Label(LabelKind::Section, group.section, std::move(*data)));
            model->Changed();
        }
        const detail::BarLabel section{model->names.Intern(group.section), 0};
        for (const MemberResult& member : group.members) {
            for (int32_t number : member.bars) {
                detail::BarData* bar = model->bars.Find(number);
                if (bar == nullptr) continue;
                const detail::BarLabel* had = bar->labels.Find(LabelKind::Section);
                // Giving a bar the section it has keeps the calculation results valid.
                if (had != nullptr && had->name == section.name && had->extra == 0) continue;
                bar->labels.Set(LabelKind::Section, section);
                model->Changed();
            }
        }
    }
}

std::string DesignResults::WriteReport(const DesignSelection& groups, std::string_view title, std::string_view subtitle) const {
    const auto model = detail::Lock(model_);
    const auto outcome = model->design.outcome;
    if (!outcome) throw core::HostError("There is no design to report: the design has not run");
    const bool all = IsAllList(groups.Text());
    std::set<int32_t> listed;
    if (!all) {
        for (const NumberList::Range& range : NumberList::Parse(groups.Text())) {
            for (const GroupResult& group : outcome->groups) {
                if (group.number >= range.first && group.number <= range.last && group.number != 0) listed.insert(group.number);
            }
        }
    }
    std::vector<const GroupResult*> chosen;
    for (const GroupResult& group : outcome->groups) {
        if (all || listed.contains(group.number)) chosen.push_back(&group);
    }
    const CaseNames cases = NamesOfCases(*model);
    const bool details = model->design.parameters.Configuration().DetailedReport();
    const ReportTexts texts(model->project.Owner().Preferences().Language(ApplicationPreferences::kNoteLanguage));
    const std::string rtf = report::WriteRtf(Compose(texts, *outcome, chosen, cases, details, title, subtitle));
    const std::filesystem::path folder = model->project.Owner().Preferences().FolderPath(ApplicationPreferences::kReports);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path path = folder / kReportName;
    core::WriteFileAtomically(path, [&](std::ostream& out) { out << rtf; });
    return path.string();
}

}  // namespace host
