#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A list or combo control of a dialog, as clRLabel fills it.
class ListControl {
public:
    virtual ~ListControl() = default;
    virtual void Clear() = 0;
    virtual void AddItem(const std::string& item) = 0;
};

// Sorted name lists of the host model for the dialogs' combo boxes: section and support labels of
// the structure and the materials of the project preferences. Without a host the members answer
// False and leave the collection as it was.
class clRLabel {
public:
    // Clears the control and fills it with the sorted section (support) label names; False, the
    // control left empty, without a control or a host.
    bool fillSectList(ListControl* cmb);
    bool fillSupportList(ListControl* cmb);
    // A new collection of the sorted section (support, material) names.
    bool fillSectNames(std::vector<std::string>& attrColl);
    bool fillSupportNames(std::vector<std::string>& attrColl);
    bool fillMaterNames(std::vector<std::string>& attrColl);

private:
    bool GetLabelNames(std::vector<std::string>& attrColl, int32_t kind);
    bool FillLabelList(ListControl* cmb, int32_t kind);
    // The names in ascending order, as the collection sort orders texts (by their byte codes).
    static std::vector<std::string> SortedNames(const std::vector<std::string>& names);
};
