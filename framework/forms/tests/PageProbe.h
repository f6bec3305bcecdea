#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Picture.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>

// The picture file a page image shows, by the path the page-picture rule keeps in its Tag ("" when
// none was loaded yet).
inline std::string ShownPictureFile(const ui::Control& image) {
    const std::string& tag = image.Tag();
    return tag.empty() ? "" : std::filesystem::path(tag).filename().string();
}

// Records every picture file a dialog's controls receive, by control, while it observes the
// dialog (Form::SetObserver): the page rules' pictures as they load them.
struct LoadedPictures : ui::FormObserver {
    std::map<std::string, std::set<std::string>> files;
    void PropertyChanged(ui::Control& control, ui::Property property) override {
        if (property != ui::Property::Picture || control.Picture().Source().empty()) return;
        files[control.Name()].insert(std::filesystem::path(control.Picture().Source()).filename().string());
    }
};
