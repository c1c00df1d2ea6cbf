#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What both fuzz targets check of a conversion, written apart from the conversions' code.

// Reports the broken property and the text (escaped) on stderr, then stops the run with a
// trap, which libFuzzer records as a finding.
[[noreturn]] void Fail(std::string_view property, std::string_view text);

// The number of characters of a UTF-8 text: each well-formed sequence is one, and so is
// each byte that does not start one. A sequence is decoded whole and then checked for an
// overlong form, a surrogate and a value above U+10FFFF.
std::size_t CharacterCount(std::string_view text);

// A refused text's message must be "'" + text + after, or, where that would exceed 4096
// characters, "Format-Ergebnis länger als 4096 Zeichen".
void CheckConvertMessage(const std::string& message, std::string_view text, std::string_view after);
