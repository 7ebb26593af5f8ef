// Text for the person who started the program, for when it shows no window
// (--help, --version, a mistake on the command line, no display): the
// standard output or error, as they are.
#include "toolkit/Application.h"

#include <cstdio>

namespace toolkit {

void Application::print(Stream stream, const std::string &text)
{
    std::FILE *file = stream == Stream::Error ? stderr : stdout;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fflush(file);
}

} // namespace toolkit
