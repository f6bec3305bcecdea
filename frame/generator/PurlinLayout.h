#pragma once

#include "frame/generator/clGeometry.h"

#include <cstdint>
#include <optional>
#include <vector>

class ParametersCollection;

// The pieces of a bay's purlin layout that its steps share (GenPurlins.cpp, TrussRoofPurlins.cpp).

// What the roof carries between its frames.
struct clGeometry::PurlinSwitches {
    bool purlins = false;     // purlins on the slopes
    bool eavesBeams = false;  // longitudinal beams along the column tops
    bool ridgeBeam = false;   // a longitudinal beam along the ridge
    bool Any() const { return purlins || eavesBeams || ridgeBeam; }
};

// One roof slope in the plane of a frame, and the zone along it in which its purlins lie: from the
// start, near the eaves, to the end, near the top. Its purlins are numbered from 0 at the top to
// `segments` at the eaves.
struct clGeometry::RoofSlope {
    Point2 eaves;
    Point2 top;
    double length = 0;
    double angle = 0;  // gamma of its purlins, degrees

    // How far the purlins keep from the column and from the ridge, along the slope.
    bool colFlag = false;
    double colOffset = 0;
    bool ridgeFlag = false;
    double ridgeOffset = 0;

    Point2 start;
    Point2 end;
    double zoneLength = 0;

    int16_t segments = -1;  // -1: the slope has no purlin positions
    bool useList = false;   // the purlins follow a list of spacings
    std::vector<double> spacings;
    double spacing = 0;

    // Moves the zone's start and end by the distances from the column and from the ridge.
    void SetZone();
    // The number of segments, and the spacing or the list of spacings of the purlins: by number,
    // or by the spacing parameter (one spacing, or a list of them from the top down).
    int16_t CountSegments(ParametersCollection& Params, bool byNumber, bool purlins, const char* countName,
                          const char* spacingName);

    // The point at a distance from `from` along the zone, towards its end for a positive distance.
    // Not finite for a zone without length.
    Point2 Along(Point2 from, double distance) const {
        return {from.x + distance * (end.x - start.x) / zoneLength, from.z + distance * (end.z - start.z) / zoneLength};
    }
    // The point of inner purlin i, its spacing further down than the one above: d, its distance
    // from the top, grows by it. None when the spacing is nothing, for it would fall on the one
    // above.
    std::optional<Point2> NextDown(int32_t i, double& d) const;
    // The distance of purlin i (1 or more) below purlin i - 1.
    double SpacingBefore(int32_t i) const {
        if (!useList) return spacing;
        const size_t index = static_cast<size_t>(i - 1);
        return index < spacings.size() ? spacings[index] : 0;
    }
};
