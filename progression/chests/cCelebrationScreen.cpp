#include "progression/chests/cCelebrationScreen.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/Main.h"
#include "core/utilities/LiveCheck.h"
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

using Enums::eChestSlot;
using Enums::eChestType;
using Enums::eFTUETypes;
using Enums::eJetski;
using Record = cSaveDataComponent_Player::cSaveDataPlayer;

engine::Event<const cCelebrationScreen::sOpenedChest&> cCelebrationScreen::OnChestOpened;

namespace {

constexpr int kMaxLevel = cJetskiData::MAX_JETSKI_LEVEL;

eJetski Jetski(int i) { return static_cast<eJetski>(i); }

bool InCatalogue(eJetski jetski) {
    return static_cast<int>(jetski) >= 0 && static_cast<int>(jetski) < cCelebrationScreen::JETSKI_COUNT;
}

bool Contains(const std::vector<eJetski>& list, eJetski jetski) {
    return std::find(list.begin(), list.end(), jetski) != list.end();
}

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
    for (int l = 0; l < std::min(level, kMaxLevel); ++l) cards = std::min<std::int64_t>(cards + catalogue.GetJetskiCardsToNextLevel(l), INT_MAX);
    return cards;
}

// The level a jetski reaches by spending its cards.
int PotentialLevel(const cJetskiData& catalogue, int level, std::int64_t cards) {
    while (cards >= 1 && level <= kMaxLevel - 1) {
        cards -= catalogue.GetJetskiCardsToNextLevel(level);
        if (cards >= 0) ++level;
    }
    return level;
}

int PointValue(const cJetskiData& catalogue, eJetski jetski, int level) {
    const std::vector<int>& points = catalogue.GetJetskiSetup(jetski).m_PointValue;
    return level >= 0 && level < static_cast<int>(points.size()) ? points[static_cast<size_t>(level)] : 0;
}

