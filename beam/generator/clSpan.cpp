#include "beam/generator/clSpan.h"

#include "beam/generator/BeamInputs.h"
#include "beam/generator/BeamServices.h"
#include "beam/generator/GeometryBeam.h"
#include "framework/forms/NoteLanguage.h"
#include "framework/hostlink/CodeCombinationSetup.h"
#include "framework/hostlink/ProgramServices.h"
#include "framework/hostlink/RKalvo.h"
#include "framework/hostlink/rMain.h"
#include "framework/params/ParametersCollection.h"

#include "platform/core/NumberText.h"
#include "platform/core/Strings.h"
#include "platform/host/model/CaseServer.h"
#include "platform/host/model/CodeCombinations.h"
#include "platform/host/model/Codes.h"
#include "platform/host/model/LabelServer.h"
#include "platform/host/model/NodeServer.h"
#include "platform/host/model/Structure.h"

#include <type_traits>
#include <variant>

namespace {

// A load case is named after the dialog's load set, in the note's language: the note prints it.
std::string CaseCaption(std::string_view control) {
    std::string caption = NoteLanguage::MainDialogCaption(control);
    return caption.empty() ? beam::DialogCaption(control) : caption;
}

}  // namespace

void clSpan::genNodes(ParametersCollection& Params) {
    startNode_ = RKalvo::AddNode({0.0, 0.0, 0.0});
    endNode_ = RKalvo::AddNode({params::ReadDouble(Params, "BeamLength"), 0.0, 0.0});
}

void clSpan::genElem(ParametersCollection&) { elem = RKalvo::AddBar(startNode_, endNode_, 0.0); }

void clSpan::Init() {
    startNode_ = 0;
    endNode_ = 0;
    elem = 0;
}

bool clSpan::Attributes(ParametersCollection& Params, int16_t span, const clSpan*) {
    const std::string profile = params::ReadText(Params, "BeamProfile");
    addBeamSuppAndRel(Params);
    RKalvo::SetBarSection(elem, profile);
    addSW(Params, span);
    CaseL(Params, span);
    addForceFZ(Params, span, deadCase_, liveCase_);
    addForceCY(Params, span, deadCase_, liveCase_);
    addUniform(Params, span, deadCase_, liveCase_);
    addTrap(Params, span, deadCase_, liveCase_);
    addTermLoad(Params, span);
    SetMemberType(Params, span);
    if (!beam::PreviewOnly()) AddCodeCombinations();
    return true;
}

bool clSpan::addBeamSuppAndRel(ParametersCollection& Params) {
    const bool releasedLeft = params::ReadBool(Params, "ReleaseLeft");
    const bool releasedRight = params::ReadBool(Params, "ReleaseRight");
    if (releasedLeft || releasedRight) {
        // Both ends released: one label without suffix.
        const bool both = releasedLeft && releasedRight;
        const std::string release = RKalvo::CreateReleaseLabel(releasedLeft && !both, releasedRight && !both, false);
        if (const auto bars = gKalvo().GetKalvoBarServer(); bars && !release.empty()) {
            bars->Get(elem).SetLabel(host::LabelKind::Release, release);
        }
    }
    leftSupport_.clear();
    rightSupport_.clear();
    if (!releasedLeft) {
        leftSupport_ = params::ReadText(Params, "SupportLeft");
        SuppBeam(startNode_, leftSupport_);
    }
    if (!releasedRight) {
        rightSupport_ = params::ReadText(Params, "SupportRight");
        SuppBeam(endNode_, rightSupport_);
    }
    return true;
}

void clSpan::SuppBeam(int32_t node, const std::string& TypeSupport) {
    // A blank text names no support, as "No support" does: a label needs a name.
    if (core::Trim(TypeSupport).empty() || TypeSupport == beam::DialogCaption("LabelAnySupport")) return;
    const auto labels = gKalvo().GetKalvoLabelServer();
    if (!labels) return;
    std::optional<host::Label> label = labels->Create(host::LabelKind::Support, TypeSupport);
    if (!label) return;
    // The plane frame's three fixities: translation along x, along z, rotation about y. A text that
    // is no known support leaves every direction free.
    host::SupportData& data = label->Support();
    const bool pinned = TypeSupport == beam::DialogCaption("LabelSupportPinned");
    const bool movable = TypeSupport == beam::DialogCaption("LabelSupportPinnedMov");
    const bool fixed = TypeSupport == beam::DialogCaption("LabelSupportFixed");
    data.UX = (pinned || fixed) ? 1 : 0;
    data.UZ = (pinned || movable || fixed) ? 1 : 0;
    data.RY = fixed ? 1 : 0;
    labels->Store(*label);
    RKalvo::SetNodesSupport(std::to_string(node), TypeSupport);
}

