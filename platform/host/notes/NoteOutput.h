#pragma once

#include "platform/report/Document.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {

class ProjectContext;

// What the pages of a note carry besides the document: the number of the first page and the
// title line at the top of each page (empty for none).
struct PageFormat {
    int32_t firstPageNumber = 1;
    std::string titleLine;
    bool operator==(const PageFormat&) const = default;
};

// The desktop side of the print engine: pages, the printer, the preview window, the ODF writer,
// opening a file in the desktop's application, and drawing the model view. The Qt output is
// installed at start-up; without it the engine talks to a recording output.
class NoteOutput {
public:
    virtual ~NoteOutput() = default;

    // Prints the note: on the desktop's printer, or into the PDF file `pdfPath` when there is
    // none. Answers the number of pages, none when the output cannot tell.
    virtual std::optional<int32_t> Print(const report::Document& document, const PageFormat& format,
                                         const std::string& pdfPath) = 0;
    // Whether Print would write the PDF file (the desktop has no printer).
    virtual bool PrintsToFile() const { return true; }
    // Shows the note in the preview window (modeless), or shows it anew in the open one.
    virtual void ShowPreview(const report::Document& document, const PageFormat& format) = 0;
    virtual bool IsPreviewOpen() const = 0;
    virtual void ClosePreview() = 0;
    // An ODF text document; core::IoError when it cannot be written.
    virtual void WriteOdf(const report::Document& document, const std::string& path) = 0;
    // Opens a file (or a folder) in the desktop's application for its type (the browser for
    // HTML); false when the desktop has none for it.
    virtual bool OpenFile(const std::string& path) = 0;
    // The model view drawn as the host's model view draws it, in a projection with display
    // attributes; none when the output draws no pictures.
    virtual std::optional<report::Picture> DrawView(const ProjectContext& project, int32_t projection,
                                                    const std::map<int32_t, bool>& display) = 0;
};

// Records what the engine asked for; prints report no page count unless a test sets one, and no
// view is drawn.
class RecordingNoteOutput : public NoteOutput {
public:
    std::optional<int32_t> Print(const report::Document& document, const PageFormat& format, const std::string& pdfPath) override;
    void ShowPreview(const report::Document& document, const PageFormat& format) override;
    bool IsPreviewOpen() const override { return previewOpen; }
    void ClosePreview() override { previewOpen = false; }
    void WriteOdf(const report::Document& document, const std::string& path) override;
    bool OpenFile(const std::string& path) override {
        opened.push_back(path);
        return openable;
    }
    std::optional<report::Picture> DrawView(const ProjectContext&, int32_t, const std::map<int32_t, bool>&) override {
        return std::nullopt;
    }

    struct Printed {
        report::Document document;
        PageFormat format;
        std::string pdfPath;
    };
    std::vector<Printed> printed;
    std::vector<Printed> previews;
    std::vector<std::string> odfFiles;
    std::vector<std::string> opened;
    // Whether the desktop has an application for what OpenFile is given.
    bool openable = true;
    bool previewOpen = false;
    std::optional<int32_t> pageCount;
};

// Installs the output that every print engine uses from now on and answers the one it replaces.
// Null puts the recording output back.
std::shared_ptr<NoteOutput> InstallNoteOutput(std::shared_ptr<NoteOutput> output);
NoteOutput& CurrentNoteOutput();

}  // namespace host
