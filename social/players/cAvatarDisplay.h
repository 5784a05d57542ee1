#pragma once
// One item of a social leaderboard: a player's picture, name, score and rank, and the
// background that tells the local player from the others. Every part is optional.
//
// Scene fields: the links "m_CanvasGroup", "m_Avatar" (an image), "m_MeBackgroundVarient",
// "m_FriendBackgroundVarient", "m_PlayerName", "m_AlternateFontText", "m_Score", "m_Rank",
// "m_NoScoreSetObject" (shown while the score is 0), and "m_MyName", "m_NameType",
// "m_IncludeCommaSeperatorInScore".
#include <memory>
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/rendering/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectLink.h"
#include "engine/ui/Text.h"
#include "social/players/cSocialPlayer.h"
#include "social/players/eLeaderboardDisplayType.h"
#include "social/players/eSocialType.h"

namespace Brakken::BKSocial {

class cAvatarDisplay : public engine::Component {
public:
    enum class eNameType : int { FIRST_NAME = 0, LAST_NAME = 1, FULL_NAME = 2 };
    using eLeaderboardDisplayType = BKSocial::eLeaderboardDisplayType;
    static constexpr const char* kWaitingForName = "WaitingForName";
    static constexpr const char* kWaitingForNameShown = "Waiting For Name";

    std::shared_ptr<cSocialPlayer> m_SocialPlayer;  // none: an empty item
    eLeaderboardDisplayType m_DisplayType = eLeaderboardDisplayType::ALL_TIME_HIGHSCORES;
    std::string m_LeaderboardName;
    engine::ui::ObjectLink<engine::ui::CanvasGroup> m_CanvasGroup;
    engine::ui::ObjectLink<engine::ui::Image> m_Avatar;
    engine::ui::ObjectLink<engine::GameObject> m_MeBackgroundVarient;
    engine::ui::ObjectLink<engine::GameObject> m_FriendBackgroundVarient;
    std::string m_MyName = "Me";  // the local player's name; empty: the account's name
    engine::ui::ObjectLink<engine::ui::Text> m_PlayerName;
    engine::ui::ObjectLink<engine::ui::Text> m_AlternateFontText;  // set: the name goes there
    eNameType m_NameType = eNameType::FIRST_NAME;
    engine::ui::ObjectLink<engine::ui::Text> m_Score;
    bool m_IncludeCommaSeperatorInScore = true;
    engine::ui::ObjectLink<engine::ui::Text> m_Rank;
    eSocialType m_SocialType = eSocialType::SOCIAL_INVALID;
    std::shared_ptr<engine::Texture> m_Texture;  // the picture shown
    engine::ui::ObjectLink<engine::GameObject> m_NoScoreSetObject;

    void Start() override { SetCanvasGroup(); }
    static void DeclareFields(engine::FieldTable<cAvatarDisplay>& f);

    // No service, no picture, empty texts and leaderboard name.
    virtual void ResetToDefault();
    // Shows the player's account of `type` with its score of the leaderboard and the rank;
    // none resets the item.
    virtual void ChangeSocialPlayer(const std::shared_ptr<cSocialPlayer>& player, eSocialType type, int rank,
                                    eLeaderboardDisplayType displayType, const std::string& leaderboardName,
                                    int historyIndex);
    virtual void ChangeSocialType(eSocialType type) { m_SocialType = type; }
    virtual void UpdateName(eSocialType type);
    virtual void UpdateAvatar(eSocialType type);
    virtual bool IsPlayerValid() const { return m_SocialPlayer != nullptr; }

    // The weekly score of that slot or the high score, by the display type.
    void UpdateScore(const std::string& leaderboardName, int historyIndex);
    void UpdateScore(int score);
    void UpdateRank(int rank);
    void UpdateBackgrounds();
    void SetCanvasGroup();
    bool IsTextureValid() const { return m_Texture != nullptr; }
    void SetVisible(bool visible) { gameObject().SetActive(visible); }

    // "1,234,567" with the separator, else "1234567".
    static std::string ScoreText(int score, bool separators);

private:
    engine::ui::Text* Text(engine::ui::ObjectLink<engine::ui::Text>& link) { return link.Get(gameObject()); }
};

}  // namespace Brakken::BKSocial

template <>
struct engine::EnumNames<Brakken::BKSocial::cAvatarDisplay::eNameType> {
    using E = Brakken::BKSocial::cAvatarDisplay::eNameType;
    static constexpr engine::EnumEntry<E> entries[] = {
        {E::FIRST_NAME, "FIRST_NAME"}, {E::LAST_NAME, "LAST_NAME"}, {E::FULL_NAME, "FULL_NAME"}};
};
