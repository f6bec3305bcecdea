/*
 * Builds small steel frames through the host's object model, runs the design server on them and
 * reads back its results, so that tests state only what differs between them. A test stores member
 * types and sections, then bars, loads and groups, calls Calculate, then Design, and reads Groups
 * or the report's text. The fixture keeps no model state of its own: its helpers reach the current
 * project through `app`, so what one call stores the next one finds by number or label name.
 */
#pragma once

// A host with a plane-frame project designed by EC3, and the helpers of the design run's tests:
// members, member types, loads and groups made through the object model, the run itself and
// the text of its report.

#include "platform/host/tests/HostFixture.h"

#include "platform/host/Project.h"
#include "platform/host/calculation/CalculationEngine.h"
#include "platform/host/design/DesignServer.h"
#include "platform/host/model/Results.h"
#include "platform/report/Rtf.h"

#include <numbers>
#include <optional>
#include <string>
#include <variant>
#include <vector>

inline constexpr double kPi = std::numbers::pi;
inline constexpr double E = 210e9;  // S235 of the material database
inline constexpr double G = 81e9;
// Strengths and moduli are in N/m², to go with metres, newtons and N/m in the helpers: 235e6 is
// 235 N/mm².
inline constexpr double fy = 235e6;

// The text of a report's paragraphs and table cells.
inline std::string ReportText(const std::string& path) {
    const report::Document document = report::ReadRtf(ReadAll(path));
    std::string text;
    for (const report::Block& block : document.blocks) {
        // Blocks keep the document's order. A paragraph ends in a newline and a cell in a tab,
        // with nothing extra between rows, so a row reads "bar 1\t-\t" and a test can match
        // neighbouring cells by searching for that string.
        if (const auto* p = std::get_if<report::Paragraph>(&block)) text += p->Text() + "\n";
        if (const auto* t = std::get_if<report::Table>(&block)) {
            for (const auto& row : t->rows)
                for (const report::Paragraph& cell : row) text += cell.Text() + "\t";
        }
    }
    return text;
}

// Wraps a selection written as text, such as "all" or "1 4", in the type that the design server's
// calls take.
inline host::DesignSelection Text(const std::string& text) {
    host::DesignSelection selection;
    selection.SetText(text);
    return selection;
}

class DesignRunTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        app->Project().NewProject(host::ProjectType::PlaneFrame);
        app->Project().Preferences().SetCurrentCode(host::CodeKind::Design, "EC3 - French NAD");
        // Stored after NewProject, since labels belong to the project's model. Of the directions,
        // UZ alone is set here, which lets a beam end or a portal foot slide along x and keeps the
        // frame statically determinate.
        host::Label roller(host::LabelKind::Support, "Roller", host::SupportData{});
        roller.Support().UZ = 1;
        Model().Labels().Store(roller);
    }

    host::DesignServer Server() const { return app->AddIn(host::kDesignServerName); }
    host::CalculationEngine& Engine() const { return app->Project().CalcEngine(); }

    void StoreSection(const std::string& name) const {
        // A label already in the model is left as it is, so helpers may ask for the same section
        // repeatedly.
        if (!Model().Labels().Exists(host::LabelKind::Section, name)) {
            Model().Labels().Store(*Model().Labels().Create(host::LabelKind::Section, name));
        }
    }

    // A member type of a kind with its own lengths; restraints of the top flange at `purlins`.
    void StoreMemberType(const std::string& name, int16_t kind, std::vector<double> purlins = {}, double deflection = 0.0) const {
        host::Label label = *Model().Labels().Create(host::LabelKind::MemberType, name);
        host::MemberTypeData& type = label.MemberType();
        type.kind = kind;
        type.SetOption(host::MemberSwayOption::Index, host::MemberSwayOption::Sways);
        type.bucklingLength1 = -1;
        type.bucklingLength2 = -1;
        for (size_t i = 0; i < purlins.size(); ++i) type.SetRestraint(3, static_cast<int32_t>(i + 1), purlins[i], 1.0);
        // Restraints count from 1, and the entry after the last purlin gets position -1: {0.25,
        // 0.5, 0.75} fills entries 1 to 3 and puts -1 in entry 4. With no purlins none is written.
        if (!purlins.empty()) type.SetRestraint(3, static_cast<int32_t>(purlins.size() + 1), -1.0, 1.0);
        // The default deflection of 0 leaves this limit switched off; 250 gives {true, 250}.
        type.Limit(4) = {deflection > 0.0, deflection};
        Model().Labels().Store(label);
    }

    void Uniform(int32_t caseNumber, const std::string& bars, double w) const {
        std::optional<host::LoadCase> loadCase = Model().Cases().Get(caseNumber);
        // An existing case is reused, so repeated calls with one number, from here or from
        // NodalForce, add their records to the same case.
        if (!loadCase) loadCase = Model().Cases().CreateSimpleCase(caseNumber, "case", host::CaseNature::Dead, 1);
        const host::LoadRecord record = loadCase->Record(loadCase->AddRecord(host::RecordKind::Uniform));
        // Value 2 is the vertical component, positive upwards: tests pass a roof load of 12 kN/m
        // as -12e3. NodalForce puts its horizontal force in value 0.
        record.SetValue(2, w);
        record.Objects().ReadText(bars);
    }

    void NodalForce(int32_t caseNumber, int32_t node, double fx) const {
        std::optional<host::LoadCase> loadCase = Model().Cases().Get(caseNumber);
        if (!loadCase) loadCase = Model().Cases().CreateSimpleCase(caseNumber, "case", host::CaseNature::Dead, 1);
        const host::LoadRecord record = loadCase->Record(loadCase->AddRecord(host::RecordKind::NodalForce));
        record.SetValue(0, fx);
        record.Objects().ReadText(std::to_string(node));
    }

    // A simply supported beam of `span` on bar 1 with the member type "Beam".
    void SimpleBeam(double span, const std::string& section) const {
        StoreSection(section);
        host::StructureCache cache = Model().CreateCache();
        const int32_t a = cache.AddNode(0, 0, 0);
        const int32_t b = cache.AddNode(span, 0, 0);
        cache.AddBar(1, a, b, section, "S235", 0.0);
        // Nodes and bar enter the model here, so the labels below must follow. They select nodes
        // "1" and "2" by number, which presumes a model that had no nodes before.
        Model().Apply(cache);
        Model().Nodes().SetLabel(Select(host::SelectionKind::Nodes, "1"), 0, "Pinned");
        Model().Nodes().SetLabel(Select(host::SelectionKind::Nodes, "2"), 0, "Roller");
        // The member type is referred to by name and not made here: the caller stores "Beam"
        // first, as Cm66Beam does.
        Model().Bars().SetLabel(Select(host::SelectionKind::Bars, "1"), host::LabelKind::MemberType, "Beam");
    }

    // An EC3 cantilever of `length` in IPE 300, fixed at node 1 and free at node 2, its member type
    // a beam that counts its own length twice (E1 a cantilever), under a uniform load w (N/m) in case 1.
    void Cantilever(double length, double w) const {
        // Built here rather than by StoreMemberType, which has no argument for the code parameters
        // that hold E1.
        host::Label label = *Model().Labels().Create(host::LabelKind::MemberType, "Beam");
        host::MemberTypeData& type = label.MemberType();
        type.kind = host::MemberKind::Beam;
        type.SetOption(host::MemberSwayOption::Index, host::MemberSwayOption::Sways);
        type.bucklingLength1 = -1;
        type.bucklingLength2 = -1;
        host::Ec3CodeParameters codes;
        codes.E1 = host::MemberSupport::Cantilever;
        type.codeParameters = codes;
        Model().Labels().Store(label);
        StoreSection("IPE 300");
        host::StructureCache cache = Model().CreateCache();
        const int32_t a = cache.AddNode(0, 0, 0);
        const int32_t b = cache.AddNode(length, 0, 0);
        cache.AddBar(1, a, b, "IPE 300", "S235", 0.0);
        Model().Apply(cache);
        Model().Nodes().SetLabel(Select(host::SelectionKind::Nodes, "1"), 0, "Fixed");
        Model().Bars().SetLabel(Select(host::SelectionKind::Bars, "1"), host::LabelKind::MemberType, "Beam");
        Uniform(1, "1", w);
    }

    // A simply supported CM66 "Beam" of 6 m in IPE 300 under a uniform load w (N/m) in case 1.
    void Cm66Beam(double w) const {
        // Replaces the EC3 code chosen in SetUp for the rest of the test.
        app->Project().Preferences().SetCurrentCode(host::CodeKind::Design, "CM66");
        StoreMemberType("Beam", host::MemberKind::Beam);
        SimpleBeam(6.0, "IPE 300");
        Uniform(1, "1", w);
    }

    // Returns void because a fatal assertion requires it; a failure leaves this helper but not the
    // calling test, which carries on.
    void Calculate() const { ASSERT_EQ(Engine().Calculate(), 1) << Engine().Message(); }

    // Runs one verification or optimisation over all load cases, with the detailed report on. It
    // does not calculate, so a test calls Calculate first whenever it has changed the model.
    void Design(int32_t type, const std::string& groups = "all", int32_t stability = 1, int32_t serviceability = 1) const {
        host::DesignParameters p = Server().Engine().Parameters();
        p.SetDesignType(type, Text(groups));
        p.SetOption(host::DesignParameters::kStability, stability);
        p.SetOption(host::DesignParameters::kServiceability, serviceability);
        p.SetCaseList(Text("all"));
        host::DesignConfiguration c = p.Configuration();
        c.SetDetailedReport(true);
        p.SetConfiguration(c);
        // The changed parameters are handed back before Run, which would otherwise work without
        // them.
        Server().Engine().SetParameters(p);
        Server().Engine().Run();
    }

    // Returned by value, so a test can hold an optimisation's groups and compare them with those
    // of a later run.
    std::vector<host::GroupResult> Groups() const { return Server().Engine().Results().Groups(); }

    // Members are numbers of bars or of design members, such as "1 4" or "100". The family also
    // names the group: "HEA" gives "HEA group", the name a test looks for in the report.
    void StoreGroup(int32_t number, const std::string& members, const std::string& family) const {
        host::DesignGroup group = Server().Groups().Create(0, number);
        group.SetMembers(Text(members));
        host::FamilyList families;
        families.Add("EURO", Text(family));
        group.SetFamilies(families);
        group.SetName(family + " group");
        group.SetMaterial("S235");
        Server().Groups().Store(group);
    }
};
