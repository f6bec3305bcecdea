#include "framework/workflow/DesignReport.h"

#include "framework/hostlink/FileSystem.h"
#include "framework/hostlink/rMain.h"

#include "platform/core/Error.h"
#include "platform/host/model/ApplicationPreferences.h"

const hostlink::FileSystem& ProgramFiles() {
    static const hostlink::FileSystem standIn;
    const auto& files = rMain::state().gFileSystem;
    return files ? *files : standIn;
}

namespace modNoteItems {

namespace {

std::string NumberedCopyPath(int16_t n) { return GetDesignReportBase() + std::to_string(n) + ".rtf"; }

// A failing delete or copy is skipped: the swap goes on with its next step.
void DeleteIfThere(const std::string& path) {
    try {
        if (ProgramFiles().FileExists(path)) ProgramFiles().DeleteFile(path, true);
    } catch (const core::IoError&) {
    }
}

void CopyIfThere(const std::string& source, const std::string& destination) {
    try {
        if (ProgramFiles().FileExists(source)) ProgramFiles().CopyFile(source, destination, true);
    } catch (const core::IoError&) {
    }
}

}  // namespace

std::string GetDesignReportBase() { return gKalvo().PathTo(host::ApplicationPreferences::kReports) + "rd_res"; }

std::string GetDesignReportPath() { return GetDesignReportBase() + ".rtf"; }

void SwapDesignReport(int16_t n, bool keep) {
    // Without a host the folder is unknown: nothing is touched rather than files of the current
    // folder.
    if (gKalvo().PathTo(host::ApplicationPreferences::kReports).empty()) return;
    const std::string report = GetDesignReportPath();
    const std::string copy = NumberedCopyPath(n);
    const std::string& source = keep ? report : copy;
    const std::string& destination = keep ? copy : report;
    DeleteIfThere(destination);
    CopyIfThere(source, destination);
}

void KeepDesignReport(int16_t n) { SwapDesignReport(n, true); }

void RestoreDesignReport(int16_t n) { SwapDesignReport(n, false); }

}  // namespace modNoteItems
