/*
 * Gathers content problems as lines of text and keeps checking after most of them, so one run
 * reports as much as can still be examined. The template checks build a sleeping copy, look for
 * the expected component on its root and resolve the authored links against that copy. A live
 * island and a copied one both pass through ValidateIsland, which hands each stage it can resolve
 * to ValidateStage. A missing resource or root component ends a check early, because nothing below
 * it could be resolved. An empty list means no problem was found.
 */
#include "progression/islands/cIslandContentValidator.h"

#include "engine/animation/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Transform.h"
#include "engine/utilities/EnumNames.h"
#include "progression/jetskis/cCustomisationScreen3D.h"
#include "progression/islands/cIsland.h"
#include "progression/islands/cIslandUpgradeStage.h"

namespace {

// The path of names from the island's object down to `t` ("Ruko_Home/House/House_2"), wherever the
// island stands.
std::string PathBelow(const engine::Transform& t, const engine::Transform& island) {
    // Built from the leaf upwards by putting each parent's name in front: "House_2",
    // "House/House_2", "Ruko_Home/House/House_2". The walk stops at the island, so whatever the
    // island hangs under stays out of the path; for the island itself the result is its bare name.
    std::string path = t.gameObject().name();
    for (const engine::Transform* at = &t; at != &island && at->parent(); at = at->parent())
        path = at->parent()->gameObject().name() + "/" + path;
    return path;
}

// A template built under an inactive holder: nothing of it wakes, and it is gone again with this.
class AsleepCopy {
public:
    explicit AsleepCopy(const std::string& path) : m_Holder(engine::GameObject::Create("TemplateCheck")) {
        // The holder has to be inactive before the template is instantiated under it; the other
        // way round, the copy's components could wake and act on the running game.
        m_Holder->SetActive(false);
        m_Root = engine::Prefab::Instantiate(path, &m_Holder->transform());
    }
    // The copy is a child of the holder and goes with it, so a pointer got from Root() must not be
    // used after this object ends.
    ~AsleepCopy() { engine::DestroyImmediate(m_Holder); }
    // A second owner would destroy the same holder again.
    AsleepCopy(const AsleepCopy&) = delete;
    AsleepCopy& operator=(const AsleepCopy&) = delete;
    template <class T>
    T* Root() const {
        // Null stands both for a template that could not be built and for a root without the
        // component; the callers report the two alike.
        return m_Root ? m_Root->GetComponent<T>() : nullptr;
    }

private:
    engine::GameObject* m_Holder;
    engine::GameObject* m_Root = nullptr;
};

void ValidateStage(cIslandUpgradeStage& stage, const std::string& at, std::vector<std::string>& problems) {
    auto problem = [&](const std::string& what) { problems.push_back(at + ": " + what); };
    engine::GameObject& self = stage.gameObject();
    if (!stage.m_CharacterHolder.Get(self)) problem("m_CharacterHolder names no object of the stage");
    engine::Animation* clips = stage.m_Animation.Get(self);
    // The clip the player names as its own counts as the build clip. Without it there are no
    // events to examine, so the check of this stage ends below.
    const engine::AnimationClip* build = clips ? clips->GetClip(clips->clip()) : nullptr;
    if (!build) {
        problem("no clip player with its build clip");
        return;
    }
    if (&clips->gameObject() != &self) problem("the clip player is not on the stage, so its build events reach no cIslandUpgradeStage");
    int finished = 0;
    for (const engine::AnimationEvent& e : build->events) {
        if (e.functionName != "SetCharacterBuildAnim") continue;
        // The range test relies on BUILD_LEFT being the lowest and BUILD_FINISHED the highest
        // event value; an event type added outside that range would be reported as unknown.
        if (e.intParameter < cIslandUpgradeStage::BUILD_LEFT || e.intParameter > cIslandUpgradeStage::BUILD_FINISHED)
            problem("the build clip '" + build->name + "' has the unknown build event " + std::to_string(e.intParameter));
        if (e.intParameter == cIslandUpgradeStage::BUILD_FINISHED) ++finished;
    }
    // A count of 0 or 2 is reported with its number. Unknown events are reported one by one above
    // and do not change this count.
    if (finished != 1) problem("the build clip '" + build->name + "' has " + std::to_string(finished) + " BUILD_FINISHED events, not 1");
    if (!stage.m_LoopedAnimation.empty() && !clips->GetClip(stage.m_LoopedAnimation))
        problem("the loop clip '" + stage.m_LoopedAnimation + "' is missing");
}

}  // namespace

