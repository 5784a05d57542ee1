#pragma once
// The locked-island page (LOCKED_ENVIRONMENT_SCREEN), shown in place of the title page while the
// title island is not owned: its name, screenshots, character art, the unlock hint (beat the island
// before it) and the gem price, swipes to the other islands, and the back key back to the nearest
// owned island. On the page's content; registers in Main (LockedIslandScreen) when its page is
// created.
#include <array>
#include <string>

#include "core/input/IUIBackButtonListener.h"
#include "core/ui/IAwake.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class cLockedIslandScreen : public engine::Component, public IAwake, public Brakken::UI::IUIBackButtonListener {
public:
    static constexpr const char* kUnlockTerm = "UI/LOCKED_ENVIRONMENT/unlock_description";

    engine::ui::ObjectLink<engine::ui::Text> m_IslandName{std::string("Panel/IslandName")};
    engine::ui::ObjectLink<engine::ui::Image> m_Screenshot{std::string("Panel/Screenshot")};
    engine::ui::ObjectLink<engine::ui::Image> m_Screenshot2{std::string("Panel/Screenshot2")};
    engine::ui::ObjectLink<engine::ui::Image> m_Character{std::string("Panel/Character")};
    engine::ui::ObjectLink<engine::ui::Text> m_Unlock{std::string("Panel/Unlock")};
    engine::ui::ObjectLink<engine::ui::Text> m_Price{std::string("Panel/BuyIslandButton/Price")};
    // Sprite names by island.
    std::array<std::string, 5> m_Screenshots, m_Characters;
    // The hint's format, {0} the island before; read at creation (again at a refresh while the
    // language was not read yet).
    std::string m_UnlockText;

    static void DeclareFields(engine::FieldTable<cLockedIslandScreen>& f);
    void Awake() override;
    void OnAwake() override;
    void OnEnable() override { RegisterBackButton(); }
    void OnDisable() override { DeregisterBackButton(); }
    void Update() override;

    // Fills the page for the current island.
    void Refresh();
    void RegisterBackButton() override;
    void DeregisterBackButton() override;
    // Not taken (false) while a page moves; otherwise back to the nearest owned island.
    bool BackButtonPressed() override;
    // The hint for an island: the format with the name of the island before it; for the first
    // island, which has none before it, the empty text.
    std::string UnlockHint(int island) const;

private:
    void Initialise();
    void ReadUnlockText();
    bool m_bInitialised = false;
};
