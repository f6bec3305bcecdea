#pragma once

#include "GeneratorFixture.h"

#include "framework/params/ECKalvoUnit.h"

#include <string>
#include <utility>
#include <vector>

// The portal of GeneratorTest repeated along a 3D building, with helpers for the members that join
// its frames: purlins, longitudinal beams and bracing.
class RoofTest : public GeneratorTest {
protected:
    // A 3D building of `frames` frames, 5 apart.
    void Building(int16_t frames) {
        SetBool("Calculations3D", true, false);
        SetInt("NumberOfFrames", frames, false);
    }
    // A flat roof (slope 0) over the whole width: each slope is half the width long.
    void FlatRoof(double width) {
        SetDouble("RoofAngle", 0);
        SetDouble("FrameWidth", width);
        SetDouble("FrameHalfWidth", width / 2);
    }
    // Purlins by number on both slopes.
    void PurlinsByNumber(int16_t left, int16_t right) {
        SetBool("PurlinsAvailable", true);
        SetBool("DefineByPurlinNo", true);
        SetInt("NumberOfPurlinsLeft", left);
        SetInt("NumberOfPurlinsRight", right);
    }
    // A building of `bays` bays over `frames` frames with the members that join them: purlins by
    // number (as many on each slope), eaves and ridge beams, and the wall and roof bracing given,
    // each parameter with its type.
    void BracedBuilding(int16_t bays, int16_t frames, int16_t purlins, const std::vector<std::pair<const char*, int16_t>>& bracing) {
        SetInt("BayCount", bays, false);
        Building(frames);
        PurlinsByNumber(purlins, purlins);
        SetBool("LongitudinalBeam", true);
        SetBool("TopLongitudinalBeam", true);
        SetText("PurlinsProfile", "IPE 120");
        SetText("LongBeamProfile", "IPE 140");
        SetText("TopLongBeamProfile", "IPE 140");
        SetText("BracingProfile1", "IPE 100");
        SetText("BracingProfile2", "IPE 100");
        SetDouble("WallBracingHeight1", 3);
        SetDouble("WallBracingHeight2", 3);
        for (const auto& [name, type] : bracing) SetInt(name, type);
    }
    // Purlins by spacing: one spacing or a list of them, as the dialog's list-of-lengths box holds it.
    void PurlinsBySpacing(const std::string& left, const std::string& right) {
        SetBool("PurlinsAvailable", true);
        SetBool("DefineByPurlinNo", false);
        for (const auto& [name, text] : {std::pair{"PurlinsEspacementLeft", left}, {"PurlinsEspacementRight", right}}) {
            clRParameter& spacing = Parameter(name, true);
            spacing.SetUnit(UnitCode::LengthsList);
            spacing.SetStringValue(text);
        }
    }

    // The bars that join two points, in either direction.
    int32_t BarsBetween(P a, P b) const {
        const int32_t first = NodeAt(a);
        const int32_t second = NodeAt(b);
        if (first == 0 || second == 0) return 0;
        int32_t count = 0;
        for (int32_t n : Model().Selections().All(host::SelectionKind::Bars).Numbers()) {
            const host::Bar bar = Model().Bars().Get(n);
            const int32_t start = bar.StartNode().Number();
            const int32_t end = bar.EndNode().Number();
            if ((start == first && end == second) || (start == second && end == first)) ++count;
        }
        return count;
    }
    // The gamma angle of the bar from a to b; NaN when there is none.
    double GammaFromTo(P a, P b) const {
        const int32_t bar = BarFromTo(a, b);
        return bar > 0 ? Model().Bars().Get(bar).Gamma() : std::nan("");
    }
    // Every bar of the model runs between two different nodes.
    bool EveryBarHasTwoEnds() const {
        for (int32_t n : Model().Selections().All(host::SelectionKind::Bars).Numbers()) {
            const host::Bar bar = Model().Bars().Get(n);
            if (bar.StartNode().Number() == bar.EndNode().Number()) return false;
        }
        return true;
    }

    static const clGeometry& Bay(int32_t bay = 1) { return *ModGeometry::BayGeom(bay); }
    // The bars of a bar table in one frame column, positions 0 to its count.
    static std::vector<int32_t> TableBars(tableType table, int32_t frame, int32_t bay = 1) {
        std::vector<int32_t> bars;
        for (int32_t pos = 0; pos <= Bay(bay).getMaxElem(table); ++pos) {
            if (const int32_t bar = Bay(bay).getElem(table, pos, frame); bar > 0) bars.push_back(bar);
        }
        return bars;
    }
};
