/*
 * Passes the arguments to app::Main, whose result becomes the exit code.
 */
#include "app/CommandLine.h"

int main(int argc, char** argv) { return app::Main(argc, argv); }
