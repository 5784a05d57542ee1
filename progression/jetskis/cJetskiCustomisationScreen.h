#pragma once
// The customisation page (JETSKI_CUSTOMIZATION_SCREEN): three rows of four swatches (main
// colour, saddle colour, wake trail) for the equipped jetski, unlocked one after the other with
// spray cans and equipped with a tap, and two arrows that step through the owned jetskis.
//
// On the page's content (assets/Pages/JetskiCustomizationPage.json, written by
// tools/make_jetski_pages.py), so it is enabled exactly while the page is shown; it registers in
// Main when its page is created. Every showing works on the equipped jetski. The equipped colours
// and trail are stored only: nothing paints the model with them yet (ApplyJetskiCustomisation).
#include <array>
#include <string>

#include "core/Enums.h"
#include "core/ui/IAwake.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/ui/ObjectLink.h"

namespace engine::ui {
class HorizontalLayoutGroup;
class Image;
class Text;
}  // namespace engine::ui
class cCustomisationScreen3D;
class cJetskiSetup;

class cJetskiCustomisationScreen : public engine::Component, public IAwake {
public:
    using eCustomisationType = Enums::eCustomisationType;
    using eCutomisationLevel = Enums::eCutomisationLevel;
    using GameObjectLink = engine::ui::ObjectLink<engine::GameObject>;
    static constexpr int kTypes = 3, kSlots = 4;

    // One swatch.
    struct cSetupHolder {
        engine::ui::ObjectLink<engine::ui::Image> m_ColorImage;
        GameObjectLink m_SelectButton, m_UnlockButton, m_IconLock, m_IconEquipped;
        engine::ui::ObjectLink<engine::ui::Text> m_UnlockPriceText;
    };
    // What a swatch shows, for slot, level L, maximum M and equipped level E.
    struct sElementState {
        bool shown = false, selectable = false, unlock = false, lock = false, equipped = false;
        bool operator==(const sElementState&) const = default;
    };
    static sElementState ElementState(int slot, int L, int M, int E);

    // --- authored on the page: the rows, indexed by type then level ---
    std::array<std::array<cSetupHolder, kSlots>, kTypes> m_Holders;
    GameObjectLink m_LeftJetskiButton, m_RightJetskiButton;
    // The rows' layouts place the swatches once, on the first frame the page is shown, and are
    // then switched off: the swatches keep those positions.
    engine::ui::ObjectLink<engine::ui::HorizontalLayoutGroup> m_MainColorLayoutGroup, m_SaddleColorLayoutGroup, m_WakeTrailLayoutGroup;

    // --- the page's jetski ---
    Enums::eJetski m_JetskiSelected = Enums::eJetski::JETSKI_1;
    const cJetskiSetup* m_CurrentJetskiData = nullptr;
    std::array<int, kTypes> m_CustomisationLevel{}, m_CustomisationMaxLevel{}, m_CustomisationEquipped{};
    engine::ObjectRef<cCustomisationScreen3D> m_CustomisationScreen3D;

    static void DeclareFields(engine::FieldTable<cJetskiCustomisationScreen>& f);
    void Awake() override { Initialise(); }
    void OnAwake() override { Initialise(); }
    void OnEnable() override;
    void Update() override;

    void LeftButtonPressed();
    void RightButtonPressed();
    void SelectButtonPressed(eCustomisationType type, eCutomisationLevel level);
    void UnlockButtonPressed(eCustomisationType type, eCutomisationLevel level);
    void RefreshData();
    void RefreshAllElements();
    void RefreshElement(eCustomisationType type, eCutomisationLevel refreshSlot);
    void RefreshJetskiModel();
    // The equipped options are not shown on the model.
    void ApplyJetskiCustomisation() {}

    // The next owned jetski after `from` in the direction (+1 or −1), wrapping over the 28;
    // `from` itself when no other is owned.
    static Enums::eJetski StepOwned(Enums::eJetski from, int direction);

private:
    void Initialise();
    void Step(int direction);
    bool m_bInitialised = false;
    bool m_bLayoutsSwitchedOff = false;
};
