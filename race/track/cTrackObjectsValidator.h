#pragma once
// Checks the track objects' templates for what their behaviours need beyond well-formed fields:
// every bumper and waterslide has a ride for each of the three racer slots (a child with a clip
// and its ride component), the tunnel entrance carries both island-change triggers and the fade
// plane, the start line's renderer has its flag material, the jigsaw piece's meshes and material
// exist, and the tuning table's jellyfish wobble range is a real range. The track manager runs it
// at its first frame and logs each problem; the tests run it over the shipped files.
#include <string>
#include <vector>

class cTweakablesManager;

class cTrackObjectsValidator {
public:
    // Every problem found, as a line naming the template and what is wrong. A null tuning table
    // skips the jellyfish check.
    static std::vector<std::string> Validate(const cTweakablesManager* tuning);
};
