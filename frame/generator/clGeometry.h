#pragma once

#include "frame/generator/PairTable.h"
#include "frame/generator/TypeOfStructure.h"
#include "frame/generator/clColumn.h"
#include "frame/generator/tableType.h"
#include "framework/hostlink/BayTable.h"

#include "platform/host/model/LoadCase.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <unordered_map>
#include <unordered_set>
#include <vector>

class ParametersCollection;
struct MemberTypeInputs;
namespace host {
class DesignMembers;
class DesignServer;
class FrameDescription;
}  // namespace host

// One bay of a frame building. It remembers, frame by frame, the host number of every node and bar
// that the generators create for the bay, in tables named by tableType codes, so that the later
// passes, the loads, the design groups and the notes find the bay's members. It owns the bay's two
// column lines and runs the three passes of the generation driver: column info, geometry and
// attributes.
//
// A bay is generated in its own coordinates: x across the bay from 0 (left column line) to
// bayWidth (right column line), y along the building, z up; the host link adds the insertion point,
// which the driver moves from bay to bay.
//
// The generators are spread over several sources: tables and passes (clGeometry.cpp), column lines
// (ColumnLines.cpp), the plane frame (GenFrame.cpp), the truss (GenTruss.cpp), the gable frames
// (GenOuterFrames.cpp), sections, releases and purlin offsets (MemberAttributes.cpp), supports,
// brackets and truss bars (Supports.cpp), and the purlins and bracing (GenPurlins.cpp,
// GenBracing.cpp); the purlin and bracing models keep what FillPurlinDat and FillBracingDat list
// (SubModels.cpp).
class clGeometry {
public:
    struct Point2 {
        double x = 0;
        double z = 0;
    };
    struct Point3 {
        double x = 0;
        double y = 0;
        double z = 0;
    };

    // number: the bay's number in the run, from 1 (0 for a bay made outside a run).
    explicit clGeometry(int16_t number = 0);

    // The bay's number, which names its load and member types ("Live N2") and finds the bay on
    // its left.
    const int16_t bayNo;
    clColumn colL;  // left column line, at x = 0
    clColumn colR;  // right column line, at x = bayWidth
    std::string caseCraneLst;  // number lists of the bay's crane and live load cases
    std::string caseLiveLst;
    double gammaLeft = 0;  // purlin gamma angles of the left and right roof side, degrees
    double gammaRight = 0;
    int16_t PurlinNumLeft = -1;  // highest purlin position on the left roof side
    bool isTruss = false;
    bool isSym = false;
    bool isEaveL = false;
    bool isEaveR = false;
    double eaveHL = 0;
    double eaveHR = 0;

    // The shape of the frame, written by the plane-frame generator for the loads, claddings and
    // member types.
    bool singlePitch = false;
    double heightColL = 0;  // z of the left column top
    double heightColR = 0;  // z of the right column top (under a single-pitch roof the high end)
    std::array<Point2, 3> roofLine{};  // left column top, ridge point, right column top
    bool slabOnLeft = false;           // a slab meets the left column line
    bool slabOnRight = false;
    double slabLeftZ = 0;  // the slab beam lines, for the slab loads
    double slabLeftFromX = 0;
    double slabLeftToX = 0;
    double slabRightZ = 0;
    double slabRightFromX = 0;
    double slabRightToX = 0;
    // The longest slab beam piece between supports of a full-width slab with a slab column; -1
    // otherwise.
    double slabMaxSpan = -1;
    // The cladding objects of the bay (positions 0 to 5), sized with the tables.
    std::vector<int32_t> claddingPanels;

    // The frame being generated and its y; the bay's width.
    int16_t curFrame = 0;
    double curFrameY = 0;
    double bayWidth = 0;

