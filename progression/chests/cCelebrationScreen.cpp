/*
 * Opens the chest chosen in the metagame manager, grants its content to the save record and then,
 * if the page is shown, presents the rewards tap by tap. OnEnable calls Open, which rolls coins
 * and gems, draws and grants the jetski cards and leaves the awarded list behind. During the
 * rewards m_State differs from m_TargetState while a pop-up is due and equals it while one waits
 * for a tap. The pop-ups only display what was already granted, each jetski pop-up taking one
 * entry off the list. Leave picks the next page from the game's state.
 */
#include "progression/chests/cCelebrationScreen.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/Main.h"
#include "core/utilities/LiveCheck.h"
#include "core/ui/PageCalls.h"
#include "core/ui/cPage.h"
#include "core/ui/cUIManager.h"
#include "data/catalogue/cJetskiData.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/ComponentType.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/Random.h"
#include "platform/sdk/VmSDK.h"
#include "progression/cMetagameManager.h"
#include "activities/TessarSchoolOpenData.h"
#include "core/flow/cGameManager.h"
#include "core/ui/cProgressBar.h"
#include "core/ui/cUIFinger.h"
#include "core/utilities/cGlobalData.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/RecordFields.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/SortingGroup.h"
#include "engine/ui/Canvas.h"
#include "platform/sdk/cScreenEventHelper.h"
#include "presentation/audio/cAudioManager.h"
#include "presentation/jetski/cJetski.h"
#include "presentation/scenery/cFishGlobalFlock.h"
#include "progression/characters/cCharacterManager.h"
#include "progression/chests/ChestPageSteps.h"
#include "progression/chests/cCelebrationJetskiOffset.h"
#include "progression/chests/cChestInstance.h"
#include "progression/chests/cChestsScreen.h"
#include "progression/chests/cNationaldayChestScreen.h"
#include "progression/title/cTitleScreen.h"
#include "publisher/common/TessarSingleton.h"
#include "publisher/common/TessarUserPrefs.h"

using Enums::eChestSlot;
using Enums::eChestType;
using Enums::eFTUETypes;
using Enums::eJetski;
using Record = cSaveDataComponent_Player::cSaveDataPlayer;

// Raised at the end of each successful Open, whether or not the page is shown, when the rewards
// are in the record and the slot has been consumed.
engine::Event<const cCelebrationScreen::sOpenedChest&> cCelebrationScreen::OnChestOpened;

namespace engine {
template <>
struct JsonField<cCelebrationScreen::cPopup> {
    // Reads the authored part of a pop-up. m_Amount is not in the list because Open sets it anew
    // for each chest.
    static bool Read(const nlohmann::json& j, cCelebrationScreen::cPopup& p, std::string& err) {
        return ReadRecord(j, err, {{"m_PopupHolder", Into(p.m_PopupHolder)}, {"m_RewardType", Into(p.m_RewardType)},
                                   {"m_OverallAmountText", Into(p.m_OverallAmountText)},
                                   {"m_AwardedAmountText", Into(p.m_AwardedAmountText)}});
    }
};
}  // namespace engine

