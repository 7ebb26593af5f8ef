// The text of captions, list items and message boxes: UTF-16, as both the
// windowing libraries behind the toolkit keep it, so that no character is lost
// on the way to a window. A line break inside a caption is CR LF.
#pragma once

#include <string>
#include <string_view>

namespace toolkit {

using Text = std::u16string;

// A Latin-1 literal (every text written in the source as plain chars) as Text.
inline Text latin1(std::string_view text)
{
    Text converted(text.size(), u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        converted[i] = static_cast<char16_t>(static_cast<unsigned char>(text[i]));
    return converted;
}

// A whole number in decimal digits, with a '-' when negative.
inline Text number(long long value)
{
    const std::string digits = std::to_string(value);
    return latin1(digits);
}

// UTF-8, for texts that leave the toolkit as bytes (error descriptions).
inline std::string toUtf8(const Text &text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace toolkit
