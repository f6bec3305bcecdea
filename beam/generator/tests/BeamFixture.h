#pragma once

#include "beam/generator/BeamServices.h"
#include "beam/generator/GeometryBeam.h"
#include "framework/hostlink/ProgramServices.h"
#include "framework/hostlink/RKalvo.h"
#include "framework/hostlink/rMain.h"
#include "framework/params/ParametersCollection.h"
#include "framework/params/WizardProgram.h"
#include "framework/params/clRParamDB.h"
#include "framework/params/clRParamUtl.h"
#include "framework/params/modBays.h"

#include "platform/core/Strings.h"
#include "platform/db/Database.h"
#include "platform/host/Application.h"
#include "platform/host/RunningHost.h"
#include "platform/host/design/DesignServer.h"
#include "platform/host/model/Codes.h"
#include "platform/host/tests/HostHome.h"
#include "platform/ui/RecordingServices.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

struct NodeAt {
    double x, y, z;
    bool operator==(const NodeAt&) const = default;
};

// A load record as its kind, the values it sets (not 0) and its objects.
struct RecordSeen {
    int32_t kind;
    std::map<int32_t, double> values;
    std::string objects;
    bool operator==(const RecordSeen&) const = default;
};

inline void PrintTo(const RecordSeen& r, std::ostream* os) {
    *os << "{kind " << r.kind << ",";
    for (const auto& [slot, value] : r.values) *os << " " << slot << ": " << value;
    *os << ", on \"" << r.objects << "\"}";
}