    // Readers of the tables. Positions and frames outside a table answer 0.
    // The node at (pos, fr) of a node table; 0 for positions its view filters out and for codes
    // without a node table.
    int32_t getNode(tableType tbl, int32_t pos, int32_t fr = 0) const;
    // The bar at (pos, fr) of a bar table; -1 for codes outside 22 .. 54.
    int32_t getElem(tableType tbl, int32_t pos, int32_t fr = 0) const;
    // The highest position in use of a bar table; -1 for codes outside 22 .. 54.
    int32_t getMaxElem(tableType tbl) const;
    // The highest position in use of a node table; 0 for tables without a count.
    int32_t getNodeCount(tableType tbl) const;
    // Append the numbers above 0 of one frame of a table, positions 0 to its count, each with its
    // sign position and one blank after it (" 7  9 ").
    void AppendTableNodes(std::string& text, tableType tbl, int32_t fr) const;
    void AppendTableElems(std::string& text, tableType tbl, int32_t fr) const;
    // The bar at pos of the rear gable frame's twin of a gable bar table (51 to 54), in the last
    // frame; 0 for other codes and in a model of one frame, whose one gable frame is the front one.
    int32_t getRearGableElem(tableType tbl, int32_t pos) const;
    // The sub-models (SubModels.cpp). What the bay keeps of a purlin or bracing model, appended to
    // lists of node and bar numbers; the design member of each kept purlin bar comes with it.
    void FillPurlinDat(std::string& sNodes, std::string& sElems, int32_t purl) const;
    void FillBracingDat(std::string& sNodes, std::string& sElems) const;
    // The y of the bay's first two frames (the span the bracing model keeps); none without them.
    std::optional<std::pair<double, double>> FirstSpanY() const;
    // After the cut the tables report what is left: a purlin model keeps only the purlin tables'
    // counts, a bracing model loses only those. The contents stay.
    void updateData(TypeOfStructure structType);
    // Appends " F" and the frame number; a negative fr means the current frame plus 1.
    void addFrameDsc(std::string& name, int16_t fr = -1) const;
    // The section last given to the bars of a table code in this bay; "" when none.
    std::string getFamilySect(tableType tt) const;

    // The passes.
    void Init();
    // Records the bay's column levels, roof and truss heights and sections in colL and colR;
    // creates nothing. Answers True.
    bool GetColumnInfo(ParametersCollection& Params, TypeOfStructure structType, const clColumn* colPrev = nullptr);
    // Creates the bay's nodes and bars and gives their sections through the structure cache.
    bool Geometry(ParametersCollection& Params, TypeOfStructure structType, clGeometry* prevBay = nullptr);
    // Supports, brackets and truss bars, then (outside Preview) the bay's loads, codes and design
    // groups.
    bool Attributes(ParametersCollection& Params, TypeOfStructure structType, clGeometry* prevBay = nullptr);

    // The column lines (ColumnLines.cpp).
    // Creates the nodes of one column line in the current frame, or takes those of the shared line
    // from the bay on the left. Answers True.
    bool GenColumn(const clColumn& col, bool isR, const clGeometry* prevBay);
    // On the bay to the left: its right column line's nodes and bars, and its right acroterium, of
    // frame cF into the caller's left column and acroterium tables.
    void Copy(BayTable& nodes, BayTable& elems, BayTable& nodesA, BayTable& elemsA, int16_t cF) const;
    void SetDataR(const BayTable& nodes, const BayTable& elems, double heightCol);
    // Gives the bay on the left (cg) the height of the column line the two share.
    void SetColLData(clGeometry& cg) const;

