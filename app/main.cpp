#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App app{"jetrace: the jet-ski racing game, headless"};
    app.require_subcommand(1);
    app.add_subcommand("play", "Run a headless game session");
    CLI11_PARSE(app, argc, argv);
    return 0;
}
