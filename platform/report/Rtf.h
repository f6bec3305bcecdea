#pragma once

#include "platform/report/Document.h"

#include <string>
#include <string_view>

// The rich-text format, in the part that notes use: paragraphs with bold, italic, size and
// alignment, headings (outline levels), tables, PNG pictures, page breaks and the page-number and
// page-count fields. Everything else a file may hold (fonts, colours, styles, headers) is read over.
namespace report {

std::string WriteRtf(const Document& document);

// ReportError naming the fault and its line when the text is no rich text or its braces do not
// balance. A picture in a format other than PNG becomes a one-line placeholder.
Document ReadRtf(std::string_view text);

}  // namespace report
