#pragma once

#include <string>

// Checks of number texts typed by the user, under the user's locale.
namespace modWinSettings {

// Whether "1" + text + "1" reads as a number with the locale's own separator ("." is not taken
// for granted here, so in a "," locale IsDecimalSeparator(".") is false).
bool IsDecimalSeparator(const std::string& text);

// Whether the text reads as a number; where "." is not the locale's separator it is read as ",".
bool IsValidDouble(std::string text);

// Whether the text, holding neither "," nor ".", reads as a number (a sign, an exponent and
// values beyond 32 bits pass).
bool IsValidInteger(const std::string& text);

}  // namespace modWinSettings
