#pragma once

#include "frame/generator/GeneratorServices.h"
#include "frame/generator/ModGeometry.h"
#include "framework/hostlink/ProgramServices.h"
#include "framework/hostlink/RKalvo.h"
#include "framework/hostlink/rMain.h"
#include "framework/params/ParametersCollection.h"

#include "platform/core/Strings.h"
#include "platform/host/Application.h"
#include "platform/host/RunningHost.h"
#include "platform/host/model/Codes.h"
#include "platform/host/tests/HostHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

// A running host, a fresh program run and the parameters of a symmetric single-bay 2D portal
// (base units: metres, radians): 10 wide, columns 6 high on fixed feet, a gable roof at 0.1 rad,
// HEA 200 columns and IPE 300 rafters. The other parts of the frame (slabs, eaves, cantilever,
// acroteria) are off, with sizes ready for the tests that switch them on. A test states only what
// differs, for bay n through the name "nName".
class GeneratorTest : public ::testing::Test {
protected:
    struct P {
        double x = 0;
        double y = 0;
        double z = 0;
    };

    void SetUp() override {
        ResetProgram();
        app = host::RunningHost::Start();
        FillPortal();
    }
    void TearDown() override {
        ResetProgram();
        host::RunningHost::Stop();
    }

    static void ResetProgram() {
        rMain::ResetState();
        RKalvo::ResetState();
        hostlink::ResetProgramServices();
        generator::ResetGeneratorServices();
        ModGeometry::ResetState();
    }

    void FillPortal() {
        Params.mBay = 1;
        SetInt("BayCount", 1, false);
        SetInt("NumberOfFrames", 1, false);
        SetDouble("Espacement", 5, false);
        for (const char* name : {"Calculations3D", "InsertPoint", "Optimization", "OtherGroups", "InsertObject"}) {
            SetBool(name, false, false);
        }
        clRParameter& insertion = Params.Add("InsertPointCoordinates");
        insertion.SetUnit(UnitCode::Point);
        insertion.SetStringValue("0 0 0");

        SetDouble("FrameWidth", 10);
        SetDouble("FrameHalfWidth", 5);
        SetDouble("LeftColumnHeight", 6);
        SetDouble("RightColumnHeight", 6);
        SetDouble("LeftFootingDepth", 0);
        SetDouble("RightFootingDepth", 0);
        SetDouble("RoofAngle", 0.1);
        SetBool("SymetricFrame", true);
        for (const char* name : {"SinglePitchRoof", "Truss", "Slab", "LeftSlab", "RightSlab", "LeftColSlab",
                                 "RightColSlab", "LeftAcroterium", "RightAcroterium", "LeftEaves", "RightEaves",
                                 "Cantilever", "FrontEqualsBack"}) {
            SetBool(name, false);
        }
        SetDouble("LeftSlabHeight", 3);
        SetDouble("RightSlabHeight", 3.5);
        SetDouble("LeftSlabLength", 2);
        SetDouble("RightSlabLength", 3);
        SetDouble("LeftAcroteriumHeight", 1);
        SetDouble("RightAcroteriumHeight", 1.2);
        SetDouble("LeftEavesHeight", 6);
        SetDouble("RightEavesHeight", 6);
        SetDouble("LeftEavesLength", 1.5);
        SetDouble("RightEavesLength", 2);
        SetDouble("LeftEavesAngle", 0);
        SetDouble("RightEavesAngle", 0);
        SetDouble("CantileverHeight", 4);
        SetDouble("CantileverLength", 0.5);

        SetText("Profile1", "HEA 200");
        SetText("Profile2", "HEA 220");
        SetText("Profile3", "IPE 300");
        SetText("Profile4", "IPE 330");
        SetText("LeftAcroteriumProfile", "HEA 100");
        SetText("RightAcroteriumProfile", "HEA 120");
        SetText("LeftSlabColProfile", "HEA 140");
        SetText("RightSlabColProfile", "HEA 160");
        SetText("LeftSlabProfile", "IPE 200");
        SetText("RightSlabProfile", "IPE 220");
        SetText("LeftEavesProfile", "IPE 120");
        SetText("RightEavesProfile", "IPE 140");
        SetText("CantileverProfile", "IPE 160");
        SetText("SupportLeft", "Fixed");
        SetText("SupportRight", "Pinned");
        SetText("SlabSupportLeft", "Pinned");
        SetText("SlabSupportRight", "Fixed");
        SetText("OFSupport", "Pinned");
    }

