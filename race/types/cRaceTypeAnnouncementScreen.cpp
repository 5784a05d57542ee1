/*
 * Finds the icon and text objects of the race types, and on Shown leaves active only those whose
 * index equals the current type's value. Shown also records the type as viewed, which
 * cRaceTypeButton requires before it appears.
 */
#include "race/types/cRaceTypeAnnouncementScreen.h"

#include <string_view>

#include "core/Main.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"

namespace {
// The first object of that name below `root` (depth first), inactive ones included.
engine::Transform* FindBelow(engine::Transform& root, std::string_view name) {
    for (int i = 0; i < root.childCount(); ++i) {
        engine::Transform* child = root.GetChild(i);
        if (child->gameObject().name() == name) return child;
        if (engine::Transform* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

// Does nothing once the list has entries, so lists that are already set are kept and a second call
// adds no duplicates.
void Children(engine::Transform& root, std::string_view name, std::vector<engine::ObjectRef<engine::GameObject>>& out) {
    if (!out.empty()) return;
    if (engine::Transform* parent = FindBelow(root, name))
        for (int i = 0; i < parent->childCount(); ++i) out.emplace_back(&parent->GetChild(i)->gameObject());
}
}  // namespace

void cRaceTypeAnnouncementScreen::Awake() {
    Children(transform(), "Icons", m_Icons);
    Children(transform(), "Texts", m_Texts);
}

void cRaceTypeAnnouncementScreen::Shown() {
    Awake();  // the page hook may come before the hidden content was ever active
    auto* record = Main::SaveDataPlayer();
    if (!record) return;
    const Enums::eRaceTypes current = record->CurrentRaceType();
    // The mark is set before saving so that the save holds it; a type already viewed causes no
    // save.
    if (!record->HasRaceTypeBeenViewed(current)) {
        record->SetRaceTypeBeenViewed(current);
        if (auto* save = Main::SaveDataManager.get()) save->SaveGame();
    }
    // A null entry is skipped but still takes up its index, so the order must follow the enum's
    // values.
    for (auto* list : {&m_Icons, &m_Texts})
        for (size_t i = 0; i < list->size(); ++i)
            if (engine::GameObject* o = (*list)[i].get()) o->SetActive(static_cast<int>(i) == static_cast<int>(current));
}

JETRACE_COMPONENT(cRaceTypeAnnouncementScreen)
