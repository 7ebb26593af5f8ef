// Where a label's lines break, as Windows' DrawText breaks them with
// DT_WORDBREAK: CR LF, CR and LF end a line; a line too long breaks after
// its last space that fits; where a run of spaces reaches the end of the line
// the spaces that fit stay on it, the first one that does not is dropped and
// the next line begins after it; a word longer than the line stays whole.
// Labels are laid out on that rule (the language window's prompt puts each
// sentence on a line of its own with runs of spaces); Wine's DrawText breaks
// such runs otherwise. Measuring is the caller's: it says how many leading
// characters of a text fit in the line.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace toolkit::win32 {

// fitting(text) is how many of text's leading characters fit in one line.
template <class Char, class Fitting>
std::vector<std::basic_string_view<Char>> lineBreaks(std::basic_string_view<Char> text, Fitting fitting)
{
    using View = std::basic_string_view<Char>;
    const auto isLineEnd = [](Char c) { return c == Char('\r') || c == Char('\n'); };
    std::vector<View> lines;
    for (;;) {
        size_t paragraphEnd = 0;
        while (paragraphEnd < text.size() && !isLineEnd(text[paragraphEnd]))
            ++paragraphEnd;
        View paragraph = text.substr(0, paragraphEnd);
        do {
            const size_t fits = fitting(paragraph);
            if (fits >= paragraph.size()) {
                lines.push_back(paragraph);
                break;
            }
            size_t end, next;
            if (paragraph[fits] == Char(' ')) {
                end = fits;
                next = fits + 1;
            } else if (const size_t space = fits > 0 ? paragraph.rfind(Char(' '), fits - 1) : View::npos;
                       space != View::npos) {
                end = next = space + 1;
            } else {
                end = paragraph.find(Char(' '), fits);
                if (end == View::npos)
                    end = paragraph.size();
                next = end < paragraph.size() ? end + 1 : end;
            }
            lines.push_back(paragraph.substr(0, end));
            paragraph.remove_prefix(next);
        } while (!paragraph.empty());
        if (paragraphEnd == text.size())
            return lines;
        const bool crLf = text[paragraphEnd] == Char('\r') && paragraphEnd + 1 < text.size()
                          && text[paragraphEnd + 1] == Char('\n');
        text.remove_prefix(paragraphEnd + (crLf ? 2 : 1));
    }
}

} // namespace toolkit::win32
