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
// Switched on in the view that the host link makes for itself (ECKalvo::KalvoVw); the window keeps
// it and draws nothing for it.
inline constexpr int32_t LinkView = 3;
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

// The columns of a result table, six to a group in the host's order of directions: the first of a
// group plus 0 to 5 gives FX FY FZ MX MY MZ, or UX UY UZ RX RY RZ.
namespace ResultColumn {
inline constexpr int32_t ReactionFX = 801;
inline constexpr int32_t ReactionFY = 802;
inline constexpr int32_t ReactionFZ = 803;
inline constexpr int32_t ReactionMX = 804;
inline constexpr int32_t ReactionMY = 805;
inline constexpr int32_t ReactionMZ = 806;
inline constexpr int32_t DisplacementUX = 811;
inline constexpr int32_t DisplacementUY = 812;
inline constexpr int32_t DisplacementUZ = 813;
inline constexpr int32_t DisplacementRX = 814;
inline constexpr int32_t DisplacementRY = 815;
inline constexpr int32_t DisplacementRZ = 816;
inline constexpr int32_t BarForceFX = 821;
inline constexpr int32_t BarForceFY = 822;
inline constexpr int32_t BarForceFZ = 823;
inline constexpr int32_t BarForceMX = 824;
inline constexpr int32_t BarForceMY = 825;
inline constexpr int32_t BarForceMZ = 826;
}  // namespace ResultColumn

// The configuration options of a result table (ResultTable::SetOption; on is -1).
namespace ResultTableOption {
inline constexpr int32_t Extremes = 11;   // the largest and smallest value of each column below the rows
inline constexpr int32_t CaseNames = 34;  // each case by its name beside its number
inline constexpr int32_t Units = 35;      // the units in the header
}  // namespace ResultTableOption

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

// The kinds of a member type (MemberTypeData::kind) that the design knows (docs/design.md).
namespace MemberKind {
inline constexpr int16_t Axial = 2;   // axial force only: bracing, struts
inline constexpr int16_t Beam = 3;    // rafters, slabs, purlins
inline constexpr int16_t Column = 4;  // compression and bending
}  // namespace MemberKind

// A member type's support code: C1 of the CM66 form, E1 of the EC3 form.
namespace MemberSupport {
inline constexpr int16_t Cantilever = 3;  // a cantilever or acroterium: an own length counts twice
inline constexpr int16_t PinnedFoot = 4;  // a portal column on a pinned foot
inline constexpr int16_t FixedFoot = 5;   // a portal column on a fixed foot
inline constexpr int16_t Bracing = 10;    // a bracing member in tension only
}  // namespace MemberSupport

// A member type's restraint code: C2 of the CM66 form, E2 of the EC3 form.
namespace MemberRestraint {
// The wall bracing holds the column laterally: its lateral-torsional length is buckling length 2.
inline constexpr int16_t WallBracing = 12;
}  // namespace MemberRestraint

// Member type option 1: whether the frame sways in the plane of buckling length 1.
namespace MemberSwayOption {
inline constexpr int32_t Index = 1;
inline constexpr int16_t Braced = 0;
inline constexpr int16_t Sways = 1;
}  // namespace MemberSwayOption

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