void clSpan::CaseL(ParametersCollection& Params, int16_t span) {
    forces_.live = params::ReadBool(Params, "ForceLiveLoad");
    forces_.dead = params::ReadBool(Params, "ForceDeadLoad");
    moments_.live = params::ReadBool(Params, "MomentLiveLoad");
    moments_.dead = params::ReadBool(Params, "MomentDeadLoad");
    uniform_.live = params::ReadBool(Params, "UniformLiveLoad");
    uniform_.dead = params::ReadBool(Params, "UniformDeadLoad");
    trapezoidal_.live = params::ReadBool(Params, "TrapezoidalLiveLoad");
    trapezoidal_.dead = params::ReadBool(Params, "TrapezoidalDeadLoad");

    const std::string number = core::SignedIntText(span);
    std::string ownList;
    if (forces_.live || moments_.live || uniform_.live || trapezoidal_.live) {
        liveCase_ = RKalvo::CreateSimpleCase(host::CaseNature::Live, CaseCaption("CheckBoxForceLiveLoad") + number, ownList);
    }
    if (forces_.dead || moments_.dead || uniform_.dead || trapezoidal_.dead) {
        deadCase_ = RKalvo::CreateSimpleCase(host::CaseNature::Dead, CaseCaption("CheckBoxForceDeadLoad") + number, ownList);
    }
}

void clSpan::AddSelfWeightCase(int16_t span) {
    const auto swCase = RKalvo::CreateSimpleCase(host::CaseNature::Dead,
                                                 hostlink::NoteCaption("lbLabelCaseSW") + std::to_string(span),
                                                 GeometryBeam::state().gSelfWeightCaseList);
    if (!swCase) return;
    const host::LoadRecord record = swCase->Record(swCase->AddRecord(host::RecordKind::SelfWeight));
    record.SetValue(2, -1.0);
    record.SetValue(3, 1.0);
    // The span's own bar carries its weight. A record on the whole structure (value 15 not 0) would
    // load every span's bar once per span's case.
    record.SetValue(15, 0.0);
    record.Objects().ReadText(std::to_string(span));
}

void clSpan::AddCodeCombinations() {
    const auto structure = gKalvo().GetKalvoStructure();
    if (!structure) return;
    const host::CaseServer cases = structure->Cases();
    const host::CombinationParameters parameters = hostlink::BeginCodeCombinations(cases);
    parameters.Group(host::CaseNature::Dead).Add(GeometryBeam::state().gSelfWeightCaseList, 0);
    // The beam makes no wind or snow cases: its model keeps the new structure's relations for them.
    hostlink::FinishCodeCombinations(cases, parameters, hostlink::EmptyClimateGroups::LeftAlone);
}

namespace {

// The member-type settings of the two code forms of the host: the CM66 form's integer settings C1,
// C2, C5, C6 and its factors C3, C4; the EC3 form's E1, E2, E3, E4 and factors E7, E8.
void SetCodeSettings(host::Cm66CodeParameters& cm66, bool cantilever) {
    cm66.C1 = 0;
    cm66.C2 = 11;
    cm66.C5 = 0;
    cm66.C6 = 3;
    cm66.C3 = 1.0;
    cm66.C4 = 1.0;
    cm66.C6 = cantilever ? 2 : 0;
}

void SetCodeSettings(host::Ec3CodeParameters& ec3, bool) {
    ec3.E1 = 0;
    ec3.E2 = 11;
    ec3.E3 = 0;
    ec3.E7 = 1.0;
    ec3.E8 = 1.0;
    ec3.E4 = 0;
}

}  // namespace

void clSpan::SetMemberType(ParametersCollection& Params, int16_t span) {
    const auto labels = gKalvo().GetKalvoLabelServer();
    const bool cm66 = params::ReadText(Params, "Standard") == "CM66";
    const std::string code = hostlink::Caption(cm66 ? "lbDimCodeCM66" : "lbDimCodeEC3");
    const std::string name = code + "_" + hostlink::Caption("lbLabelDimBeam") + std::to_string(span);
    const double deflection = params::ReadDouble(Params, "DeflectionBeam");
    const double limit = deflection != 0 ? 1.0 / deflection : 0.0;

    std::optional<host::Label> label = RKalvo::GetOrCreateLabel(labels, host::LabelKind::MemberType, name);
    if (!label) return;
    host::MemberTypeData& data = label->MemberType();
    data.kind = host::MemberKind::Beam;
    data.Limit(4).on = true;
    data.Limit(4).value = limit;
    const bool cantilever = params::ReadBool(Params, "Cantilever");
    std::visit([cantilever](auto& form) { SetCodeSettings(form, cantilever); }, data.codeParameters);
    labels->Store(*label);
    if (const auto bars = gKalvo().GetKalvoBarServer()) bars->Get(span).SetLabel(host::LabelKind::MemberType, name);
}
