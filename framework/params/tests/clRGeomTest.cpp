#include "framework/params/Angles.h"
#include "framework/params/clRGeom.h"

#include "platform/core/Error.h"
#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using Array = clRGeom::Array;
using Matrix = clRGeom::Matrix;

namespace {

using angles::kPi;

const clRGeom& geom() { return gGeom(); }

void ExpectNear(const Array& got, const Array& expected, double tolerance, const std::string& what) {
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], tolerance) << what << " [" << i << "]";
}

Matrix Product(const Matrix& a, const Matrix& b) {
    Matrix p(a.rows(), b.cols());
    for (int i = 0; i < a.rows(); ++i)
        for (int j = 0; j < b.cols(); ++j)
            for (int k = 0; k < a.cols(); ++k) p(i, j) += a(i, k) * b(k, j);
    return p;
}

void ExpectIdentity(const Matrix& m) {
    for (int i = 0; i < m.rows(); ++i)
        for (int j = 0; j < m.cols(); ++j) EXPECT_NEAR(m(i, j), i == j ? 1.0 : 0.0, 1e-12) << i << "," << j;
}

TEST(clRGeom, UnitVectorRoundsTo13DecimalsInPlace) {
    struct {
        Array input;
        Array expected;
    } cases[] = {
        {{3, 4, 0}, {0.6, 0.8, 0}},
        {{0, 0, 2, -4}, {0, 0, 1, -2}},  // a plane keeps its points
        {{0, 0, 0}, {0, 0, 0}},
        {{1, 1, 1}, {0.5773502691896, 0.5773502691896, 0.5773502691896}},
        {{1, 4e-14, -4e-14}, {1, 0, 0}},  // below 5e-14 after scaling: 0
        {{2, 0, 0, 1, 7}, {1, 0, 0, 0.5, 7}},  // only elements 0 to 3
    };
    for (auto& c : cases) {
        Array argument = c.input;
        const Array result = geom().Unit_vector(argument);
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(argument, c.expected);
    }
}

TEST(clRGeom, PlanesAndVectors) {
    const Array o = {0, 0, 0}, x = {1, 0, 0}, y = {0, 1, 0};
    EXPECT_EQ(geom().def_plan_3points(o, x, y), (Array{0, 0, 1, 0}));
    EXPECT_EQ(geom().def_plan_3points(o, x, Array{2, 0, 0}), (Array{0, 0, 0, 0}));
    EXPECT_EQ(geom().def_plan_by_vector(Array{0, 0, 5}, Array{0, 0, 3}), (Array{0, 0, 1, -5}));
    EXPECT_EQ(geom().def_plan_by_vector(o, Array{0, 0, 0}), (Array{0, 0, 0, 0}));
    EXPECT_EQ(geom().Prod_vect(x, y), (Array{0, 0, 1}));
    EXPECT_EQ(geom().Prod_vect(x, Array{-3, 0, 0}), (Array{0, 0, 0}));
    EXPECT_EQ(geom().def_vector(x, x), (Array{0, 0, 0}));
    EXPECT_EQ(geom().def_perpendicular(o, x, y), (Array{0, 1, 0}));
    EXPECT_EQ(geom().def_perpendicular(o, x, Array{5, 0, 0}), (Array{0, 0, 0}));

    const Array plane = {0, 0, 2, -4};
    EXPECT_EQ(geom().dist_to_plan(plane, Array{0, 0, 5}), 3.0);
    EXPECT_EQ(plane, (Array{0, 0, 2, -4}));  // the caller's plane is not normalised
    EXPECT_EQ(geom().dist_to_plan(Array{0, 0, 0, 7}, Array{1, 2, 3}), 7.0);

    EXPECT_TRUE(geom().test_colplanar(o, x, y, Array{3, 4, 1e-7}, 1e-6));
    EXPECT_FALSE(geom().test_colplanar(o, x, y, Array{3, 4, 1e-5}, 1e-6));
    EXPECT_TRUE(geom().test_colplanar(o, x, Array{2, 0, 0}, Array{0, 0, 9}, 0.0));  // collinear: no plane
}

