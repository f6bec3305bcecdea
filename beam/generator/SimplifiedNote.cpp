#include "beam/generator/NoteItems.h"

#include "framework/hostlink/FileSystem.h"
#include "framework/hostlink/rMain.h"
#include "framework/workflow/DesignReport.h"
#include "framework/workflow/modDocumentation.h"

namespace beam::modNoteItems {

namespace {

constexpr bool kBreak = true;
constexpr bool kNoBreak = false;

}  // namespace

void AddSimplifiedNote(ParametersCollection& Params) {
    using modDocumentation::AddNoteTemplate;
    for (const char* name : {"ac1_thipo", "ac1_tregl", "ac1_regl_c", "ac1_tmat", "ac1_mat", "ac1_tfleh", "ac1_fleh_pan"}) {
        AddNoteTemplate(name, Params, kNoBreak);
    }
    AddNoteTemplate("ac1_tdata", Params, kBreak);
    AddNoteTemplate("ac1_tview", Params, kNoBreak);
    modDocumentation::AddNoteView(gKalvo().GetKalvoView(), Params);
    AddNoteTemplate("ac1_tchar", Params, kBreak);
    // The spans' blocks go on with the note's letters after "Structure": a note letters its
    // sections once, from its first fragment on.
    AddNoteTemplate("ac1_beam", Params, kNoBreak);
    AddNoteTemplate("ac1_tres", Params, kBreak);
    modDocumentation::AddResultsTable(true, Params);
    AddNoteTemplate("ac1_tdim", Params, kBreak);
    const std::string report = ::modNoteItems::GetDesignReportPath();
    if (ProgramFiles().FileExists(report)) modDocumentation::AppendRtfFile(report, Params, kNoBreak);
}

}  // namespace beam::modNoteItems
