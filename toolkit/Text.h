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

} // namespace toolkit
