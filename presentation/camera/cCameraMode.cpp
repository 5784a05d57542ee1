/*
 * Reads the camera presets from content and checks their values. sList::Read fills the list and
 * sList::Validate reports bad entries to the same kind of reader, under the path of the offending
 * field. The static Validate does this for a given document in a list of its own, so it never
 * touches the presets that List hands out.
 */
#include "presentation/camera/cCameraMode.h"

#include <utility>

void cCameraMode::sList::Read(cContentReader& reader, const nlohmann::json& doc) {
    cContentObject o(reader, doc);
    o.Field("modes", m_Modes);
    o.Finish();
}

void cCameraMode::sList::Validate(cContentReader& reader) const {
    cContentReader::Scope list(reader, "modes");
    if (m_Modes.empty()) reader.Fail("needs at least one mode (mode 0 is the default)");
    for (size_t i = 0; i < m_Modes.size(); ++i) {
        const cCameraMode& mode = m_Modes[i];
        cContentReader::Scope at(reader, i);
        const std::pair<const char*, float> fields[] = {{"m_FOV", mode.m_FOV},
                                                        {"m_iPhoneX_FOV_InGame", mode.m_iPhoneX_FOV_InGame},
                                                        {"m_iPhoneX_FOV_Arcworld", mode.m_iPhoneX_FOV_Arcworld}};
        for (const auto& [field, fov] : fields)
            if (!(fov > 0 && fov < 180)) {
                cContentReader::Scope scope(reader, field);
                reader.Fail(cContentReader::Number(fov) + " is not a field of view between 0 and 180 degrees");
            }
        const std::pair<const char*, const cCamera::sCameraAnimation*> animations[] = {
            {"m_RacingIntro_StartLineAnimation", &mode.m_RacingIntro_StartLineAnimation},
            {"m_StartLineAnimation", &mode.m_StartLineAnimation}};
        for (const auto& [field, animation] : animations) {
            // Zero is allowed; the negated form catches NaN as well as negative times.
            if (!(animation->m_AnimationTime >= 0)) {
                cContentReader::Scope scope(reader, field);
                reader.Fail("m_AnimationTime: must not be negative");
            }
        }
    }
}

std::vector<std::string> cCameraMode::Validate(const nlohmann::json& doc) {
    sList list;
    return ReadContentJson(RESOURCE_PATH, doc, list);
}

const std::vector<cCameraMode>& cCameraMode::List() {
    // Loaded on the first call and kept until the program ends, so references into the list stay
    // valid.
    static const std::vector<cCameraMode> modes =
        LoadContentAsset(RESOURCE_PATH, BuiltInContentAsset<sList>(RESOURCE_PATH), "copy of the camera modes").m_Modes;
    return modes;
}
