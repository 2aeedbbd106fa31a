/*
 * Parses the command line, then runs the app or returns the parser's exit code.
 */
#include "app/App.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::ParseOptions(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    return app::RunApp(*parsed.options);
}