    // A truss roof of a type with the same number of fields in both halves: its lower chord 1 below
    // the column tops, 2 below the upper chord at the middle, without lift; the diagonals leaning as
    // "TopLeftDiagonals" says.
    void TrussRoof(int16_t type, int16_t fields) {
        SetBool("Truss", true);
        SetInt("TrussType", type);
        SetDouble("LeftPostHeight", 1);
        SetDouble("RightPostHeight", 1);
        SetDouble("MiddlePostHeight", 2);
        SetDouble("LowerChordLift", 0);
        SetInt("NumberOfFields", fields);
        SetInt("NumberOfRightFields", fields);
        SetBool("TopLeftDiagonals", true);
    }

    // The base parameter (perBay: one for each bay) or, for a name "nName", bay n's copy.
    clRParameter& Parameter(const std::string& name, bool perBay) {
        if (clRParameter* existing = Params.BaseItem(core::UCase(name))) return *existing;
        if (clRParameter* copy = Params.Item(name)) return *copy;
        clRParameter& added = Params.Add(name);
        added.SetIsForEachBay(perBay);
        return added;
    }
    void SetDouble(const std::string& name, double value, bool perBay = true) {
        Parameter(name, perBay).SetValue3(value);
    }
    void SetBool(const std::string& name, bool value, bool perBay = true) { Parameter(name, perBay).SetValue1(value); }
    void SetInt(const std::string& name, int16_t value, bool perBay = true) { Parameter(name, perBay).SetValue2(value); }
    void SetText(const std::string& name, const std::string& value, bool perBay = true) {
        Parameter(name, perBay).SetValue4(value);
    }

    void Generate(TypeOfStructure kind = str2DFrame) { ModGeometry::GenerateStructure(Params, kind); }

    host::Structure Model() const { return app->Project().Structure(); }
    int32_t NodeCount() const { return Model().Nodes().Count(); }
    int32_t BarCount() const { return Model().Bars().Count(); }

    static bool Near(double a, double b) { return std::fabs(a - b) < 1e-9; }
    // The node at a point; 0 when none.
    int32_t NodeAt(P p) const {
        for (int32_t n : Model().Selections().All(host::SelectionKind::Nodes).Numbers()) {
            const host::Node node = Model().Nodes().Get(n);
            if (Near(node.X(), p.x) && Near(node.Y(), p.y) && Near(node.Z(), p.z)) return n;
        }
        return 0;
    }
    // The bar that starts at a and ends at b; 0 when none.
    int32_t BarFromTo(P a, P b) const {
        const int32_t start = NodeAt(a);
        const int32_t end = NodeAt(b);
        if (start == 0 || end == 0) return 0;
        for (int32_t n : Model().Selections().All(host::SelectionKind::Bars).Numbers()) {
            const host::Bar bar = Model().Bars().Get(n);
            if (bar.StartNode().Number() == start && bar.EndNode().Number() == end) return n;
        }
        return 0;
    }
    // The section of the bar from a to b; "no bar" when there is none.
    std::string SectionFromTo(P a, P b) const {
        const int32_t bar = BarFromTo(a, b);
        return bar > 0 ? Model().Bars().Get(bar).LabelName(host::LabelKind::Section) : "no bar";
    }
    // The support at a point; "no node" when there is none.
    std::string SupportAt(P p) const {
        const int32_t node = NodeAt(p);
        return node > 0 ? Model().Nodes().Get(node).SupportName() : "no node";
    }

    static double RidgeZ(double columnTop, double halfWidth, double angle = 0.1) {
        return columnTop + std::tan(angle) * halfWidth;
    }

    HostHome home;
    std::shared_ptr<host::Application> app;
    ParametersCollection Params;
};
