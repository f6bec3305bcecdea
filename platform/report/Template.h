#pragma once

#include "platform/report/Document.h"

#include <cstdint>
#include <optional>
#include <string>

// The markup of note fragments, evaluated when a note is laid out:
//   {{NAME}}                      the variable's text; an unknown variable shows its name
//   {{#if NAME}} ... {{/if}}      kept when the variable answers "1"
//   {{#repeat EXPR}} ... {{/repeat}}
//                                 repeated EXPR times: a variable, or a variable plus or minus a
//                                 whole number ("QV_BAYCOUNT-1"); inside, variables are first asked
//                                 with the current and the last index (1-based)
// A section either sits inside one paragraph or spans whole blocks, its tags then standing alone in
// their paragraphs. Variables are asked in the order the text names them.
namespace report {

class TemplateVariables {
public:
    virtual ~TemplateVariables() = default;
    virtual std::optional<std::string> Value(const std::string& name) = 0;
    virtual std::optional<std::string> IndexedValue(const std::string& name, int32_t current, int32_t last) = 0;
    // A variable that stands for a field of the pages (page number, page count).
    virtual std::optional<Field> FieldOf(const std::string&) { return std::nullopt; }
};

// The largest number of repetitions of one section.
inline constexpr int32_t kMaxRepetitions = 10000;

// ReportError naming the fragment and the line (the paragraph, counted from 1) of a section that
// does not balance or repeats too often.
Document EvaluateTemplate(const Document& fragment, TemplateVariables& variables, const std::string& fragmentName);

}  // namespace report