TEST(clRGeom, Matrices) {
    const Matrix identity = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const Matrix regular = {{2, -1, 0}, {1, 3, 2}, {0, 1, 4}};
    EXPECT_EQ(geom().Mat_DET(identity), 1.0);
    EXPECT_EQ(geom().Mat_DET(regular), 24.0);
    EXPECT_EQ(geom().Mat_DET(Matrix{{1, 2}, {3, 4}}), -2.0);
    EXPECT_FALSE(geom().Mat_INV(Matrix{{1, 2, 3}, {1, 2, 3}, {0, 1, 4}}).has_value());
    ExpectIdentity(Product(*geom().Mat_INV(regular), regular));

    EXPECT_EQ(geom().Mat_EXTRACT(regular, 1, 0), (Matrix{{-1, 0}, {1, 4}}));

    const Matrix affine = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    EXPECT_EQ(geom().Mat_TRANSPOSE(affine), (Matrix{{1, 5, 9, 4}, {2, 6, 10, 8}, {3, 7, 11, 12}, {13, 14, 15, 16}}));
    // The inverse of a 4×4 matrix is a true inverse, although Mat_TRANSPOSE keeps row and column 3.
    const Matrix transform = {{0, -1, 0, 5}, {1, 0, 0, -2}, {0, 0, 2, 1}, {0, 0, 0, 1}};
    ExpectIdentity(Product(*geom().Mat_INV(transform), transform));

    const Matrix m = {{1, 2, 3, 10}, {4, 5, 6, 20}, {7, 8, 9, 30}};
    EXPECT_EQ(geom().Mat_MULT_POINT(m, Array{1, 1, 1}), (Array{16, 35, 54, 1}));     // w = 1
    EXPECT_EQ(geom().Mat_MULT_POINT(m, Array{1, 1, 1, 0}), (Array{6, 15, 24, 1}));  // w given
    EXPECT_EQ(geom().Mat_MULT_VECT(m, Array{1, 0, -1}), (Array{-2, -2, -2}));

    EXPECT_THROW(geom().Mat_DET(Matrix{{5}}), core::ArgumentError);
    EXPECT_THROW(geom().Mat_DET(Matrix{{1, 2, 3}, {4, 5, 6}}), core::ArgumentError);
    EXPECT_THROW(geom().Mat_INV(Matrix{{1, 2}, {3, 4}}), core::ArgumentError);  // minors would be 1×1
    EXPECT_THROW(geom().Mat_EXTRACT(regular, 3, 0), core::IndexError);
    EXPECT_THROW(geom().Mat_MULT_POINT(identity, Array{1, 1, 1}), core::IndexError);  // no column 3
    EXPECT_THROW(geom().Mat_TRANSPOSE(Matrix{{1, 2}, {3, 4}}), core::IndexError);
}

TEST(clRGeom, IntersectionsAndProjections) {
    EXPECT_EQ(geom().Inter_3_Planes(Array{1, 0, 0, -1}, Array{0, 1, 0, -2}, Array{0, 0, 1, -3}), (Array{1, 2, 3}));
    EXPECT_THROW(geom().Inter_3_Planes(Array{1, 0, 0, -1}, Array{2, 0, 0, -2}, Array{0, 0, 1, -3}),
                 core::ArithmeticError);

    const Array o = {0, 0, 0}, plane = {0, 0, 1, -5};
    EXPECT_EQ(geom().Inter_axis_plane(o, Array{0, 0, 1}, plane), (Array{0, 0, 5}));
    EXPECT_EQ(geom().Inter_axis_plane(o, Array{1, 0, 0}, plane), (Array{0, 0, 0}));  // parallel
    EXPECT_EQ(geom().Inter_axis_plane(o, Array{0, 0, 0}, plane), (Array{0, 0, 0}));  // no direction
    ExpectNear(geom().Inter_axis_plane(Array{1, 1, 0}, Array{1, 1, 1}, plane), {6, 6, 5}, 1e-11, "oblique");

    ExpectNear(geom().Project_vector(Array{1, 1, 1}, Array{0, 0, 1, 0}), {1, 1, 0}, 1e-12, "project");
    EXPECT_EQ(geom().Project_vector(Array{0, 0, 3}, Array{0, 0, 1, 0}), (Array{0, 0, 0}));
    EXPECT_EQ(geom().Project_point(Array{1, 2, 7}, Array{0, 0, 2, -4}), (Array{1, 2, 2}));
    EXPECT_EQ(geom().Project_point(Array{1, 2, 7}, Array{0, 0, 0, 0}), (Array{0, 0, 0}));

    EXPECT_EQ(geom().GetPointFromPlane(Array{0, 0, 2, -4}), (Array{0, 0, 2}));
    EXPECT_EQ(geom().GetPointFromPlane(Array{1, 1, 0, -2}), (Array{2, 0, 0}));  // first of equals
    EXPECT_EQ(geom().GetPointFromPlane(Array{0, -3, 1, 6}), (Array{0, 2, 0}));
    EXPECT_THROW(geom().GetPointFromPlane(Array{0, 0, 0, 1}), core::ArithmeticError);
}

