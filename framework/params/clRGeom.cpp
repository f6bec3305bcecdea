#include "framework/params/clRGeom.h"

#include "framework/params/Angles.h"

#include "platform/core/Error.h"
#include "platform/core/NumberText.h"
#include "platform/core/Strings.h"

#include <cmath>
#include <string_view>

namespace {

using Array = clRGeom::Array;
using Matrix = clRGeom::Matrix;

using angles::kPi;
// The multiples of the cut π are exact: each is the double of the decimal written beside it.
constexpr double kTwoPi = 2 * kPi;
constexpr double kHalfPi = kPi / 2;
constexpr double kThreeHalvesPi = 3 * kPi / 2;
static_assert(kTwoPi == 6.28318530717958 && kHalfPi == 1.570796326794895 && kThreeHalvesPi == 4.712388980384685);

[[noreturn]] void subscriptOutOfRange() { throw core::IndexError("Subscript out of range"); }

// Element i of an argument array; IndexError when the array is too short.
double el(const Array& a, size_t i) {
    if (i >= a.size()) subscriptOutOfRange();
    return a[i];
}

bool isZeroVector(const Array& v) { return el(v, 0) == 0.0 && el(v, 1) == 0.0 && el(v, 2) == 0.0; }

Array cross(const Array& u, const Array& w) {
    return {el(u, 1) * el(w, 2) - el(u, 2) * el(w, 1), el(u, 2) * el(w, 0) - el(u, 0) * el(w, 2),
            el(u, 0) * el(w, 1) - el(u, 1) * el(w, 0)};
}

double squareRoot(double value) {
    if (value < 0.0) throw core::ArithmeticError("Invalid procedure call or argument: square root of a negative number");
    return std::sqrt(value);
}

double divide(double numerator, double denominator) {
    if (denominator == 0.0) throw core::ArithmeticError("Division by zero");
    return numerator / denominator;
}

bool isBlank(char c) { return c == ' '; }

// The view without its leading and trailing blanks.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

// ---- Matrix ----

clRGeom::Matrix::Matrix(int rows, int cols) : rows_(rows), cols_(cols) {
    if (rows < 0 || cols < 0) throw core::ArgumentError("Invalid procedure call or argument: negative matrix size");
    cells_.assign(static_cast<size_t>(rows) * static_cast<size_t>(cols), 0.0);
}

clRGeom::Matrix::Matrix(std::initializer_list<std::initializer_list<double>> rows)
    : Matrix(static_cast<int>(rows.size()), rows.size() ? static_cast<int>(rows.begin()->size()) : 0) {
    size_t at = 0;
    for (const auto& row : rows) {
        if (static_cast<int>(row.size()) != cols_) throw core::ArgumentError("Invalid procedure call or argument: ragged matrix");
        for (double value : row) cells_[at++] = value;
    }
}

size_t clRGeom::Matrix::index(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) subscriptOutOfRange();
    return static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col);
}

double& clRGeom::Matrix::operator()(int row, int col) { return cells_[index(row, col)]; }

double clRGeom::Matrix::operator()(int row, int col) const { return cells_[index(row, col)]; }

// ---- Writers ----

void clRGeom::InitPoint(Array& Point, double x, double y, double Z) const {
    if (Point.size() < 4) subscriptOutOfRange();
    Point[0] = x;
    Point[1] = y;
    Point[2] = Z;
    Point[3] = 1.0;
}

void clRGeom::InitPlane(Array& plane, double a, double b, double c, double d) const {
    if (plane.size() < 4) subscriptOutOfRange();
    plane[0] = a;
    plane[1] = b;
    plane[2] = c;
    plane[3] = d;
}

void clRGeom::InitVect(Array& vect, double x, double y, double Z) const {
    if (vect.size() < 3) subscriptOutOfRange();
    vect[0] = x;
    vect[1] = y;
    vect[2] = Z;
}

// ---- Matrices ----

Array clRGeom::Mat_MULT_POINT(const Matrix& Mat, const Array& Point) const {
    const double p[4] = {el(Point, 0), el(Point, 1), el(Point, 2), Point.size() >= 4 ? Point[3] : 1.0};
    Array result(4, 0.0);
    for (int i = 0; i < 3; ++i) {
        double sum = 0.0;
        for (int j = 0; j < 4; ++j) sum += Mat(i, j) * p[j];
        result[static_cast<size_t>(i)] = sum;
    }
    result[3] = 1.0;
    return result;
}

Array clRGeom::Mat_MULT_VECT(const Matrix& Mat, const Array& vect) const {
    Array result(3, 0.0);
    for (int i = 0; i < 3; ++i) {
        double sum = 0.0;
        for (int j = 0; j < 3; ++j) sum += Mat(i, j) * el(vect, static_cast<size_t>(j));
        result[static_cast<size_t>(i)] = sum;
    }
    return result;
}

