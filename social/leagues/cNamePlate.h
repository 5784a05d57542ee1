#pragma once
// The name plate above a racer: the participant's name, and its flag when one is loaded (the
// variant without a flag otherwise), shown at the start line and faded out over 1 s once the race
// starts. Nothing is drawn on this platform: what the plate shows is kept in its fields.
#include <string>

#include "core/Enums.h"
#include "engine/utilities/Math.h"
#include "engine/objects/Component.h"
#include "social/leagues/cMultiplayerManager.h"

class cNamePlate : public engine::Component {
public:
    // Plate heights: the human's plate in a normal race, and every other plate.
    static constexpr float PLAYER_HEIGHT = 3.6f;
    static constexpr float OTHER_HEIGHT = 3.0f;
    static constexpr float FADE_TIME = 1.0f;

    Enums::eAIPlayers m_Player = Enums::eAIPlayers::NOT_SET;
    Enums::eCharacter m_Character = Enums::eCharacter::NONE;
    // Which holder shows: the flagless one (m_China_Holder) or the one with a flag (m_ROW_Holder).
    bool m_bChinaHolderShown = false;
    bool m_bROWHolderShown = false;
    std::string m_PlateName;
    std::string m_Flag;
    // The alpha of name and flag, and of the back plate (its recorded alpha times the fade).
    float m_fAlpha = 0;
    float m_fBackPlateAlpha = 0;
    float m_fPlateAlpha = 1;
    bool m_bShown = false;
    bool m_bFadeOut = false;
    float m_fFadeTimer = FADE_TIME;
    engine::Vector3 m_Position{0, 3, 0};
    int m_nSetups = 0;

    void Awake() override;
    // Fills the plate for the racer at full alpha and shows it at its height.
    void Setup(const cMultiplayerManager::cPlayerData& playerData, Enums::eAIPlayers player);
    // Starts the 1 s fade-out.
    void FadeOut();
    void SetBackPlateAlpha(float a) { m_fBackPlateAlpha = m_fPlateAlpha * a; }
    void Update() override;
};
