#include "platform/qtui/RowMirror.h"

#include <algorithm>

namespace qtui {

RowMirror::Edit RowMirror::Follow(const ui::ListControl& list) {
    const int count = list.ListCount();
    const int shown = static_cast<int>(shown_.size());
    const int common = std::min(count, shown);
    int prefix = 0;
    while (prefix < common && shown_[static_cast<size_t>(prefix)] == list.List(prefix)) ++prefix;
    int suffix = 0;
    while (suffix < common - prefix &&
           shown_[static_cast<size_t>(shown - 1 - suffix)] == list.List(count - 1 - suffix)) {
        ++suffix;
    }
    Edit edit{prefix, shown - prefix - suffix, {}};
    std::vector<std::string> inserted;
    for (int i = prefix; i < count - suffix; ++i) {
        inserted.push_back(list.List(i));
        edit.inserted << QString::fromStdString(inserted.back());
    }
    shown_.erase(shown_.begin() + prefix, shown_.begin() + prefix + edit.removed);
    shown_.insert(shown_.begin() + prefix, inserted.begin(), inserted.end());
    return edit;
}

}  // namespace qtui
