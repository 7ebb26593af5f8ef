// A label: a STATIC control. It wraps long lines at words, CR LF breaks a
// line, and its window text is the caption exactly (no '&' prefixes).
//
// The label draws its text itself, line by line, breaking the lines as
// Windows' DrawText does (LineBreaks.h). Wine's DrawText breaks otherwise:
// when a space in the middle of a run of spaces is the first thing that does
// not fit, it moves the word before the run to the next line too, and the
// language window's prompt took six lines there. No face helps with that:
// measured under Wine 8, MS Sans Serif, Microsoft Sans Serif, Tahoma, Arial
// and Small Fonts give six lines or more, or five lines broken elsewhere.
#include "toolkit/Controls.h"

#include "toolkit/win32/ChildWindow.h"
#include "toolkit/win32/LineBreaks.h"
#include "toolkit/win32/ReferenceWidths.h"
#include "toolkit/Units.h"

#include <string_view>
#include <vector>

namespace toolkit {

namespace {

WNDPROC s_staticProcedure = nullptr;

constexpr int ReferenceDpi = 96;

// The lines of the text as they fit in this width with the DC's font.
std::vector<std::wstring_view> linesOf(HDC dc, std::wstring_view text, int width)
{
    return win32::lineBreaks(text, [dc, width](std::wstring_view paragraph) {
        int fit = 0;
        SIZE size{};
        GetTextExtentExPointW(dc, paragraph.data(), static_cast<int>(paragraph.size()), width, &fit, nullptr, &size);
        return static_cast<size_t>(fit);
    });
}

// The lines of the text in a reference face as they fit in the label's
// width at 96 DPI. Counted in twips times the DPI, so that nothing is rounded: the
// prompt's runs of spaces fill its lines to the last pixel at 96 DPI, and the
// label's pixels at 144 DPI hold half a pixel less than its twips. A
// character the reference does not hold counts with its width in the DC's
// font.
std::vector<std::wstring_view> referenceLinesOf(HDC dc, const win32::ReferenceFace &face, std::wstring_view text,
                                                double twipsWidth, int dpi)
{
    constexpr long long TwipsPerInch = 1440, ReferenceTwipsPerPixel = TwipsPerInch / ReferenceDpi;
    const long long room = static_cast<long long>(nearest(twipsWidth)) * dpi;
    return win32::lineBreaks(text, [dc, &face, room, dpi](std::wstring_view paragraph) {
        long long used = 0;
        size_t fit = 0;
        for (wchar_t c : paragraph) {
            long long cost;
            if (const auto reference = win32::referenceWidth(face, static_cast<char16_t>(c))) {
                cost = *reference * ReferenceTwipsPerPixel * dpi;
            } else {
                SIZE size{};
                GetTextExtentPoint32W(dc, &c, 1, &size);
                cost = size.cx * TwipsPerInch;
            }
            if (used + cost > room)
                break;
            used += cost;
            ++fit;
        }
        return fit;
    });
}

// The label's lines in the font selected into dc, and how far apart they
// follow each other.
struct Layout {
    std::vector<std::wstring_view> lines;
    int pitch;
};

Layout layoutOf(HWND hwnd, HDC dc, std::wstring_view text)
{
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    RECT client;
    GetClientRect(hwnd, &client);
    // In a face with a reference, away from 96 DPI, the lines break and
    // follow each other as at 96 DPI, scaled: the face drawn then has other
    // widths.
    const int dpi = win32::layoutDpi(hwnd);
    const Native *native = win32::nativeOf(hwnd);
    const win32::ReferenceFace *reference =
        dpi != ReferenceDpi && native ? win32::referenceFace(native->font.value_or(win32::defaultFontDescription()))
                                      : nullptr;
    if (reference)
        return {referenceLinesOf(dc, *reference, text, native->bounds.width, dpi),
                MulDiv(reference->lineHeight, dpi, ReferenceDpi)};
    return {linesOf(dc, text, client.right - client.left), metrics.tmHeight};
}

HGDIOBJ selectFont(HWND hwnd, HDC dc)
{
    auto font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
    return SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
}

void paint(HWND hwnd)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    RECT client;
    GetClientRect(hwnd, &client);
    // The parent chooses the colours and paints behind a transparent label.
    if (auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(hwnd), WM_CTLCOLORSTATIC,
                                                           reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd))))
        FillRect(dc, &client, brush);
    if (!IsWindowEnabled(hwnd))
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    const HGDIOBJ previous = selectFont(hwnd, dc);
    const Text caption = win32::windowText(hwnd);
    const Layout layout = layoutOf(hwnd, dc, std::wstring_view(win32::wide(caption), caption.size()));
    RECT line = client;
    for (std::wstring_view part : layout.lines) {
        if (line.top >= client.bottom)
            break;
        DrawTextW(dc, part.data(), static_cast<int>(part.size()), &line,
                  DT_LEFT | DT_NOPREFIX | DT_EXPANDTABS | DT_SINGLELINE);
        line.top += layout.pitch;
    }
    SelectObject(dc, previous);
    EndPaint(hwnd, &paint);
}

LRESULT CALLBACK labelProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint(hwnd);
        return 0;
    case WM_SETTEXT: {
        // The STATIC would draw the new text at once in its own way.
        const LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return result;
    }
    }
    return CallWindowProcW(s_staticProcedure, hwnd, message, wParam, lParam);
}

} // namespace

win32::LabelLines win32::labelLines(HWND label)
{
    HDC dc = GetDC(label);
    const HGDIOBJ previous = selectFont(label, dc);
    const Text caption = windowText(label);
    const Layout layout = layoutOf(label, dc, std::wstring_view(wide(caption), caption.size()));
    SelectObject(dc, previous);
    ReleaseDC(label, dc);
    return {{layout.lines.begin(), layout.lines.end()}, layout.pitch};
}

Label::Label(Container &parent, const TwipsRect &bounds, const Text &caption)
    : Control(win32::childWindow(parent, L"STATIC", caption, SS_LEFT | SS_NOPREFIX, bounds)), m_caption(caption)
{
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(native().hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&labelProcedure)));
    s_staticProcedure = previous; // the same for every STATIC
    InvalidateRect(native().hwnd, nullptr, FALSE);
}

void Label::setCaption(const Text &caption)
{
    m_caption = caption;
    SetWindowTextW(native().hwnd, win32::wide(caption));
}

void Label::setForeColor(Color color)
{
    native().foreColor = win32::colorRef(color);
    InvalidateRect(native().hwnd, nullptr, TRUE);
}

void Label::setTransparent(bool transparent)
{
    native().transparent = transparent;
    InvalidateRect(native().hwnd, nullptr, TRUE);
}

} // namespace toolkit