    // The bay's load cases, claddings and project codes (frame/loads, BayLoads.cpp). Each surface
    // load of a 3D model lies on cladding panels that span the whole building; a plane model loads
    // the frame's bars with the surface load times the frame spacing.
    bool GenBayLoads(ParametersCollection& Params, TypeOfStructure structType, bool is3D);
    bool GenCraneLoads(ParametersCollection& Params, bool is3D);
    bool GenDeadLiveLoads(ParametersCollection& Params, bool isLive, bool is3D);
    // The panels of the roof, the eaves and the slabs into claddingPanels; once per bay.
    bool GenCladdings(ParametersCollection& Params);
    // One panel from (x1, z1) to (x2, z2) along the building; its object number, 0 or less for none.
    int32_t AddCladding(double x1, double z1, double x2, double z2, const std::string& labelName);
    std::string GetCladdingLabel(bool isX);
    void AddPanelLoad(std::string& caseList, double value, const std::string& caseName, int32_t nature,
                      std::optional<host::LoadCase>& caseObject, int32_t panel1, int32_t panel2);
    bool GenFrameLineLoads(double spacing, double& roof, double& leftSlab, double& rightSlab, double& eaves,
                           const std::string& caseName, int32_t nature, std::optional<host::LoadCase>& caseObject,
                           std::string& caseList);
    bool SetDesignCodes(ParametersCollection& Params);
    // A plane frame's share of the members it holds up in the building, in the self-weight case
    // (CarriedWeights.cpp): the purlins on its rafters, the longitudinal beams on its column tops and
    // ridge, each over one frame spacing. Answers True.
    bool GenCarriedWeights(ParametersCollection& Params);
    void AddPurlinWeights(ParametersCollection& Params, const host::LoadCase& loadCase, double spacing);
    void AddLongBeamWeights(ParametersCollection& Params, const host::LoadCase& loadCase, double spacing);
    void AddTrussRoofWeights(ParametersCollection& Params, const host::LoadCase& loadCase, double spacing);
    void AddBracingWeights(ParametersCollection& Params, const host::LoadCase& loadCase, double spacing);
    // A downward force where a member rests on the plane frame: on the node there, else on the
    // column, rafter or upper chord bar through the point, else on the nearest of their nodes.
    void AddWeightAt(const host::LoadCase& loadCase, Point2 at, double weight) const;
    // The node is one the bay on the left also has, which carries what stands on it.
    bool LeftBayHasNode(int32_t node) const;

    // What the building lays on a plane frame's truss roof, as the 3D building lays it on the
    // upper chord of each frame (TrussRoofPurlins.cpp): each purlin and beam at its point, with the
    // chord node it stands on (0 for a purlin moved off a beam's node).
    struct RoofMemberPoint {
        enum Kind { purlin, eavesBeam, ridgeBeam };
        Point2 at;
        int32_t node = 0;
        Kind kind = purlin;
    };
    std::vector<RoofMemberPoint> PlaneFrameTrussRoofMembers(ParametersCollection& Params);
    // The bracing bars of each span that the building braces, as the 3D building makes them
    // (GenBracing.cpp): each end at (x, y, z) with y measured from the span's first frame.
    struct BracingBar {
        Point3 a;
        Point3 b;
    };
    struct BracedSpan {
        int16_t span = 0;  // between frames span and span + 1
        std::vector<BracingBar> wall;
        std::vector<BracingBar> roof;
    };
    std::vector<BracedSpan> PlaneFrameBracedSpans(ParametersCollection& Params);

    // The bay's bars in frame f as the snow and wind generator sees them (frame/loads,
    // ClimInput.cpp): walls, roof bars with the purlins on them, gable frames. Answers True.
    bool climSetBayStructure(host::FrameDescription& fr, int32_t f) const;
    // One element for a bar above 0, with the purlins of positions fromPos .. toPos of frame f
    // (none when toPos is 0).
    void AddClimBayElement(host::FrameDescription& fr, int32_t bar, bool wallColumn, bool gable, tableType purlinTable,
                           int32_t fromPos, int32_t toPos, int32_t f) const;

