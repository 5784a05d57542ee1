#pragma once
// The `jetrace` command line: the commands, their options, and what a person sees when the
// input is wrong. Exit status: 0 done, 1 the command failed (the reason on `err`), 2 a usage
// error (an unknown command or option, a value that is not a number or out of range).
#include <iosfwd>

namespace app {

int RunCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace app
