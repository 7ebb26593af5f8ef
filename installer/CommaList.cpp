#include "CommaList.h"

#include "toolkit/Controls.h"

#include <algorithm>

namespace installer {

using toolkit::Text;

namespace {

const Text Separator = u", ";

Text trimSpaces(const Text &text)
{
    std::size_t first = 0, last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.substr(first, last - first);
}

} // namespace

int forEachCommaListItem(Text text, const std::function<void(const Text &)> &addItem)
{
    if (!text.ends_with(Separator))
        text += Separator;
    int passes = 0;
    while (!text.empty()) {
        ++passes;
        // The search runs over the text followed by one more separator, so it
        // always finds one: past the end when the text holds none.
        const std::size_t found = text.find(Separator);
        const std::size_t commaPosition = (found != Text::npos ? found : text.size()) + 1; // 1-based
        const Text head = text.substr(0, std::min(commaPosition, text.size()));
        text.erase(0, head.size());
        const Text item = trimSpaces(head.substr(0, head.size() - 1));
        if (!item.empty())
            addItem(item);
    }
    return passes;
}

void LoadCommaList(toolkit::ComboBox &list, const Text &text)
{
    forEachCommaListItem(text, [&list](const Text &item) { list.AddItem(item); });
}

} // namespace installer