    // Member types and design groups of the bay (frame/loads, MemberTypes.cpp, BayDesignGroups.cpp).
    bool CreateMemberTypes(ParametersCollection& Params, bool is3D, TypeOfStructure structType);
    // Once the purlin model is cut out of a building that had the 3D building's member types: the
    // types of the purlin model, as CreateMemberTypes and SetColumnSupportParams give them to it.
    void KeepPurlinModelTypes(ParametersCollection& Params, bool is3D);
    // The relative position of a point along roofLine: 0 at its left end, 1 at its right end.
    double RoofPolylinePos(double x, double z) const;
    bool AssignDesignGroups(ParametersCollection& Params, bool is3D, TypeOfStructure structType);
    // Gives the member type to the bars of positions firstPos .. lastPos of frames firstFrame ..
    // frameCount - 1 of a bar table: as a label on each bar, or (asMembers) through design members,
    // one per frame or (byPosition) one per position across the frames. Answers True.
    bool AssignMemberType(tableType barTable, int32_t lastPos, int32_t frameCount, const std::string& typeName,
                          int32_t firstPos = 0, bool asMembers = false, bool byPosition = false,
                          int32_t firstFrame = 0);
    // One design member of the bars of a list, numbered gMemberGroupNo, which then moves on; nothing
    // for an empty list. Answers True.
    bool AddDesignGroup(const std::string& barList, const host::DesignServer& designServer,
                        const host::DesignMembers& members, const std::string& typeName);
    // The gable frames' posts, beams and crosses of both ends get their member types as labels.
    void LabelGableFrames();
    // A pinned or fixed column foot restrains the column in its design: the column member type gets
    // a design parameter of value 1000. A host error shows "Internal error 0002" and answers False.
    bool SetColumnSupportParams(ParametersCollection& Params, bool is3D, TypeOfStructure structType);
    // One design group of the bars at position pos1 of barTable1 and, when pos2 is 0 or more, at
    // position pos2 of barTable2 (one group each unless gOtherGroups), with the family of a section
    // label and the default material. Answers True.
    bool AddFamilyGroup(tableType barTable1, int32_t pos1, int32_t frameCount, const std::string& sectionName,
                        tableType barTable2, int32_t pos2);
    // The member type names of the bay, set by CreateMemberTypes; the last two are those of the gable
    // frames' posts and beams.
    std::string mtColumnL, mtColumnR, mtColumnLB, mtColumnRB, mtColumnFL, mtColumnFR, mtBar, mtStrut, mtSlab,
        mtSlabCol, mtEaves, mtAcrot, mtCanti, mtPurlins, mtBracings, mtTrussC, mtTrussD, mtGableColumn, mtGableBeam;

private:
    // Tables that no tableType code exposes, numbered after the codes.
    enum privateTable : int32_t {
        tableNodesSlab = tableEleMax,  // slab column and beam nodes, positions 0 .. 11
        tableNodesCanti,               // cantilever nodes, positions 0 .. 3
        // The nodes of the longitudinal beams, a pair per beam: the eaves beams (0, 1 left; 2, 3
        // right) and the ridge beam (0, 1).
        tableNodesLongBeams,
        tableNodesTopLongBeam,
        // The gable frame of the last frame: twins of tables 18 to 21 and 51 to 54.
        tableNodesClOutFrBack,
        tableNodesCl1OutFrBack,
        tableNodesBmOutFrBack,
        tableNodesOutFrBack,
        tableElemsClOutFrBack,
        tableElemsCl1OutFrBack,
        tableElemsBmOutFrBack,
        tableElemsOutFrBack,
        tableSlots,
    };

