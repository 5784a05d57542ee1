#pragma once
// A camera framing preset: the values a camera mode copies into the race camera. The presets are
// content ("Data/CameraModes": {"modes": [preset, ...]}, mode 0 first), read through the content
// reader and built into the game as well: a file with any problem (a missing or unknown member,
// a field of view outside 0 to 180 degrees) is refused with the field named and the built-in
// presets are used, so that a mode's index always names the mode it was authored as.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/cContentReader.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/utilities/Math.h"
#include "presentation/camera/cCamera.h"

class cCameraMode {
public:
    static constexpr const char* RESOURCE_PATH = "Data/CameraModes";

    std::string m_Name;
    engine::Vector3 m_CameraPositionOffset{}, m_CameraRotationOffset{};
    float m_FOV = 70, m_iPhoneX_FOV_InGame = 75, m_iPhoneX_FOV_Arcworld = 80;
    engine::Vector3 m_FinishLineCameraPositionOffset{}, m_FinishLineCameraRotationOffset{};
    engine::AnimationCurve m_FinishLineTransitionCurve;
    cCamera::sCameraAnimation m_RacingIntro_StartLineAnimation, m_StartLineAnimation;

    // The presets file.
    struct sList {
        std::vector<cCameraMode> m_Modes;
        void Read(cContentReader& reader, const nlohmann::json& doc);
        // At least one mode; fields of view between 0 and 180 degrees; animation times not negative.
        void Validate(cContentReader& reader) const;
    };

    // The problems of a presets document, "<field path>: <problem>" each (none: sound).
    static std::vector<std::string> Validate(const nlohmann::json& doc);
    // The presets of "Data/CameraModes", read once (the built-in ones when the file has problems).
    static const std::vector<cCameraMode>& List();
};

template <>
struct cContentField<cCameraMode> {
    static void Read(cContentReader& reader, const nlohmann::json& j, cCameraMode& out) {
        cContentObject o(reader, j);
        o.Field("m_Name", out.m_Name, false);
        o.Field("m_CameraPositionOffset", out.m_CameraPositionOffset);
        o.Field("m_CameraRotationOffset", out.m_CameraRotationOffset);
        o.Field("m_FOV", out.m_FOV);
        o.Field("m_iPhoneX_FOV_InGame", out.m_iPhoneX_FOV_InGame);
        o.Field("m_iPhoneX_FOV_Arcworld", out.m_iPhoneX_FOV_Arcworld);
        o.Field("m_FinishLineCameraPositionOffset", out.m_FinishLineCameraPositionOffset);
        o.Field("m_FinishLineCameraRotationOffset", out.m_FinishLineCameraRotationOffset);
        o.Field("m_FinishLineTransitionCurve", out.m_FinishLineTransitionCurve);
        o.Field("m_RacingIntro_StartLineAnimation", out.m_RacingIntro_StartLineAnimation);
        o.Field("m_StartLineAnimation", out.m_StartLineAnimation);
        o.Finish();
    }
};
