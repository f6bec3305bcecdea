#pragma once

#include <string>
#include <string_view>

namespace report {

// Standard base64 with padding (RFC 4648), for pictures embedded in HTML and bytes kept in XML.
std::string EncodeBase64(std::string_view bytes);
// Blanks and line breaks are skipped; ReportError for any other character outside the alphabet.
std::string DecodeBase64(std::string_view text);

}  // namespace report