std::vector<std::string> cIslandContentValidator::ValidateIsland(cIsland& island, const std::string& name) {
    std::vector<std::string> problems;
    engine::GameObject& self = island.gameObject();
    auto problem = [&](const std::string& what) { problems.push_back(name + ": " + what); };
    const std::pair<const char*, cIsland::GameObjectLink*> holders[] = {{"m_CharacterHolder", &island.m_CharacterHolder},
                                                                         {"m_JetskiHolder", &island.m_JetskiHolder},
                                                                         {"m_CameraHolder", &island.m_CameraHolder},
                                                                         {"m_RopeHolder", &island.m_RopeHolder}};
    for (const auto& [field, link] : holders)
        if (!link->Get(self)) problem(std::string(field) + " names no object of the template ('" + link->path() + "')");
    // The trophy is optional, so an empty link passes and just a path that leads nowhere is a
    // problem.
    if (island.m_LeaderboardTrophy.HasPath() && !island.m_LeaderboardTrophy.Get(self))
        problem("m_LeaderboardTrophy names no object of the template ('" + island.m_LeaderboardTrophy.path() + "')");
    const std::pair<const char*, cIsland::Track*> tracks[] = {{"m_HouseStage", &island.m_HouseStage}, {"m_PropsStage", &island.m_PropsStage}};
    for (const auto& [field, track] : tracks) {
        // The index is the level, so "m_HouseStage[2]" in a line points at the stage that shows
        // level 2.
        for (size_t i = 0; i < track->size(); ++i) {
            cIsland::StageLink& link = (*track)[i];
            cIslandUpgradeStage* stage = link.Get(self);
            if (!stage) {
                problem(std::string(field) + "[" + std::to_string(i) + "] names no stage of the template ('" + link.path() + "')");
                continue;
            }
            ValidateStage(*stage, name + ": " + PathBelow(stage->transform(), island.transform()), problems);
        }
    }
    return problems;
}

std::vector<std::string> cIslandContentValidator::ValidateTemplate(const std::string& path, Enums::eIsland expected) {
    if (path.empty() || !engine::Resources::Exists(path))
        return {"the template of " + engine::EnumToString(expected) + " (" + (path.empty() ? "none" : path) + ") is missing"};
    // The copy must outlive the use of `island`, which belongs to it; the problems are plain
    // strings and survive it.
    const AsleepCopy copy(path);
    cIsland* island = copy.Root<cIsland>();
    std::vector<std::string> problems;
    if (!island) {
        problems.push_back(path + ": the root has no cIsland");
    } else {
        // A wrong island type does not stop the check: the holders and stages are validated all
        // the same.
        if (island->m_IslandType != expected)
            problems.push_back(path + ": m_IslandType is " + engine::EnumToString(island->m_IslandType) + ", the template is " +
                               engine::EnumToString(expected) + "'s");
        std::vector<std::string> found = ValidateIsland(*island, path);
        problems.insert(problems.end(), found.begin(), found.end());
    }
    return problems;
}

std::vector<std::string> cIslandContentValidator::ValidateCustomisationScene(const std::string& path) {
    if (!engine::Resources::Exists(path)) return {"the customisation stage (" + path + ") is missing"};
    const AsleepCopy copy(path);
    cCustomisationScreen3D* stage = copy.Root<cCustomisationScreen3D>();
    std::vector<std::string> problems;
    if (!stage) {
        problems.push_back(path + ": the root has no cCustomisationScreen3D");
    } else {
        engine::GameObject& root = stage->gameObject();
        if (!stage->m_CameraHolder.Get(root)) problems.push_back(path + ": m_CameraHolder names no object of the template");
        if (!stage->m_JetskiHolder.Get(root)) problems.push_back(path + ": m_JetskiHolder names no object of the template");
    }
    return problems;
}
