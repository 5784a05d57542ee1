/*
 * Reads the death and stunt lists from a JSON document and answers requests with an index into
 * them. Awake reads the content, Take copies it into the members, and Setup derives the counts,
 * the bags and the controller copy from those members. Load ends after Take, so Setup has to run
 * after it before the getters work on the new lists. Both getters draw indexes from a bag and test
 * the entry behind each one against the request.
 */
#include "presentation/jetski/cAnimationManager.h"

#include "core/Main.h"
#include "engine/animation/AnimatorController.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/Resources.h"
#include "engine/utilities/Log.h"

using Enums::eDeathAnimationSide;

// The specialisations for the three entry types must stand before sPicks::Read, because its Field
// calls on the vectors use them. A member added to one of the structs also needs a Field line
// here, or it keeps its default whatever the document says.
template <>
struct cContentField<cAnimationManager::cDeathAnimation> {
    static void Read(cContentReader& reader, const nlohmann::json& j, cAnimationManager::cDeathAnimation& out) {
        cContentObject o(reader, j);
        o.Field("m_AnimationType", out.m_AnimationType, false);
        o.Field("m_AnimationSide", out.m_AnimationSide, false);
        o.Field("m_bPlayerOnly", out.m_bPlayerOnly, false);
        o.Finish();
    }
};

template <>
struct cContentField<cAnimationManager::cStuntAnimation> {
    static void Read(cContentReader& reader, const nlohmann::json& j, cAnimationManager::cStuntAnimation& out) {
        cContentObject o(reader, j);
        o.Field("m_SwipeDirection", out.m_SwipeDirection, false);
        o.Finish();
    }
};

template <>
struct cContentField<cAnimationManager::sAnimatorEvent> {
    static void Read(cContentReader& reader, const nlohmann::json& j, cAnimationManager::sAnimatorEvent& out) {
        cContentObject o(reader, j);
        o.Field("m_AnimationClipName", out.m_AnimationClipName);
        o.Field("m_fEventTime", out.m_fEventTime, false);
        o.Field("m_FunctionName", out.m_FunctionName);
        o.Field("m_nParameter", out.m_nParameter, false);
        o.Finish();
    }
};

void cAnimationManager::sPicks::Read(cContentReader& reader, const nlohmann::json& doc) {
    cContentObject o(reader, doc);
    o.Field("m_DeathAnimations", m_DeathAnimations, false);
    o.Field("m_StuntAnimations", m_StuntAnimations, false);
    o.Field("m_AnimatorEvents", m_AnimatorEvents, false);
    o.Field("m_AnimatorController", m_AnimatorController, false);
    o.Finish();
}

// The two scopes put the list name and then the index on the reader before Fail, so a problem
// points at the one bad event. The inner scope ends with each pass, which keeps earlier indexes
// out of the path. An empty list passes.
void cAnimationManager::sPicks::Validate(cContentReader& reader) const {
    cContentReader::Scope events(reader, "m_AnimatorEvents");
    for (size_t i = 0; i < m_AnimatorEvents.size(); ++i) {
        cContentReader::Scope at(reader, i);
        if (m_AnimatorEvents[i].m_AnimationClipName.empty() || m_AnimatorEvents[i].m_FunctionName.empty())
            reader.Fail("an animator event needs a clip and a function");
    }
}

void cAnimationManager::Awake() {
    Main::AnimationManager = this;
    Main::ClassInitialised(this);
    Take(LoadContentAsset(m_Content, BuiltInContentAsset<sPicks>(RESOURCE_PATH), "copy of the animation picks"));
    Setup();
}

// Reading into a local sPicks keeps a document with problems away from the members. The new
// problems are held apart in `found`, so entries a caller already had in `problems` do not block a
// good document.
void cAnimationManager::Load(const nlohmann::json& doc, std::vector<std::string>& problems) {
    sPicks picks;
    const std::vector<std::string> found = ReadContentJson(m_Content, doc, picks);
    problems.insert(problems.end(), found.begin(), found.end());
    if (found.empty()) Take(picks);
}

