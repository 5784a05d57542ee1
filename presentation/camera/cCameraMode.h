#pragma once
// A camera framing preset: the values a camera mode copies into the race camera. The presets are
// content ("Data/CameraModes": {"modes": [preset, ...]}), mode 0 first.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/utilities/Math.h"
#include "presentation/camera/cCamera.h"

class cCameraMode {
public:
    std::string m_Name;
    engine::Vector3 m_CameraPositionOffset{}, m_CameraRotationOffset{};
    float m_FOV = 70, m_iPhoneX_FOV_InGame = 75, m_iPhoneX_FOV_Arcworld = 80;
    engine::Vector3 m_FinishLineCameraPositionOffset{}, m_FinishLineCameraRotationOffset{};
    engine::AnimationCurve m_FinishLineTransitionCurve;
    cCamera::sCameraAnimation m_RacingIntro_StartLineAnimation, m_StartLineAnimation;

    // Reads one preset; false and the first problem in `err`.
    static bool FromJson(const nlohmann::json& j, cCameraMode& out, std::string& err);
    // The problems of a presets file, one line each (none: sound).
    static std::vector<std::string> Validate(const nlohmann::json& doc);
    // The presets of "Data/CameraModes" (read once; a file with problems logs them and gives the
    // sound presets only).
    static const std::vector<cCameraMode>& List();
};