TEST(clRGeom, Angles) {
    struct {
        double x;
        double expected;
    } arcCos[] = {{0.9996, 0}, {-0.9996, kPi}, {1.0004, 0}, {-1, kPi}, {0, std::acos(0.0)}, {0.5, std::acos(0.5)}};
    for (const auto& c : arcCos) EXPECT_NEAR(geom().ArcCos(c.x), c.expected, 1e-15) << c.x;
    EXPECT_THROW(geom().ArcCos(1.0006), core::ArithmeticError);  // rounds to 1.001

    EXPECT_EQ(geom().ArcSin(1), 1.570796326794895);
    EXPECT_EQ(geom().ArcSin(-1), 4.712388980384685);
    EXPECT_NEAR(geom().ArcSin(-0.5), -kPi / 6, 1e-15);
    EXPECT_THROW(geom().ArcSin(1.0000001), core::ArithmeticError);

    EXPECT_NEAR(geom().Get_Angle(0, -1), 6.28318530717958 - 1.570796326794895, 1e-14);
    EXPECT_EQ(geom().Get_Angle(-1, 0), kPi);

    EXPECT_EQ(geom().GetAngleByVectors({1, 0, 0}, {1, 0.01, 0}), 0.0);  // snapped
    EXPECT_EQ(geom().GetAngleByVectors({1, 0, 0}, {-1, 0.01, 0}), kPi);
    EXPECT_EQ(geom().GetAngleByVectors({1, 0, 0}, {0, 2, 0}), std::acos(0.0));
    EXPECT_NEAR(geom().GetAngleByVectors({1, 0, 0}, {-1, -1, 0}), 3 * kPi / 4, 2e-3);  // sine to 3 decimals
    EXPECT_THROW(geom().GetAngleByVectors({0, 0, 0}, {1, 0, 0}), core::ArithmeticError);
}

TEST(clRGeom, EpsSnapsThroughTheLocaleText) {
    struct {
        double value;
        double expected;
    } cases[] = {{1e-11, 0},         {1e-10, 0},       {-1e-10, 0},  {1 + 5e-11, 1}, {1.0000000001, 1},
                 {0.9999999999, 1},  {-1 + 5e-11, -1}, {0.5, 0.5},   {2e-10, 2e-10}, {1.0000000002, 1.0000000002},
                 {0.1 + 0.2, 0.3}};  // 15 significant digits survive the text
    for (const char* separator : {".", ","}) {
        core::DecimalSeparatorScope scope(separator);
        for (const auto& c : cases) EXPECT_EQ(geom().eps(c.value), c.expected) << c.value << " sep " << separator;
    }
    core::DecimalSeparatorScope scope(",");
    EXPECT_EQ(geom().eps(core::Variant("0,99999999999")), 1.0);
    EXPECT_THROW(geom().eps(core::Variant("abc")), core::TypeMismatchError);
}