    BayTable& Table(int32_t id) { return tables[static_cast<size_t>(id)]; }
    // The bar from node1 to node2 at (pos, frame) of a bar table. A bar that another member made on
    // the same two nodes is recorded there too, and keeps that member's sections, releases and
    // offsets: a member line carries one bar, and its first maker decides what it is.
    int32_t JoinNodes(int32_t table, int32_t pos, int16_t frame, int32_t node1, int32_t node2, double gamma);
    // A bar of another member recorded in a table of this bay.
    void RecordTakenBar(int32_t table, int32_t bar);
    // A bar table without the bars other members made: what the attribute passes give to.
    const BayTable& OwnBars(int32_t table);
    const BayTable& Table(int32_t id) const { return tables[static_cast<size_t>(id)]; }
    int32_t Count(int32_t id) const { return counts[static_cast<size_t>(id)]; }
    // The highest position of a table becomes count, and the table is sized to it and to every
    // frame, and cleared; nothing for a count below 0.
    void RedimTable(int32_t id, int32_t count);
    // A host node at (x, curFrameY, z), its number at (pos, curFrame). A point that is not finite
    // (a division by zero upstream) makes no node: the member that needs it is left out.
    void CreateNode(int32_t id, int32_t pos, double x, double z);
    void AllocTables();
    void ResetAcrotCount() { acrotNodeCount = 0; }
    bool IsEndFrame() const;

    bool Gen3DBay(ParametersCollection& Params, TypeOfStructure structType, clGeometry* prevBay);
    bool AssignBayMemberData(ParametersCollection& Params, bool is3D);
    bool ApplyBaySupports(ParametersCollection& Params, bool is3D, clGeometry* prevBay);

    // The plane frame (GenFrame.cpp).
    // What the plane frame reads of the parameters: the same in every frame of a bay, so read once
    // per pass (ReadFrameInputs) instead of once per frame.
    struct FrameInputs {
        bool truss = false;  // "Truss"
        double width = 0;    // "FrameWidth"
        double halfWidth = 0;
        bool symmetric = false;
        bool singlePitch = false;
        double footingL = 0;  // footing depths, column heights, roof angle
        double footingR = 0;
        double columnL = 0;
        double columnR = 0;
        double roofAngle = 0;
        bool leftSlab = false;  // the slabs
        bool slab = false;
        bool rightSlab = false;
        bool leftColSlab = false;
        bool rightColSlab = false;
        double slabHeightL = 0;
        double slabHeightR = 0;
        double slabLengthL = 0;
        double slabLengthR = 0;
        bool eavesL = false;  // the eaves
        bool eavesR = false;
        double eavesHeightL = 0;
        double eavesLengthL = 0;
        double eavesAngleL = 0;
        double eavesHeightR = 0;
        double eavesLengthR = 0;
        double eavesAngleR = 0;
        bool cantilever = false;
        double cantileverHeight = 0;
        double cantileverLength = 0;
        double postHeightL = 0;  // the truss
        double postHeightR = 0;
        double middlePostHeight = 0;
        double lowerChordLift = 0;
        int16_t fields = 0;
        int16_t rightFields = 0;
        int16_t trussType = 0;
        bool topLeftDiagonals = false;
        bool continuousChords = false;
    };
    FrameInputs frameIn;
    void ReadFrameInputs(ParametersCollection& Params);
    bool GenFrame(ParametersCollection& Params, bool is3D, TypeOfStructure structType, clGeometry* prevBay);
    bool GenSlabs(bool is3D);
    bool GenColumnsAndRoof();
    bool GenAcroterium(ParametersCollection& Params);
    bool GenEaves();
    bool GenCantilever(bool is3D);
    bool GenElems();
    bool LinkColumnNodes(int32_t bars, int32_t nodes);
    bool LinkNodePairs(int32_t bars, int32_t nodes, int32_t count, double gamma, bool reversed);
    // Bar number `bar` of a table from the node pair (2 bar, 2 bar + 1).
    bool LinkNodePair(int32_t bars, int32_t nodes, int32_t bar, double gamma, bool reversed);

