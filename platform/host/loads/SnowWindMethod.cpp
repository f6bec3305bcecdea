#include "platform/host/loads/SnowWindMethod.h"

#include "platform/host/loads/SnowWindGeometry.h"
#include "platform/host/loads/SnowWindTables.h"
#include "platform/host/model/ApplicationPreferences.h"
#include "platform/host/model/HostTexts.h"
#include "platform/host/model/ProjectContext.h"
#include "platform/host/model/StructureModel.h"

#include "platform/core/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

namespace host::SnowWindMethod {

namespace {

std::string Text(double value) { return core::FormatInvariant(value); }

// Loads per metre of bar, in global x, y and z, by bar; or pressures on claddings, by cladding.
using BarLoads = std::map<int32_t, std::array<double, 3>>;

struct PlannedCase {
    std::string name;
    int32_t nature = 0;
    BarLoads loads;
    BarLoads claddings;  // N/m2 of the cladding's area
};

void CheckSettings(const detail::SnowWindSettings& s) {
    const SnowWindValues& v = s.values;
    if (!std::isfinite(s.spacing) || s.spacing <= 0) Refuse("the frame spacing " + Text(s.spacing) + " m is not positive");
    if (!std::isfinite(s.length) || s.length < 0) Refuse("the building length " + Text(s.length) + " m is negative");
    if (!std::isfinite(v.altitude) || v.altitude < 0) Refuse("the altitude " + Text(v.altitude) + " m is negative");
    if (v.altitude > 2000) Refuse("the altitude " + Text(v.altitude) + " m lies above 2000 m, beyond the snow rules");
    for (int32_t wall = 0; wall < 4; ++wall) {
        for (double share : {v.doors[wall].doorPermeability, v.doors[wall].wallPermeability}) {
            if (!std::isfinite(share) || share < 0 || share > 100) Refuse("a permeability of " + Text(share) + " % lies outside 0 to 100");
        }
    }
    if (!v.automaticWindPressure && (!std::isfinite(v.windPressure) || v.windPressure < 0)) {
        Refuse("the wind pressure " + Text(v.windPressure) + " Pa is negative");
    }
    if (!v.automaticDelta && (!std::isfinite(v.delta) || v.delta <= 0 || v.delta > 1)) {
        Refuse("the size reduction factor " + Text(v.delta) + " lies outside 0 to 1");
    }
    for (double p : {v.normalSnowPressure, v.extremeSnowPressure}) {
        if (!std::isfinite(p) || p < 0) Refuse("a snow pressure of " + Text(p) + " Pa is negative");
    }
}

}  // namespace

double RoofShape(double angle) {
    if (angle <= 30) return 0.8;
    if (angle < 60) return 0.8 * (60 - angle) / 30;
    return 0;
}

double HeightFactor(double height) {
    const double h = std::max(height, 10.0);
    return 2.5 * (h + 18) / (h + 60);
}

double LeewardWall(const SnowWindTables::Gamma0Range& gamma0) {
    return gamma0.Unfavourable([](double g) { return -(1.3 * g - 0.8); });
}

double InternalCoefficient(const SnowWindTables::Gamma0Range& gamma0, double permeability, bool overpressure) {
    const double t = std::clamp((permeability - 5) / 30, 0.0, 1.0);
    if (overpressure) {
        const double closed = gamma0.Unfavourable([](double g) { return 0.6 * (1.8 - 1.3 * g); });
        return closed + (0.8 - closed) * t;
    }
    const double closed = gamma0.Unfavourable([](double g) { return -0.6 * (1.3 * g - 0.8); });
    const double open = LeewardWall(gamma0);
    return closed + (open - closed) * t;
}

double NetCoefficient(double ce, double ci, bool minimum) {
    const double net = ce - ci;
    if (!minimum || std::fabs(net) >= 0.3) return net;
    return net > 0 ? 0.3 : -0.3;
}

namespace {

// What the snow and the wind cases are made from.
struct Input {
    const detail::SnowWindSettings& settings;
    const Outline& outline;
    const SnowWindTables::Tables& tables;
    const std::vector<LoadedBar>& bars;
    const std::vector<GableColumn>& gableColumns;
    const CladPieces& clad;
    const CladSurfaces& cladSurfaces;
};

// The ground snow at the site: the region's s0 with its increase at the altitude, or the load typed.
double GroundSnow(const SnowWindValues& v, const SnowWindTables::Tables& tables, const SnowWindTables::SnowRegion* region) {
    return v.automaticNormalSnow ? region->normal + tables.AltitudeIncrease(*region, v.altitude) : v.normalSnowPressure;
}

// The site factor ks of the region (in a coastal area at least the exposed site's).
double SiteFactor(const SnowWindValues& v, const SnowWindTables::WindRegion& region) {
    double ks = region.ks[v.site];
    if (v.coastalArea) ks = std::max(ks, region.ks[Site::Exposed]);
    return ks;
}

std::vector<PlannedCase> SnowCases(const Input& in, const SnowWindTables::SnowRegion* region) {
    const SnowWindValues& v = in.settings.values;
    const double ground = GroundSnow(v, in.tables, region);
    const double accidental = v.automaticExtremeSnow ? region->accidental : v.extremeSnowPressure;
    // A roof piece's load per metre of slope across the building: the load on plan times the
    // cosine of its angle; per metre of a bar, times the width it carries.
    const auto snow = [&in](double load, double leftFactor, double rightFactor) {
        const auto perSlope = [&](const Segment& g) {
            // The redistribution concerns the two slopes of the roof; a canopy keeps its snow.
            const double factor = g.canopy ? 1.0 : g.nx < 0 ? leftFactor : rightFactor;
            return g.wall ? 0.0 : factor * RoofShape(g.angle) * load * std::cos(g.angle * std::numbers::pi / 180);
        };
        PlannedCase planned;
        for (const LoadedBar& b : in.bars) {
            if (const double perMetre = perSlope(*b.segment) * b.width; perMetre > 0) planned.loads[b.number] = {0.0, 0.0, -perMetre};
        }
        for (const auto& [piece, claddings] : in.clad) {
            const double pressure = perSlope(*piece);
            if (pressure <= 0) continue;
            for (int32_t cladding : claddings) planned.claddings[cladding] = {0.0, 0.0, -pressure};
        }
        return planned;
    };
    const auto named = [](PlannedCase planned, const char* name, int32_t nature) {
        planned.name = name;
        planned.nature = nature;
        return planned;
    };
    std::vector<PlannedCase> cases{named(snow(ground, 1, 1), "Snow", CaseNature::Snow)};
    const auto slope = [&in](int side) {
        return std::any_of(in.outline.segments.begin(), in.outline.segments.end(),
                           [side](const Segment& g) { return !g.wall && !g.canopy && g.angle > 0 && g.nx * side > 0; });
    };
    if (v.snowRedistribution && slope(-1) && slope(1)) {
        cases.push_back(named(snow(ground, 0.5, 1), "Snow half on left slope", CaseNature::Snow));
        cases.push_back(named(snow(ground, 1, 0.5), "Snow half on right slope", CaseNature::Snow));
    }
    if (accidental > 0) cases.push_back(named(snow(accidental, 1, 1), "Snow accidental", CaseNature::Accidental));
    return cases;
}

// The basic pressure: q10 times ks where ks raises it, or the pressure typed.
double BasePressure(const Input& in, const SnowWindTables::WindRegion* region) {
    const SnowWindValues& v = in.settings.values;
    if (!v.automaticWindPressure) return v.windPressure;
    return region->normal * std::max(SiteFactor(v, *region), 1.0);
}

// The reductions of an element's pressure together (ks below 1 with the size factor delta of the
// surface whose wind the element carries, by its largest dimension), at least 0.67.
double Reduction(const Input& in, const SnowWindTables::WindRegion* region, double surface) {
    const SnowWindValues& v = in.settings.values;
    const double delta = v.automaticDelta ? in.tables.Delta(surface) : v.delta;
    const double ks = v.automaticWindPressure ? std::min(SiteFactor(v, *region), 1.0) : 1.0;
    return std::max(ks * delta, 0.67);
}

std::vector<PlannedCase> WindCases(const Input& in, const SnowWindTables::WindRegion* region) {
    const SnowWindValues& v = in.settings.values;
    const Outline& outline = in.outline;
    const SnowWindTables::Gamma0Range gamma0 = in.tables.Gamma0(outline.height, outline.width, in.settings.length);
    // Named values rather than structured bindings, which a lambda may capture only from C++20 on
    // and the clang of the fuzzing build does not yet.
    const double base = BasePressure(in, region);
    const auto pressure = [&](double midHeight, double surface) {
        return base * Reduction(in, region, surface) * HeightFactor(v.variableWindPressure ? midHeight : outline.height);
    };
    const double leewardWall = LeewardWall(gamma0);
    const auto permeability = [&v](int32_t wall) {
        const SnowWindValues::Door& d = v.doors[wall - 1];
        return d.wallPermeability + (d.on ? d.doorPermeability : 0);
    };
    struct Direction {
        const char* name;
        int sideSign;  // -1 wind from the left, +1 from the right, 0 on the front gable
        int32_t windward, leeward;
    };
    std::vector<PlannedCase> cases;
    for (const Direction& d : {Direction{"Wind side left", -1, Wall::Left, Wall::Right},
                               Direction{"Wind side right", 1, Wall::Right, Wall::Left},
                               Direction{"Wind gable", 0, Wall::Front, Wall::Rear}}) {
        for (bool over : {true, false}) {
            const double ci = InternalCoefficient(gamma0, permeability(over ? d.windward : d.leeward), over);
            // The net pressure on a piece, positive when it presses on the face.
            const auto net = [&](const Segment& g, double surface) {
                if (g.canopy) return 0.0;  // the wind on canopies is not made
                const bool facesWind = d.sideSign != 0 && g.nx * d.sideSign > 0;
                double ce = facesWind ? 0.8 : leewardWall;
                if (!g.wall) {
                    const SnowWindTables::RoofPoint roof = in.tables.Roof(d.sideSign == 0 ? 0 : g.angle);
                    ce = d.sideSign == 0 || facesWind ? roof.windward : roof.leeward;
                }
                return NetCoefficient(ce, ci, v.ceCiMinimum) * pressure(g.MidHeight(outline.ground), surface);
            };
            BarLoads loads;
            for (const LoadedBar& b : in.bars) {
                const Segment& g = *b.segment;
                const double p = net(g, b.surface) * b.width;
                if (p != 0) loads[b.number] = {-p * g.nx, 0.0, -p * g.nz};
            }
            BarLoads claddings;
            for (const auto& [piece, numbers] : in.clad) {
                const auto under = in.cladSurfaces.find(piece);
                const double p = net(*piece, under != in.cladSurfaces.end() ? under->second : FrameSurface(outline));
                if (p == 0) continue;
                for (int32_t cladding : numbers) claddings[cladding] = {-p * piece->nx, 0.0, -p * piece->nz};
            }
            // The gable walls: the front one faces the wind along the ridge.
            for (const GableColumn& c : in.gableColumns) {
                const double ce = d.sideSign == 0 && c.outwardY < 0 ? 0.8 : leewardWall;
                const double p = NetCoefficient(ce, ci, v.ceCiMinimum) * pressure(c.midHeight, c.surface) * c.areaPerMetre;
                if (p != 0) loads[c.number][1] = -p * c.outwardY;
            }
            cases.push_back({std::string(d.name) + (over ? " +int" : " -int"), CaseNature::Wind, std::move(loads), std::move(claddings)});
        }
    }
    return cases;
}

// Replaces the previous run's cases with the planned ones that load something.
// The cases named in the host's language; a wind case keeps the sign of its internal pressure
// (" +int", " -int") after its direction's name.
void NameInLanguage(std::vector<PlannedCase>& planned, int32_t language) {
    for (PlannedCase& c : planned) {
        const bool hasSign = c.name.ends_with(" +int") || c.name.ends_with(" -int");
        const std::string stem = hasSign ? c.name.substr(0, c.name.size() - 5) : c.name;
        c.name = HostText(stem, language) + (hasSign ? c.name.substr(c.name.size() - 5) : "");
    }
}

void WriteCases(detail::StructureModel& model, const std::vector<PlannedCase>& planned) {
    detail::SnowWindSettings& s = model.engines.snowWind;
    const std::set<int32_t> previous(s.cases.begin(), s.cases.end());
    std::erase_if(model.cases, [&previous](const auto& c) { return previous.contains(c->number) && c->type == CaseType::Simple; });
    s.cases.clear();
    int32_t next = model.cases.empty() ? 1 : model.cases.back()->number + 1;
    for (const PlannedCase& p : planned) {
        if (p.loads.empty() && p.claddings.empty()) continue;
        auto data = std::make_shared<detail::CaseData>();
        data->number = next++;
        data->name = p.name;
        data->nature = p.nature;
        data->analysisKind = 1;
        // One record per value: bar loads, then pressures on claddings.
        for (const auto& [kind, loads] : {std::pair{RecordKind::Uniform, &p.loads}, {RecordKind::ContourLoad, &p.claddings}}) {
            std::map<std::array<double, 3>, std::vector<int32_t>> byLoad;
            for (const auto& [object, load] : *loads) byLoad[load].push_back(object);
            for (const auto& [load, numbers] : byLoad) {
                auto record = std::make_shared<detail::RecordData>();
                record->kind = kind;
                std::copy(load.begin(), load.end(), record->values.begin());
                record->objects = std::make_shared<detail::SelectionState>();
                record->objects->kind = detail::RecordObjectKind(kind);
                record->objects->numbers = numbers;
                data->records.push_back(std::move(record));
            }
        }
        s.cases.push_back(data->number);
        model.cases.push_back(std::move(data));
    }
    s.ran = true;
    model.Changed();
}

// The regions' table of the host's configuration folder.
SnowWindTables::Tables LoadTables(const detail::StructureModel& model) {
    return SnowWindTables::Load(model.project.Owner().Preferences().FolderPath(ApplicationPreferences::kConfiguration) + "snow-wind.xml");
}

// The regions of the settings that a run reads from the table (none where the values are typed
// or the loads are not made); refused when the table lacks one.
struct Regions {
    const SnowWindTables::WindRegion* wind = nullptr;
    const SnowWindTables::SnowRegion* snow = nullptr;
};

Regions FindRegions(const detail::SnowWindSettings& s, const SnowWindTables::Tables& tables) {
    const SnowWindValues& v = s.values;
    Regions found;
    if (s.wind && v.automaticWindPressure && !(found.wind = tables.FindWind(v.windRegion))) {
        Refuse("the wind region \"" + v.windRegion + "\" is not in the table");
    }
    if (s.snow && (v.automaticNormalSnow || v.automaticExtremeSnow) && !(found.snow = tables.FindSnow(v.snowRegion))) {
        Refuse("the snow region \"" + v.snowRegion + "\" is not in the table");
    }
    return found;
}

}  // namespace

int32_t Run(detail::StructureModel& model) {
    const detail::SnowWindSettings& s = model.engines.snowWind;
    CheckSettings(s);
    const Outline outline = ReadOutline(model, s.contour);
    const SnowWindTables::Tables tables = LoadTables(model);
    const Regions regions = FindRegions(s, tables);
    const SnowWindTables::WindRegion* windRegion = regions.wind;
    const SnowWindTables::SnowRegion* snowRegion = regions.snow;
    const CladPieces clad = Claddings(model, outline);
    CladSurfaces cladSurfaces;
    const std::vector<LoadedBar> bars = LoadedBars(model, s, outline, clad, cladSurfaces);
    const std::vector<GableColumn> gableColumns = GableColumns(model, s, outline);
    const Input in{s, outline, tables, bars, gableColumns, clad, cladSurfaces};
    std::vector<PlannedCase> planned;
    if (s.snow) planned = SnowCases(in, snowRegion);
    if (s.wind) {
        std::vector<PlannedCase> wind = WindCases(in, windRegion);
        planned.insert(planned.end(), std::make_move_iterator(wind.begin()), std::make_move_iterator(wind.end()));
    }
    // Named in the note's language: the note prints the names of the cases it tables.
    NameInLanguage(planned, model.project.Owner().Preferences().Language(ApplicationPreferences::kNoteLanguage));
    WriteCases(model, planned);
    return static_cast<int32_t>(model.engines.snowWind.cases.size());
}

SnowWindSite Site(const detail::StructureModel& model) {
    const detail::SnowWindSettings& s = model.engines.snowWind;
    const SnowWindValues& v = s.values;
    const SnowWindTables::Tables tables = LoadTables(model);
    const Regions regions = FindRegions(s, tables);
    SnowWindSite site;
    site.windRegion = v.windRegion;
    site.snowRegion = v.snowRegion;
    site.windTyped = !v.automaticWindPressure;
    if (regions.wind) {
        site.q10 = regions.wind->normal;
        site.ks = SiteFactor(v, *regions.wind);
    } else if (site.windTyped) {
        site.q10 = v.windPressure;
    }
    site.snowTyped = !v.automaticNormalSnow;
    if (site.snowTyped) {
        site.s0 = v.normalSnowPressure;
    } else if (regions.snow) {
        site.s0 = regions.snow->normal;
        site.altitudeIncrease = tables.AltitudeIncrease(*regions.snow, v.altitude);
    }
    return site;
}

}  // namespace host::SnowWindMethod
