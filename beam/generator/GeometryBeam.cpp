#include "beam/generator/GeometryBeam.h"

#include "beam/generator/BeamInputs.h"
#include "beam/generator/BeamServices.h"
#include "framework/hostlink/RKalvo.h"
#include "framework/hostlink/StageId.h"
#include "framework/hostlink/rMain.h"
#include "framework/params/ParamReads.h"
#include "framework/params/ParametersCollection.h"
#include "framework/workflow/modCalculate.h"

#include "platform/core/Strings.h"
#include "platform/core/Error.h"
#include "platform/core/NumberText.h"
#include "platform/host/Application.h"
#include "platform/host/design/DesignServer.h"
#include "platform/host/model/BarServer.h"
#include "platform/host/model/Codes.h"
#include "platform/host/model/LabelServer.h"
#include "platform/host/model/MaterialCatalog.h"
#include "platform/host/model/ProjectPreferences.h"

#include <optional>

namespace GeometryBeam {

namespace {

// The start of the beam: "InsertPointCoordinates" when "InsertPoint" is set, else the origin.
host::Point StartPoint(ParametersCollection& Params) {
    if (!params::ReadBool(Params, "InsertPoint")) return {};
    clRParameter* par = Params.Item("InsertPointCoordinates");
    if (!par) return {};
    const clRGeom::Array p = par->AsPoint(false);
    return {p[0], p[1], p[2]};
}

void Advance(ParametersCollection& Params) {
    RKalvo::state().gInsertionPoint.x += params::ReadDouble(Params, "BeamLength");
}

bool HostHoldsBarOne() {
    const auto bars = gKalvo().GetKalvoBarServer();
    return bars && bars->Exists(1);
}

// Lays the spans into the host: the project, the nodes and bars of every span in one structure
// cache, then every span's attributes once the host holds the bars. Nothing is written when no
// host is attached.
void WriteSpans(ParametersCollection& Params) {
    State& s = state();
    const host::Point start = StartPoint(Params);
    RKalvo::state().gInsertionPoint = start;
    RKalvo::SetInteractive(false);
    const bool attached = beam::PreviewOnly() ? RKalvo::PrepareModelProject(false) : RKalvo::NewModelProject(false);
    if (!attached) return;

    s.gSpanCount = params::ReadInt(Params, "SpanCount");
    const int16_t count = s.gSpanCount > 0 ? s.gSpanCount : int16_t{0};
    s.gSpans.assign(static_cast<size_t>(count), clSpan());
    RKalvo::BeginStructureCache();
    for (int16_t n = 1; n <= count; ++n) {
        Params.mBay = n;
        s.gSpans[n - 1].Init();
    }

    for (int16_t n = 1; n <= count; ++n) {
        beam::SelectStage(StageId::PreGeometry + n);
        Params.mBay = n;
        clSpan& span = s.gSpans[n - 1];
        span.genNodes(Params);
        span.genElem(Params);
        Advance(Params);
    }
    RKalvo::ApplyStructureCache();
    RKalvo::SetupModelView(false);
    RKalvo::SetInteractive(true);
    RKalvo::SetInteractive(false);

    if (!HostHoldsBarOne()) return;
    RKalvo::state().gInsertionPoint = start;
    if (s.gSpanSections.size() < static_cast<size_t>(count) + 1) s.gSpanSections.resize(static_cast<size_t>(count) + 1);
    for (int16_t n = 1; n <= count; ++n) {
        Params.mBay = n;
        beam::SelectStage(StageId::PreAttributes + n);
        s.gSpans[n - 1].Attributes(Params, n);
        Advance(Params);
        s.gSpanSections[n] = params::ReadText(Params, "BeamProfile");
    }
}

// The section that the last attribute pass wrote for span n; "" when it wrote none.
std::string SpanSection(int16_t n) {
    const std::vector<std::string>& sections = state().gSpanSections;
    return n > 0 && static_cast<size_t>(n) < sections.size() ? sections[static_cast<size_t>(n)] : std::string();
}

// A design group's member text: every span (" 1  2  3 ") or span groupNo alone (" 2 ").
std::string GroupMembers(int16_t groupNo, bool allSpans, int16_t spanCount) {
    if (!allSpans) return core::SignedIntText(groupNo) + " ";
    std::string members;
    for (int16_t i = 1; i <= spanCount; ++i) members += core::SignedIntText(i) + " ";
    return members;
}

// A host call that may fail: a failure is passed over and the caller goes on. Only the host's
// refusal (core::HostError) is passed over, narrower than the dialogs' modCtrlMngr::SkipOnFailure,
// which leaves any core::Error: any other fault reaches the caller.
template <class Call>
void Guarded(Call call) {
    try {
        call();
    } catch (const core::HostError&) {
    }
}

// "BeamMat" when "BeamIsMat" is set; otherwise the project's default steel, asked of the host once.
std::string GroupMaterial(ParametersCollection& Params) {
    if (params::ReadBool(Params, "BeamIsMat")) return params::ReadText(Params, "BeamMat");
    std::string& remembered = state().defaultMaterial;
    if (remembered.empty()) {
        Guarded([&] {
            if (host::ProjectPreferences* preferences = gKalvo().GetKalvoProjectPreferences()) {
                remembered = preferences->DefaultMaterialName(host::MaterialCatalog::kSteel);
            }
        });
    }
    return remembered;
}

}  // namespace

State& state() {
    static State instance;
    return instance;
}

void ResetState() { state() = State(); }

void GenerateBeam(ParametersCollection& Params) {
    State& s = state();
    s.gSelfWeightCaseList.clear();
    const params::CurrentBayScope restore(Params);
    WriteSpans(Params);
    DefineDesignGroups(Params);
}

void DefineDesignGroups(ParametersCollection& Params) {
    const State& s = state();
    const bool optimization = params::ReadBool(Params, "Optimization");
    const bool each = params::ReadBool(Params, "EachSpanSeparately");
    if (!optimization) return;
    if (each) {
        for (int16_t n = 1; n <= s.gSpanCount; ++n) CreateDesignGroup(Params, n, false, s.gSpanCount, SpanSection(n));
    } else {
        CreateDesignGroup(Params, 1, true, s.gSpanCount, SpanSection(1));
    }
}

void CreateDesignGroup(ParametersCollection& Params, int16_t groupNo, bool allSpans, int16_t spanCount,
                       const std::string& section) {
    const std::string members = GroupMembers(groupNo, allSpans, spanCount);
    if (members.empty()) return;

    std::optional<host::LabelServer> labels;
    std::optional<host::DesignServer> server;
    Guarded([&] { labels = gKalvo().GetKalvoLabelServer(); });
    Guarded([&] {
        if (const auto app = gKalvo().GetKalvoApplication()) server = app->AddIn(host::kDesignServerName);
    });
    // Without the design server every call below would fail and change nothing.
    if (!server) return;
    const host::DesignFactory factory = server->Factory();
    host::DesignSelection memberSelection = factory.NewSelection();
    host::DesignSelection familySelection = factory.NewSelection();
    host::FamilyList families = factory.NewFamilyList();

    host::DesignGroup group(groupNo);
    Guarded([&] {
        server->Groups().Create(0, groupNo);
        group = server->Groups().Get(groupNo);
    });
    group.SetName("span" + core::SignedIntText(groupNo));
    memberSelection.Clear();
    memberSelection.AddText(members);
    Guarded([&] { group.SetMembers(memberSelection); });
    families.Clear();
    familySelection.Clear();

    std::optional<host::SectionData> data;
    Guarded([&] {
        if (labels && labels->Exists(host::LabelKind::Section, section)) {
            data = labels->Get(host::LabelKind::Section, section).Section();
        }
    });
    if (!data || data->familyKey.empty()) return;
    familySelection.AddText(FirstWord(data->sectionName));
    families.Add(data->familyKey, familySelection);
    group.SetFamilies(families);

    group.SetMaterial(GroupMaterial(Params));
    Guarded([&] { server->Groups().Store(group); });
}

std::string FirstWord(const std::string& text) { return core::FirstWord(text); }

void ReadOptimizedSections(ParametersCollection& Params) {
    const int16_t count = params::ReadInt(Params, "SpanCount");
    for (int16_t n = 1; n <= count; ++n) ReadSpanSection(Params, n, std::to_string(n) + "BeamProfile");
    beam::RefreshDialog();
}

void ReadSpanSection(ParametersCollection& Params, int32_t bar, const std::string& name) {
    const std::string section = RKalvo::GetBarSectionName(bar);
    if (section.empty()) return;
    clRParameter* par = Params.Item(name);
    if (!par) return;
    par->SetValue4(section);
    par->SetCalculatedValue(true);
}

void SaveModelFile(ParametersCollection& Params) {
    if (!params::ReadBool(Params, "SaveKTD")) return;
    const std::string path = core::Trim(params::ReadText(Params, "FileName"));
    if (!path.empty()) modCalculate::SaveModelFileAs(path);
}

}  // namespace GeometryBeam