    // Truss and gable frames (GenTruss.cpp, GenOuterFrames.cpp).
    bool GenTruss();
    bool GenOuterFrames(ParametersCollection& Params, TypeOfStructure structType);
    // The two nodes of a bar, in either order: what a frame's truss already joins. One table for
    // every frame, emptied per frame with its memory kept.
    using JoinedPairs = generator::PairSet;
    JoinedPairs trussJoined;
    struct TrussLayout;
    // The chords and the web of the current frame; the chord and web tables are sized in frame 0.
    void GenTrussMembers(const TrussLayout& truss);
    // Divides a chord (half) into n fields from start to end, storing each field's two nodes at
    // pos, pos + 1 (an inner node thus twice) and advancing pos. Type 3 leaves out every second
    // inner point on the chord that is not the finer one. A chord without fields or width makes
    // nothing.
    bool DivideChord(int16_t t, bool tl, int32_t table, int32_t& pos, Point2 start, Point2 end, int32_t n,
                     bool upper, bool recX, bool recP);
    // The posts and diagonals of one half of the truss, between chord positions l1 .. l2 (lower)
    // and u1 .. u2 (upper); dc and pc run on over both halves.
    void GenTrussWeb(int16_t t, bool tl, int32_t l1, int32_t l2, int32_t u1, int32_t u2, int32_t& dc, int32_t& pc,
                     bool mirror, JoinedPairs& joined);
    void AddWebPair(int32_t table, int32_t& counter, int32_t lower, int32_t upper, JoinedPairs& joined);
    // Continuous chords: one bar per straight piece of a chord.
    void JoinChordAtTop(int32_t table, int32_t top, int32_t last);
    void JoinChordEnds(int32_t table, int32_t last);
    // 1, 2 or 3 for the captions of the main dialog's gable frame type labels; 0 otherwise.
    int16_t GetFrameTypeNo(const std::string& text) const;
    void GenOuterFrameNodes(int16_t ft, int32_t OF, int32_t Cl, int32_t Bm, int32_t Cl1, double W, double D3,
                            double D4, double D2, double H, int32_t c1, int32_t c2, double B);
    // The highest upper chord bar position from 1 up that holds a bar in frame 0; 0 when none.
    int32_t LastUpperChordBar() const;

public:
    // A plane frame has no purlin bars, yet the building's purlins hold its rafters: the purlin
    // points of its rafter roof are laid out as the 3D building lays them, for the member types
    // (purlinPointsL/R, lastPurlinL/R), and nothing else is written.
    void LayOutPlaneFramePurlins(ParametersCollection& Params);
    // Likewise the points where the building's roof bracing holds a plane frame's rafters (through
    // the purlins it braces), laid out as the 3D building lays them (roofBracingPoints): they are the
    // rafters' out-of-plane buckling points.
    void LayOutPlaneFrameRoofBracing(ParametersCollection& Params);

    // What the purlin and bracing generators leave for the later passes, the loads, the member
    // types and the gable frames of a bracing model.
    // The (x, z) of the purlins of each roof slope and the last index in use (-1: none). The purlin
    // layout writes them from the top of the slope down; the bracing turns them round, so that
    // afterwards index 0 is the eaves.
    std::vector<Point2> purlinPointsL;
    std::vector<Point2> purlinPointsR;
    int16_t lastPurlinL = -1;
    int16_t lastPurlinR = -1;
    // The last wall bracing panel made restrains its column (a strut at the bracing height).
    bool wallBracingRestrains = false;
    // The distinct points, off the column lines, where roof bracing meets the first frame of its
    // span; roofBracingPointLast is the last index in use, roofBracingBound the last index the
    // member types read (-1: none).
    std::vector<Point2> roofBracingPoints;
    int16_t roofBracingPointLast = -1;
    int16_t roofBracingBound = -1;

