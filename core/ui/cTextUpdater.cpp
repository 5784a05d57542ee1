/*
 * Picks a value by text type and writes it into the Text on the same object. Awake finds that Text
 * and registers with the UI manager if asked; Start then applies the per-frame switch and fills
 * the text once. Update and RefreshText share UpdateContent, which needs both the Text and the
 * player record. Race values are compared with the last one written, so an unchanged number is not
 * formatted again.
 */
#include "core/ui/cTextUpdater.h"

#include <cmath>

#include "core/Enums.h"
#include "core/Main.h"
#include "core/utilities/cGlobalData.h"
#include "core/ui/cUIManager.h"
#include "data/save/cSaveDataComponent_Player.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Log.h"
#include "engine/ui/Text.h"
#include "presentation/hud/cPickupManager.h"
#include "race/cRaceManager.h"
#include "social/profile/cPlayerSettingsHelper.h"

JETRACE_COMPONENT(cTextUpdater)

namespace {

// The race's coins minus those still flying to the HUD; a missing manager counts 0.
int RaceCoinsShown() {
    int coins = 0;
    if (cRaceManager* race = Main::RaceManager.get()) coins = race->Coins();
    if (cPickupManager* pickups = Main::PickupManager.get()) coins -= pickups->GetPickupAmount(cPickupManager::ePickupType::COINS);
    return coins;
}

// The player's name or country; false without the player settings helper.
bool PlayerSetting(bool country, std::string& out) {
    cPlayerSettingsHelper* settings = Main::PlayerSettings.get();
    if (!settings) return false;
    out = country ? settings->CountryName() : settings->PlayerName();
    return true;
}

}  // namespace

void cTextUpdater::Awake() {
    m_Text = GetComponent<engine::ui::Text>();
    // An unset type stops here, before registration and the player lookup; UpdateContent later
    // falls to its default case and writes nothing.
    if (m_TextType == NOT_SET) {
        engine::Log::Error("Text type not set!" + gameObject().name());
        return;
    }
    // Registration happens only here, so the manager must already be published in Main for
    // UpdateText to reach this text.
    if (m_bAccesFromManager)
        if (cUIManager* ui = Main::UIManager.get()) ui->RegisterText(m_TextType, this);
    if (!playerPosition.Get(gameObject()))
        if (engine::GameObject* player = engine::GameObject::Find("Player")) playerPosition.Set(player);
}

void cTextUpdater::Start() {
    SetEnabled(m_bUpdateEnabled);
    // Filled once even when the line above switched the per-frame work off.
    RefreshText();
}

void cTextUpdater::Update() { UpdateContent(); }

void cTextUpdater::RefreshText() { UpdateContent(); }

// Leaves m_nOldValue untouched: a number written from outside stays on a RACE_COINS or RACE_SCORE
// text until the race value itself changes.
void cTextUpdater::SetFormattedNumber(int value) {
    if (engine::ui::Text* t = m_Text.get()) t->setText(cGlobalData::FormatNumberN0(value));
}

void cTextUpdater::SetText(const std::string& text) {
    if (engine::ui::Text* t = m_Text.get()) t->setText(text);
}

void cTextUpdater::UpdateContent() {
    engine::ui::Text* text = m_Text.get();
    cSaveDataComponent_Player::cSaveDataPlayer* record = Main::SaveDataPlayer();
    // Without a record nothing is written, not even the race values or the name, which do not come
    // from it.
    if (!text || !record) return;
    switch (m_TextType) {
        case RACE_COINS: {
            const int coins = RaceCoinsShown();
            // m_nOldValue starts at -1, so a first count of 0 still differs and is written.
            if (coins != m_nOldValue) {
                m_nOldValue = coins;
                SetFormattedNumber(coins);
            }
            break;
        }
        case RACE_SCORE: {
            engine::GameObject* player = playerPosition.get();
            if (!player) break;
            // Whole units along z, rounded down: 12.9 shows 12, and -1.5 gives -2 where a plain
            // cast would give -1.
            const int score = static_cast<int>(std::floor(player->transform().localPosition().z));
            if (score != m_nOldValue) {
                m_nOldValue = score;
                SetFormattedNumber(score);
            }
            break;
        }
        case OVERALL_GEMS: m_RecordNumber.Show(*text, record->Gems(), cGlobalData::FormatNumberN0); break;
        case OVERALL_COINS: m_RecordNumber.Show(*text, record->Coins(), cGlobalData::FormatNumberN0); break;
        case OVERALL_FLAGS: m_RecordNumber.Show(*text, record->Flags(), cGlobalData::FormatNumberN0); break;
        case OVERALL_SPRAY_CANS: m_RecordNumber.Show(*text, record->SprayCans(), cGlobalData::FormatNumberN0); break;
        case OVERALL_TIMEREMAIN: {
            float remain = record->TimeRemain();  // a negative stored value is stored back as 0
            // Set on every update, with no comparison against the previous value.
            text->setText(std::string(cGlobalData::GetFormattedTime(remain, Enums::eTimeFormat::MINUTES_AND_SECONDS_AND_MICROSECOND).Text()));
            break;
        }
        case CURRENT_ISLAND: text->setText(engine::EnumToString(record->TitleIslandSelected())); break;
        case PLAYER_NAME:
        case COUNTRY_NAME: {
            std::string s;
            // Without the helper the text keeps what it showed before.
            if (PlayerSetting(m_TextType == COUNTRY_NAME, s)) text->setText(s);
            break;
        }
        default: break;  // written from outside, or template texts
    }
}

void cTextUpdater::DeclareFields(engine::FieldTable<cTextUpdater>& f) {
    f.Add("m_TextType", &cTextUpdater::m_TextType);
    f.Add("m_bUpdateEnabled", &cTextUpdater::m_bUpdateEnabled);
    f.Add("m_bAccesFromManager", &cTextUpdater::m_bAccesFromManager);
    f.Add("m_bRefreshOnPageTransition", &cTextUpdater::m_bRefreshOnPageTransition);
    f.Add("playerPosition", &cTextUpdater::playerPosition);
}