// A running host and the beam wizard's parameter set as its dialog builds it: one parameter for
// every control of the shipped definitions table "QVBeam", then the shipped "__default" read through
// the template store (two spans of 6 m, pinned, movable and movable, IPE 270, self weight and a
// whole-span dead and live load of 5 kN/m on each span). A test states only what differs, through
// the parameter names ("2BeamLength" for span 2's copy), with values in base units.
class BeamTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        app = host::RunningHost::Start();
        SetRunningProgram(kBeamWizard);
        modBays::InitBays("Span", nullptr, nullptr);
        hostlink::Services().caption = beam::BeamTextCaption;
        beam::Services().selectStage = [this](int32_t id) { stages.push_back(id); };
        BuildParams();
        rMain::InitFileServices();  // the store finds its files through the host link
        clRParamDB store;
        store.SetDbName("Zorvan");
        store.InitDB();
        store.ReadTemplate(clRParamDB::DEFAULT_TEMPLATE_NAME(), Params());
        Params().mBay = 1;
        ASSERT_EQ(Get("SpanCount"), " 2") << "the shipped default was not read";
    }
    void TearDown() override {
        ResetProgram();
        SetRunningProgram(kFrameWizard);
        modBays::ResetState();
        host::RunningHost::Stop();
    }

    static void ResetProgram() {
        rMain::ResetState();
        RKalvo::ResetState();
        hostlink::ResetProgramServices();
        beam::ResetGeneratorServices();
        GeometryBeam::ResetState();
    }

    // The shipped definitions of the beam wizard's controls.
    static const db::Table& Definitions() {
        static db::Database file = [] {
            db::Database database;
            database.Load(std::string(ZORVAN_SOURCE_DATA_DIR) + "/config/QV Params.xml");
            return database;
        }();
        return *file.FindTable("QVBeam");
    }
    static std::string ControlOfRow(int row) { return core::CStr(Definitions().Value(row, 0)); }
    static std::string ParamOfRow(int row) { return clRParamUtl().GetParNameFromControlName(ControlOfRow(row)); }
    static bool PerSpanRow(int row) { return core::CBool(Definitions().Value(row, 1)); }

    // What the dialog's parameter form builds before it reads a template.
    void BuildParams() {
        params_ = std::make_unique<ParametersCollection>();
        const db::Table& defs = Definitions();
        for (int row = 0; row < defs.RowCount(); ++row) {
            const std::string control = ControlOfRow(row);
            clRParameter& par = Params().Add(ParamOfRow(row));
            par.SetControlName(control);
        }
        Params().Add("PrgName").SetValue4("Kivra");
        Params().Add("SpanCount").SetValue2(1);
    }

    void Set(const std::string& name, const std::string& value) {
        clRParameter* par = Params().Item(name);
        ASSERT_NE(par, nullptr) << name;
        par->SetStringValue(value);
    }
    std::string Get(const std::string& name) {
        clRParameter* par = Params().Item(name);
        return par ? par->AsString() : "missing";
    }
    // Span `to` becomes a copy of span `from`.
    void CopySpan(int from, int to) {
        for (int row = 0; row < Definitions().RowCount(); ++row) {
            if (!PerSpanRow(row)) continue;
            const std::string name = ParamOfRow(row);
            Set(std::to_string(to) + name, Get(std::to_string(from) + name));
        }
    }
    void Spans(int count) {
        for (int n = 3; n <= count; ++n) CopySpan(2, n);
        Set("SpanCount", std::to_string(count));
    }

    void Preview() {
        beam::Services().previewOnly = [] { return true; };
        GeometryBeam::GenerateBeam(Params());
        beam::Services().previewOnly = [] { return false; };
    }
    void Start() { GeometryBeam::GenerateBeam(Params()); }

    host::Structure Model() const { return app->Project().Structure(); }

    std::vector<NodeAt> Nodes() const {
        std::vector<NodeAt> nodes;
        for (int32_t n : Model().Selections().All(host::SelectionKind::Nodes).Numbers()) {
            const host::Node node = Model().Nodes().Get(n);
            nodes.push_back({node.X(), node.Y(), node.Z()});
        }
        return nodes;
    }
    // Start and end node of each bar, by bar number from 1.
    std::vector<std::pair<int32_t, int32_t>> Bars() const {
        std::vector<std::pair<int32_t, int32_t>> bars;
        for (int32_t n : Model().Selections().All(host::SelectionKind::Bars).Numbers()) {
            const host::Bar bar = Model().Bars().Get(n);
            bars.emplace_back(bar.StartNode().Number(), bar.EndNode().Number());
        }
        return bars;
    }
    std::string BarLabel(int32_t bar, int32_t kind) const { return Model().Bars().Get(bar).LabelName(kind); }
    std::string Support(int32_t node) const { return Model().Nodes().Get(node).SupportName(); }
    // The plane frame's fixities of a support label: translation x, translation z, rotation y.
    std::vector<int32_t> Fixities(const std::string& name) const {
        const host::SupportData data = Model().Labels().Get(host::LabelKind::Support, name).Support();
        return {data.UX, data.UZ, data.RY};
    }

    // The simple cases as "name (nature)", in number order.
    std::vector<std::string> Cases() const {
        std::vector<std::string> cases;
        const host::CaseServer server = Model().Cases();
        for (int32_t p = 1; p <= server.Count(); ++p) {
            const host::LoadCase c = server.GetByPosition(p);
            if (c.Type() == host::CaseType::Simple) cases.push_back(c.Name() + " (" + std::to_string(c.Nature()) + ")");
        }
        return cases;
    }
    // The components of a code combination by case name: case name -> factor.
    std::map<std::string, double> Components(const std::string& combination) const {
        std::map<std::string, double> components;
        const host::LoadCase c = CaseNamed(combination);
        for (int32_t i = 1; i <= c.ComponentCount(); ++i) {
            const host::CaseComponent component = c.Component(i);
            components[Model().Cases().Get(component.caseNumber)->Name()] += component.factor;
        }
        return components;
    }
    host::LoadCase CaseNamed(const std::string& name) const {
        const host::CaseServer server = Model().Cases();
        for (int32_t p = 1; p <= server.Count(); ++p) {
            if (server.GetByPosition(p).Name() == name) return server.GetByPosition(p);
        }
        ADD_FAILURE() << "no case " << name;
        return server.GetByPosition(1);
    }
    // Bar `bar` as a verification of every group over every case designs it, with the stability
    // checks (and no serviceability) or the serviceability checks alone.
    host::MemberResult VerifiedBar(int32_t bar, bool stability = true) const {
        const host::DesignServer server = app->AddIn(host::kDesignServerName);
        host::DesignSelection all;
        all.SetText("all");
        host::DesignParameters p = server.Engine().Parameters();
        p.SetDesignType(host::DesignType::Verification, all);
        p.SetOption(host::DesignParameters::kStability, stability ? 1 : 0);
        p.SetOption(host::DesignParameters::kServiceability, stability ? 0 : 1);
        p.SetCaseList(all);
        host::DesignConfiguration configuration = p.Configuration();
        configuration.SetDetailedReport(true);
        p.SetConfiguration(configuration);
        server.Engine().SetParameters(p);
        server.Engine().Run();
        for (const host::GroupResult& group : server.Engine().Results().Groups()) {
            for (const host::MemberResult& member : group.members) {
                if (member.bars == std::vector<int32_t>{bar}) return member;
            }
        }
        ADD_FAILURE() << "bar " << bar << " was not designed";
        return {};
    }
    std::vector<RecordSeen> RecordsOf(const std::string& caseName) const {
        std::vector<RecordSeen> records;
        const host::LoadCase c = CaseNamed(caseName);
        for (int32_t i = 1; i <= c.RecordCount(); ++i) {
            const host::LoadRecord r = c.Record(i);
            RecordSeen seen{r.Kind(), {}, r.Objects().Text()};
            for (int32_t slot = 0; slot < host::LoadRecord::kValueCount; ++slot) {
                if (r.Value(slot) != 0) seen.values[slot] = r.Value(slot);
            }
            records.push_back(seen);
        }
        return records;
    }
    int32_t CodeCombinationCount() const {
        int32_t count = 0;
        const host::CaseServer server = Model().Cases();
        for (int32_t p = 1; p <= server.Count(); ++p) {
            if (server.GetByPosition(p).Type() == host::CaseType::CodeCombination) ++count;
        }
        return count;
    }

    HostHome home;
    ui::RecordingServices desktop;
    std::shared_ptr<host::Application> app;
    ParametersCollection& Params() { return *params_; }
    std::unique_ptr<ParametersCollection> params_;
    std::vector<int32_t> stages;
};
