#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

// The data tables of the snow and wind method, read from the configuration folder's
// "snow-wind.xml" (docs/snow-wind.md): the wind and snow regions and the code's coefficient tables.
namespace host::SnowWindTables {

struct WindRegion {
    std::string name;
    std::string alias;
    double normal = 0.0;  // basic dynamic pressure at 10 m, Pa
    double ks[3] = {1.0, 1.0, 1.0};  // site factors: protected, normal, exposed
};

struct SnowRegion {
    std::string name;
    double normal = 0.0;      // ground snow at 200 m or below, Pa
    double accidental = 0.0;  // 0: none
    std::string altitudeLaw;  // the law of its increase with altitude
    std::vector<std::string> olderNames;  // names of an older map that read as this region
};

// The range of NV65's coefficient gamma0 that a building's proportions allow: one value for a low
// building, the diagram's whole range for the others.
struct Gamma0Range {
    double low = 0.0;
    double high = 0.0;
    // Of the values that a coefficient takes at the two ends of the range, the larger in size:
    // the coefficients are linear in gamma0, so that is their most unfavourable value.
    template <class Coefficient>
    double Unfavourable(Coefficient coefficient) const {
        const double a = coefficient(low), b = coefficient(high);
        return std::fabs(b) > std::fabs(a) ? b : a;
    }
};

// One step of a law of the ground snow's increase with altitude: above `above` metres the
// increase is factor x altitude + offset (Pa, altitude in m), up to the next step.
struct AltitudeStep {
    std::string law;
    double above = 0.0;
    double factor = 0.0;
    double offset = 0.0;
};

// A point of a table read linearly between its points and held constant beyond them.
struct Point {
    double x = 0.0;
    double y = 0.0;
};

struct RoofPoint {
    double angle = 0.0;
    double windward = 0.0;
    double leeward = 0.0;
};

struct Tables {
    std::vector<WindRegion> wind;
    std::vector<SnowRegion> snow;
    std::vector<AltitudeStep> altitude;  // ascending `above` within each law
    std::vector<Point> delta;  // dimension -> size reduction factor
    double gamma0 = 0.0;         // low buildings
    double gamma0Highest = 0.0;  // the top of the diagram's range
    double gamma0Slenderness = 0.0;  // h/a or h/b beyond which a building is not low
    std::vector<RoofPoint> roof;  // ascending angles

    // nullptr for a name the table does not know (by name or alias, exactly).
    const WindRegion* FindWind(std::string_view name) const;
    const SnowRegion* FindSnow(std::string_view name) const;
    double Delta(double dimension) const;
    // gamma0 of a building of this height, width (across the frames) and length; a dimension that
    // is not positive does not count.
    Gamma0Range Gamma0(double height, double width, double length) const;
    // The increase of a region's ground snow at an altitude (0 up to the law's first step).
    double AltitudeIncrease(const SnowRegion& region, double altitude) const;
    // The external coefficients of a windward and a leeward roof slope of this angle.
    RoofPoint Roof(double angle) const;
};

// Reads the tables; HostError naming the file, the fault and its line.
Tables Load(const std::string& path);

// y at x on a polyline of ascending x, constant beyond its ends.
double Interpolate(const std::vector<Point>& points, double x);

}  // namespace host::SnowWindTables
