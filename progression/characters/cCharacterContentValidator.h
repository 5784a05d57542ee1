#pragma once
// Checks the rider and jetski model templates for what the pools and the models need: the rider
// list holds one template per character, template i being character i, each with its cCharacter
// whose links (renderers, eye targets, holders, boots) name objects of the template and whose props
// and animator controllers exist; every jetski of the catalogue names a template with its cJetski,
// a "Boat" renderer, a "CharacterHolder" and the holders of its effects and attachments. The
// character manager runs it when it is created and logs each problem; the tests run it over the
// shipped files.
#include <string>
#include <vector>

class cCharacterContentValidator {
public:
    // Every problem found in the rider templates of `characters` (entry i for character i) and
    // in the jetski templates `jetskis` (entry i for jetski i), as lines naming the template and
    // what is wrong.
    static std::vector<std::string> Validate(const std::vector<std::string>& characters, const std::vector<std::string>& jetskis);
    static std::vector<std::string> ValidateCharacter(const std::string& path, int character);
    static std::vector<std::string> ValidateJetski(const std::string& path);
};
