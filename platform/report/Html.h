#pragma once

#include "platform/report/Document.h"

#include <string>

namespace report {

// A whole HTML page in UTF-8 with a small style sheet: headings as h1 to h3, paragraphs with their
// alignment, bold, italic and sizes, tables with borders, pictures embedded as data URLs, and page
// breaks for printing. A field shows its last known value.
std::string WriteHtml(const Document& document, const std::string& title);

}  // namespace report
