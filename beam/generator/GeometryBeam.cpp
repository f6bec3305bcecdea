#include "beam/generator/GeometryBeam.h"

#include "beam/generator/BeamInputs.h"
#include "beam/generator/BeamServices.h"
#include "framework/hostlink/RKalvo.h"
#include "framework/hostlink/rMain.h"
#include "framework/params/ParamReads.h"
#include "framework/params/ParametersCollection.h"

#include "platform/core/Strings.h"
#include "platform/host/BarServer.h"

namespace GeometryBeam {

namespace {

// Stage ids of span n's geometry and attributes in the progress list.
constexpr int32_t kGeometryStage = 1100;
constexpr int32_t kAttributesStage = 1200;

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
        beam::SelectStage(kGeometryStage + n);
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
        beam::SelectStage(kAttributesStage + n);
        s.gSpans[n - 1].Attributes(Params, n);
        Advance(Params);
        s.gSpanSections[n] = params::ReadText(Params, "BeamProfile");
    }
}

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
    if (!path.empty()) RKalvo::SaveProjectAs(path);
}

}  // namespace GeometryBeam
