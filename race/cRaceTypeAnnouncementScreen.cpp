/*
 * Waking fills the icon and text lists from the page's children unless they are already set. Each
 * time the page is enabled, it reads the current race type from the record and uses that value as
 * the index into both lists.
 */
#include "race/cRaceTypeAnnouncementScreen.h"

#include "core/Main.h"
#include "data/cSaveDataManager.h"
#include "data/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"

namespace {
void Children(engine::Transform& root, const char* name, std::vector<engine::ObjectRef<engine::GameObject>>& out) {
    if (!out.empty()) return;
    if (engine::Transform* parent = root.Find(name))
        for (int i = 0; i < parent->childCount(); ++i) out.emplace_back(&parent->GetChild(i)->gameObject());
}
}  // namespace

void cRaceTypeAnnouncementScreen::Awake() {
    Children(transform(), "Icons", m_Icons);
    Children(transform(), "Texts", m_Texts);
}

void cRaceTypeAnnouncementScreen::OnEnable() {
    auto* record = Main::SaveDataPlayer();
    if (!record) return;
    const Enums::eRaceTypes current = record->CurrentRaceType();
    // Saves only on a type's first showing.
    if (!record->HasRaceTypeBeenViewed(current)) {
        record->SetRaceTypeBeenViewed(current);
        if (auto* save = Main::SaveDataManager.get()) save->SaveGame();
    }
    for (auto* list : {&m_Icons, &m_Texts})
        for (size_t i = 0; i < list->size(); ++i)
            if (engine::GameObject* o = (*list)[i].get()) o->SetActive(static_cast<int>(i) == static_cast<int>(current));
}

JETRACE_COMPONENT(cRaceTypeAnnouncementScreen)
