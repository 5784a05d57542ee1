#pragma once
// The edition's debug lines. Zo_DebugErrorException writes one yellow error line to the engine
// log (failed calls into the Android host); Zo_DebugError is switched off in this build and
// writes nothing.
#include <string_view>

class Zo_DebugTest {
public:
    Zo_DebugTest() = delete;

    // "<color=yellow>" + message + "......................Zo</color>" as an error line.
    static void Zo_DebugErrorException(std::string_view message);
    static void Zo_DebugError(std::string_view message) { (void)message; }
};
