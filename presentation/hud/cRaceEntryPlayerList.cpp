/*
 * Switches one row between a waiting look and a racer's look. Both methods resolve each link
 * against the row's own object right before using it, so they need no earlier setup call, and an
 * element that is not found is passed over. m_bFilled records which look was applied last.
 */
#include "presentation/hud/cRaceEntryPlayerList.h"

#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/characters/cCharacterManager.h"

JETRACE_COMPONENT(cRaceEntryPlayerList)

namespace {
// Accepts null, so the result of a link lookup can be passed straight in.
void SetAlpha(engine::ui::Image* image, float alpha) {
    if (image) image->setAlpha(alpha);
}
}  // namespace

void cRaceEntryPlayerList::DeclareFields(engine::FieldTable<cRaceEntryPlayerList>& f) {
    using L = cRaceEntryPlayerList;
    f.Add("m_PlayerAvatar", &L::m_PlayerAvatar);
    f.Add("m_PlayerName", &L::m_PlayerName);
    f.Add("m_PlayerFlag", &L::m_PlayerFlag);
    f.Add("m_Background", &L::m_Background);
    f.Add("m_PowerFrames", &L::m_PowerFrames);
    f.Add("m_PlayerPowers", &L::m_PlayerPowers);
}

// Also serves to empty a row that showed a racer before, which is why it switches off everything
// that SetActive turns on.
void cRaceEntryPlayerList::SetInactive() {
    engine::GameObject& self = gameObject();
    if (engine::ui::Image* flag = m_PlayerFlag.Get(self)) flag->gameObject().SetActive(false);
    if (engine::ui::Text* name = m_PlayerName.Get(self)) name->setTerm(SEARCHING_TERM);
    if (engine::ui::Image* avatar = m_PlayerAvatar.Get(self)) avatar->gameObject().SetActive(false);
    SetAlpha(m_Background.Get(self), 0.5f);
    for (auto& frame : m_PowerFrames)
        if (engine::GameObject* g = frame.Get(self)) g->SetActive(false);
    m_bFilled = false;
}

void cRaceEntryPlayerList::SetActive(const cMultiplayerManager::cPlayerData& playerData) {
    engine::GameObject& self = gameObject();
    if (engine::ui::Image* flag = m_PlayerFlag.Get(self)) {
        flag->gameObject().SetActive(true);
        flag->setSprite(playerData.flag);
    }
    if (engine::ui::Image* avatar = m_PlayerAvatar.Get(self)) {
        avatar->setSprite(cCharacterManager::GetCharacterIcon(playerData.character));
        avatar->gameObject().SetActive(true);
    }
    if (engine::ui::Text* name = m_PlayerName.Get(self)) {
        // The searching term from SetInactive is replaced first and the name written after it, so
        // the label ends up with the name.
        name->setTerm("");
        name->setText(playerData.name);
    }
    SetAlpha(m_Background.Get(self), 1.0f);
    m_bFilled = true;
}
