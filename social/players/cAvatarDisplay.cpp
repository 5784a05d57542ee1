/*
 * Fills the linked widgets of a leaderboard item from a social player. ChangeSocialPlayer is the
 * main entry: it first stores the player, the display type and the leaderboard name, then runs the
 * update steps, some of which read those fields. Links are looked up at each use, and a step whose
 * widget is missing is skipped, so an item may leave parts out.
 */
#include "social/players/cAvatarDisplay.h"

#include "engine/objects/ComponentType.h"
#include "engine/utilities/NumberText.h"

namespace Brakken::BKSocial {

// The strings are the names used by scene data: a member can be renamed freely, its string cannot.
// Runtime state such as m_SocialPlayer, m_SocialType and m_Texture is not declared.
void cAvatarDisplay::DeclareFields(engine::FieldTable<cAvatarDisplay>& f) {
    f.Add("m_LeaderboardName", &cAvatarDisplay::m_LeaderboardName);
    f.Add("m_CanvasGroup", &cAvatarDisplay::m_CanvasGroup);
    f.Add("m_Avatar", &cAvatarDisplay::m_Avatar);
    f.Add("m_MeBackgroundVarient", &cAvatarDisplay::m_MeBackgroundVarient);
    f.Add("m_FriendBackgroundVarient", &cAvatarDisplay::m_FriendBackgroundVarient);
    f.Add("m_MyName", &cAvatarDisplay::m_MyName);
    f.Add("m_PlayerName", &cAvatarDisplay::m_PlayerName);
    f.Add("m_AlternateFontText", &cAvatarDisplay::m_AlternateFontText);
    f.Add("m_NameType", &cAvatarDisplay::m_NameType);
    f.Add("m_Score", &cAvatarDisplay::m_Score);
    f.Add("m_IncludeCommaSeperatorInScore", &cAvatarDisplay::m_IncludeCommaSeperatorInScore);
    f.Add("m_Rank", &cAvatarDisplay::m_Rank);
    f.Add("m_NoScoreSetObject", &cAvatarDisplay::m_NoScoreSetObject);
}

std::string cAvatarDisplay::ScoreText(int score, bool separators) {
    return separators ? engine::NumberText::FormatN0(static_cast<std::int64_t>(score), ",")
                      : engine::NumberText::FormatInt(score);
}

void cAvatarDisplay::ResetToDefault() {
    m_SocialType = eSocialType::SOCIAL_INVALID;
    if (engine::ui::Image* image = m_Avatar.Get(gameObject())) image->setSpriteTexture(nullptr);
    m_Texture.reset();
    for (auto* link : {&m_PlayerName, &m_Score, &m_Rank})
        if (engine::ui::Text* text = Text(*link)) text->setText({});
    m_LeaderboardName.clear();
}

void cAvatarDisplay::ChangeSocialPlayer(const std::shared_ptr<cSocialPlayer>& player, eSocialType type, int rank,
                                        eLeaderboardDisplayType displayType, const std::string& leaderboardName,
                                        int historyIndex) {
    // Stored even when null, so that IsPlayerValid turns false together with the reset.
    m_SocialPlayer = player;
    if (!player) {
        ResetToDefault();
        return;
    }
    m_DisplayType = displayType;
    m_LeaderboardName = leaderboardName;
    UpdateName(type);
    ChangeSocialType(type);
    UpdateAvatar(type);
    UpdateName(type);
    UpdateScore(leaderboardName, historyIndex);
    UpdateRank(rank);
    UpdateBackgrounds();
}

void cAvatarDisplay::UpdateName(eSocialType type) {
    engine::ui::Text* name = Text(m_PlayerName);
    if (!m_SocialPlayer || !name) return;
    std::string shown;
    // The fixed label wins over m_NameType: with the default "Me", the local player's item reads
    // "Me" whichever name form is chosen.
    if (m_SocialPlayer->IsMe() && !m_MyName.empty()) {
        shown = m_MyName;
    } else {
        switch (m_NameType) {
            case eNameType::FULL_NAME: shown = m_SocialPlayer->GetFullName(type); break;
            case eNameType::LAST_NAME: shown = m_SocialPlayer->GetLastName(type); break;
            case eNameType::FIRST_NAME: shown = m_SocialPlayer->GetFirstName(type); break;
        }
    }
    // A service's stand-in for a name it has not sent yet.
    if (shown.starts_with(kWaitingForName)) shown = kWaitingForNameShown;
    // Only one of the two texts carries the name, and the other is blanked so that it does not
    // appear twice. m_PlayerName must be linked even when the alternate is used, as the method
    // returns early without it.
    if (engine::ui::Text* alternate = Text(m_AlternateFontText)) {
        alternate->setText(std::move(shown));
        name->setText({});
    } else {
        name->setText(std::move(shown));
    }
}

void cAvatarDisplay::UpdateAvatar(eSocialType type) {
    engine::ui::Image* image = m_Avatar.Get(gameObject());
    std::shared_ptr<engine::Texture> texture;
    // GetAvatar's false result leaves both the image and m_Texture unchanged.
    if (!m_SocialPlayer || !image || !m_SocialPlayer->GetAvatar(type, texture)) return;
    // Copied before the next line moves the pointer away; in the other order m_Texture would end
    // up null.
    m_Texture = texture;
    image->setSpriteTexture(std::move(texture));
}

void cAvatarDisplay::UpdateScore(const std::string& leaderboardName, int historyIndex) {
    engine::ui::Text* text = Text(m_Score);
    if (!m_SocialPlayer || !text) return;
    // historyIndex matters for weekly scores only; the high score ignores it.
    const int score = m_DisplayType == eLeaderboardDisplayType::WEEKLY_SCORES
                          ? m_SocialPlayer->GetScore(leaderboardName, historyIndex)
                          : m_SocialPlayer->GetHighscore(leaderboardName);
    text->setText(ScoreText(score, m_IncludeCommaSeperatorInScore));
    // A score of exactly 0 counts as no score here. The number is still written to the text.
    if (engine::GameObject* none = m_NoScoreSetObject.Get(gameObject())) none->SetActive(score == 0);
}

// Unlike the overload above, this one needs no player and leaves m_NoScoreSetObject as it is.
void cAvatarDisplay::UpdateScore(int score) {
    if (engine::ui::Text* text = Text(m_Score)) text->setText(ScoreText(score, m_IncludeCommaSeperatorInScore));
}

void cAvatarDisplay::UpdateRank(int rank) {
    engine::ui::Text* text = Text(m_Rank);
    if (m_SocialPlayer && text) text->setText(engine::NumberText::FormatInt(rank));
}

void cAvatarDisplay::UpdateBackgrounds() {
    engine::GameObject* me = m_MeBackgroundVarient.Get(gameObject());
    engine::GameObject* friendBackground = m_FriendBackgroundVarient.Get(gameObject());
    // The two backgrounds are switched as a pair: with only one linked, neither changes. Without a
    // player the friend background is the one shown.
    if (!me || !friendBackground) return;
    const bool isMe = m_SocialPlayer && m_SocialPlayer->IsMe();
    me->SetActive(isMe);
    friendBackground->SetActive(!isMe);
}

void cAvatarDisplay::SetCanvasGroup() {
    // A group linked in the scene takes precedence; the component on the item's own object is only
    // the fallback.
    if (!m_CanvasGroup.Get(gameObject())) m_CanvasGroup.Set(GetComponent<engine::ui::CanvasGroup>());
}

JETRACE_COMPONENT(cAvatarDisplay)

}  // namespace Brakken::BKSocial
