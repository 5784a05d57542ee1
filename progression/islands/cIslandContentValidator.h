#pragma once
// Checks an island template ("Houses/<Island>_Home") for what cIsland and its stages need: the
// island it is, the four holders, the trophy when one is named, and the five house and five props
// stages, each with its clip player, a build clip whose SetCharacterBuildAnim events carry known
// event types and end the build with exactly one BUILD_FINISHED, a character holder, and its loop
// clip when it names one. Each problem is a line naming the template (or object) and the object.
// An island runs it on itself when it is created and logs what it finds; the tests run it over
// the shipped templates.
#include <string>
#include <vector>

#include "core/Enums.h"

class cIsland;

class cIslandContentValidator {
public:
    // The problems of a live island object; `name` starts each line.
    static std::vector<std::string> ValidateIsland(cIsland& island, const std::string& name);
    // Builds the template asleep, checks it is island `expected` and validates it.
    static std::vector<std::string> ValidateTemplate(const std::string& path, Enums::eIsland expected);
    // The jetski customisation stage the island manager loads: cCustomisationScreen3D with its
    // camera and jetski holders.
    static std::vector<std::string> ValidateCustomisationScene(const std::string& path);
};
