#pragma once

#include "beam/generator/clSpan.h"

#include <cstdint>
#include <string>
#include <vector>

class ParametersCollection;

// The beam generator: lays the spans end to end along x from the insertion point, creates their
// nodes and bars in one structure cache, writes every span's attributes; afterwards reads the
// designed sections back into the parameters and saves the host model file.
namespace GeometryBeam {

// Kept between runs for the program's lifetime: the span objects, the span count and the sections
// of the last generation (the design read-back and the note items use them after the run).
struct State {
    // Span n is gSpans[n - 1]; made anew by every generation.
    std::vector<clSpan> gSpans;
    // The span count of the last generation that opened a host project.
    int16_t gSpanCount = 0;
    // The section text of each span, by span number (entry 0 unused). It grows with the span
    // count and keeps the entries of earlier runs beyond it.
    std::vector<std::string> gSpanSections;
    // The self-weight cases of this generation, as a number-list text.
    std::string gSelfWeightCaseList;
    // The project's default material, asked of the host the first time a design group needs it.
    std::string defaultMaterial;
};
State& state();
void ResetState();

// Builds the whole beam in the host: into the open plane-frame project, emptied, on Preview; into a
// new one otherwise. The collection's current span is the same afterwards.
void GenerateBeam(ParametersCollection& Params);

// With "Optimization" set, the design groups of the beam: one per span with "EachSpanSeparately",
// else one group of every span with the first span's section family.
void DefineDesignGroups(ParametersCollection& Params);
// One design group numbered groupNo: its members (every span, or span groupNo), the family of the
// section, the material. A host call that fails is passed over; a section that the model holds no
// label of, or whose label names no section database, leaves the group unsaved.
void CreateDesignGroup(ParametersCollection& Params, int16_t groupNo, bool allSpans, int16_t spanCount,
                       const std::string& section);
// The text before the first blank ("IPE 200" gives "IPE"); "" when there is no blank or the text
// begins with one.
std::string FirstWord(const std::string& text);

// Every span's "nBeamProfile" takes the section of bar n, marked computed; then the dialog shows
// the parameters again.
void ReadOptimizedSections(ParametersCollection& Params);
// The parameter of that name takes the section of the bar; nothing changes when the bar has none.
void ReadSpanSection(ParametersCollection& Params, int32_t bar, const std::string& name);
// Saves the host model under "FileName" (blanks trimmed) when "SaveKTD" is set and the name is not
// blank.
void SaveModelFile(ParametersCollection& Params);

}  // namespace GeometryBeam
