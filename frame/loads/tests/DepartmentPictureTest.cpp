#include "frame/loads/ModFrance.h"

#include "platform/ui/Picture.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kW = ModFrance::kMapWidth;
constexpr int kH = ModFrance::kMapHeight;

// The shipped map picture, each department filled from the interior point that its generator
// wrote: the department's pixels are the ones the highlight's fill reaches (corners included).
class DepartmentPictureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        picture = new ui::Picture(ui::Picture::FromFile(std::string(ZORVAN_SOURCE_DATA_DIR) + "/ui/departments.png"));
        owner = new std::vector<int32_t>(size_t(kW) * size_t(kH), 0);
        points = new std::map<int32_t, std::pair<int, int>>();
        std::ifstream in(std::string(ZORVAN_TEST_DATA_DIR) + "/department_points.txt");
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            int32_t id = 0;
            int x = 0, y = 0;
            fields >> id >> x >> y;
            (*points)[id] = {x, y};
        }
        if (picture->Width() != kW || picture->Height() != kH) return;
        for (const auto& [id, point] : *points) Fill(id, point.first, point.second);
    }
    static void TearDownTestSuite() {
        delete picture;
        delete owner;
        delete points;
    }

    static ui::Color At(int x, int y) { return picture->PixelAt(x, y)->color; }
    static int32_t Owner(int x, int y) { return (*owner)[size_t(y) * kW + size_t(x)]; }

    static void Fill(int32_t id, int x0, int y0) {
        const ui::Color colour = At(x0, y0);
        std::deque<std::pair<int, int>> queue{{x0, y0}};
        (*owner)[size_t(y0) * kW + size_t(x0)] = id;
        while (!queue.empty()) {
            const auto [x, y] = queue.front();
            queue.pop_front();
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= kW || ny >= kH || !(At(nx, ny) == colour)) continue;
                    int32_t& o = (*owner)[size_t(ny) * kW + size_t(nx)];
                    if (o == id) continue;
                    if (o != 0) o = -1;  // reached by two fills: one region holds two departments
                    else o = id;
                    if (o == id) queue.push_back({nx, ny});
                }
            }
        }
    }

    static ui::Picture* picture;
    static std::vector<int32_t>* owner;
    static std::map<int32_t, std::pair<int, int>>* points;
};

ui::Picture* DepartmentPictureTest::picture = nullptr;
std::vector<int32_t>* DepartmentPictureTest::owner = nullptr;
std::map<int32_t, std::pair<int, int>>* DepartmentPictureTest::points = nullptr;

}  // namespace

TEST_F(DepartmentPictureTest, OnlyTheTablesColoursBlackAndTheBackground) {
    ASSERT_EQ(picture->Width(), kW);
    ASSERT_EQ(picture->Height(), kH);
    std::set<uint32_t> allowed = {ModFrance::kMapBorder.value(), ModFrance::kMapBackground.value()};
    for (const ui::Color c : ModFrance::DeptMapColors()) allowed.insert(c.value());
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const std::optional<ui::Pixel> pixel = picture->PixelAt(x, y);
            ASSERT_EQ(pixel->alpha, 255);
            ASSERT_TRUE(allowed.contains(pixel->color.value())) << x << "," << y;
        }
    }
}

TEST_F(DepartmentPictureTest, EachDepartmentIsOneRegionInItsColourApartFromItsNeighbours) {
    ASSERT_EQ(points->size(), ModFrance::DeptMapTable().size());
    for (const ModFrance::DeptBox& row : ModFrance::DeptMapTable()) {
        ASSERT_TRUE(points->contains(row.id)) << row.id;
        const auto [x, y] = points->at(row.id);
        EXPECT_EQ(At(x, y), row.color) << row.id;
        EXPECT_EQ(Owner(x, y), row.id) << row.id;
    }
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const ui::Color c = At(x, y);
            const int32_t o = Owner(x, y);
            if (c == ModFrance::kMapBorder || c == ModFrance::kMapBackground) continue;
            ASSERT_GT(o, 0) << "pixel " << x << "," << y << " belongs to no department, or to two";
            // Across one border pixel a neighbour never has the same colour.
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= kW || ny >= kH) continue;
                    const int32_t other = Owner(nx, ny);
                    if (other > 0 && other != o) {
                        ASSERT_FALSE(At(nx, ny) == c) << o << " and " << other;
                    }
                }
            }
        }
    }
}

TEST_F(DepartmentPictureTest, TheBoxSearchFindsEveryDepartmentOnNearlyAllItsPixels) {
    ModFrance::ResetState();
    std::set<int32_t> found;
    long pixels = 0, right = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const int32_t o = Owner(x, y);
            if (o <= 0) continue;
            ++pixels;
            int32_t best = 10000;
            int32_t candidate = 0;
            for (const ModFrance::DeptBox& row : ModFrance::DeptMapTable()) {
                if (ModFrance::HitDeptBox(x, y, best, row.x1, row.y1, row.x2, row.y2, row.color, At(x, y))) candidate = row.id;
            }
            if (candidate == o) {
                ++right;
                found.insert(o);
            }
        }
    }
    EXPECT_EQ(found.size(), ModFrance::DeptMapTable().size());
    EXPECT_GE(double(right) / double(pixels), 0.995) << right << " of " << pixels;
}
