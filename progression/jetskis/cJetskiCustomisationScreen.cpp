/*
 * Runs the swatch page: it copies the shown jetski's levels and equipped options from the save
 * record and the catalogue into members, then sets up the swatches from those copies. A button
 * press checks the record itself, changes it, saves, and calls RefreshData before RefreshElement,
 * because the swatches read the copies and not the record. Initialise resolves the links and wires
 * the buttons once. Stepping with the arrows also equips, which keeps the page, the record and the
 * 3D stage on the same jetski.
 */
#include "progression/jetskis/cJetskiCustomisationScreen.h"

#include "core/Main.h"
#include "data/catalogue/cJetskiData.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/RecordFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Log.h"
#include "progression/cMetagameManager.h"
#include "progression/jetskis/cCustomisationScreen3D.h"

JETRACE_COMPONENT(cJetskiCustomisationScreen)

using Enums::eCustomisationType;
using Enums::eCutomisationLevel;
using Enums::eJetski;
using Record = cSaveDataComponent_Player::cSaveDataPlayer;

namespace engine {
// An explicit specialisation has to be declared before its first use, and the array readers in
// DeclareFields bring that use about, so this block must stay above them.
template <>
struct JsonField<cJetskiCustomisationScreen::cSetupHolder> {
    static bool Read(const nlohmann::json& j, cJetskiCustomisationScreen::cSetupHolder& h, std::string& err) {
        return ReadRecord(j, err, {{"m_ColorImage", Into(h.m_ColorImage)}, {"m_SelectButton", Into(h.m_SelectButton)},
                                   {"m_UnlockButton", Into(h.m_UnlockButton)}, {"m_IconLock", Into(h.m_IconLock)},
                                   {"m_IconEquipped", Into(h.m_IconEquipped)}, {"m_UnlockPriceText", Into(h.m_UnlockPriceText)}});
    }
};
}  // namespace engine

namespace {
constexpr int kJetskiCount = static_cast<int>(eJetski::COUNT);

}  // namespace

void cJetskiCustomisationScreen::DeclareFields(engine::FieldTable<cJetskiCustomisationScreen>& f) {
    using S = cJetskiCustomisationScreen;
    // The rows fill m_Holders by number. The indices 0, 1 and 2 have to match the
    // eCustomisationType values of main colour, saddle colour and wake trail, because Initialise
    // and RefreshElement cast between index and enum.
    f.Custom("m_MainColorHolder", [](S& s, const nlohmann::json& j, std::string& err) {
        return engine::JsonField<std::array<cSetupHolder, kSlots>>::Read(j, s.m_Holders[0], err);
    });
    f.Custom("m_SaddleColorHolder", [](S& s, const nlohmann::json& j, std::string& err) {
        return engine::JsonField<std::array<cSetupHolder, kSlots>>::Read(j, s.m_Holders[1], err);
    });
    f.Custom("m_WakeTrailHolder", [](S& s, const nlohmann::json& j, std::string& err) {
        return engine::JsonField<std::array<cSetupHolder, kSlots>>::Read(j, s.m_Holders[2], err);
    });
    f.Add("m_LeftJetskiButton", &S::m_LeftJetskiButton);
    f.Add("m_RightJetskiButton", &S::m_RightJetskiButton);
    f.Add("m_MainColorLayoutGroup", &S::m_MainColorLayoutGroup);
    f.Add("m_SaddleColorLayoutGroup", &S::m_SaddleColorLayoutGroup);
    f.Add("m_WakeTrailLayoutGroup", &S::m_WakeTrailLayoutGroup);
}

void cJetskiCustomisationScreen::Initialise() {
    // Awake, OnAwake and OnEnable all lead here. Without the guard a button would collect several
    // listeners, and one press would act several times.
    if (m_bInitialised) return;
    m_bInitialised = true;
    Main::JetskiCustomisationScreen = this;
    Main::ClassInitialised(this);
    engine::GameObject& self = gameObject();
    // The listeners hold an object reference and test it before the call, so a click that comes
    // after the component is gone does nothing.
    engine::ObjectRef<cJetskiCustomisationScreen> me = this;
    const auto wire = [&](engine::GameObject* g, std::function<void()> action) {
        if (auto* button = g ? g->GetComponent<engine::ui::Button>() : nullptr) button->onClick.AddListener(std::move(action));
    };
    for (auto* row : {&m_MainColorLayoutGroup, &m_SaddleColorLayoutGroup, &m_WakeTrailLayoutGroup}) row->Get(self);
    wire(m_LeftJetskiButton.Get(self), [me] {
        if (me) me->LeftButtonPressed();
    });
    wire(m_RightJetskiButton.Get(self), [me] {
        if (me) me->RightButtonPressed();
    });
    for (int t = 0; t < kTypes; ++t)
        for (int l = 0; l < kSlots; ++l) {
            cSetupHolder& h = m_Holders[static_cast<size_t>(t)][static_cast<size_t>(l)];
            // Copied by value into the listeners below; a reference would point at loop variables
            // that no longer exist when the button is pressed.
            const auto type = static_cast<eCustomisationType>(t);
            const auto level = static_cast<eCutomisationLevel>(l);
            h.m_ColorImage.Get(self);
            h.m_IconLock.Get(self);
            h.m_IconEquipped.Get(self);
            h.m_UnlockPriceText.Get(self);
            wire(h.m_SelectButton.Get(self), [me, type, level] {
                if (me) me->SelectButtonPressed(type, level);
            });
            wire(h.m_UnlockButton.Get(self), [me, type, level] {
                if (me) me->UnlockButtonPressed(type, level);
            });
        }
}

