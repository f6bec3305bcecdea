#include "frame/loads/ModFrance.h"

#include "platform/sys/Folders.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/Picture.h"

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

namespace {

// The mouse going from department to department over the shipped map: every move finds the
// department under it, restores the one highlighted before and fills and paints the new one.
void BM_DeptMapMouseMove(benchmark::State& state) {
    ui::Form form("frmMain");
    ui::Image& map = form.Add<ui::Image>("imageSnowWindLoad");
    map.SetPicture(ui::Picture::FromFile(sys::InstalledDataDir() + "ui/departments.png"));
    map.SetWidth(ModFrance::kMapWidth * 0.75);
    map.SetHeight(ModFrance::kMapHeight * 0.75);
    // The centre of each department's box: most lie inside their department.
    std::vector<std::pair<double, double>> points;
    for (const ModFrance::DeptBox& row : ModFrance::DeptMapTable()) {
        points.push_back({(row.x1 + row.x2) / 2 * 0.75 + 0.3, (row.y1 + row.y2) / 2 * 0.75 + 0.3});
    }
    ModFrance::ResetState();
    size_t next = 0;
    for (auto _ : state) {
        const auto [x, y] = points[next];
        ModFrance::MapMouseMove(map, x, y);
        benchmark::DoNotOptimize(ModFrance::state().gHoverDept);
        next = (next + 1) % points.size();
    }
    ModFrance::ResetState();
}
BENCHMARK(BM_DeptMapMouseMove);

}  // namespace
