#include "platform/host/notes/NoteOutput.h"

namespace host {

std::optional<int32_t> RecordingNoteOutput::Print(const report::Document& document, const PageFormat& format,
                                                  const std::string& pdfPath) {
    printed.push_back({document, format, pdfPath});
    return pageCount;
}

void RecordingNoteOutput::ShowPreview(const report::Document& document, const PageFormat& format) {
    previews.push_back({document, format, ""});
    previewOpen = true;
}

void RecordingNoteOutput::WriteOdf(const report::Document&, const std::string& path) { odfFiles.push_back(path); }

namespace {
std::shared_ptr<NoteOutput>& Installed() {
    static std::shared_ptr<NoteOutput> output = std::make_shared<RecordingNoteOutput>();
    return output;
}
}  // namespace

std::shared_ptr<NoteOutput> InstallNoteOutput(std::shared_ptr<NoteOutput> output) {
    auto previous = Installed();
    Installed() = output ? std::move(output) : std::make_shared<RecordingNoteOutput>();
    return previous;
}

NoteOutput& CurrentNoteOutput() { return *Installed(); }

}  // namespace host