template <class T>
T Pick(const std::vector<T>& list) {
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

void cCelebrationScreen::Awake() {
    Main::CelebrationScreen = this;
    Main::ClassInitialised(this);
    m_JetskiCardsDrawn.reserve(16);
    m_JetskiVariations.reserve(8);
    m_PotentialRewards.reserve(8);
    m_JetskiCardsAwarded.reserve(8);
}

const char* cCelebrationScreen::ChestSourceToString(eChestSource source) {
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

bool cCelebrationScreen::PageShown() const {
    cUIManager* ui = Main::UIManager.get();
    return ui && ui->IsPageActive(cPage::CELEBRATION_SCREEN);
}

bool cCelebrationScreen::IsOwned(eJetski jetski) const {
    const Record* record = Main::SaveDataPlayer();
    return record && record->IsJetskiOwned(jetski);
}

// ---------------------------------------------------------------- the opening

void cCelebrationScreen::OpenChest() {
    cMetagameManager* metagame = LiveCheck::Need(Main::MetagameManager, "cCelebrationScreen", "MetagameManager");
    Record* record = Main::SaveDataPlayer();
    if (!metagame || !record) return;
    // Everything the grant needs is checked before anything is granted: a chest that cannot be
    // opened stays where it is.
    const eChestSlot slot = metagame->m_OpenChestFromSlot;
    if (slot == eChestSlot::NOT_AVAILABLE) {
        engine::Log::Error("OpenChest: no chest slot was chosen to open; nothing is granted");
        return;
    }
    const eChestType type = record->GetChestTypeFromSlot(slot);
    if (type == eChestType::NOT_SET) {
        engine::Log::Error("OpenChest: " + engine::EnumToString(slot) + " holds no chest; nothing is granted");
        return;
    }
    cChestData* chest = metagame->GetChestData(type);
    if (!chest) {
        engine::Log::Error("OpenChest: the " + engine::EnumToString(type) + " chest in " + engine::EnumToString(slot) +
                           " has no definition; nothing is granted and the chest stays");
        return;
    }
    const cJetskiData& catalogue = Catalogue();

    if (!engine::PlayerPrefs::HasKey(PREFS_KEY_NEW_JETSKI_INDEX)) {
        record->SetNewJetskiCardIndex(engine::Random::Range(4, GetNumberOfCardsForNewJetski()));
        engine::PlayerPrefs::SetInt(PREFS_KEY_NEW_JETSKI_INDEX, 1);
        engine::PlayerPrefs::Save();
    }
    if (m_CardsForMaxJetskiLevel == 0)
        m_CardsForMaxJetskiLevel = static_cast<int>(std::min<std::int64_t>(1 + CardsBelowLevel(catalogue, kMaxLevel), INT_MAX));
    const bool shown = PageShown();
    if (shown) SetUpPage();
    const eChestSource source = metagame->GetChestSource();
    if (shown) ShowChestModel(type);

    const int coins = chest->GetRandomCoinsReward();
    m_GoldPopup.m_Amount = coins;
    record->SetCoins(record->Coins() + coins);
    m_GemPopup.m_Amount = chest->GetRandomGemsReward();

    m_JetskiCardsAwarded.clear();
    m_JetskiVariations.clear();
    m_JetskiCardsDrawn.clear();
    int toDraw = chest->m_CardsAmount;
    if (type == eChestType::JETSKI_PACK || type == eChestType::COUPON) {
        for (eJetski jetski : chest->m_JetskiCards) {
            m_JetskiCardsDrawn.push_back(jetski);
            if (InCatalogue(jetski)) AddMissing(m_JetskiVariations, jetski);
        }
        toDraw = 0;
    }
    if (shown) SetUpPopups();
    record->SetGems(record->Gems() + m_GemPopup.m_Amount);
    SendChestRewardEvent("coins", coins, record->Coins(), source);
    SendChestRewardEvent("gems", m_GemPopup.m_Amount, record->Gems(), source);
    if (shown) ReleaseJetskiModel();

    // The chest after the upgrade tutorial brings the tutorial's new jetski.
    const bool tutorialJetski =
        !record->IsFTUETypeComplete(eFTUETypes::WIN_NEW_JETSKI) && record->IsFTUETypeComplete(eFTUETypes::UPGRADE_JETSKI);
    if (tutorialJetski) {
        AddMissing(m_JetskiVariations, eJetski::JETSKI_5);
        m_JetskiCardsDrawn.push_back(eJetski::JETSKI_5);
        toDraw = std::max(toDraw - 1, 0);
    }
    FindForbiddenJetskis();
    DrawJetskiCards(toDraw);

    // A gift code's jetski cards come in the gift chest it put in SLOT_FREE_2.
    const eJetski gift = record->JetskiPopupType();
    if (type == eChestType::GIFT && slot == eChestSlot::SLOT_FREE_2 && InCatalogue(gift))
        m_JetskiCardsDrawn.assign(static_cast<size_t>(std::max(chest->m_CardsAmount, 0)), gift);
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

    while (!m_JetskiCardsDrawn.empty()) {
        const eJetski jetski = m_JetskiCardsDrawn.back();
        m_JetskiCardsDrawn.pop_back();
        if (InCatalogue(jetski)) Grant(jetski, type);
        else if (jetski != eJetski::NOT_SET)
            engine::Log::Error("OpenChest: a card of " + engine::EnumToString(jetski) + ", which is no jetski of the catalogue, is skipped");
    }
    if (tutorialJetski) record->SetFTUETypeComplete(eFTUETypes::WIN_NEW_JETSKI, true);
    if (shown) StartPresentation();

    sOpenedChest opened{slot, type, source, coins, m_GemPopup.m_Amount, m_JetskiCardsAwarded};
    metagame->ChestContentsConsumed();
    if (shown) SortCanvases();
    OnChestOpened.Raise(opened);
}

void cCelebrationScreen::Grant(eJetski jetski, eChestType chest) {
    Record* record = Main::SaveDataPlayer();
    const bool owned = record->IsJetskiOwned(jetski);
    auto awarded = std::find_if(m_JetskiCardsAwarded.begin(), m_JetskiCardsAwarded.end(),
                                [jetski](const sJetskiCard& card) { return card.type == jetski; });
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
    m_ForbiddenJetski.reset();
    const Record* record = Main::SaveDataPlayer();
    if (!record) return;
    const cJetskiData& catalogue = Catalogue();
    int potential[JETSKI_COUNT];
    int best = 0, leading = 0, unowned = 0;
    for (int i = 0; i < JETSKI_COUNT; ++i) {
        const int level = record->GetJetskiLevel(Jetski(i));
        potential[i] = level < 0 ? -1 : PotentialLevel(catalogue, level, record->GetJetskiCards(Jetski(i)));
        if (level < 0) {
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
    if (leading == 1 || forbidden == leading || forbidden > 2 || (unowned == 0 && leading <= 2)) m_ForbiddenJetski.reset();
}

int cCelebrationScreen::GetNumberOfCardsForNewJetski() const {
    const cJetskiData& catalogue = Catalogue();
    const std::vector<int>& groups = catalogue.m_UnlockGroupNewJetskiCards;
    if (groups.empty()) {
        const int fallback = cTweakablesManager::RegisteredOrDefaults().m_NewJetskiAfterCards;
        engine::Log::Error("Couldn't get number of cards for next jetski (jetski data m_UnlockGroupNewJetskiCards count = " +
                           std::to_string(groups.size()) + "), default value will be used -> " + std::to_string(fallback));
        return fallback;
    }
    int group = 0;
    for (int i = 0; i < JETSKI_COUNT; ++i)
        if (IsOwned(Jetski(i))) group = std::max(group, catalogue.GetJetskiSetup(Jetski(i)).m_DropRateDeck);
    bool left = false;
    for (int i = 0; i < JETSKI_COUNT && !left; ++i)
        left = !IsOwned(Jetski(i)) && catalogue.GetJetskiSetup(Jetski(i)).m_DropRateDeck == group;
    if (!left) ++group;
    return groups[static_cast<size_t>(std::min(group, static_cast<int>(groups.size()) - 1))];
}

bool cCelebrationScreen::ReachedMaxCardsLimit(eJetski jetski) const {
    const Record* record = Main::SaveDataPlayer();
    if (!record) return true;
    const std::int64_t drawn = std::count(m_JetskiCardsDrawn.begin(), m_JetskiCardsDrawn.end(), jetski);
    const std::int64_t total =
        record->GetJetskiCards(jetski) + 1 + CardsBelowLevel(Catalogue(), record->GetJetskiLevel(jetski)) + drawn;
    return total >= m_CardsForMaxJetskiLevel;
}

void cCelebrationScreen::DrawJetskiCards(int n) {
    Record* record = Main::SaveDataPlayer();
    if (!record) return;
    const cJetskiData& catalogue = Catalogue();
    const bool upgradeTutorialDone = record->IsFTUETypeComplete(eFTUETypes::UPGRADE_JETSKI);

    // The card index runs round the cards between new jetskis.
    const int cardsPerNewJetski = std::max(GetNumberOfCardsForNewJetski(), 1);
    const std::int64_t advanced = static_cast<std::int64_t>(record->GetCurrentCardIndex()) + std::max(n, 0);
    const int cardIndex = static_cast<int>(((advanced % cardsPerNewJetski) + cardsPerNewJetski) % cardsPerNewJetski);
    record->SetCurrentCardIndex(cardIndex);

    // Before the upgrade tutorial a card of the first owned common jetski, to upgrade it with.
    if (!upgradeTutorialDone && n >= 1) {
        for (int i = 0; i < JETSKI_COUNT; ++i) {
            if (!IsOwned(Jetski(i)) || catalogue.GetJetskiSetup(Jetski(i)).m_Rarity != Enums::eJetskiRarity::COMMON) continue;
            AddMissing(m_JetskiVariations, Jetski(i));
            m_JetskiCardsDrawn.push_back(Jetski(i));
            --n;
            break;
        }
    }
    const int types = std::max(1, cTweakablesManager::RegisteredOrDefaults().m_MaxJetskiTypesAwardedPerChest);

    // A new jetski once the new-jetski index has run out.
    int newJetskiIndex = record->GetNewJetskiCardIndex() - n;
    const bool drawnOwned = std::all_of(m_JetskiCardsDrawn.begin(), m_JetskiCardsDrawn.end(),
                                        [this](eJetski j) { return !InCatalogue(j) || IsOwned(j); });
    if (n >= 1 && newJetskiIndex <= 0 && drawnOwned && upgradeTutorialDone) {
        newJetskiIndex = engine::Random::Range(0, cardsPerNewJetski + 1) + cardsPerNewJetski - cardIndex;
        int lowestGroup = INT_MAX;
        for (int i = 0; i < JETSKI_COUNT; ++i) {
            const int group = catalogue.GetJetskiSetup(Jetski(i)).m_DropRateDeck;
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
            --n;
        }
    }
    record->SetNewJetskiCardIndex(newJetskiIndex);

    for (int card = 0; card < n; ++card) {
        eJetski chosen = eJetski::NOT_SET;
        if (static_cast<int>(m_JetskiVariations.size()) >= types) {
            // The jetskis already in the chest, up to the first that is full (which leaves it).
            m_PotentialRewards.clear();
            for (auto it = m_JetskiVariations.begin(); it != m_JetskiVariations.end(); ++it) {
                if (ReachedMaxCardsLimit(*it)) {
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
        m_JetskiCardsDrawn.push_back(chosen);
        if (chosen != eJetski::NOT_SET) AddMissing(m_JetskiVariations, chosen);
    }
}

JETRACE_COMPONENT(cCelebrationScreen)