double clRGeom::Mat_DET(const Matrix& M) const {
    if (M.rows() != M.cols() || M.rows() < 2) {
        throw core::ArgumentError("Invalid procedure call or argument: the determinant needs a square matrix of 2x2 or more");
    }
    if (M.rows() == 2) return M(0, 0) * M(1, 1) - M(0, 1) * M(1, 0);
    double det = 0.0;
    for (int i = 0; i < M.rows(); ++i) {
        const double sign = (i % 2 == 0) ? 1.0 : -1.0;
        det += sign * M(i, 0) * Mat_DET(Mat_EXTRACT(M, i, 0));
    }
    return det;
}

Matrix clRGeom::Mat_EXTRACT(const Matrix& M, int32_t r, int32_t c) const {
    if (M.rows() < 2 || M.cols() < 2) throw core::ArgumentError("Invalid procedure call or argument: the matrix has no minor");
    if (r < 0 || r >= M.rows() || c < 0 || c >= M.cols()) subscriptOutOfRange();
    Matrix minor(M.rows() - 1, M.cols() - 1);
    for (int i = 0; i < minor.rows(); ++i) {
        for (int j = 0; j < minor.cols(); ++j) minor(i, j) = M(i < r ? i : i + 1, j < c ? j : j + 1);
    }
    return minor;
}

std::optional<Matrix> clRGeom::Mat_INV(const Matrix& M) const {
    const double det = Mat_DET(M);
    if (det == 0.0) return std::nullopt;
    // The adjugate is the transpose of the whole cofactor matrix: for 4×4 as well, so that the
    // result is the inverse whatever the size (Mat_TRANSPOSE keeps row and column 3 in place).
    Matrix inverse(M.rows(), M.cols());
    for (int i = 0; i < M.rows(); ++i) {
        for (int j = 0; j < M.cols(); ++j) {
            const double sign = ((i + j) % 2 == 0) ? 1.0 : -1.0;
            inverse(j, i) = sign * Mat_DET(Mat_EXTRACT(M, i, j)) / det;
        }
    }
    return inverse;
}

Matrix clRGeom::Mat_TRANSPOSE(const Matrix& Mat) const {
    Matrix result(Mat.rows(), Mat.cols());
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) result(i, j) = Mat(j, i);
    }
    if (Mat.rows() - 1 > 2) {
        for (int i = 0; i < 4; ++i) {
            result(i, 3) = Mat(i, 3);
            result(3, i) = Mat(3, i);
        }
    }
    return result;
}

// ---- Vectors and planes ----

double clRGeom::scalar_prod(const Array& a, const Array& b) const {
    return el(a, 0) * el(b, 0) + el(a, 1) * el(b, 1) + el(a, 2) * el(b, 2);
}

Array clRGeom::Unit_vector(Array& a) const {
    const double len = std::sqrt(el(a, 0) * el(a, 0) + el(a, 1) * el(a, 1) + el(a, 2) * el(a, 2));
    if (len == 0.0) return a;
    // Rounded half upwards to 13 decimals so that coordinates built from it compare exactly.
    const double factor = 1e13 / len;
    const size_t count = a.size() >= 4 ? 4 : 3;
    for (size_t i = 0; i < count; ++i) a[i] = std::floor(a[i] * factor + 0.5) / 1e13;
    return a;
}

Array clRGeom::Prod_vect(const Array& U, const Array& v) const {
    Array n = cross(U, v);
    return Unit_vector(n);
}

Array clRGeom::def_vector(const Array& a, const Array& b) const {
    Array d = {el(b, 0) - el(a, 0), el(b, 1) - el(a, 1), el(b, 2) - el(a, 2)};
    return Unit_vector(d);
}

Array clRGeom::def_plan_3points(const Array& a, const Array& b, const Array& c) const {
    const Array n = Prod_vect(def_vector(a, b), def_vector(a, c));
    if (isZeroVector(n)) return {0.0, 0.0, 0.0, 0.0};
    Array plane = {n[0], n[1], n[2], -scalar_prod(a, n)};
    return Unit_vector(plane);
}

Array clRGeom::def_plan_by_vector(const Array& a, const Array& v) const {
    if (isZeroVector(v)) return {0.0, 0.0, 0.0, 0.0};
    Array plane = {v[0], v[1], v[2], -scalar_prod(a, v)};
    return Unit_vector(plane);
}

Array clRGeom::def_perpendicular(const Array& a, const Array& b, const Array& c) const {
    const Array plane = def_plan_3points(a, b, c);
    const Array n = {plane[0], plane[1], plane[2]};
    return Prod_vect(n, def_vector(a, b));
}

