#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ParametersCollection;

// One vertical line of columns of a bay: every level at which the line needs a node (footing,
// ground, slabs, roof, column top), the acroterium (parapet) above it, the section and support of
// its columns, the roof and truss heights on both sides, the wall bracing types that restrain it
// and its buckling lengths. Levels are absolute z values in the bay's coordinates.
//
// Neighbouring bays share a line: the column-info pass fills both bays' descriptions, the merge
// (ModGeometry::MergeBayColumns) makes them identical, and only the bay on the left creates the
// line's nodes and attributes (addAttrib).
class clColumn {
public:
    // A level that is not set: no slab on that side.
    static constexpr double kNoSlab = -9999;

    std::string support;  // support label at the column foot
    std::string sect;     // section of the columns
    std::string sectA;    // section of the acroterium
    int16_t currZ = 0;    // levels in use
    int16_t currAZ = 0;   // acroterium levels in use
    bool isDefined = false;  // PrepareColumn ran: levels sorted, buckling lengths known
    double slabZL = kNoSlab;
    double slabZR = kNoSlab;
    double heightCol = 0;  // top level of the line
    double heightAcr = 0;  // top level of the acroterium
    double heightRoofL = 0;  // roof level on the left side of the line (0: no roof there)
    double heightRoofR = 0;
    double heightTrussL = 0;
    double heightTrussR = 0;
    double heightFooting = 0;  // depth of the footing when the lowest level is below ground
    bool addAttrib = true;     // this bay creates the line's acroterium nodes and attributes
    int16_t frontBracing = 0;
    int16_t middleBracing = 0;
    int16_t backBracing = 0;
    double extraHeightBracingPnt = 0;
    double bucklingLZ = 0;
    double bucklingLY = 0;

    void CopyFrom(const clColumn& sou);
    // The text value of a parameter (base units) as the line's section, or its acroterium's.
    void addSect(const std::string& par, ParametersCollection& Params);
    void addSectA(const std::string& par, ParametersCollection& Params);
    // Appends a level unless an exactly equal one is there. A line holds any number of levels.
    void addNode(double Z);
    // The index of the first level exactly equal to val; -1 when none.
    int16_t getZpos(double val) const;
    // The level at pos; 0 outside.
    double getNode(int16_t pos) const;
    void addNodeAcrot(double Z);
    // Takes the acroterium levels of the line's other side (see the source).
    void updateNodeAcrot(const clColumn& col);
    void setSlabL(double Z);
    void setSlabR(double Z);
    double getNodeAcrot(int16_t pos) const;
    // Last minus first acroterium level; 0 without one.
    double getAcrotHeight() const;
    // Derives heightCol, heightFooting and heightAcr; force starts again from the levels.
    void CalcHeight(bool force = false);
    // Sorts the levels, keeps the acroterium's lowest and highest level and computes the buckling
    // lengths; once only until CalcHeight(true). Answers True.
    bool PrepareColumn();
    void Init();

private:
    std::vector<double> levels;       // currZ of them in use
    std::vector<double> acrotLevels;  // currAZ of them in use
};
