#pragma once

#include <QStringList>

#include <string>
#include <vector>

#include "platform/ui/ListControls.h"

namespace qtui {

// The rows a list widget shows, kept in step with a list control: each change of the rows becomes
// one edit of the rows that differ, so that filling a list row by row stays linear per row.
class RowMirror {
public:
    struct Edit {
        int from = 0;
        int removed = 0;
        QStringList inserted;
    };
    // The edit that makes the rows shown the control's rows (and records them as shown).
    Edit Follow(const ui::ListControl& list);

private:
    std::vector<std::string> shown_;
};

}  // namespace qtui