    // The bar that joins nodes n1 and n2 among the bay's purlins, eaves beams and ridge beam; 0
    // when none.
    int32_t getPurlin(int32_t n1, int32_t n2) const;
    // The wall bracing types with a strut at the bracing height (2, 4, 5, 7, 8) restrain the column.
    static bool BracingRestrainsColumn(int16_t type);

private:
    // Purlins and longitudinal beams (GenPurlins.cpp; truss roofs in TrussRoofPurlins.cpp).
    struct PurlinSwitches;
    struct RoofSlope;
    bool GenPurlinsAndLongBeams(ParametersCollection& Params, clGeometry* prevBay);
    // The switches of the purlins and beams along the roof, read from the parameters.
    static PurlinSwitches ReadPurlinSwitches(ParametersCollection& Params, bool singlePitchRoof);
    // The length and purlin angle of each slope of a rafter or truss roof.
    void MeasureSlopes(double W, RoofSlope& left, RoofSlope& right) const;
    void RafterRoofSlopes(double W, RoofSlope& left, RoofSlope& right) const;
    void TrussRoofSlopes(double W, RoofSlope& left, RoofSlope& right) const;
    // The truss height at its top point: the upper chord's top less the lower chord's z there.
    double TrussTopHeight() const;
    void GenRafterRoofPurlins(ParametersCollection& Params, const PurlinSwitches& on, RoofSlope& left,
                              RoofSlope& right, const clGeometry* prevBay);
    void GenTrussRoofPurlins(ParametersCollection& Params, const PurlinSwitches& on, const RoofSlope& left,
                             const RoofSlope& right, const clGeometry* prevBay);
    struct TrussRoofSpan;
    // The distinct upper chord points of positions from .. to that hold a node, in chord order.
    std::vector<Point2> TrussChordPoints(int32_t from, int32_t to) const;
    void LayLeftSlope(const PurlinSwitches& on, const RoofSlope& slope, int16_t span, double y0, double y1,
                      const clGeometry* prevBay);
    void LayRightSlope(const PurlinSwitches& on, const RoofSlope& slope, const RoofSlope& left, int16_t span,
                       double y0, double y1);
    // A purlin at position pos of span's frame column, at point p between y0 and y1.
    void LayPurlin(int32_t pos, int16_t column, double y0, double y1, Point2 p, double gamma);
    // A longitudinal beam from node a of frame column to node b of the next frame, recorded at pos of
    // its bar table and 2 pos of its node table. With lookupBay, the beam that bay already made on
    // the same two nodes (a column line the two bays share) is taken over instead of made twice.
    void LayLongBeam(int32_t bars, int32_t nodes, int32_t pos, int16_t column, int32_t a, int32_t b,
                     const clGeometry* lookupBay);
    void IndexPurlinMembers();
    // Back to a bay without purlins or bracing (Init).
    void ResetPurlinsAndBracing();
    // The purlin layout only records the purlin points (a plane frame's rafters): no node, bar or
    // table is written.
    bool pointsOnly_ = false;
    // The purlins, eaves beams and ridge beam by their node pair (start node first), for getPurlin.
    generator::PairTable<int32_t> purlinMembers;
    // The last purlin position of the left slope; -1 without one (no purlins, a single-pitch truss).
    int16_t lastLeftPurlinPos = -1;

    // Bracing (GenBracing.cpp).
    void ReadWallBracingTypes(ParametersCollection& Params, TypeOfStructure structType);
    bool GenBracing(ParametersCollection& Params, TypeOfStructure structType);
    void GenWallBracingPanel(double x, double z0, double zT, double B, int16_t frame, int16_t type,
                             int32_t nodePos, double h);
    static std::vector<Point3> WallPanelPoints(double x, double z0, double zT, double B, int16_t type, double h);
    // The roof bracing of one span into the given list, its nodes' points in pairs, nothing made.
    std::vector<BracingBar> RoofBracingBarsOfSpan(ParametersCollection& Params, const char* typeParam, double B);
    // While set, the roof bracing's nodes are listed here (y from the span's first frame), not made.
    std::vector<Point3>* roofNodesOut_ = nullptr;
    void GenRoofBracingBetweenFrames(ParametersCollection& Params, Point2 start, Point2 end, double B,
                                     int16_t frame, const std::string& typeParam, int32_t& counter,
                                     const std::vector<Point2>& list, int16_t last, TypeOfStructure structType);
    void AddRoofBracingPoint(Point2 p);
    int16_t roofBracingPointCount = 0;
    std::unordered_set<double> roofBracingXs;  // the x of the roof bracing points in use