void cJetskiCustomisationScreen::OnEnable() {
    Initialise();
    // Every showing works on the jetski the player rides.
    if (const Record* record = Main::SaveDataPlayer()) m_JetskiSelected = record->JetskiEquipped();
    RefreshData();
    RefreshAllElements();
    RefreshJetskiModel();
}

// The component stays on after its one-off layout step, so that every showing syncs the page with
// the equipped jetski.
void cJetskiCustomisationScreen::Update() {
    if (m_bLayoutsSwitchedOff) return;
    m_bLayoutsSwitchedOff = true;
    for (auto* row : {&m_MainColorLayoutGroup, &m_SaddleColorLayoutGroup, &m_WakeTrailLayoutGroup})
        if (engine::ui::HorizontalLayoutGroup* layout = row->get()) layout->SetEnabled(false);
}

void cJetskiCustomisationScreen::RefreshData() {
    const cJetskiData* catalogue = cMetagameManager::RegisteredJetskiData();
    // Points into the catalogue, which keeps the setup. Without a catalogue it is null and the
    // maximum levels fall to 0, so ElementState shows at most the first swatch of a row.
    m_CurrentJetskiData = catalogue ? &catalogue->GetJetskiSetup(m_JetskiSelected) : nullptr;
    const Record* record = Main::SaveDataPlayer();
    for (int t = 0; t < kTypes; ++t) {
        const auto type = static_cast<eCustomisationType>(t);
        const auto i = static_cast<size_t>(t);
        m_CustomisationLevel[i] = record ? record->GetJestkiCustomisationLevel(m_JetskiSelected, type) : 0;
        m_CustomisationMaxLevel[i] = m_CurrentJetskiData ? m_CurrentJetskiData->GetMaxLevel(type) : 0;
        m_CustomisationEquipped[i] = record ? static_cast<int>(record->GetEquippedJestkiCustomisation(m_JetskiSelected, type)) : 0;
    }
}

void cJetskiCustomisationScreen::RefreshAllElements() {
    for (int slot = 0; slot < kSlots; ++slot)
        for (int t = 0; t < kTypes; ++t) RefreshElement(static_cast<eCustomisationType>(t), static_cast<eCutomisationLevel>(slot));
}

// With L = 1, M = 3 and E = 1, slot 0 can be selected, slot 1 can be selected and is marked
// equipped, slot 2 has both the lock and the unlock button, and slot 3 has the lock alone. With M
// = 2, slot 3 is not shown. A held level above the maximum hides the whole row.
cJetskiCustomisationScreen::sElementState cJetskiCustomisationScreen::ElementState(int slot, int L, int M, int E) {
    sElementState s;
    if (M < slot || M < L) return s;
    s.shown = true;
    s.selectable = L >= slot;
    s.unlock = slot == L + 1;
    s.lock = L < slot;
    s.equipped = slot == E;
    return s;
}

void cJetskiCustomisationScreen::RefreshElement(eCustomisationType type, eCutomisationLevel refreshSlot) {
    const int t = static_cast<int>(type), slot = static_cast<int>(refreshSlot);
    if (t < 0 || t >= kTypes || slot < 0 || slot >= kSlots) {
        engine::Log::Error("Nothing to see here... Cannot refresh element: " + engine::EnumToString(type) + " " + std::to_string(slot));
        return;
    }
    cSetupHolder& h = m_Holders[static_cast<size_t>(t)][static_cast<size_t>(slot)];
    const auto i = static_cast<size_t>(t);
    const sElementState s = ElementState(slot, m_CustomisationLevel[i], m_CustomisationMaxLevel[i], m_CustomisationEquipped[i]);
    // These four are switched before the early return, so that a lock, price or equipped mark left
    // by the previous jetski also goes when this one lacks the slot.
    engine::SetActive(h.m_SelectButton.get(), s.shown);
    engine::SetActive(h.m_IconEquipped.get(), s.equipped);
    engine::SetActive(h.m_UnlockButton.get(), s.unlock);
    engine::SetActive(h.m_IconLock.get(), s.lock);
    if (!s.shown) return;
    if (engine::ui::Image* image = h.m_ColorImage.get(); image && m_CurrentJetskiData) {
        if (type == eCustomisationType::MAIN_COLOR) image->setColor(m_CurrentJetskiData->GetMainColor(slot));
        else if (type == eCustomisationType::SADDLE_COLOR) image->setColor(m_CurrentJetskiData->GetSaddleColor(slot));
        else image->setSprite(m_CurrentJetskiData->GetWakeTrailSprite(slot));
    }
    if (engine::GameObject* select = h.m_SelectButton.get())
        if (auto* button = select->GetComponent<engine::ui::Button>()) button->setInteractable(s.selectable);
    if (s.unlock && m_CurrentJetskiData)
        if (engine::ui::Text* price = h.m_UnlockPriceText.get()) price->setText(std::to_string(m_CurrentJetskiData->GetUnlockCost(type, slot)));
}

