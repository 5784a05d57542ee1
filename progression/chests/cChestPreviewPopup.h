#pragma once
// The chest preview popup (CHEST_POPUP_SCREEN, shown as the popup CHEST_INFO): the chest chosen
// on the chests page with its quality name, its coin and gem ranges, its cards and its time to
// open, and the button that starts its countdown. Nothing in the game shows it (a waiting chest's
// open button starts its countdown directly); the chest tutorial has a prompt for it.
//
// On the page's content object; it registers in Main (ChestPreviewPopupScreen) when its page is
// created. Its widgets are paths below that object (assets/Pages/ChestPopupPage.json).
#include <string>

#include "core/Enums.h"
#include "core/ui/IAwake.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectLink.h"
#include "engine/ui/Text.h"

class cChestPreviewPopup : public engine::Component, public IAwake {
public:
    using TextLink = engine::ui::ObjectLink<engine::ui::Text>;
    using GameObjectLink = engine::ui::ObjectLink<engine::GameObject>;

    // The layout group is switched off this long after the popup is shown.
    static constexpr float LAYOUT_OFF_DELAY = 0.1f;

    engine::ui::ObjectLink<engine::ui::Image> m_ChestIcon;
    TextLink m_ChestNameText, m_CoinsText, m_GemsText, m_SprayCansText, m_UpgradesText, m_TimerText;
    GameObjectLink m_GemsHolder;
    engine::ui::ObjectLink<engine::ui::HorizontalLayoutGroup> m_LayoutGroup;
    GameObjectLink m_StartButton, m_FTUEPointer;
    // The tutorial prompt is showing (every button off except Start, pointer shown).
    bool m_bFTUEShown = false;

    static void DeclareFields(engine::FieldTable<cChestPreviewPopup>& f);

    void Awake() override { Initialise(); }
    void OnAwake() override { Initialise(); }
    void OnEnable() override;
    void OnDisable() override;

    // The localised name of a quality: "Chest Qualities/wood", "…/bronze", "…/silver", "…/gold",
    // "…/platinum" for WOODEN to PLATINUM, the empty text for every other type.
    static std::string GetTranslatedChestName(Enums::eChestType type, bool FixForRTL);
    void ShowFTUE();

private:
    void Initialise();
    bool m_bInitialised = false;
};
