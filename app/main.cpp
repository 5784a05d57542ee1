#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

#include "app/SaveFileCommand.h"
#include "app/PlaySession.h"
#include "engine/device/Application.h"

int main(int argc, char** argv) {
    CLI::App app{"jetrace: the jet-ski racing game, headless"};
    app.require_subcommand(1);

    app::PlayOptions play;
    std::string dataDir = engine::Application::DefaultDataPath().string();
    CLI::App* playCmd = app.add_subcommand("play", "Run a headless game session");
    playCmd->add_option("--seconds", play.seconds, "Game time to run, in seconds")
        ->check(CLI::Range(0.0, 7.0 * 24 * 3600))
        ->capture_default_str();
    playCmd->add_option("--sessions", play.sessions, "Sessions to run one after the other")
        ->check(CLI::Range(1, 100))
        ->capture_default_str();
    playCmd->add_option("--data-dir", dataDir, "Folder of the saves and preferences")->capture_default_str();

    std::string saveFile;
    CLI::App* inspectCmd = app.add_subcommand("inspect-save", "Print what a save file holds");
    inspectCmd->add_option("FILE", saveFile, "The save file")->required();

    CLI11_PARSE(app, argc, argv);

    if (*playCmd) {
        play.dataDir = dataDir;
        return app::RunPlay(play, std::cout);
    }
    if (*inspectCmd) return app::RunInspectSave(saveFile, std::cout, std::cerr);
    return 0;
}