void cJetskiCustomisationScreen::SelectButtonPressed(eCustomisationType type, eCutomisationLevel level) {
    Record* record = Main::SaveDataPlayer();
    const int t = static_cast<int>(type), l = static_cast<int>(level);
    if (!record || t < 0 || t >= kTypes || l < 0 || l >= kSlots) return;
    if (record->GetEquippedJestkiCustomisation(m_JetskiSelected, type) == level) return;
    // Only an unlocked option is worn.
    if (record->GetJestkiCustomisationLevel(m_JetskiSelected, type) < l) return;
    record->SetEquippedJestkiCustomisation(m_JetskiSelected, type, level);
    if (auto* save = Main::SaveDataManager.get()) save->SaveGame();
    // The whole row is redone, since the equipped mark leaves one swatch and appears on another.
    RefreshData();
    for (int slot = 0; slot < kSlots; ++slot) RefreshElement(type, static_cast<eCutomisationLevel>(slot));
}

void cJetskiCustomisationScreen::UnlockButtonPressed(eCustomisationType type, eCutomisationLevel level) {
    Record* record = Main::SaveDataPlayer();
    const int t = static_cast<int>(type), l = static_cast<int>(level);
    if (!record || !m_CurrentJetskiData || t < 0 || t >= kTypes) return;
    // Only the next option, and only one the jetski has.
    const int held = record->GetJestkiCustomisationLevel(m_JetskiSelected, type);
    const int max = m_CurrentJetskiData->GetMaxLevel(type);
    // With level 1 held and a maximum of 3, level 2 passes while 1 and 3 are refused. As the held
    // level comes from the record, a second press on the same option finds l equal to held and
    // does not pay again.
    if (l != held + 1 || l > max || l >= kSlots) return;
    const int cost = m_CurrentJetskiData->GetUnlockCost(type, l);
    // A negative cost is refused, because subtracting it below would add cans.
    if (cost < 0 || record->SprayCans() < cost) return;
    record->SetSprayCans(record->SprayCans() - cost);
    record->SetJetskiCustomisationLevel(m_JetskiSelected, type, level);
    if (auto* save = Main::SaveDataManager.get()) save->SaveGame();
    RefreshData();
    // Two swatches change: the unlocked one becomes selectable, and the one after it takes over
    // the unlock button and price. The new option is not equipped until it is tapped.
    RefreshElement(type, level);
    if (l + 1 < kSlots) RefreshElement(type, static_cast<eCutomisationLevel>(l + 1));
}

eJetski cJetskiCustomisationScreen::StepOwned(eJetski from, int direction) {
    const Record* record = Main::SaveDataPlayer();
    if (!record) return from;
    int j = static_cast<int>(from);
    for (int n = 0; n < kJetskiCount; ++n) {
        // A remainder keeps the sign of its left operand in C++, hence the second addition: from 0
        // a step of -1 gives -1, then 27 out of 28. The loop runs the full count, so the last
        // candidate tried is `from` itself.
        j = ((j + direction) % kJetskiCount + kJetskiCount) % kJetskiCount;
        if (record->IsJetskiOwned(static_cast<eJetski>(j))) return static_cast<eJetski>(j);
    }
    return from;
}

void cJetskiCustomisationScreen::Step(int direction) {
    Record* record = Main::SaveDataPlayer();
    if (!record) return;
    m_JetskiSelected = StepOwned(m_JetskiSelected, direction);
    // StepOwned can hand back `from` without having found it owned, so ownership is checked here
    // before anything is equipped.
    if (!record->IsJetskiOwned(m_JetskiSelected)) return;
    record->SetJetskiEquipped(m_JetskiSelected);
    if (auto* save = Main::SaveDataManager.get()) save->SaveGame();
    RefreshData();
    RefreshAllElements();
    RefreshJetskiModel();
}

void cJetskiCustomisationScreen::LeftButtonPressed() { Step(-1); }
void cJetskiCustomisationScreen::RightButtonPressed() { Step(1); }

void cJetskiCustomisationScreen::RefreshJetskiModel() {
    // The stage reads the equipped jetski from the record, not from m_JetskiSelected, so Step has
    // to equip before it calls this.
    if (cCustomisationScreen3D* stage = m_CustomisationScreen3D.get()) stage->RefreshModel();
}
