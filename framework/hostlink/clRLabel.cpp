#include "framework/hostlink/clRLabel.h"

#include "framework/hostlink/rMain.h"

#include "framework/params/modQSort.h"
#include "platform/host/model/Codes.h"

std::vector<std::string> clRLabel::SortedNames(const std::vector<std::string>& names) {
    if (names.empty()) return {};  // the collection sort keeps its previous index for nothing
    const std::vector<core::Variant> scratch(names.begin(), names.end());
    modQSort::SortCollection(scratch);
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (int32_t i = 1; i <= static_cast<int32_t>(names.size()); ++i) {
        sorted.push_back(names[static_cast<size_t>(modQSort::SortedIndex(i - 1) - 1)]);
    }
    return sorted;
}

bool clRLabel::GetLabelNames(std::vector<std::string>& attrColl, int32_t kind) {
    if (!gKalvo().IsKalvoOpen()) return false;
    const auto labels = gKalvo().GetKalvoLabelServer();
    if (!labels) return false;
    attrColl = SortedNames(labels->Names(kind));
    return true;
}

bool clRLabel::FillLabelList(ListControl* cmb, int32_t kind) {
    if (!cmb) return false;
    cmb->Clear();
    std::vector<std::string> names;
    if (!GetLabelNames(names, kind)) return false;
    for (const std::string& name : names) cmb->AddItem(name);
    return true;
}

bool clRLabel::fillSectList(ListControl* cmb) { return FillLabelList(cmb, host::LabelKind::Section); }

bool clRLabel::fillSupportList(ListControl* cmb) { return FillLabelList(cmb, host::LabelKind::Support); }

bool clRLabel::fillSectNames(std::vector<std::string>& attrColl) {
    return GetLabelNames(attrColl, host::LabelKind::Section);
}

bool clRLabel::fillSupportNames(std::vector<std::string>& attrColl) {
    return GetLabelNames(attrColl, host::LabelKind::Support);
}
