#include "presentation/camera/cCameraMode.h"

#include "engine/objects/FieldTable.h"
#include "engine/objects/Resources.h"
#include "engine/utilities/Log.h"

namespace {
template <class M>
bool ReadField(const nlohmann::json& j, const char* name, M& out, std::string& err) {
    if (!j.contains(name)) {
        err = std::string("missing ") + name;
        return false;
    }
    if (!engine::JsonField<M>::Read(j[name], out, err)) {
        err = std::string(name) + ": " + err;
        return false;
    }
    return true;
}
}  // namespace

bool cCameraMode::FromJson(const nlohmann::json& j, cCameraMode& out, std::string& err) {
    if (!j.is_object()) {
        err = "a camera mode must be an object";
        return false;
    }
    if (j.contains("m_Name") && j["m_Name"].is_string()) out.m_Name = j["m_Name"];
    return ReadField(j, "m_CameraPositionOffset", out.m_CameraPositionOffset, err) &&
           ReadField(j, "m_CameraRotationOffset", out.m_CameraRotationOffset, err) && ReadField(j, "m_FOV", out.m_FOV, err) &&
           ReadField(j, "m_iPhoneX_FOV_InGame", out.m_iPhoneX_FOV_InGame, err) &&
           ReadField(j, "m_iPhoneX_FOV_Arcworld", out.m_iPhoneX_FOV_Arcworld, err) &&
           ReadField(j, "m_FinishLineCameraPositionOffset", out.m_FinishLineCameraPositionOffset, err) &&
           ReadField(j, "m_FinishLineCameraRotationOffset", out.m_FinishLineCameraRotationOffset, err) &&
           ReadField(j, "m_FinishLineTransitionCurve", out.m_FinishLineTransitionCurve, err) &&
           ReadField(j, "m_RacingIntro_StartLineAnimation", out.m_RacingIntro_StartLineAnimation, err) &&
           ReadField(j, "m_StartLineAnimation", out.m_StartLineAnimation, err);
}

std::vector<std::string> cCameraMode::Validate(const nlohmann::json& doc) {
    std::vector<std::string> problems;
    if (!doc.is_object() || !doc.contains("modes") || !doc["modes"].is_array() || doc["modes"].empty()) {
        problems.push_back("expected {\"modes\": [at least one preset]}");
        return problems;
    }
    for (size_t i = 0; i < doc["modes"].size(); ++i) {
        cCameraMode mode;
        std::string err;
        if (!FromJson(doc["modes"][i], mode, err)) {
            problems.push_back("mode " + std::to_string(i) + ": " + err);
            continue;
        }
        if (!(mode.m_FOV > 0 && mode.m_FOV < 180) || !(mode.m_iPhoneX_FOV_InGame > 0 && mode.m_iPhoneX_FOV_InGame < 180) ||
            !(mode.m_iPhoneX_FOV_Arcworld > 0 && mode.m_iPhoneX_FOV_Arcworld < 180))
            problems.push_back("mode " + std::to_string(i) + ": a field of view outside 0 to 180 degrees");
        for (const auto* a : {&mode.m_RacingIntro_StartLineAnimation, &mode.m_StartLineAnimation})
            if (!(a->m_AnimationTime >= 0)) problems.push_back("mode " + std::to_string(i) + ": a negative animation time");
    }
    return problems;
}

const std::vector<cCameraMode>& cCameraMode::List() {
    static const std::vector<cCameraMode> modes = [] {
        std::vector<cCameraMode> list;
        auto doc = engine::Resources::LoadJson("Data/CameraModes");
        if (!doc) return list;
        for (const std::string& p : Validate(*doc)) engine::Log::Error("Data/CameraModes: " + p);
        if (!doc->is_object() || !doc->contains("modes") || !(*doc)["modes"].is_array()) return list;
        for (const auto& j : (*doc)["modes"]) {
            cCameraMode mode;
            std::string err;
            if (FromJson(j, mode, err)) list.push_back(std::move(mode));
        }
        return list;
    }();
    return modes;
}