bool clRGeom::test_colplanar(const Array& a, const Array& b, const Array& c, const Array& d,
                             double Tolerance) const {
    return std::fabs(dist_to_plan(def_plan_3points(a, b, c), d)) <= Tolerance;
}

double clRGeom::dist_to_plan(const Array& p, const Array& a) const {
    Array unit = p;
    Unit_vector(unit);
    return scalar_prod(unit, a) + el(unit, 3);
}

Array clRGeom::Project_vector(const Array& vect, const Array& plane) const {
    const Array n = {el(plane, 0), el(plane, 1), el(plane, 2)};
    const Array w = Prod_vect(vect, n);
    if (isZeroVector(w)) return {0.0, 0.0, 0.0};
    const Array e = Prod_vect(n, w);
    const double length = scalar_prod(e, vect);
    return {length * e[0], length * e[1], length * e[2]};
}

Array clRGeom::Project_point(const Array& Point, const Array& plane) const {
    Array unit = plane;
    if (isZeroVector(unit)) return {0.0, 0.0, 0.0};
    Unit_vector(unit);
    const double distance = scalar_prod(unit, Point) + el(unit, 3);
    return {Point[0] - distance * unit[0], Point[1] - distance * unit[1], Point[2] - distance * unit[2]};
}

Array clRGeom::Inter_axis_plane(const Array& Opoint, const Array& ADir, const Array& plane) const {
    if (scalar_prod(plane, ADir) == 0.0) return {0.0, 0.0, 0.0};
    // Two planes that contain the line, built on the axis least aligned with the direction.
    Array axis = {0.0, 0.0, 0.0};
    axis[static_cast<size_t>(MinAbsIndex(ADir, 2))] = 1.0;
    const Array f = Prod_vect(ADir, axis);
    const Array g = Prod_vect(ADir, f);
    return Inter_3_Planes(plane, def_plan_by_vector(Opoint, g), def_plan_by_vector(Opoint, f));
}

Array clRGeom::GetPointFromPlane(const Array& plane) const {
    const size_t k = static_cast<size_t>(MaxAbsIndex(plane, 2));
    Array point = {0.0, 0.0, 0.0};
    point[k] = divide(-el(plane, 3), el(plane, k));
    return point;
}

Array clRGeom::Inter_3_Planes(const Array& p, const Array& p1, const Array& p2) const {
    const Matrix normals = {{el(p, 0), el(p, 1), el(p, 2)},
                            {el(p1, 0), el(p1, 1), el(p1, 2)},
                            {el(p2, 0), el(p2, 1), el(p2, 2)}};
    const Array r = {-el(p, 3), -el(p1, 3), -el(p2, 3)};
    const std::optional<Matrix> inverse = Mat_INV(normals);
    if (!inverse) throw core::ArithmeticError("The three planes have no single common point");
    return Mat_MULT_VECT(*inverse, r);
}

void clRGeom::reverse_plane(Array& Plan) const {
    for (double& value : Plan) value = -value;
}

Array clRGeom::GetPtFromPts(const Array& Pts, int16_t pt_num) const {
    const long k = (static_cast<long>(pt_num) - 1) * 3;
    if (k < 0) subscriptOutOfRange();
    const size_t at = static_cast<size_t>(k);
    return {el(Pts, at), el(Pts, at + 1), el(Pts, at + 2)};
}

