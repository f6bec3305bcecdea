// The loads of one span: point forces, point moments, uniform loads and the trapezoidal load of the
// span's dead and live sets, its thermal load and its self weight.

#include "beam/generator/BeamInputs.h"
#include "beam/generator/clSpan.h"
#include "framework/hostlink/ProgramServices.h"
#include "framework/hostlink/RKalvo.h"
#include "framework/params/ParametersCollection.h"

#include "platform/host/model/Codes.h"

#include <array>

namespace {

using beam::ForceSet;
using beam::kMaxForces;
using beam::kMaxMoments;
using beam::kMaxUniformLoads;
using beam::kNoLimit;
using beam::MomentSet;
using beam::SetNames;
using beam::TrapezoidalSet;
using beam::UniformSet;

// Where point i of a set lies along the span: the relative parameter times the span length, or the
// absolute parameter.
class Positions {
public:
    Positions(ParametersCollection& Params, const SetNames& names, bool relative)
        : params_(Params), names_(names), relative_(relative), length_(params::ReadDouble(Params, "BeamLength")) {}

    double At(int32_t i) const {
        return relative_ ? params::ReadDouble(params_, beam::Numbered(names_.relative, i)) * length_
                         : params::ReadDouble(params_, beam::Numbered(names_.absolute, i));
    }
    double Length() const { return length_; }

private:
    ParametersCollection& params_;
    const SetNames& names_;
    bool relative_;
    double length_;
};

double Value(ParametersCollection& Params, const SetNames& names, int32_t i) {
    return params::ReadDouble(Params, beam::Numbered(names.value, i));
}

// Runs write(set names, case, live) for the live set, then the dead set, each when its switch is
// set.
template <typename Write>
void ForBothSets(bool live, bool dead, const clSpan::Case& rscl, const clSpan::Case& rscd,
                 SetNames (*namesOf)(bool), Write write) {
    if (live) write(namesOf(true), rscl, true);
    if (dead) write(namesOf(false), rscd, false);
}

void ActOnSpan(const clSpan::Record& record, int16_t nspan) {
    if (record) record->Objects().ReadText(std::to_string(nspan));
}

}  // namespace

clSpan::Record clSpan::ForceConc(const Case& rsc, double ForceDistance, double ForceValue, int16_t nspan,
                                 const std::string& forcetype) {
    if (!rsc) return std::nullopt;
    const host::LoadRecord record = rsc->Record(rsc->AddRecord(host::RecordKind::PointLoadOnBar));
    if (forcetype == "fz") record.SetValue(2, ForceValue);
    if (forcetype == "cy") record.SetValue(4, ForceValue);
    record.SetValue(6, ForceDistance);
    ActOnSpan(record, nspan);
    return record;
}

clSpan::Record clSpan::TrapLoad(const Case& rsc, double ForceDistance1, double ForceDistance2, double ForceValue1,
                                double ForceValue2, int16_t nspan) {
    if (!rsc) return std::nullopt;
    const host::LoadRecord record = rsc->Record(rsc->AddRecord(host::RecordKind::Trapezoidal));
    record.SetValue(5, ForceValue1);
    record.SetValue(2, ForceValue2);
    record.SetValue(7, ForceDistance1);
    record.SetValue(6, ForceDistance2);
    ActOnSpan(record, nspan);
    return record;
}

clSpan::Record clSpan::TermLoad(const Case& rsc, double Value, int16_t nspan) {
    if (!rsc) return std::nullopt;
    const host::LoadRecord record = rsc->Record(rsc->AddRecord(host::RecordKind::Thermal));
    record.SetValue(2, Value);
    ActOnSpan(record, nspan);
    return record;
}

void clSpan::addForceFZ(ParametersCollection& Params, int16_t span, const Case& rscd, const Case& rscl) {
    const bool relative = beam::RelativePositions(Params, 1);
    ForBothSets(forces_.live, forces_.dead, rscl, rscd, ForceSet, [&](const SetNames& names, const Case& rsc, bool) {
        const Positions at(Params, names, relative);
        for (int32_t i = 1; i <= beam::Count(Params, names.count, kMaxForces); ++i) {
            ForceConc(rsc, at.At(i), -Value(Params, names, i), span, "fz");
        }
    });
}

void clSpan::addForceCY(ParametersCollection& Params, int16_t span, const Case& rscd, const Case& rscl) {
    const bool relative = beam::RelativePositions(Params, 4);
    ForBothSets(moments_.live, moments_.dead, rscl, rscd, MomentSet, [&](const SetNames& names, const Case& rsc, bool) {
        const Positions at(Params, names, relative);
        for (int32_t i = 1; i <= beam::Count(Params, names.count, kMaxMoments); ++i) {
            ForceConc(rsc, at.At(i), Value(Params, names, i), span, "cy");
        }
    });
}

void clSpan::addUniform(ParametersCollection& Params, int16_t span, const Case& rscd, const Case& rscl) {
    const bool relative = beam::RelativePositions(Params, 2);
    ForBothSets(uniform_.live, uniform_.dead, rscl, rscd, UniformSet, [&](const SetNames& names, const Case& rsc, bool live) {
        const Positions at(Params, names, relative);
        for (int32_t i = 1; i <= beam::Count(Params, names.count, kMaxUniformLoads); ++i) {
            const double value = -Value(Params, names, i);
            if (params::ReadBool(Params, beam::WholeSpanName(live, i))) {
                TrapLoad(rsc, 0.0, at.Length(), value, value, span);
            } else {
                TrapLoad(rsc, at.At(2 * i - 1), at.At(2 * i), value, value, span);
            }
        }
    });
}

void clSpan::addTrap(ParametersCollection& Params, int16_t span, const Case& rscd, const Case& rscl) {
    const bool relative = beam::RelativePositions(Params, 3);
    ForBothSets(trapezoidal_.live, trapezoidal_.dead, rscl, rscd, TrapezoidalSet,
                [&](const SetNames& names, const Case& rsc, bool) {
                    // Only 2, 3 or 4 points make a trapezoid; another count writes nothing.
                    const int32_t points = beam::Count(Params, names.count, kNoLimit);
                    if (points < 2 || points > 4) return;
                    // The dialog draws value 1 at the first point, value 2 at the last and the
                    // others from the highest number down in between: V1, V4, V3, V2.
                    std::array<int32_t, 4> order{1, 2, 0, 0};
                    if (points == 3) order = {1, 3, 2, 0};
                    if (points == 4) order = {1, 4, 3, 2};
                    const Positions at(Params, names, relative);
                    for (int32_t k = 1; k < points; ++k) {
                        TrapLoad(rsc, at.At(k), at.At(k + 1), -Value(Params, names, order[k - 1]),
                                 -Value(Params, names, order[k]), span);
                    }
                });
}

void clSpan::addTermLoad(ParametersCollection& Params, int16_t span) {
    if (!params::ReadBool(Params, "IsThermalLoad")) return;
    std::string ownList;
    const Case thermal = RKalvo::CreateSimpleCase(
        host::CaseNature::Thermal, hostlink::NoteCaption("lbltemperature") + " " + std::to_string(span), ownList);
    TermLoad(thermal, params::ReadDouble(Params, "ThermalLoad"), span);
}

void clSpan::addSW(ParametersCollection& Params, int16_t span) {
    if (params::ReadBool(Params, "SelfWeight")) AddSelfWeightCase(span);
}
