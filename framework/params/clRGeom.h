#pragma once

#include "platform/core/Variant.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

// Small numeric operations on points, vectors, planes and matrices, angle functions, a tolerance
// snap, and the readers that turn number texts into numbers, points and number lists.
//
// Points are (x, y, z, w), vectors (x, y, z), planes (a, b, c, d) for a·x + b·y + c·z + d = 0;
// all indexed from 0. Every vector or plane the class normalises has its components rounded to 13
// decimals, so that coordinates built from them compare exactly. Zero tests are exact: there is no
// tolerance except where a member says so. Angles are in radians.
//
// Errors go to the caller: ArithmeticError for a division by zero, the square root of a negative
// number or planes without one common point; IndexError for an index outside an argument;
// ArgumentError for a matrix too small for the operation.
class clRGeom {
public:
    using Array = std::vector<double>;

    // A rows × cols matrix indexed (row, column) from 0; access outside raises IndexError.
    class Matrix {
    public:
        Matrix(int rows, int cols);
        Matrix(std::initializer_list<std::initializer_list<double>> rows);
        int rows() const { return rows_; }
        int cols() const { return cols_; }
        double& operator()(int row, int col);
        double operator()(int row, int col) const;
        bool operator==(const Matrix&) const = default;

    private:
        size_t index(int row, int col) const;
        int rows_;
        int cols_;
        std::vector<double> cells_;
    };

    // Writers into arrays the caller made large enough (four elements for a point or a plane).
    void InitPoint(Array& Point, double x, double y, double Z) const;
    void InitPlane(Array& plane, double a, double b, double c, double d) const;
    void InitVect(Array& vect, double x, double y, double Z) const;

    // The unit vector in the plane of a, b, c perpendicular to a→b; (0, 0, 0) for collinear points.
    Array def_perpendicular(const Array& a, const Array& b, const Array& c) const;

    // Mat (3×4 at least) times the point, w taken as 1 for a three-element point; w of the result is 1.
    Array Mat_MULT_POINT(const Matrix& Mat, const Array& Point) const;
    // Mat (3×3 at least) times the vector.
    Array Mat_MULT_VECT(const Matrix& Mat, const Array& vect) const;
    // Determinant by expansion along column 0; the matrix must be square and at least 2×2.
    double Mat_DET(const Matrix& M) const;
    // The minor of M without row r and column c.
    Matrix Mat_EXTRACT(const Matrix& M, int32_t r, int32_t c) const;
    // The inverse of a square matrix of 3×3 or more; none when the determinant is exactly 0.
    std::optional<Matrix> Mat_INV(const Matrix& M) const;
    // Transposes rows and columns 0 to 2; of a 4×4 matrix, row 3 and column 3 are copied as they
    // are (the translation of an affine transformation stays in place).
    Matrix Mat_TRANSPOSE(const Matrix& Mat) const;

    double scalar_prod(const Array& a, const Array& b) const;
    // The plane through three points with a unit normal; (0, 0, 0, 0) for collinear points.
    Array def_plan_3points(const Array& a, const Array& b, const Array& c) const;
    // The plane through a with normal v, made unit; (0, 0, 0, 0) for a zero v.
    Array def_plan_by_vector(const Array& a, const Array& v) const;
    // Whether d lies within Tolerance of the plane of a, b, c (always when a, b, c are collinear).
    bool test_colplanar(const Array& a, const Array& b, const Array& c, const Array& d,
                        double Tolerance) const;
    // The signed distance of point a from plane p; p itself is not changed.
    double dist_to_plan(const Array& p, const Array& a) const;
    // The unit normal of U and v; (0, 0, 0) when they are parallel or one is zero.
    Array Prod_vect(const Array& U, const Array& v) const;
    // The unit vector from a to b; (0, 0, 0) for equal points.
    Array def_vector(const Array& a, const Array& b) const;
    // Scales the first three elements of a (and a plane's d) to unit length, rounded to 13
    // decimals, in place; returns a copy. A zero vector stays as it is.
    Array Unit_vector(Array& a) const;
    // The projection of vect onto the plane; (0, 0, 0) when vect is parallel to the normal or zero.
    Array Project_vector(const Array& vect, const Array& plane) const;
    // The orthogonal projection of the point onto the plane (three elements); (0, 0, 0) for a
    // plane without normal.
    Array Project_point(const Array& Point, const Array& plane) const;
    // Where the line through Opoint along ADir meets the plane (three elements); (0, 0, 0) when the
    // line is parallel to the plane or ADir is zero.
    Array Inter_axis_plane(const Array& Opoint, const Array& ADir, const Array& plane) const;
    // Where the axis of the largest normal component crosses the plane (three elements).
    Array GetPointFromPlane(const Array& plane) const;

    // The angle in [0, 2π] of cosine Ca and sine Sa.
    double Get_Angle(double Ca, double Sa) const;
    // Arc cosine, snapped to 0 or π when |x| rounds to 1 at three decimals.
    double ArcCos(double x) const;
    // Arc sine; -1 gives 3π/2 as the angle functions count angles from 0 to 2π.
    double ArcSin(double x) const;
    // The angle in [0, π] between two vectors, snapped to 0 or π within about 1.8°.
    double GetAngleByVectors(Array VectA, Array VectB) const;
    // The common point of three planes (three elements).
    Array Inter_3_Planes(const Array& p, const Array& p1, const Array& p2) const;
    // Negates every element in place.
    void reverse_plane(Array& Plan) const;
    // Point pt_num (from 1) of a flat array x, y, z, x, y, z, ...
    Array GetPtFromPts(const Array& Pts, int16_t pt_num) const;
    double PointsDistance(const Array& p1, const Array& p2) const;
    double VectorLength(const Array& vect) const;

    // The number (or number text) read back through its 15-significant-digit text, snapped to
    // 0, 1 or -1 when within 1e-10 of it.
    double eps(double d) const;
    double eps(const core::Variant& d) const;

    // Text readers; they never fail on ordinary text.
    // The number a text stands for under the locale, else its leading number ("." decimal
    // point), else 0.
    double DoubleVal(const std::string& ParValue) const;
    // "x y z" (blank-separated) as (x, y, z, 0); "x z" gives (x, 0, z, 0); one number gives zeros.
    Array GetPoint(const std::string& Value) const;
    // Lengths separated by blanks or ";" up to the first token without a digit. After k ≥ 1
    // lengths LengthsList holds them followed by one 0; with none it is left as it was.
    int16_t GetLengthsList(const std::string& Value, Array& LengthsList) const;
    // Blank-separated numbers into tabD (tabDLen = the last index); False, leaving both as they
    // were, when the text holds none.
    bool GetListDouble(const std::string& Value, Array& tabD, int16_t& tabDLen) const;

private:
    int MaxAbsIndex(const Array& values, int q) const;
    int MinAbsIndex(const Array& values, int q) const;
    static double MaxOf(double a, double b) { return a > b ? a : b; }
    static double MinOf(double a, double b) { return a > b ? b : a; }
    bool IsValidVector(const Array& value) const;
    bool TestCollinear(const Array& p, const Array& q, const Array& r, double tolerance) const;
};

// The one shared instance.
clRGeom& gGeom();