double clRGeom::PointsDistance(const Array& p1, const Array& p2) const {
    const double dx = el(p2, 0) - el(p1, 0);
    const double dy = el(p2, 1) - el(p1, 1);
    const double dz = el(p2, 2) - el(p1, 2);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double clRGeom::VectorLength(const Array& vect) const {
    return std::sqrt(el(vect, 0) * el(vect, 0) + el(vect, 1) * el(vect, 1) + el(vect, 2) * el(vect, 2));
}

// ---- Angles ----

double clRGeom::Get_Angle(double Ca, double Sa) const {
    const double alpha = ArcCos(Ca);
    return Sa < 0.0 ? kTwoPi - alpha : alpha;
}

double clRGeom::ArcCos(double x) const {
    const double t = core::RoundHalfEven(std::fabs(x) * 1000.0) / 1000.0;
    if (t == 1.0) return x > 0.0 ? 0.0 : kPi;
    return std::atan(-x / squareRoot(1.0 - x * x)) + 2.0 * std::atan(1.0);
}

double clRGeom::ArcSin(double x) const {
    if (std::fabs(x) == 1.0) return x > 0.0 ? kHalfPi : kThreeHalvesPi;
    return std::atan(x / squareRoot(1.0 - x * x));
}

double clRGeom::GetAngleByVectors(Array VectA, Array VectB) const {
    const double q = divide(scalar_prod(VectA, VectB), VectorLength(VectB) * VectorLength(VectA));
    const double m = core::RoundHalfEven((1.0 - q * q) * 1000.0);
    return Get_Angle(q, std::sqrt(m / 1000.0));
}

// ---- Tolerance snap ----

double clRGeom::eps(double d) const { return eps(core::Variant(d)); }

double clRGeom::eps(const core::Variant& d) const {
    // Through text, as the user's locale writes it: 15 significant digits survive.
    const double value = core::CDbl(core::Variant(core::CStr(d)));
    if (value >= -1e-10 && value <= 1e-10) return 0.0;
    if (value >= 0.9999999999 && value <= 1.0000000001) return 1.0;
    if (value >= -1.0000000001 && value <= -0.9999999999) return -1.0;
    return value;
}

// ---- Text readers ----

double clRGeom::DoubleVal(const std::string& ParValue) const {
    if (const std::optional<double> number = core::ParseNumber(ParValue)) return *number;
    return core::Val(ParValue);
}

Array clRGeom::GetPoint(const std::string& Value) const {
    Array point = {0.0, 0.0, 0.0, 0.0};
    std::string_view t = trimmed(Value);
    size_t blank = t.find(' ');
    if (blank == std::string_view::npos) return point;
    point[0] = DoubleVal(std::string(t.substr(0, blank)));
    t = trimmed(t.substr(blank + 1));
    blank = t.find(' ');
    if (blank == std::string_view::npos) {
        point[2] = DoubleVal(std::string(t));
    } else {
        point[1] = DoubleVal(std::string(t.substr(0, blank)));
        point[2] = DoubleVal(std::string(trimmed(t.substr(blank + 1))));
    }
    return point;
}

int16_t clRGeom::GetLengthsList(const std::string& Value, Array& LengthsList) const {
    std::string_view t = trimmed(Value);
    int16_t count = 0;
    while (!t.empty()) {
        const size_t end = t.find_first_of(" ;");
        const std::string_view token = t.substr(0, end);
        // A token without a digit (an empty one too) ends the list.
        if (token.find_first_of("0123456789") == std::string_view::npos) break;
        const double value = DoubleVal(std::string(token));
        if (count == INT16_MAX) throw core::OverflowError("Overflow");
        // The list always ends with one 0 after the last length.
        if (count == 0) {
            LengthsList.assign(2, 0.0);
        } else {
            LengthsList.resize(static_cast<size_t>(count) + 2, 0.0);
        }
        LengthsList[static_cast<size_t>(count)] = value;
        ++count;
        t = end == std::string_view::npos ? std::string_view() : trimmed(t.substr(end + 1));
    }
    return count;
}

bool clRGeom::GetListDouble(const std::string& Value, Array& tabD, int16_t& tabDLen) const {
    const std::vector<std::string> tokens = core::SplitBlanks(Value);
    if (tokens.empty()) return false;
    const int16_t last = core::ToInt16(static_cast<double>(tokens.size() - 1));
    tabD.assign(tokens.size(), 0.0);
    for (size_t i = 0; i < tokens.size(); ++i) tabD[i] = DoubleVal(tokens[i]);
    tabDLen = last;
    return true;
}

// ---- Private helpers ----

int clRGeom::MaxAbsIndex(const Array& values, int q) const {
    int upper = static_cast<int>(values.size()) - 1;
    if (q > 0) upper = static_cast<int>(MinOf(upper, q));
    double best = -1000000.0;
    int index = 0;
    for (int i = 0; i <= upper; ++i) {
        const double magnitude = std::fabs(values[static_cast<size_t>(i)]);
        if (magnitude > best) {
            best = magnitude;
            index = i;
        }
    }
    return index;
}

int clRGeom::MinAbsIndex(const Array& values, int q) const {
    int upper = static_cast<int>(values.size()) - 1;
    if (q > 0) upper = static_cast<int>(MinOf(upper, q));
    double best = 10000000.0;
    int index = 0;
    for (int i = 0; i <= upper; ++i) {
        const double magnitude = std::fabs(values[static_cast<size_t>(i)]);
        if (magnitude < best) {
            best = magnitude;
            index = i;
        }
    }
    return index;
}

bool clRGeom::IsValidVector(const Array& value) const { return value.size() >= 3 && !isZeroVector(value); }

bool clRGeom::TestCollinear(const Array& p, const Array& q, const Array& r, double tolerance) const {
    static constexpr size_t kAxisPairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (const auto& pair : kAxisPairs) {
        const size_t i = pair[0];
        const size_t j = pair[1];
        const double area = 0.5 * std::fabs(el(p, i) * (el(q, j) - el(r, j)) + el(q, i) * (el(r, j) - el(p, j)) +
                                            el(r, i) * (el(p, j) - el(q, j)));
        if (area > tolerance) return false;
    }
    return true;
}

clRGeom& gGeom() {
    static clRGeom instance;
    return instance;
}