TEST(clRGeom, DoubleValReadsLocaleThenLeadingNumber) {
    struct {
        const char* separator;
        const char* text;
        double expected;
    } cases[] = {
        {".", "1.5m", 1.5}, {",", "1.5m", 1.5}, {".", "abc", 0},    {",", "abc", 0},     {",", "2,5", 2.5},
        {",", "2.5", 2.5},  {".", "2,5", 2},    {",", "1.234,5", 1.234}, {".", " -7 ", -7}, {".", "", 0},
        {".", "1 2", 12},  // the leading-number reader skips blanks
    };
    for (const auto& c : cases) {
        core::DecimalSeparatorScope scope(c.separator);
        EXPECT_EQ(geom().DoubleVal(c.text), c.expected) << c.text << " sep " << c.separator;
    }
}

TEST(clRGeom, GetPoint) {
    struct {
        const char* text;
        Array expected;
    } cases[] = {
        {"1 2 3", {1, 2, 3, 0}}, {"  1   2   3 ", {1, 2, 3, 0}}, {"1 2", {1, 0, 2, 0}}, {"7", {0, 0, 0, 0}},
        {"1;2;3", {0, 0, 0, 0}}, {"", {0, 0, 0, 0}},              {"1 2 3 4", {1, 2, 34, 0}},
        {"-1.5 x 2e1", {-1.5, 0, 20, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(geom().GetPoint(c.text), c.expected) << c.text;
}

TEST(clRGeom, GetLengthsList) {
    const Array untouched = {9, 9};
    struct {
        const char* text;
        int16_t count;
        Array list;
    } cases[] = {
        {"3 4;5", 3, {3, 4, 5, 0}}, {"3 ; 4", 1, {3, 0}}, {"3;;4", 1, {3, 0}}, {"2m 3", 2, {2, 3, 0}},
        {" 1.5 ", 1, {1.5, 0}},    {"a 3", 0, untouched}, {"", 0, untouched}, {";3", 0, untouched},
    };
    for (const auto& c : cases) {
        Array list = untouched;
        EXPECT_EQ(geom().GetLengthsList(c.text, list), c.count) << c.text;
        EXPECT_EQ(list, c.list) << c.text;
    }
}

TEST(clRGeom, GetListDouble) {
    struct {
        const char* text;
        bool found;
        Array list;
        int16_t last;
    } cases[] = {
        {"1 2 3", true, {1, 2, 3}, 2}, {"  4   5 ", true, {4, 5}, 1}, {"1;2", true, {1}, 0},
        {"x 2", true, {0, 2}, 1},      {"", false, {9}, 77},          {"   ", false, {9}, 77},
    };
    for (const auto& c : cases) {
        Array list = {9};
        int16_t last = 77;
        EXPECT_EQ(geom().GetListDouble(c.text, list, last), c.found) << c.text;
        EXPECT_EQ(list, c.list) << c.text;
        EXPECT_EQ(last, c.last) << c.text;
    }
}

TEST(clRGeom, ArrayAccess) {
    Array point(4, 0.0);
    geom().InitPoint(point, 1, 2, 3);
    EXPECT_EQ(point, (Array{1, 2, 3, 1}));
    Array plane = {1, 2, 3, 4};
    geom().reverse_plane(plane);
    EXPECT_EQ(plane, (Array{-1, -2, -3, -4}));

    const Array pts = {0, 1, 2, 3, 4, 5};
    EXPECT_EQ(geom().GetPtFromPts(pts, 2), (Array{3, 4, 5}));
    EXPECT_EQ(geom().PointsDistance(Array{1, 1, 1}, Array{4, 5, 1}), 5.0);

    Array tooShort(3, 0.0);
    EXPECT_THROW(geom().InitPoint(tooShort, 1, 2, 3), core::IndexError);
    EXPECT_EQ(tooShort, (Array{0, 0, 0}));
    EXPECT_THROW(geom().GetPtFromPts(pts, 3), core::IndexError);
    EXPECT_THROW(geom().GetPtFromPts(pts, 0), core::IndexError);
    EXPECT_THROW(geom().scalar_prod(Array{1, 2}, Array{1, 2, 3}), core::IndexError);
}

}  // namespace
