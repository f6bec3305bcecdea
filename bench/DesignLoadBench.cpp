#include <benchmark/benchmark.h>

#include <string>

#include "platform/ui/DesignLoader.h"

namespace {

// A design shaped like the wizard's main dialog: a main frame, multi-pages of pages, and on each
// page a mix of boxes, combos, option groups, labels and images; 600 controls in all.
std::string wizardSizedDesign() {
    const char* kinds[] = {"textbox", "combobox", "checkbox", "optionbutton", "label", "commandbutton", "image"};
    std::string xml = "<form name=\"frmMain\" caption=\"Main\" width=\"700\" height=\"500\">\n"
                      "<frame name=\"MainFrame\" width=\"700\" height=\"500\">\n";
    int count = 1;
    for (int m = 0; m < 5; ++m) {
        xml += "<multipage name=\"MultiPage" + std::to_string(m) + "\" left=\"6\" top=\"6\" width=\"680\" height=\"420\">\n";
        ++count;
        for (int p = 0; p < 6; ++p) {
            xml += "<page name=\"page" + std::to_string(m) + "_" + std::to_string(p) + "\" caption=\"Page\">\n";
            ++count;
            for (int c = 0; c < 18 && count < 600; ++c, ++count) {
                const std::string kind = kinds[c % 7];
                xml += "<" + kind + " name=\"" + kind + std::to_string(count) + "\" left=\"" + std::to_string(c * 12) +
                       ".5\" top=\"12\" width=\"90\" height=\"18\" tip=\"Tip " + std::to_string(count) + "\"";
                if (kind == "optionbutton") xml += " caption=\"Option\" group=\"Group" + std::to_string(c % 3) + "\"";
                if (kind == "label" || kind == "checkbox") xml += " caption=\"Caption text\"";
                if (kind == "combobox") xml += " style=\"list\" listwidth=\"180\"";
                xml += "/>\n";
            }
            xml += "</page>\n";
        }
        xml += "</multipage>\n";
    }
    while (count < 600) xml += "<label name=\"labelExtra" + std::to_string(count++) + "\" caption=\"x\"/>\n";
    xml += "</frame>\n</form>\n";
    return xml;
}

void BM_LoadDesign600Controls(benchmark::State& state) {
    const std::string xml = wizardSizedDesign();
    int controls = 0;
    for (auto _ : state) {
        auto form = ui::LoadDesignText(xml, "bench.xml", ".");
        controls = form->Controls().Count();
        benchmark::DoNotOptimize(form.get());
    }
    state.counters["controls_without_pages"] = controls;
}
BENCHMARK(BM_LoadDesign600Controls)->Unit(benchmark::kMillisecond);

}  // namespace
