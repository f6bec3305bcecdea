#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The host's code numbers, named. The object model takes and answers plain numbers, as its callers
// pass them; these names only make code that uses them readable.
namespace host {

namespace LabelKind {
inline constexpr int32_t Support = 0;
inline constexpr int32_t Section = 3;
inline constexpr int32_t Release = 4;
inline constexpr int32_t Offset = 5;
inline constexpr int32_t Bracket = 7;
inline constexpr int32_t Material = 8;
inline constexpr int32_t MemberType = 16;
inline constexpr int32_t Cladding = 21;
}  // namespace LabelKind

// The display attributes of a view (View::SetParamsDisplay) that the window draws.
namespace DisplayAttribute {
inline constexpr int32_t Supports = 4;       // support symbols with their fixities
inline constexpr int32_t SectionNames = 12;  // each bar's section label at its middle
inline constexpr int32_t Releases = 14;      // a ring at each released bar end
inline constexpr int32_t MemberTypes = 25;   // each bar's member type label
inline constexpr int32_t NodeNumbers = 34;
inline constexpr int32_t BarNumbers = 35;
inline constexpr int32_t Loads = 36;         // the load records of the case shown
inline constexpr int32_t Offsets = 37;       // each bar's offset label
}  // namespace DisplayAttribute

namespace SelectionKind {
inline constexpr int32_t Nodes = 0;
inline constexpr int32_t Bars = 1;
inline constexpr int32_t Cases = 2;
// Bars and planar objects together: the objects that load records apply to.
inline constexpr int32_t BarsAndObjects = -2;
}  // namespace SelectionKind

namespace ProjectType {
inline constexpr int32_t PlaneFrame = 1;
inline constexpr int32_t Frame3D = 4;
}  // namespace ProjectType

namespace CaseType {
inline constexpr int32_t Simple = 0;
inline constexpr int32_t Combination = 1;
inline constexpr int32_t CodeCombination = 2;
}  // namespace CaseType

namespace CaseNature {
inline constexpr int32_t Dead = 0;
inline constexpr int32_t Live = 1;
inline constexpr int32_t Wind = 2;
inline constexpr int32_t Snow = 3;
inline constexpr int32_t Thermal = 4;
inline constexpr int32_t Accidental = 5;
}  // namespace CaseNature

// The kinds of object the application's factory makes.
namespace ObjectKind {
inline constexpr int32_t RichText = 40;
}  // namespace ObjectKind

// The kinds of a note's result table.
namespace ResultTableKind {
inline constexpr int32_t SupportReactions = 11;
}  // namespace ResultTableKind

namespace RecordKind {
inline constexpr int32_t NodalForce = 0;
inline constexpr int32_t PointLoadOnBar = 3;
inline constexpr int32_t Uniform = 5;
inline constexpr int32_t Trapezoidal = 6;
inline constexpr int32_t SelfWeight = 7;
inline constexpr int32_t Thermal = 8;
inline constexpr int32_t ContourLoad = 70;
}  // namespace RecordKind

namespace CodeKind {
inline constexpr int32_t Design = 0;
inline constexpr int32_t Connection = 1;
inline constexpr int32_t SnowAndWind = 6;
inline constexpr int32_t Seismic = 7;
inline constexpr int32_t Combinations = 9;
}  // namespace CodeKind

// The design codes (CodeKind::Design) by name, in the order the dialogs offer them. The design run
// designs "CM66" by CM66 and any name that begins with "EC3" by EC3; the EC3 name given here is the
// one with the French national annex.
inline constexpr std::array<std::string_view, 2> kDesignCodeNames = {"CM66", "EC3 - French NAD"};

// The numbered values of a section label's data (SectionData), in SI units (m, m2, m3, m4, kg/m).
// Value 0 is the family key, a text. The extreme-fibre distances are measured from the centroid
// along the section's axes: y across its width, z across its height.
namespace SectionValue {
inline constexpr int32_t Area = 1;
inline constexpr int32_t SecondMomentY = 2;  // about the y axis (the strong axis of an I section)
inline constexpr int32_t SecondMomentZ = 3;
inline constexpr int32_t TorsionConstant = 4;
inline constexpr int32_t MassPerLength = 5;
inline constexpr int32_t FibreYPlus = 6;
inline constexpr int32_t FibreYMinus = 7;
inline constexpr int32_t FibreZPlus = 8;
inline constexpr int32_t FibreZMinus = 9;
inline constexpr int32_t Height = 10;
inline constexpr int32_t Width = 11;
inline constexpr int32_t WebThickness = 12;
inline constexpr int32_t FlangeThickness = 13;
inline constexpr int32_t RootRadius = 14;
inline constexpr int32_t ToeRadius = 15;
inline constexpr int32_t ElasticModulusY = 16;
inline constexpr int32_t ElasticModulusZ = 17;
inline constexpr int32_t PlasticModulusY = 18;
inline constexpr int32_t PlasticModulusZ = 19;
inline constexpr int32_t WarpingConstant = 20;
inline constexpr int32_t ShearAreaY = 21;  // shear along y (parallel to an I section's flanges)
inline constexpr int32_t ShearAreaZ = 22;  // shear along z (parallel to an I section's web)
}  // namespace SectionValue

// Two node requests closer than this (distance in model units) give one node.
inline constexpr double kNodeMergeTolerance = 1e-6;

}  // namespace host
