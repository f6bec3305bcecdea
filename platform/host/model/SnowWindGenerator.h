#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host::detail {
class StructureModel;
}

namespace host {

// One bar of a frame as the snow and wind generator sees it.
class FrameElement {
public:
    int32_t Bar() const { return bar_; }
    void SetBar(int32_t bar) { bar_ = bar; }
    // The bar is a column standing in a gable wall.
    bool WallColumn() const { return wallColumn_; }
    void SetWallColumn(bool on) { wallColumn_ = on; }
    // The bar belongs to a gable frame.
    bool Gable() const { return gable_; }
    void SetGable(bool on) { gable_ = on; }

    // The purlins resting on the bar, in order, numbered from 1. Setting the count keeps the
    // first entries and fills new ones with 0; HostError for a negative count or an index outside
    // 1 .. PurlinCount().
    int32_t PurlinCount() const { return static_cast<int32_t>(purlins_.size()); }
    void SetPurlinCount(int32_t count);
    int32_t Purlin(int32_t index) const;
    void SetPurlin(int32_t index, int32_t bar);
    const std::vector<int32_t>& Purlins() const { return purlins_; }

    bool operator==(const FrameElement&) const = default;

private:
    int32_t bar_ = 0;
    bool wallColumn_ = false;
    bool gable_ = false;
    std::vector<int32_t> purlins_;
};

// The bars of one frame, numbered from 1; asking for element Count() + 1 appends a new one.
class FrameDescription {
public:
    int32_t Count() const { return static_cast<int32_t>(elements_.size()); }
    // HostError outside 1 .. Count() + 1.
    FrameElement& Element(int32_t index);
    // HostError outside 1 .. Count().
    const FrameElement& Element(int32_t index) const;

    bool operator==(const FrameDescription&) const = default;

private:
    std::vector<FrameElement> elements_;
};

// The frame-description collection that a client makes and hands to the generator (a value):
// one description per frame of a 3D building, frames numbered from 1 along the building.
class FrameDescriptions {
public:
    // Keeps the first descriptions, adds empty ones; HostError for a negative count.
    void SetCount(int32_t count);
    int32_t Count() const { return static_cast<int32_t>(frames_.size()); }
    // HostError outside 1 .. Count().
    FrameDescription& Frame(int32_t index);
    const FrameDescription& Frame(int32_t index) const;

    bool operator==(const FrameDescriptions&) const = default;

private:
    std::vector<FrameDescription> frames_;
};

// Walls of the building, for the door settings.
namespace Wall {
inline constexpr int32_t Front = 1;
inline constexpr int32_t Rear = 2;
inline constexpr int32_t Left = 3;
inline constexpr int32_t Right = 4;
}  // namespace Wall

// Sites for the wind.
namespace Site {
inline constexpr int32_t Protected = 0;
inline constexpr int32_t Normal = 1;
inline constexpr int32_t Exposed = 2;
}  // namespace Site

// The settings of the snow and wind method, all in SI units (m, Pa), with the values a new
// structure starts from.
struct SnowWindValues {
    struct Door {
        bool on = false;
        double doorPermeability = 0.0;  // percent of the wall that the open door adds, 0 to 100
        double wallPermeability = 0.0;  // percent of the wall open otherwise, 0 to 100
        bool operator==(const Door&) const = default;
    };

    int32_t site = Site::Normal;
    double altitude = 0.0;
    Door doors[4];  // front, rear, left, right
    bool variableWindPressure = true;
    bool automaticWindPressure = true;
    double windPressure = 0.0;  // manual basic dynamic pressure
    bool coastalArea = false;
    bool automaticDelta = true;
    double delta = 1.0;  // manual size reduction factor
    bool ceCiMinimum = false;
    std::string windRegion;
    std::string snowRegion;
    bool snowRedistribution = false;
    bool automaticExtremeSnow = true;
    double extremeSnowPressure = 0.0;
    bool automaticNormalSnow = true;
    double normalSnowPressure = 0.0;

    bool operator==(const SnowWindValues&) const = default;
};

// The parameter set of the snow and wind generator (a handle on the structure's settings; each
// setter stores at once). The members follow the order in which the settings are given.
class SnowWindParameters {
public:
    SnowWindParameters() = default;
    explicit SnowWindParameters(std::weak_ptr<detail::StructureModel> model);

    SnowWindValues Values() const;

