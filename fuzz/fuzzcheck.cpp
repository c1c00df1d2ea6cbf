/*
 * Checks shared by the fuzz targets. CheckConvertMessage compares a refusal with the quoted text,
 * or with the too-long message where CharacterCount finds over 4096 characters. CharacterCount
 * counts one character per well-formed UTF-8 sequence or stray byte. Every broken check ends in
 * Fail.
 */
#include "fuzz/fuzzcheck.h"

#include <cstdint>
#include <cstdio>

namespace {
constexpr std::size_t kLongestMessage = 4096;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed sequence at the start of text, or 0 if there is none.
std::size_t SequenceLength(std::string_view text) {
    // Reads the first byte unchecked, so text must not be empty; CharacterCount calls it only
    // then.
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return 1;
    // The sequence's length, the value bits of its lead byte, and its smallest value (below
    // it the sequence is an overlong form).
    struct Form {
        unsigned char leadMask, leadPattern;
        std::size_t length;
        std::uint32_t smallest;
    };
    // The masks are disjoint, so at most one form matches: lead 0xC3 gives the two-byte form with
    // value bits 0x03; 0x80–0xBF and 0xF8–0xFF match none.
    constexpr Form kForms[] = {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
    const Form* form = nullptr;
    for (const Form& f : kForms)
        if ((lead & f.leadMask) == f.leadPattern)
            form = &f;
    if (form == nullptr)
        return 0;
    const std::size_t length = form->length;
    std::uint32_t value = lead & static_cast<unsigned char>(~form->leadMask);
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!IsContinuation(byte))
            return 0;
        // C3 A9 gives 0x03 << 6 | 0x29 = 0xE9, at least 0x80, so length 2; C0 A9 gives 0x29, an
        // overlong form, so 0.
        value = value << 6 | (byte & 0x3Fu);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    return value < form->smallest || surrogate || value > 0x10FFFF ? 0 : length;
}
}  // namespace

void Fail(std::string_view property, std::string_view text) {
    std::fprintf(stderr, "\nBROKEN: %.*s\nTEXT (%zu bytes): \"", static_cast<int>(property.size()),
                 property.data(), text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Quote and backslash are escaped too, so the printed text reads back byte for byte.
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\')
            std::fputc(c, stderr);
        else
            std::fprintf(stderr, "\\x%02X", byte);
    }
    std::fputs("\"\n", stderr);
    __builtin_trap();
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    while (!text.empty()) {
        const std::size_t length = SequenceLength(text);
        text.remove_prefix(length == 0 ? 1 : length);
        ++count;
    }
    return count;
}

void CheckConvertMessage(const std::string& message, std::string_view text, std::string_view after) {
    std::string quoted = "'";
    quoted.append(text).append(after);
    // The limit counts the characters of the whole message, suffix included.
    const std::string expected =
        CharacterCount(quoted) > kLongestMessage ? "Format-Ergebnis länger als 4096 Zeichen" : quoted;
    if (message != expected)
        Fail("the message is not the quoted text, nor the too-long message", text);
}