    // Member attributes (MemberAttributes.cpp, Supports.cpp).
    bool AssignProfiles(ParametersCollection& Params);
    bool AssignReleases(ParametersCollection& Params);
    bool SetPurlinOffsets(ParametersCollection& Params, bool is3D);
    bool SetTableSection(int32_t table, int16_t pos, int16_t n, const std::string& name, ParametersCollection& Params,
                         tableType tt, bool isSectName);
    void SetFamilySect(tableType tt, const std::string& sect);
    bool AssignSupports(ParametersCollection& Params, bool is3D, clGeometry* prevBay);
    bool SetTableSupport(int32_t table, int16_t pos, int16_t n, const std::string& paramName,
                         ParametersCollection& Params);
    bool ApplyBrackets(ParametersCollection& Params);
    // Brackets at one end of the bars of a table position in frames 0 .. n - 1; False when the
    // host did not keep the bracket label.
    bool SetBracketOnTable(bool relHeight, bool relLength, double length, double height, int32_t table, int16_t pos,
                           int16_t n, bool atStart);
    bool SetTrussBars(ParametersCollection& Params);

    std::array<BayTable, tableSlots> tables;
    // Per bar table, the bars of other members it holds, and the table without them (made once).
    std::unordered_map<int32_t, std::unordered_set<int32_t>> takenBars;
    std::unordered_map<int32_t, BayTable> ownBars;
    std::array<int32_t, tableSlots> counts{};
    // Per table code, the section last given to its bars.
    std::array<std::string, tableEleMax + 1> familySect;

    bool claddingsMade = false;  // GenCladdings ran for this bay
    // One element per position 0 .. highest of a bar table (a table slot: the back gable frame's
    // copies too) in frame f, without purlins.
    void AddClimBayElements(host::FrameDescription& fr, int32_t table, int32_t highest, int32_t f, bool wallColumn,
                            bool gable) const;
    // The parameters and the bay's values that the member types read (MemberTypes.cpp).
    MemberTypeInputs ReadMemberTypeInputs(ParametersCollection& Params, bool is3D) const;
    bool isColumnInfo = false;  // the column-info pass is running
    bool hasType99OuterFrame = false;
    int16_t acrotNodeCount = 0;  // acroterium levels passed by GenColumn in this frame

    // Private shape of the frame.
    double slabLevelL = 0;  // z of the slab that meets the left, the right column line
    double slabLevelR = 0;
    double ridgeX = 0;  // the top of the roof (under a single-pitch roof the right column top)
    double ridgeZ = 0;
    double acrotBaseL = 0;  // column tops from which the acroterium levels are counted
    double acrotBaseR = 0;
    double postHeightL = 0;  // truss heights at the left and right column; 0 without a truss
    double postHeightR = 0;

    // The truss of the frames (0 without a truss), for the purlins, bracing, gable frames, member
    // types and claddings.
    struct TrussState {
        double topZ = 0;            // z of the upper chord at the top point
        double lowerChordTopZ = 0;  // z of the lower chord at the top point, lift included
        double chordLift = 0;
        double topX = 0;                    // x of the top point
        std::vector<double> lowerChordX;    // x of every lower chord position
        std::vector<Point2> upperChordPoints;  // (x, z) of every upper chord position
        // The chord nodes of every position and frame, kept before continuous chords clear the
        // inner positions of the chord tables.
        BayTable lowerChordNodes;
        BayTable upperChordNodes;
        // Upper chord position where the right half begins; under a single-pitch roof the upper
        // chord's highest position.
        int32_t rightHalfStart = 0;
        // Bar positions of the last field of the left half; under a single-pitch roof (upper) or
        // a straight lower chord (lower) the chord's highest bar position.
        int32_t lastLeftUChordBar = 0;
        int32_t lastLeftLChordBar = 0;
    };
    TrussState truss;
};
