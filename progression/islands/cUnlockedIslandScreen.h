#pragma once
// The island-unlocked page (ENVIRONMENT_UNLOCK_SCREEN): a one-shot reveal of the current island
// after a boss victory or an island purchase; the page's animation brings the island's character
// in (cIslandUnlockEventsReveiver). On the page's content; registers in Main
// (UnlockedIslandScreen) when its page is created.
#include <array>
#include <string>

#include "core/Enums.h"
#include "core/ui/IAwake.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class cUnlockedIslandScreen : public engine::Component, public IAwake {
public:
    engine::ui::ObjectLink<engine::ui::Text> m_IslandName{std::string("IslandName")};
    engine::ui::ObjectLink<engine::ui::Image> m_Screenshot{std::string("Screenshot")};
    // Sprite names by island.
    std::array<std::string, 5> m_Screenshots, m_Characters;
    engine::ui::ObjectLink<engine::ui::Image> m_Character{std::string("Character")};
    // The island the page showed last.
    Enums::eIsland m_Island = Enums::eIsland::NONE;

    static void DeclareFields(engine::FieldTable<cUnlockedIslandScreen>& f);
    void Awake() override;
    void OnAwake() override;
    // Fills the page for the current island and plays the reveal sound; the page, shown just
    // before, goes out again as soon as it has come in: one reveal.
    void Refresh();
    void Update() override;
    void OnDisable() override;
    // The page is to go once it has come in.
    bool m_bRevealPending = false;

private:
    void Initialise();
    bool m_bInitialised = false;
};

