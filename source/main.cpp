// Entry function: everything else lives in the library.
#include "ErrorReport.h"
#include "console/Console.h"

#include <cstdio>
#include <exception>

// Hands the command line arguments to one console in order; the first exception skips the rest and
// yields exit status 1.
int main(int argc, char** argv)
{
    try {
        Korvo::Console console(Korvo::Console::EXPAND_VARIABLES);
        Korvo::Console::registerBasicCommands(console);
        for (int i = 1; i < argc; ++i) {
            console.exec(argv[i]);
        }
    } catch (...) {
        // Unwinding has already destroyed the console here, so the report goes straight to stderr.
        Korvo::ErrorReport::write(stderr, Korvo::ErrorReport::describe(std::current_exception()));
        return 1;
    }
    return 0;
}