    int32_t Site() const;
    void SetSite(int32_t site) const;  // 0 protected, 1 normal, 2 exposed
    double Altitude() const;
    void SetAltitude(double metres) const;
    // Walls 1 front, 2 rear, 3 left, 4 right; HostError for another wall.
    bool Door(int32_t wall) const;
    void SetDoor(int32_t wall, bool on) const;
    double DoorPermeability(int32_t wall) const;
    void SetDoorPermeability(int32_t wall, double share) const;
    double WallPermeability(int32_t wall) const;
    void SetWallPermeability(int32_t wall, double share) const;
    bool VariableWindPressure() const;
    void SetVariableWindPressure(bool on) const;
    bool AutomaticWindPressure() const;
    void SetAutomaticWindPressure(bool on) const;
    double WindPressure() const;
    void SetWindPressure(double pascals) const;
    bool CoastalArea() const;
    void SetCoastalArea(bool on) const;
    bool AutomaticDelta() const;
    void SetAutomaticDelta(bool on) const;
    double Delta() const;
    void SetDelta(double factor) const;
    bool CeCiMinimum() const;
    void SetCeCiMinimum(bool on) const;
    std::string WindRegion() const;
    void SetWindRegion(std::string_view region) const;
    std::string SnowRegion() const;
    void SetSnowRegion(std::string_view region) const;
    bool SnowRedistribution() const;
    void SetSnowRedistribution(bool on) const;
    bool AutomaticExtremeSnow() const;
    void SetAutomaticExtremeSnow(bool on) const;
    double ExtremeSnowPressure() const;
    void SetExtremeSnowPressure(double pascals) const;
    bool AutomaticNormalSnow() const;
    void SetAutomaticNormalSnow(bool on) const;
    double NormalSnowPressure() const;
    void SetNormalSnowPressure(double pascals) const;

private:
    SnowWindValues& Data() const;

    std::weak_ptr<detail::StructureModel> model_;
};

// The climate of the site that a run takes (SI units: Pa), for a note to state: the regions, the
// basic dynamic pressure q10 of the wind region with the site factor ks, and the ground snow s0
// of the snow region with its increase at the site's altitude. A pressure typed by hand stands in
// place of the table's: the wind's for q10 ks (ks then 1), the snow's for the ground snow.
struct SnowWindSite {
    std::string windRegion;
    std::string snowRegion;
    bool windTyped = false;
    double q10 = 0.0;
    double ks = 1.0;
    bool snowTyped = false;
    double s0 = 0.0;
    double altitudeIncrease = 0.0;  // 0 for a typed snow load
    double GroundSnow() const { return s0 + altitudeIncrease; }
};

// The snow and wind generator, offered by the case server (a handle). Its geometry and settings
// are stored with the structure and kept in the model file; docs/snow-wind.md gives the method.
class SnowWindGenerator {
public:
    SnowWindGenerator() = default;
    explicit SnowWindGenerator(std::weak_ptr<detail::StructureModel> model);

    // Geometry: the outline of the frame as a number list of nodes, the building's length and
    // its frame spacing (m), and two switches (1, 2).
    std::string Contour() const;
    void SetContour(std::string_view nodes) const;
    double Length() const;
    void SetLength(double metres) const;
    double Spacing() const;
    void SetSpacing(double metres) const;
    bool Switch(int32_t index) const;
    void SetSwitch(int32_t index, bool on) const;

    // Which loads a run makes (both on in a new structure).
    bool Snow() const;
    void SetSnow(bool on) const;
    bool Wind() const;
    void SetWind(bool on) const;

    SnowWindParameters Parameters() const;

    // Makes the snow and wind load cases, replacing those of the previous run. Answers the
    // number of cases made. HostError naming the wrong input when the settings or the geometry
    // do not allow a run; the model is then unchanged.
    int32_t Run() const;

    // The site's climate as a run takes it from the settings and the regions' table, whether or
    // not a run happened; only what the settings make (snow, wind) is read from the table.
    // HostError as a run gives it when a region is not in the table.
    SnowWindSite Site() const;

    // The frames of a 3D building; handing them over after a run makes the cases again with
    // them.
    FrameDescriptions Frames() const;
    void SetFrames(const FrameDescriptions& frames) const;

    // The numbers of the cases the last run made (ascending).
    std::vector<int32_t> Cases() const;

private:
    std::weak_ptr<detail::StructureModel> model_;
};

}  // namespace host