namespace {

// Levels count from 0, so kMaxLevel is the top level itself and kMaxLevel - 1 the last one that
// can still be upgraded.
constexpr int kMaxLevel = cJetskiData::MAX_JETSKI_LEVEL;

eJetski Jetski(int i) { return static_cast<eJetski>(i); }

// Values that pass may index the potential array and the m_ForbiddenJetski bits, both of which are
// addressed by jetski number.
bool InCatalogue(eJetski jetski) {
    return static_cast<int>(jetski) >= 0 && static_cast<int>(jetski) < cCelebrationScreen::JETSKI_COUNT;
}

bool Contains(const std::vector<eJetski>& list, eJetski jetski) {
    return std::find(list.begin(), list.end(), jetski) != list.end();
}

// Keeps m_JetskiVariations free of duplicates. Its size is compared with the limit of jetski types
// per chest, so a jetski listed twice would use up two places.
void AddMissing(std::vector<eJetski>& list, eJetski jetski) {
    if (!Contains(list, jetski)) list.push_back(jetski);
}

// The catalogue the roll reads: the metagame manager's, or the built-in one without it.
const cJetskiData& Catalogue() {
    const cJetskiData* data = cMetagameManager::RegisteredJetskiData();
    return data ? *data : cJetskiData::BuiltIn();
}

// The cards of levels 0 to below `level`, saturating.
std::int64_t CardsBelowLevel(const cJetskiData& catalogue, int level) {
    std::int64_t cards = 0;
    // Costs are summed from level 0 up to the level before the given one, so a negative level (not
    // owned) gives 0. With costs 2, 4 and 10, level 2 gives 6. The sum is held at INT_MAX so that
    // huge costs cannot overflow the callers' int values.
    for (int l = 0; l < std::min(level, kMaxLevel); ++l) cards = std::min<std::int64_t>(cards + catalogue.GetJetskiCardsToNextLevel(l), INT_MAX);
    return cards;
}

// The level a jetski reaches by spending its cards.
int PotentialLevel(const cJetskiData& catalogue, int level, std::int64_t cards) {
    // Pays level by level until the cards or the levels run out. With costs 2 and 4 from level 0,
    // 5 cards pay the first level and leave 3, which do not cover 4, so the result is 1. Exactly 6
    // cards give 2, because a remainder of 0 still counts as paid.
    while (cards >= 1 && level <= kMaxLevel - 1) {
        cards -= catalogue.GetJetskiCardsToNextLevel(level);
        if (cards >= 0) ++level;
    }
    return level;
}

// A level beyond the jetski's point table, or a negative one, is worth 0 instead of reading
// outside the table.
int PointValue(const cJetskiData& catalogue, eJetski jetski, int level) {
    const std::vector<int>& points = catalogue.GetJetskiSetup(jetski).m_PointValue;
    return level >= 0 && level < static_cast<int>(points.size()) ? points[static_cast<size_t>(level)] : 0;
}

template <class T>
T Pick(const std::vector<T>& list) {
    // The list must not be empty; the callers test that first. The size is passed as the upper
    // bound, so the range has to exclude it for the index to stay inside the list.
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

void cCelebrationScreen::Initialise() {
    // OnEnable calls this on each showing, so the registration in Main and the link lookup are
    // kept to the first call.
    if (m_bInitialised) return;
    m_bInitialised = true;
    Main::CelebrationScreen = this;
    Main::ClassInitialised(this);
    m_JetskiCardsDrawn.reserve(16);
    m_JetskiVariations.reserve(8);
    m_PotentialRewards.reserve(8);
    m_JetskiCardsAwarded.reserve(8);
    ResolveLinks();
}

const char* cCelebrationScreen::ChestSourceToString(eChestSource source) {
    // A bought chest and a skipped wait are both reported as "buy". The return after the switch
    // covers values outside the enum.
    switch (source) {
        case eChestSource::NOT_SET: return "not set";
        case eChestSource::BUY:
        case eChestSource::SKIP: return "buy";
        case eChestSource::TIMEOUT: return "timeout";
        case eChestSource::FREE: return "free";
        case eChestSource::RACE: return "race";
    }
    return "not set";
}

// Decides whether Open also presents the chest or only grants it. Without a UI manager the page
// counts as not shown.
bool cCelebrationScreen::PageShown() const {
    cUIManager* ui = Main::UIManager.get();
    return ui && ui->IsPageActive(cPage::CELEBRATION_SCREEN);
}

bool cCelebrationScreen::IsOwned(eJetski jetski) const {
    // Without a save record nothing counts as owned.
    const Record* record = Main::SaveDataPlayer();
    return record && record->IsJetskiOwned(jetski);
}

// ---------------------------------------------------------------- the opening

void cCelebrationScreen::OpenChest() { Open(); }

// Works in a fixed order: check, roll the amounts, draw the cards, grant them, start the
// presentation, consume the slot. It returns false only from the checks at the top, before the
// record is changed, so a false result means that nothing was given.
bool cCelebrationScreen::Open() {
    cMetagameManager* metagame = LiveCheck::Need(Main::MetagameManager, "cCelebrationScreen", "MetagameManager");
    Record* record = Main::SaveDataPlayer();
    if (!metagame || !record) return false;
    // Everything the grant needs is checked before anything is granted: a chest that cannot be
    // opened stays where it is.
    const eChestSlot slot = metagame->m_OpenChestFromSlot;
    if (slot == eChestSlot::NOT_AVAILABLE) {
        engine::Log::Error("OpenChest: no chest slot was chosen to open; nothing is granted");
        return false;
    }
    const eChestType type = record->GetChestTypeFromSlot(slot);
    if (type == eChestType::NOT_SET) {
        engine::Log::Error("OpenChest: " + engine::EnumToString(slot) + " holds no chest; nothing is granted");
        return false;
    }
    cChestData* chest = metagame->GetChestData(type);
    if (!chest) {
        engine::Log::Error("OpenChest: the " + engine::EnumToString(type) + " chest in " + engine::EnumToString(slot) +
                           " has no definition; nothing is granted and the chest stays");
        return false;
    }
    const cJetskiData& catalogue = Catalogue();

    // Only the first chest comes in here: it rolls how many cards are to pass before a new jetski,
    // starting from at least 4. The preference key marks the roll as done, so that later chests go
    // on with the countdown kept in the record.
    if (!engine::PlayerPrefs::HasKey(PREFS_KEY_NEW_JETSKI_INDEX)) {
        record->SetNewJetskiCardIndex(engine::Random::Range(4, GetNumberOfCardsForNewJetski()));
        engine::PlayerPrefs::SetInt(PREFS_KEY_NEW_JETSKI_INDEX, 1);
        engine::PlayerPrefs::Save();
    }
    // Zero means not computed yet. The value is one more than the cost of all levels together, and
    // ReachedMaxCardsLimit adds the same one on its side, so the two have to be changed together.
    if (m_CardsForMaxJetskiLevel == 0)
        m_CardsForMaxJetskiLevel = static_cast<int>(std::min<std::int64_t>(1 + CardsBelowLevel(catalogue, kMaxLevel), INT_MAX));
    // Asked once and kept, so that one opening is either presented in full or not at all.
    const bool shown = PageShown();
    if (shown) SetUpPage();
    const eChestSource source = metagame->GetChestSource();
    if (shown) ShowChestModel(type);

    const int coins = chest->GetRandomCoinsReward();
    m_GoldPopup.m_Amount = coins;
    // Has to run before the coins are added to the record, because SetUpPopup adds the amount to
    // the balance it is given.
    if (shown) SetUpPopup(m_GoldPopup, record->Coins());
    record->SetCoins(record->Coins() + coins);
    m_GemPopup.m_Amount = chest->GetRandomGemsReward();

    m_JetskiCardsAwarded.clear();
    m_JetskiVariations.clear();
    m_JetskiCardsDrawn.clear();
    int toDraw = chest->m_CardsAmount;
    // These chests carry a fixed list instead of a random draw. A list of A, A, B draws three
    // cards but notes two jetskis, and with toDraw at 0 no random card is added to it.
    if (type == eChestType::JETSKI_PACK || type == eChestType::COUPON) {
        for (eJetski jetski : chest->m_JetskiCards) {
            m_JetskiCardsDrawn.push_back(jetski);
            if (InCatalogue(jetski)) AddMissing(m_JetskiVariations, jetski);
        }
        toDraw = 0;
    }
    if (shown) {
        // The gem balance is still the one before the award here. The two flags let GoToNextReward
        // pass over a pop-up whose amount is zero.
        SetUpPopup(m_GemPopup, record->Gems());
        m_bShowGoldPopup = m_GoldPopup.m_Amount != 0;
        m_bShowGemsPopup = m_GemPopup.m_Amount != 0;
    }
    record->SetGems(record->Gems() + m_GemPopup.m_Amount);
    // Sent after both balances were written, since the events carry the new balance next to the
    // change.
    SendChestRewardEvent("coins", coins, record->Coins(), source);
    SendChestRewardEvent("gems", m_GemPopup.m_Amount, record->Gems(), source);
    if (shown) ReleaseJetskiInstance();

    // The chest after the upgrade tutorial brings the tutorial's new jetski.
    const bool tutorialJetski =
        !record->IsFTUETypeComplete(eFTUETypes::WIN_NEW_JETSKI) && record->IsFTUETypeComplete(eFTUETypes::UPGRADE_JETSKI);
    // The tutorial jetski takes the place of one random card: a chest of 8 draws 7 more, and a
    // chest without cards still gives the jetski.
    if (tutorialJetski) {
        AddMissing(m_JetskiVariations, eJetski::JETSKI_5);
        m_JetskiCardsDrawn.push_back(eJetski::JETSKI_5);
        toDraw = std::max(toDraw - 1, 0);
    }
    // Must come before the draw, which tests m_ForbiddenJetski for its candidates.
    FindForbiddenJetskis();
    DrawJetskiCards(toDraw);

    // A gift code's jetski cards come in the gift chest it put in SLOT_FREE_2; the jetski was
    // copied into the chest's data with the amounts, so the settings page closing first (which
    // clears the record's popup type) changes nothing.
    const eJetski gift = chest->m_GiftJetski != eJetski::NOT_SET ? chest->m_GiftJetski : record->JetskiPopupType();
    // Replaces the whole draw: a gift chest of 8 cards gives 8 cards of the one jetski. A negative
    // amount counts as none. DrawJetskiCards has run by now, so its card counters have moved on
    // all the same.
    if (type == eChestType::GIFT && slot == eChestSlot::SLOT_FREE_2 && InCatalogue(gift))
        m_JetskiCardsDrawn.assign(static_cast<size_t>(std::max(chest->m_CardsAmount, 0)), gift);
    // Event chests override the draw as well, either with copies of one fixed jetski or with no
    // cards at all.
    switch (type) {
        case eChestType::NEWYEARJETSKI:
            m_JetskiCardsDrawn.assign(static_cast<size_t>(std::max(chest->m_CardsAmount, 0)), eJetski::JETSKI_27);
            break;
        case eChestType::SCHOOLOPEN:
            m_JetskiCardsDrawn.assign(static_cast<size_t>(std::max(chest->m_CardsAmount, 0)), eJetski::JETSKI_26);
            break;
        case eChestType::CHRISTMAS_A:
        case eChestType::CHRISTMAS_B:
        case eChestType::CHRISTMAS_C:
        case eChestType::CHRISTMAS_D:
        case eChestType::NEWYEARBORUN: m_JetskiCardsDrawn.clear(); break;
        default: break;
    }

    // Cards are taken from the back, so the jetski drawn first is granted last. The awarded list
    // follows that order and the pop-ups follow the list, which puts a new jetski, drawn ahead of
    // the random cards, at the end of the show.
    while (!m_JetskiCardsDrawn.empty()) {
        const eJetski jetski = m_JetskiCardsDrawn.back();
        m_JetskiCardsDrawn.pop_back();
        if (InCatalogue(jetski)) Grant(jetski, type);
        else if (jetski != eJetski::NOT_SET)
            engine::Log::Error("OpenChest: a card of " + engine::EnumToString(jetski) + ", which is no jetski of the catalogue, is skipped");
    }
    // Set only after the grant. The tutorialJetski value from before the draw decides, so the
    // chest that brought the jetski is also the one that ends this tutorial step.
    if (tutorialJetski) record->SetFTUETypeComplete(eFTUETypes::WIN_NEW_JETSKI, true);
    if (shown) StartPresentation();

    // The awarded list is still whole at this point; PrepareJetskiPopup takes entries out of it
    // only later, as the pop-ups come up.
    sOpenedChest opened{slot, type, source, coins, m_GemPopup.m_Amount, m_JetskiCardsAwarded};
    // Kept because Leave needs the type long after the slot has been consumed.
    m_OpenedChestType = type;
    metagame->ChestContentsConsumed();
    if (shown) SortCanvases();
    OnChestOpened.Raise(opened);
    return true;
}

// Gives one card, and relies on Open having checked the record. The first card of a jetski not
// owned unlocks it, and further ones in the same chest count as cards: three cards of a new jetski
// unlock it and add two, and the awarded entry reads new, amount 3.
void cCelebrationScreen::Grant(eJetski jetski, eChestType chest) {
    Record* record = Main::SaveDataPlayer();
    const bool owned = record->IsJetskiOwned(jetski);
    auto awarded = std::find_if(m_JetskiCardsAwarded.begin(), m_JetskiCardsAwarded.end(),
                                [jetski](const sJetskiCard& card) { return card.type == jetski; });
    // One entry for each jetski, with the amount counted up. The new flag stays as the first card
    // set it, although the jetski is owned by the time the second card arrives.
    if (awarded != m_JetskiCardsAwarded.end()) ++awarded->amount;
    else m_JetskiCardsAwarded.push_back({jetski, !owned, 1});
    const std::string name = engine::EnumToString(jetski);
    if (owned) {
        record->AddJetskiCard(jetski, 1);
        const int level = record->GetJetskiLevel(jetski);
        // A jetski at its top level needs no further cards.
        const int toNext = level < kMaxLevel ? Catalogue().GetJetskiCardsToNextLevel(level) : 0;
        VmSDK::addEvent("card-received", "cards", name, std::nullopt, record->GetJetskiCards(jetski), toNext,
                        std::to_string(level), std::nullopt, std::nullopt, false);
    } else {
        // Raising the level is what unlocks the jetski, since one that is not owned has a level
        // below 0. No card is added for it.
        record->IncreaseJetskiLevel(jetski);
        VmSDK::addEvent("card-unlocked", "cards", name, engine::EnumToString(chest), std::nullopt, std::nullopt, std::nullopt,
                        std::nullopt, std::nullopt, false);
    }
}

void cCelebrationScreen::SendChestRewardEvent(const char* currency, int change, int balance, eChestSource source) const {
    VmSDK::addEvent("chest", "gc", std::string(currency), std::string(ChestSourceToString(source)), change, balance,
                    std::nullopt, std::nullopt, std::nullopt, false);
}

// ---------------------------------------------------------------- the card draw

void cCelebrationScreen::FindForbiddenJetskis() {
    // Bars the strongest one or two jetskis from random cards, so that the others can catch up.
    // Strength is the point value at the level a jetski would reach with the cards it already
    // holds, not at its present level.
    m_ForbiddenJetski.reset();
    const Record* record = Main::SaveDataPlayer();
    if (!record) return;
    const cJetskiData& catalogue = Catalogue();
    int potential[JETSKI_COUNT];
    int best = 0, leading = 0, unowned = 0;
    for (int i = 0; i < JETSKI_COUNT; ++i) {
        const int level = record->GetJetskiLevel(Jetski(i));
        // Jetskis not owned get -1, which keeps them out of the marking loop further down.
        potential[i] = level < 0 ? -1 : PotentialLevel(catalogue, level, record->GetJetskiCards(Jetski(i)));
        if (level < 0) {
            // Despite its name, leading counts each owned jetski that would not yet reach the top
            // level, not just the best ones.
            ++unowned;
        } else if (potential[i] <= kMaxLevel - 1) {
            best = std::max(best, PointValue(catalogue, Jetski(i), potential[i]));
            ++leading;
        }
    }
    for (int i = 0; i < JETSKI_COUNT; ++i)
        if (potential[i] >= 0 && potential[i] != kMaxLevel && PointValue(catalogue, Jetski(i), potential[i]) == best)
            m_ForbiddenJetski.set(static_cast<size_t>(i));
    const int forbidden = static_cast<int>(m_ForbiddenJetski.count());
    // The bar is dropped where it would leave too little to draw from. With values 10, 30, 30 and
    // 20 the two at 30 are barred; with three at 30, or when all share the same value, none is. It
    // is dropped as well for a single candidate, and for two or fewer once each jetski is owned.
    if (leading == 1 || forbidden == leading || forbidden > 2 || (unowned == 0 && leading <= 2)) m_ForbiddenJetski.reset();
}

// Gives the number of cards between new jetskis, which depends on how far the player has come
// through the drop-rate groups.
int cCelebrationScreen::GetNumberOfCardsForNewJetski() const {
    const cJetskiData& catalogue = Catalogue();
    const std::vector<int>& groups = catalogue.m_UnlockGroupNewJetskiCards;
    if (groups.empty()) {
        const int fallback = cTweakablesManager::RegisteredOrDefaults().m_NewJetskiAfterCards;
        engine::Log::Error("Couldn't get number of cards for next jetski (jetski data m_UnlockGroupNewJetskiCards count = " +
                           std::to_string(groups.size()) + "), default value will be used -> " + std::to_string(fallback));
        return fallback;
    }
    // Starts from the highest group the player owns a jetski of. The search starts at 0, so a
    // player without jetskis is in group 0.
    int group = 0;
    for (int i = 0; i < JETSKI_COUNT; ++i)
        if (IsOwned(Jetski(i))) group = std::max(group, catalogue.GetJetskiSetup(Jetski(i)).m_DropRateDeck);
    bool left = false;
    for (int i = 0; i < JETSKI_COUNT && !left; ++i)
        left = !IsOwned(Jetski(i)) && catalogue.GetJetskiSetup(Jetski(i)).m_DropRateDeck == group;
    // When the group is complete the next one counts. With the table 10, 20, 30 and groups 0 and 1
    // fully owned, group 2 gives 30; beyond the end of the table the last entry goes on being
    // used.
    if (!left) ++group;
    return groups[static_cast<size_t>(std::min(group, static_cast<int>(groups.size()) - 1))];
}

bool cCelebrationScreen::ReachedMaxCardsLimit(eJetski jetski) const {
    const Record* record = Main::SaveDataPlayer();
    // Without a record each jetski counts as full, so no card goes to it.
    if (!record) return true;
    // Cards drawn for this chest are not in the record yet, so they are counted here. Otherwise
    // one chest could push a jetski past its limit.
    const std::int64_t drawn = std::count(m_JetskiCardsDrawn.begin(), m_JetskiCardsDrawn.end(), jetski);
    const std::int64_t total =
        record->GetJetskiCards(jetski) + 1 + CardsBelowLevel(Catalogue(), record->GetJetskiLevel(jetski)) + drawn;
    // Cards spent on past levels, cards held and cards drawn are compared with the cost of all
    // levels. If that cost is 100, then 60 spent, 30 held and 10 drawn give 101 against a limit of
    // 101, and the jetski takes no more.
    return total >= m_CardsForMaxJetskiLevel;
}

// Appends n cards to m_JetskiCardsDrawn and moves the two counters in the record on. Cards already
// in the list, such as a pack's or the tutorial's, stay and count towards the limits. It grants
// nothing itself; Open does that from the finished list.
void cCelebrationScreen::DrawJetskiCards(int n) {
    Record* record = Main::SaveDataPlayer();
    if (!record) return;
    const cJetskiData& catalogue = Catalogue();
    const bool upgradeTutorialDone = record->IsFTUETypeComplete(eFTUETypes::UPGRADE_JETSKI);

    // The card index runs round the cards between new jetskis.
    const int cardsPerNewJetski = std::max(GetNumberOfCardsForNewJetski(), 1);
    const std::int64_t advanced = static_cast<std::int64_t>(record->GetCurrentCardIndex()) + std::max(n, 0);
    // The second modulo keeps the result at 0 or above even for a negative stored index. With 10
    // cards per new jetski, index 7 and 5 cards give 12, which wraps to 2.
    const int cardIndex = static_cast<int>(((advanced % cardsPerNewJetski) + cardsPerNewJetski) % cardsPerNewJetski);
    record->SetCurrentCardIndex(cardIndex);

    // Before the upgrade tutorial a card of the first owned common jetski, to upgrade it with.
    if (!upgradeTutorialDone && n >= 1) {
        for (int i = 0; i < JETSKI_COUNT; ++i) {
            // A jetski that is not common is passed over even when it is owned. If no owned jetski
            // is common, n stays as it is and the random draw fills the chest.
            if (!IsOwned(Jetski(i)) || catalogue.GetJetskiSetup(Jetski(i)).m_Rarity != Enums::eJetskiRarity::COMMON) continue;
            AddMissing(m_JetskiVariations, Jetski(i));
            m_JetskiCardsDrawn.push_back(Jetski(i));
            --n;
            break;
        }
    }
    // At least one type is allowed, whatever the tweakable says.
    const int types = std::max(1, cTweakablesManager::RegisteredOrDefaults().m_MaxJetskiTypesAwardedPerChest);

    // A new jetski once the new-jetski index has run out.
    int newJetskiIndex = record->GetNewJetskiCardIndex() - n;
    const bool drawnOwned = std::all_of(m_JetskiCardsDrawn.begin(), m_JetskiCardsDrawn.end(),
                                        [this](eJetski j) { return !InCatalogue(j) || IsOwned(j); });
    // A chest that already holds a jetski not owned yet gets no second one here. The index is then
    // stored at zero or below, and a later chest that draws cards meets the condition again.
    if (n >= 1 && newJetskiIndex <= 0 && drawnOwned && upgradeTutorialDone) {
        // The next countdown covers the rest of the current round plus a random part of up to one
        // more round. With 10 cards per round and card index 2 it lies between 8 and 18.
        newJetskiIndex = engine::Random::Range(0, cardsPerNewJetski + 1) + cardsPerNewJetski - cardIndex;
        int lowestGroup = INT_MAX;
        for (int i = 0; i < JETSKI_COUNT; ++i) {
            const int group = catalogue.GetJetskiSetup(Jetski(i)).m_DropRateDeck;
            // Jetskis with a negative group are never given this way. When no candidate is left
            // the lowest group stays at INT_MAX, no jetski matches it and the pool remains empty.
            if (!IsOwned(Jetski(i)) && group >= 0) lowestGroup = std::min(lowestGroup, group);
        }
        m_PotentialRewards.clear();
        for (int i = 0; i < JETSKI_COUNT; ++i)
            if (!IsOwned(Jetski(i)) && catalogue.GetJetskiSetup(Jetski(i)).m_DropRateDeck == lowestGroup &&
                !m_ForbiddenJetski.test(static_cast<size_t>(i)))
                m_PotentialRewards.push_back(Jetski(i));
        if (!m_PotentialRewards.empty()) {
            const eJetski jetski = Pick(m_PotentialRewards);
            m_JetskiCardsDrawn.push_back(jetski);
            AddMissing(m_JetskiVariations, jetski);
            // The new jetski uses up one of the chest's cards.
            --n;
        }
    }
    // Written on each draw, so the countdown also moves for chests that bring no new jetski.
    record->SetNewJetskiCardIndex(newJetskiIndex);

    // Each card first looks among the jetskis already in the chest, once the type limit is
    // reached, and otherwise among all the owned ones. The pools are built anew for each card,
    // because the card before it may have filled a jetski up.
    for (int card = 0; card < n; ++card) {
        eJetski chosen = eJetski::NOT_SET;
        if (static_cast<int>(m_JetskiVariations.size()) >= types) {
            // The jetskis already in the chest, up to the first that is full (which leaves it).
            m_PotentialRewards.clear();
            for (auto it = m_JetskiVariations.begin(); it != m_JetskiVariations.end(); ++it) {
                if (ReachedMaxCardsLimit(*it)) {
                    // Erasing invalidates the iterator, so the loop has to end here. The list is
                    // now one short, and if that brings it below the limit the next block runs for
                    // this same card and may bring in another jetski.
                    m_JetskiVariations.erase(it);
                    break;
                }
                if (IsOwned(*it) && !m_ForbiddenJetski.test(static_cast<size_t>(*it)))
                    m_PotentialRewards.push_back(*it);
            }
            if (!m_PotentialRewards.empty()) chosen = Pick(m_PotentialRewards);
        }
        if (static_cast<int>(m_JetskiVariations.size()) < types) {
            // Room for another jetski: any owned one that can still take a card.
            m_PotentialRewards.clear();
            for (int i = 0; i < JETSKI_COUNT; ++i) {
                const eJetski jetski = Jetski(i);
                if (IsOwned(jetski) && record->GetJetskiLevel(jetski) <= kMaxLevel - 1 && !ReachedMaxCardsLimit(jetski) &&
                    !m_ForbiddenJetski.test(static_cast<size_t>(i)))
                    m_PotentialRewards.push_back(jetski);
            }
            if (!m_PotentialRewards.empty()) chosen = Pick(m_PotentialRewards);
        }
        // With no jetski able to take a card, NOT_SET goes into the list. Open skips it silently,
        // so the chest then gives fewer cards than its amount.
        m_JetskiCardsDrawn.push_back(chosen);
        if (chosen != eJetski::NOT_SET) AddMissing(m_JetskiVariations, chosen);
    }
}


// ---------------------------------------------------------------- the page: creation, showing

namespace {

using eState = cCelebrationScreen::eState;
constexpr const char* kWho = "cCelebrationScreen";
constexpr const char* kSortedCanvas = "ScreenHolder";
constexpr const char* kSortingLayer = "UI_sorting";
constexpr const char* kMaxLevelTerm = "UI/RESULTS/max";
constexpr const char* kResetTrigger = "Reset";

using ChestPageSteps::PlaySound;
using ChestPageSteps::SetShown;
// Fires a trigger the animator's controller has (models made for other pages may lack it).
void FireTrigger(engine::Animator* animator, const char* trigger) {
    if (!animator || !animator->runtimeAnimatorController()) return;
    const int id = engine::Animator::StringToHash(trigger);
    if (animator->HasParameter(id)) animator->SetTrigger(id);
}
// GoToNextReward steps through the states by number, so the order of the enum is the order of the
// rewards: gold, gems, jetskis, finished.
int State(eState s) { return static_cast<int>(s); }

}  // namespace

// The strings are the names by which authored values find their members, so they have to match the
// content letter for letter.
void cCelebrationScreen::DeclareFields(engine::FieldTable<cCelebrationScreen>& f) {
    using S = cCelebrationScreen;
    f.Add("m_Animation", &S::m_Animation);
    f.Add("m_GoldPopup", &S::m_GoldPopup);
    f.Add("m_GemPopup", &S::m_GemPopup);
    f.Add("m_ChestHolder", &S::m_ChestHolder);
    f.Add("m_JetskiDuplicateOffset", &S::m_JetskiDuplicateOffset);
    f.Add("m_JetskiPopupHolder", &S::m_JetskiPopupHolder);
    f.Add("m_NewJetskiHolder", &S::m_NewJetskiHolder);
    f.Add("m_NewJetskiHolderAnimator", &S::m_NewJetskiHolderAnimator);
    f.Add("m_JetskiNameText", &S::m_JetskiNameText);
    f.Add("m_JetskiPrefabHolderDuplicate", &S::m_JetskiPrefabHolderDuplicate);
    f.Add("m_JetskiPrefabHolderNew", &S::m_JetskiPrefabHolderNew);
    f.Add("m_JetskiLevelText", &S::m_JetskiLevelText);
    f.Add("m_JetskiProgressText", &S::m_JetskiProgressText);
    f.Add("m_JetskiGreenProgressBar", &S::m_JetskiGreenProgressBar);
    f.Add("m_JetskiProgressBar", &S::m_JetskiProgressBar);
    f.Add("m_CardsAmountText", &S::m_CardsAmountText);
    f.Add("m_JetskiUpgradeAvaialbleText", &S::m_JetskiUpgradeAvaialbleText);
    f.Add("m_JetskiUpgradeAvailableIcon", &S::m_JetskiUpgradeAvailableIcon);
    f.Add("m_NewJetskiCommonText", &S::m_NewJetskiCommonText);
    f.Add("m_NewJetskiRareText", &S::m_NewJetskiRareText);
    f.Add("m_NewJetskiEpicText", &S::m_NewJetskiEpicText);
    f.Add("m_StarImage", &S::m_StarImage);
    f.Add("m_JetskiCommonFrame", &S::m_JetskiCommonFrame);
    f.Add("m_JetskiRareFrame", &S::m_JetskiRareFrame);
    f.Add("m_JetskiEpicFrame", &S::m_JetskiEpicFrame);
    f.Add("m_Pointer", &S::m_Pointer);
}

void cCelebrationScreen::ResolveLinks() {
    engine::GameObject& self = gameObject();
    // The page animation is on the content itself unless a path names another one.
    if (!m_Animation.Get(self)) m_Animation.Set(GetComponent<engine::Animation>());
    // Links are looked up here from the page's own object, and the other methods read them through
    // get(). A new link therefore needs its lookup in this method too.
    for (cPopup* popup : {&m_GoldPopup, &m_GemPopup}) {
        popup->m_PopupHolder.Get(self);
        popup->m_OverallAmountText.Get(self);
        popup->m_AwardedAmountText.Get(self);
    }
    for (GameObjectLink* link : {&m_ChestHolder, &m_JetskiPopupHolder, &m_NewJetskiHolder, &m_JetskiPrefabHolderDuplicate,
                                 &m_JetskiPrefabHolderNew, &m_JetskiUpgradeAvaialbleText, &m_JetskiUpgradeAvailableIcon,
                                 &m_NewJetskiCommonText, &m_NewJetskiRareText, &m_NewJetskiEpicText, &m_StarImage,
                                 &m_JetskiCommonFrame, &m_JetskiRareFrame, &m_JetskiEpicFrame})
        link->Get(self);
    for (TextLink* link : {&m_JetskiLevelText, &m_JetskiProgressText, &m_CardsAmountText}) link->Get(self);
    for (TextLink& link : m_JetskiNameText) link.Get(self);
    m_JetskiDuplicateOffset.Get(self);
    m_NewJetskiHolderAnimator.Get(self);
    m_Pointer.Get(self);
    // The bars get their width range before PrepareJetskiPopup fills them.
    for (engine::ui::ObjectLink<cProgressBar>* link : {&m_JetskiGreenProgressBar, &m_JetskiProgressBar})
        if (cProgressBar* bar = link->Get(self)) bar->Initialise(PROGRESS_BAR_MIN_WIDTH, PROGRESS_BAR_MAX_WIDTH);
}

void cCelebrationScreen::OnEnable() {
    // Must come first, as the opening below uses the links that it resolves.
    Initialise();
    m_bLeft = false;
    m_bNothingToOpen = false;
    m_OpenedChestType = eChestType::NOT_SET;
    // Collected afresh on each showing and before Open, which sorts these canvases and groups at
    // its end.
    celebrationChildrenCanvas.clear();
    for (engine::ui::Canvas* canvas : GetComponentsInChildren<engine::ui::Canvas>(true)) celebrationChildrenCanvas.emplace_back(canvas);
    celebrationSortingGroup.clear();
    for (engine::SortingGroup* group : GetComponentsInChildren<engine::SortingGroup>(true)) celebrationSortingGroup.emplace_back(group);
    // The school-opening quiz answered in full wins its prize once.
    if (TessarSingleton<TessarSchoolOpenData>::Instance().positiveAnswer > 4 && !TessarUserPrefs::GetBool(ALREADY_GOT_HAT_KEY, false)) {
        engine::Log::Error("全对");
        // The stored flag keeps later showings out of this branch.
        TessarUserPrefs::SetBool(ALREADY_GOT_HAT_KEY, true);
    }
    // Cleared for this visit; Leave sets it again while chests of the pack remain.
    if (cNationaldayChestScreen* nationalday = Main::NationaldayChestScreen.get()) nationalday->canOpenChest = false;
    // A page shown without a chest to open (none recorded, or its slot already consumed) grants
    // nothing and goes back to the title.
    m_bNothingToOpen = !Open();
}

void cCelebrationScreen::OnDisable() {
    // The jetski model is borrowed from a pool, so it goes back however the page was closed. The
    // chest model is handed back in ShowChestModel, before the next one is taken.
    ReleaseJetskiInstance();
    HidePointer();
}

// ---------------------------------------------------------------- the presentation steps of the opening

void cCelebrationScreen::SetUpPage() {
    cChestsScreen* chests = Main::ChestsScreen.get();
    Record* record = Main::SaveDataPlayer();
    // Opening a chest while the chests page runs its tutorial completes that tutorial step and
    // makes the page's buttons usable again. An opening at another time is only noted in
    // m_NonFTUEChestOpened.
    if (chests && chests->HasActiveFTUE()) {
        if (cUIManager* ui = Main::UIManager.get())
            if (cPage* page = ui->TryGetPage(cPage::CHESTS_SCREEN)) page->SetButtonsInteractable(true);
        if (record && !record->IsFTUETypeComplete(eFTUETypes::CHEST)) record->SetFTUETypeComplete(eFTUETypes::CHEST, true);
    } else {
        m_NonFTUEChestOpened = true;
    }
    // Both states are set, so nothing from the last visit is left for Update to act on.
    m_State = m_TargetState = eState::TAP_TO_OPEN;
    m_CardIncoming = false;
}

void cCelebrationScreen::ShowChestModel(eChestType type) {
    cMetagameManager* metagame = Main::MetagameManager.get();
    if (!metagame) return;
    metagame->ReturnChestToPool(m_ChestInstance.get(), true);
    // Cleared before the next one is fetched, so a failed fetch leaves null rather than a model
    // already handed back. FireChestTrigger and ScatterFish do nothing in that case.
    m_ChestInstance = nullptr;
    cChestInstance* chest = metagame->GetChestFromPool(type, true);
    if (!chest) return;
    // Every opening starts from the closed chest dropping in.
    if (engine::Animator* animator = chest->m_Animator.get(); animator && animator->runtimeAnimatorController()) animator->Rebind();
    // Without a holder the chest stands directly under the page content.
    engine::GameObject* holder = m_ChestHolder.get() ? m_ChestHolder.get() : &gameObject();
    chest->Reset(&holder->transform(), true, true);
    m_ChestInstance = chest;
}

// The balance has to be the one before the award: 200 held and 50 won show 50 and 250. Passing the
// new balance would count the award twice.
void cCelebrationScreen::SetUpPopup(cPopup& popup, int balance) {
    cGlobalData::SetFormattedNumber(popup.m_AwardedAmountText.get(), popup.m_Amount);
    cGlobalData::SetFormattedNumber(popup.m_OverallAmountText.get(), balance + popup.m_Amount);
}

void cCelebrationScreen::StartPresentation() {
    // In TAP_TO_OPEN this hides all the pop-ups, so none from the last visit shows beside the
    // closed chest.
    ActivatePopupsBasedOnState();
    PlaySound(cAudioManager::CHEST_FALL);
    ShowPointer(POINTER_DELAY_CLOSED);
    SetShown(m_NewJetskiHolder.get(), false);
}

void cCelebrationScreen::SortCanvases() {
    cUIManager* ui = Main::UIManager.get();
    // The number of pages in the draw order serves as the sorting order, so 4 pages give 4. The
    // canvas named ScreenHolder is put on its own sorting layer instead and keeps its order.
    const int order = ui ? static_cast<int>(ui->GetPageDrawOrder().size()) : 0;
    for (auto& ref : celebrationChildrenCanvas)
        if (engine::ui::Canvas* canvas = ref.get()) {
            if (canvas->gameObject().name() == kSortedCanvas) canvas->setSortingLayerName(kSortingLayer);
            else canvas->setSortingOrder(order);
        }
    for (auto& ref : celebrationSortingGroup)
        if (engine::SortingGroup* group = ref.get()) group->setSortingOrder(order);
}

void cCelebrationScreen::FireChestTrigger(const char* trigger) {
    cChestInstance* chest = m_ChestInstance.get();
    FireTrigger(chest ? chest->m_Animator.get() : nullptr, trigger);
}

void cCelebrationScreen::ScatterFish() {
    cChestInstance* chest = m_ChestInstance.get();
    if (cFishGlobalFlock* fish = chest ? chest->m_FishFlock.get() : nullptr) fish->FishAway();
}

void cCelebrationScreen::ShowPointer(float delay) {
    cUIFinger* pointer = m_Pointer.get();
    if (!pointer) return;
    pointer->m_fEnableTime = delay;
    // Shown again, the finger waits its new time before it plays.
    SetShown(&pointer->gameObject(), false);
    SetShown(&pointer->gameObject(), true);
}

void cCelebrationScreen::HidePointer() {
    if (cUIFinger* pointer = m_Pointer.get()) SetShown(&pointer->gameObject(), false);
}

// ---------------------------------------------------------------- the frames of the page

bool cCelebrationScreen::InputDetected() {
    // Only the frame in which the first touch begins counts, so one tap advances one step and a
    // finger held down does not run through the rewards.
    return engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

void cCelebrationScreen::Update() {
    // Handled ahead of the transition test, so a page without a chest goes away even while a
    // transition runs. The flag is cleared first, which makes this happen once.
    if (m_bNothingToOpen) {
        m_bNothingToOpen = false;
        m_bLeft = true;
        PageCalls::Hide(kWho, cPage::CELEBRATION_SCREEN);
        if (cGameManager* game = LiveCheck::Need(Main::GameManager, kWho, "GameManager")) game->StartState(cGameManager::TITLE_SCREEN);
        return;
    }
    cUIManager* ui = Main::UIManager.get();
    const cGameManager* game = Main::GameManager.get();
    // Taps during a transition are ignored. m_bLeft keeps a page that has been left, but is still
    // visible, from leaving a second time.
    if ((ui && ui->IsTransitioning()) || (game && game->IsTransitioning()) || m_bLeft) return;
    switch (m_State) {
        case eState::TAP_TO_OPEN:
            if (!InputDetected()) return;
            FireChestTrigger(ANIM_CHEST_OPEN);
            FireChestTrigger(ANIM_CHEST_PFX);
            // The state changes with the tap itself, so further taps while the lid opens have no
            // effect.
            m_State = eState::CHEST_OPENING;
            PlaySound(cAudioManager::CHEST_OPEN);
            HidePointer();
            ScatterFish();
            return;
        case eState::CHEST_OPENING: return;  // the model's opening ends in ChestAnimationComplete
        case eState::FINISHED: Leave(); return;
        default: break;
    }
    if (m_State == m_TargetState) {
        // A pop-up is up: a tap sends it away.
        if (!InputDetected()) return;
        // Moves the target on, which makes it differ from m_State. The following frames then take
        // the branch below and wait for the out animation to finish.
        GoToNextReward();
        if (engine::Animation* animation = m_Animation.get()) animation->Play(ANIM_REWARD_OUT);
        PlaySound(cAudioManager::CARD_OUT);
        m_CardIncoming = false;
        ScatterFish();
        return;
    }
    // A pop-up is due: it comes once the page animation has stopped, or at a tap.
    const engine::Animation* animation = m_Animation.get();
    if ((!animation || !animation->isPlaying()) || (InputDetected() && !m_CardIncoming)) ShowPopupState();
}

void cCelebrationScreen::ShowPopupState() {
    // From here the two states are equal again and Update waits for a tap. For FINISHED no
    // animation starts; the pop-ups are only hidden, and the next frame outside a transition calls
    // Leave.
    m_State = m_TargetState;
    if (m_State != eState::FINISHED) {
        if (engine::Animation* animation = m_Animation.get()) animation->Play(ANIM_REWARD_IN);
        PlaySound(cAudioManager::CARD_IN);
        m_CardIncoming = true;
        FireChestTrigger(ANIM_CHEST_SHOW_REWARD);
        // Both states move on together, so the gems count as shown and not as still due.
        if (m_TargetState == eState::SHOW_GOLD && !m_bShowGoldPopup) m_State = m_TargetState = eState::SHOW_GEMS;
    }
    ActivatePopupsBasedOnState();
}

void cCelebrationScreen::ChestAnimationComplete() {
    // An event arriving in another state, such as a repeated one, must not start the rewards
    // again.
    if (m_State != eState::CHEST_OPENING) return;
    m_State = eState::READY_TO_SHOW_REWARDS;
    // Picks the first reward with something in it: 0 coins and 5 gems start with the gems. As
    // READY_TO_SHOW_REWARDS differs from the target, Update brings that pop-up in without a
    // further tap.
    m_TargetState = m_GoldPopup.m_Amount > 0 ? eState::SHOW_GOLD : m_GemPopup.m_Amount > 0 ? eState::SHOW_GEMS : eState::SHOW_JETSKI;
    ShowPointer(POINTER_DELAY_OPEN);
}

void cCelebrationScreen::GoToNextReward() {
    // Steps over empty rewards. After the gold, with no gems and two jetskis waiting, the target
    // goes to SHOW_GEMS, is not showable, and moves on to SHOW_JETSKI.
    for (;;) {
        HidePointer();
        m_TargetState = static_cast<eState>(State(m_TargetState) + 1);
        // Past the jetski step with entries left, the step is repeated. m_State is set back to
        // SHOW_GEMS so that it differs from the target; if both were SHOW_JETSKI, Update would
        // take the next jetski as already shown.
        if (State(m_TargetState) > State(eState::SHOW_JETSKI) && !m_JetskiCardsAwarded.empty()) {
            // The next jetski: its pop-up comes in again.
            m_State = eState::SHOW_GEMS;
            m_TargetState = eState::SHOW_JETSKI;
        }
        // Hidden above and shown again here, the finger starts its wait anew with the delay
        // ShowPointer last gave it.
        if (m_TargetState != eState::FINISHED)
            if (cUIFinger* pointer = m_Pointer.get()) SetShown(&pointer->gameObject(), true);
        bool showable = true;
        if (m_TargetState == eState::SHOW_GOLD) showable = m_bShowGoldPopup;
        else if (m_TargetState == eState::SHOW_GEMS) showable = m_bShowGemsPopup;
        else if (m_TargetState == eState::SHOW_JETSKI) showable = !m_JetskiCardsAwarded.empty();
        if (showable || State(m_TargetState) >= State(eState::FINISHED)) return;
    }
}

void cCelebrationScreen::TogglePopup(cPopup& popup, eState state) { SetShown(popup.m_PopupHolder.get(), m_State == state); }

void cCelebrationScreen::ActivatePopupsBasedOnState() {
    TogglePopup(m_GoldPopup, eState::SHOW_GOLD);
    TogglePopup(m_GemPopup, eState::SHOW_GEMS);
    // The jetski step shows and hides its own two holders, so it returns before they are switched
    // off below.
    if (m_State == eState::SHOW_JETSKI) {
        PrepareJetskiPopup();
        return;
    }
    SetShown(m_JetskiPopupHolder.get(), false);
    SetShown(m_NewJetskiHolder.get(), false);
    // Only past the last jetski does the model go back here; between two jetskis
    // PrepareJetskiPopup exchanges it.
    if (State(m_State) > State(eState::SHOW_JETSKI)) ReleaseJetskiInstance();
}

// ---------------------------------------------------------------- the jetski pop-up

void cCelebrationScreen::PrepareJetskiPopup() {
    if (m_JetskiCardsAwarded.empty()) return;
    // Copied, because the erase on the next line would leave a reference to the front entry
    // invalid. Taking the entry out is also what tells GoToNextReward how many jetskis remain.
    const sJetskiCard card = m_JetskiCardsAwarded.front();
    m_JetskiCardsAwarded.erase(m_JetskiCardsAwarded.begin());
    ReleaseJetskiInstance();
    const Record* record = Main::SaveDataPlayer();
    const cJetskiData& catalogue = Catalogue();
    const cJetskiData::cJetskiSetup& setup = catalogue.GetJetskiSetup(card.type);

    for (TextLink& link : m_JetskiNameText)
        if (engine::ui::Text* name = link.get()) name->setTerm(setup.GetName());
    // This only stores the type. The new offset takes effect when the pop-up holder is switched
    // off and on further down, so the call has to come before that.
    if (cCelebrationJetskiOffset* offset = m_JetskiDuplicateOffset.get()) offset->ChangeType(card.type);
    const Enums::eJetskiRarity rarity = setup.m_Rarity;
    using Enums::eJetskiRarity;
    if (!card.isNew) {
        SetShown(m_JetskiCommonFrame.get(), rarity == eJetskiRarity::COMMON);
        SetShown(m_JetskiRareFrame.get(), rarity == eJetskiRarity::RARE);
        SetShown(m_JetskiEpicFrame.get(), rarity == eJetskiRarity::EPIC);
    } else {
        if (cTitleScreen* title = Main::TitleScreen.get()) title->RecalculateNewJetskiViewedIcon();
        SetShown(m_NewJetskiCommonText.get(), rarity == eJetskiRarity::COMMON);
        SetShown(m_NewJetskiRareText.get(), rarity == eJetskiRarity::RARE);
        SetShown(m_NewJetskiEpicText.get(), rarity == eJetskiRarity::EPIC);
    }

    // The level as players count it (from 1), and the cards this chest gave.
    const int level = record ? std::max(record->GetJetskiLevel(card.type), 0) : 0;
    if (engine::ui::Text* text = m_JetskiLevelText.get()) text->setText(std::to_string(level + 1));
    if (engine::ui::Text* text = m_CardsAmountText.get()) text->setText(std::to_string(card.amount) + "x");
    cProgressBar* bar = m_JetskiProgressBar.get();
    cProgressBar* green = m_JetskiGreenProgressBar.get();
    if (level < kMaxLevel) {
        // The cards were granted in Open, so this count already includes the ones the pop-up
        // announces.
        const int cards = record ? record->GetJetskiCards(card.type) : 0;
        const int cost = catalogue.GetJetskiCardsToNextLevel(level);
        if (bar) bar->UpdateBar(cards, cost);
        // Having exactly the cost is enough. With 5 cards at a cost of 5 the upgrade icon, its
        // text and the green bar appear, and the title page is told to point to the jetski
        // selection.
        const bool upgrade = cards >= cost;
        if (upgrade)
            if (cTitleScreen* title = Main::TitleScreen.get()) title->m_bDisplayJetskiSelectCTA = true;
        SetShown(m_JetskiUpgradeAvailableIcon.get(), upgrade);
        SetShown(m_JetskiUpgradeAvaialbleText.get(), upgrade);
        if (green) {
            SetShown(&green->gameObject(), upgrade);
            if (upgrade) green->UpdateBar(cards, cost);
        }
    } else {
        // At the top level there is no next cost to measure against, so the bars are filled
        // completely and the count gives way to the term for the maximum.
        if (bar) bar->UpdateBar(1.0f);
        if (engine::ui::Text* text = m_JetskiProgressText.get()) text->setTerm(kMaxLevelTerm);
        SetShown(m_JetskiUpgradeAvailableIcon.get(), false);
        SetShown(m_JetskiUpgradeAvaialbleText.get(), false);
        if (green) {
            SetShown(&green->gameObject(), true);
            green->UpdateBar(1.0f);
        }
    }

    // A new jetski and a duplicate use different holders, and just one of them is up at a time.
    SetShown(m_NewJetskiHolder.get(), card.isNew);
    // Shown again, the duplicate pop-up's offset follows the jetski.
    SetShown(m_JetskiPopupHolder.get(), false);
    if (!card.isNew) SetShown(m_JetskiPopupHolder.get(), true);

    cCharacterManager* characters = LiveCheck::Need(Main::CharacterManager, kWho, "CharacterManager");
    cJetski* model = characters ? characters->GetJetskiFromPool(card.type) : nullptr;
    // Without a model the pop-up keeps its texts and bars and just shows no jetski.
    if (!model) return;
    engine::GameObject* holder = card.isNew ? m_JetskiPrefabHolderNew.get() : m_JetskiPrefabHolderDuplicate.get();
    if (card.isNew) {
        FireTrigger(m_NewJetskiHolderAnimator.get(), kResetTrigger);
        PlaySound(cAudioManager::NEW_JETSKI_UNLOCKED);
    }
    engine::Transform& t = model->transform();
    t.SetParent(holder ? &holder->transform() : &transform(), false);
    // A pooled model may still carry the pose of its last use, so position, rotation and scale are
    // reset under the new parent.
    t.setLocalPosition(engine::Vector3::zero());
    t.setLocalRotation(engine::Quaternion::identity());
    t.setLocalScale(engine::Vector3::one());
    model->gameObject().SetActive(true);
    engine::MeshRenderer* renderer = model->m_Renderer.Get(model->gameObject());
    // The layer is changed from the renderer's object downwards, or for the whole model when it
    // has no renderer. ReleaseJetskiInstance resets the same part.
    cGlobalData::SetLayerRecursively(renderer ? renderer->transform() : t, cGlobalData::Layer_UI);
    FireTrigger(model->m_Animator.get(), ANIM_JETSKI_IDLE);
    m_JetskiInstance = model;
    // The idle animation gets a moment to pose the model before its animator is stopped.
    Invoke("DisableJetskiInstanceAnimator", [this] { DisableJetskiInstanceAnimator(); }, JETSKI_ANIMATOR_STOP_DELAY);
}

void cCelebrationScreen::DisableJetskiInstanceAnimator() {
    cJetski* model = m_JetskiInstance.get();
    if (engine::Animator* animator = model ? model->m_Animator.get() : nullptr) animator->SetEnabled(false);
}

void cCelebrationScreen::ReleaseJetskiInstance() {
    cJetski* model = m_JetskiInstance.get();
    m_JetskiInstance = nullptr;
    // Cancelled even when no model is held. A call still pending could otherwise stop the animator
    // of the next jetski too early.
    CancelInvoke("DisableJetskiInstanceAnimator");
    if (!model) return;
    engine::MeshRenderer* renderer = model->m_Renderer.Get(model->gameObject());
    // The layer and the animator are put back before the model returns to the pool, so that
    // whoever takes it next does not receive it on the UI layer with a stopped animator.
    cGlobalData::SetLayerRecursively(renderer ? renderer->transform() : model->transform(), 0);
    if (engine::Animator* animator = model->m_Animator.get()) animator->SetEnabled(true);
    if (cCharacterManager* characters = Main::CharacterManager.get()) characters->ReturnJetskiToPool(model);
}

// ---------------------------------------------------------------- leaving

void cCelebrationScreen::Leave() {
    // Set before anything else, because the page can stay visible for some frames while a
    // transition runs and Update would otherwise call this again.
    m_bLeft = true;
    const cMetagameManager* metagame = Main::MetagameManager.get();
    // True while the main slot holds a chest whose time has not run out; the player is then kept
    // on the chests page.
    const bool mainChestWaits = metagame && metagame->IsMainSlotFull() && metagame->GetChestTimeLeft(eChestType::NOT_SET) > 0;
    if (const auto& events = Main::ScreenEventHelper) events->SetLastButton(std::string());

    // National Day pack chests still to open: the title page opens the next one.
    if (cNationaldayChestScreen* nationalday = Main::NationaldayChestScreen.get(); nationalday && nationalday->SurplusOpenTimes() > 0) {
        // One opening is used up for each pass: with 3 left, 2 remain after this. The game's state
        // is left alone on this path and only the page is hidden.
        nationalday->SetSurplusOpenTimes(nationalday->SurplusOpenTimes() - 1);
        nationalday->canOpenChest = true;
        engine::Log::Info(std::to_string(nationalday->SurplusOpenTimes()) + "====剩余宝箱次数");
        PageCalls::Hide(kWho, cPage::CELEBRATION_SCREEN);
        return;
    }

    cGameManager* game = LiveCheck::Need(Main::GameManager, kWho, "GameManager");
    if (!game) return;
    using S = cGameManager;
    // Read once before any StartState, so that the tests below compare the state the page was
    // opened from.
    const S::eState state = game->m_State;
    if (state == S::CHESTS_SCREEN) {
        cChestsScreen* chests = Main::ChestsScreen.get();
        if (mainChestWaits || (chests && chests->DisplayChestButtonCTA())) {
            game->StartState(S::CHESTS_SCREEN);
            PageCalls::Hide(kWho, cPage::CELEBRATION_SCREEN);
        } else {
            // The transition's end hides this page.
            game->TransitionToState(S::TITLE_SCREEN, false);
        }
        return;
    }
    // Tested ahead of the shop case, so a jetski pack or coupon opened from the title screen
    // returns to the title and not to the shop.
    if (state == S::LEVEL_COMPLETE || m_OpenedChestType == eChestType::JETSKI_PACK || m_OpenedChestType == eChestType::COUPON) {
        game->StartState(S::TITLE_SCREEN);
    } else if (state == S::TITLE_SCREEN || state == S::BUILD_SCREEN || state == S::CHARACTER_SELECT_DISPLAY || state == S::JETSKI_SELECT) {
        // Only the page is shown here; the game's state stays as it was.
        PageCalls::Show(kWho, cPage::SHOP_SCREEN);
    } else if (state == S::NEWYEARBORUN || state == S::NEWYEARJETSKI) {
        // The character pack's purchase was settled as its chest was consumed.
        game->StartState(S::TITLE_SCREEN);
    } else if (state == S::CHRISTMAS_SCREEN) {
        PageCalls::Show(kWho, cPage::CHRISTMAS_CHEST_SCREEN);
    } else {
        engine::Log::Error("Transition not implemented -> closing clebration screen and going nowhere (forcing title screen) -> " +
                           engine::EnumToString(state));
        game->StartState(S::TITLE_SCREEN);
    }
    // Shared by the branches above that have not returned. The next page or state is requested
    // first and this page is hidden last.
    PageCalls::Hide(kWho, cPage::CELEBRATION_SCREEN);
}

JETRACE_COMPONENT(cCelebrationScreen)
