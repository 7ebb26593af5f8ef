// Text for the person who started the program, for when it shows no window
// (--help, --version, a mistake on the command line): the standard output
// or error when they are redirected, else the console the program was
// started from, or a message box when there is none.
#include "toolkit/Application.h"

#include <windows.h>

#include <string>

namespace toolkit {

namespace {

const wchar_t *const PrintTitle = L"ZELOR os";

std::wstring wideFromUtf8(const std::string &text)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

// A console shows "\r\n" as a line's end.
std::string withCrLf(const std::string &text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

bool writeAll(HANDLE handle, const std::string &text)
{
    DWORD written = 0;
    return WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr)
        && written == text.size();
}

} // namespace

void Application::print(Stream stream, const std::string &text)
{
    // Redirected output (a file, a pipe) is handed to the program as it is.
    const DWORD which = stream == Stream::Error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE;
    HANDLE handle = GetStdHandle(which);
    if (handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN
        && writeAll(handle, withCrLf(text)))
        return;
    // A program with windows gets no console; the one of cmd or PowerShell
    // that started it can be borrowed.
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        HANDLE console = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, 0, nullptr);
        if (console != INVALID_HANDLE_VALUE) {
            // The shell printed its prompt already: the text starts on a line of its own.
            const std::wstring wide = wideFromUtf8("\n" + withCrLf(text));
            DWORD written = 0;
            const bool shown =
                WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
            CloseHandle(console);
            FreeConsole();
            if (shown)
                return;
        } else {
            FreeConsole();
        }
    }
    MessageBoxW(nullptr, wideFromUtf8(text).c_str(), PrintTitle,
                MB_OK | (stream == Stream::Error ? MB_ICONERROR : MB_ICONINFORMATION));
}

} // namespace toolkit
