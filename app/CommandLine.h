#pragma once
// The `jetrace` command line: the commands, their options, and what a person sees when the
// input is wrong. Exit status: 0 done, 1 the command failed (the reason on `err`), 2 a usage
// error (an unknown command or option, a value that is not a number or out of range), 128 + the
// signal for a run that SIGINT or SIGTERM interrupted.
#include <iosfwd>

namespace app {

// Which of the two streams are terminals.
struct Terminals {
    bool out = false;
    bool err = false;
};

int RunCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err, Terminals terminals = {});

// The executable: standard output written line by line; an output that could not be written is
// reported on standard error and fails the command (status 1).
int Main(int argc, char** argv);

}  // namespace app