// Replaces the three lists whole but leaves the counts and bags alone; until Setup runs, those
// still describe the previous lists.
void cAnimationManager::Take(const sPicks& picks) {
    m_DeathAnimations = picks.m_DeathAnimations;
    m_StuntAnimations = picks.m_StuntAnimations;
    m_AnimatorEvents = picks.m_AnimatorEvents;
    // An empty path keeps the controller already held instead of clearing it.
    if (!picks.m_AnimatorController.empty()) m_AnimatorController = engine::AnimatorController::Load(picks.m_AnimatorController);
}

// The bags hold indexes, not entries: three death animations give 0, 1 and 2. Clearing them first
// keeps a second call from adding indexes twice or leaving some beyond a shortened list.
void cAnimationManager::Setup() {
    m_nDeathAnimationsCount = static_cast<int>(m_DeathAnimations.size());
    m_nStuntAnimationsCount = static_cast<int>(m_StuntAnimations.size());
    m_DeathAnimationsBag.Clear();
    m_StuntAnimationsBag.Clear();
    for (int i = 0; i < m_nDeathAnimationsCount; ++i) m_DeathAnimationsBag.Add(i);
    for (int i = 0; i < m_nStuntAnimationsCount; ++i) m_StuntAnimationsBag.Add(i);
    if (!m_AnimatorController || m_AnimatorEvents.empty()) return;
    // The events go into this manager's own copy of the controller; entries naming no clip are
    // ignored.
    auto controller = std::make_shared<engine::AnimatorController>(*m_AnimatorController);
    for (const sAnimatorEvent& e : m_AnimatorEvents) {
        engine::AnimationEvent event;
        event.time = e.m_fEventTime;
        event.functionName = e.m_FunctionName;
        event.intParameter = e.m_nParameter;
        controller->AddEvent(e.m_AnimationClipName, event);
    }
    // Stored only once the events are in, so whoever takes the controller after Setup gets the
    // complete set.
    m_AnimatorController = controller;
}

// deathAnimTypes is a bit mask: a mask of 6 accepts an entry whose type value is 2 or 4, but not
// 1. The number of draws is limited to the list size, so a request nothing fits still ends. A
// rejected index has been drawn all the same and counts as having had its turn. The result is 0
// when no draw fits or the list is empty.
int cAnimationManager::GetDeathAnimation(int deathAnimTypes, bool leftCollision, bool player) {
    for (int draw = 0; draw < m_nDeathAnimationsCount; ++draw) {
        const int index = m_DeathAnimationsBag.GetNext();
        // Guards the vector access below; a draw outside the list uses up one pass and nothing
        // more.
        if (index < 0 || index >= m_nDeathAnimationsCount) continue;
        const cDeathAnimation& d = m_DeathAnimations[static_cast<size_t>(index)];
        const bool type = (static_cast<int>(d.m_AnimationType) & deathAnimTypes) != 0;
        // With leftCollision true, LEFT and EITHER entries fit; with false, RIGHT and EITHER do.
        const bool side = d.m_AnimationSide == eDeathAnimationSide::EITHER ||
                          (d.m_AnimationSide == eDeathAnimationSide::LEFT && leftCollision) ||
                          (d.m_AnimationSide == eDeathAnimationSide::RIGHT && !leftCollision);
        if (type && side && (player || !d.m_bPlayerOnly)) return index;
    }
    return 0;
}

// Works like GetDeathAnimation, but the direction must be equal rather than share a bit. With four
// entries there are at most four draws, then 0.
int cAnimationManager::GetStuntAnimation(Enums::eStuntSwipeDirections direction) {
    for (int draw = 0; draw < m_nStuntAnimationsCount; ++draw) {
        const int index = m_StuntAnimationsBag.GetNext();
        if (index >= 0 && index < m_nStuntAnimationsCount && m_StuntAnimations[static_cast<size_t>(index)].m_SwipeDirection == direction)
            return index;
    }
    return 0;
}

void cAnimationManager::DeclareFields(engine::FieldTable<cAnimationManager>& f) { f.Add("m_Content", &cAnimationManager::m_Content); }

JETRACE_COMPONENT(cAnimationManager)
