// The button actions of the seasonal and character offer pages, the summer gift, the video adverts,
// the school opening notice and the interstitial.
#include "core/ui/buttons/ButtonSteps.h"

namespace {

using namespace ButtonSteps;

// One handler serves the four gift buttons and turns the id into a chest index by subtraction: A
// gives 0, B gives 1, C gives 2 and D gives 3. This holds only while the four ids stay consecutive
// and in this order in cButton::eButton.
void ChristmasGift(cButton& b) {
    if (cChristmasChestScreen* christmas = Need(Main::ChristmasChestScreen, "ChristmasChestScreen"))
        christmas->TakeChest(b.m_Button - cButton::CHRISTMAS_SCREEN_A);
}

// The offer sits on top of the character page, so that page is opened first if needed. The buy
// handler relies on it being active, and the close handler hides both.
void NewyearScreenBorun(cButton&) {
    if (!Active(cPage::CHARACTER_SELECT_SCREEN)) Show(cPage::CHARACTER_SELECT_SCREEN);
    Show(cPage::NEW_YEAR_BORUN_CHEST_SCREEN);
}

void NewyearScreenBorunBuy(cButton&) {
    // The purchase runs through the character page, so a press while that page is not active is
    // ignored.
    if (!Active(cPage::CHARACTER_SELECT_SCREEN)) return;
    if (cCharacterSelectScreen* characters = Need(Main::CharacterSelectScreen, "CharacterSelectScreen"))
        characters->OnCharacterPurchaseOfBorun();
}

// Shared by the two close buttons. The Borun offer brought the character page with it and so takes
// both down; the other id, the jetski offer, has only its own page to hide.
void NewYearOfferClose(cButton& b) {
    if (b.m_Button == cButton::NEWYEAR_SCREEN_BORUN_CLOSE) {
        HideIfActive(cPage::NEW_YEAR_BORUN_CHEST_SCREEN);
        HideIfActive(cPage::CHARACTER_SELECT_SCREEN);
    } else {
        HideIfActive(cPage::NEW_YEAR_JETSKI_CHEST_SCREEN);
    }
    SaveAndSync();
    // The title state is entered first, so the title page and the boss bar come back
    // whatever was on screen before.
    Enter(cGameManager::TITLE_SCREEN);
    ReturnToStatePage();
}

void NewyearScreenJetski(cButton&) {
    Record* record = NeedRecord();
    // The offer is not opened again once the pack has been received. Without a record that cannot
    // be checked, so the page stays closed then too.
    if (!record || PlayerSetting(*record, Settings::PLAYER_HAS_RECEIVED_NEWYEARJETSKI_CHEST_PACK)) return;
    HideTitleAreaPages(true);
    Show(cPage::NEW_YEAR_JETSKI_CHEST_SCREEN);
}

void NewyearScreenJetskiBuy(cButton&) {
    if (auto* offer = Need(Main::NewYearJetskiChestScreen, "NewYearJetskiChestScreen")) offer->TryToBuyBundle();
}

void NewrolesScreenGotobuy(cButton&) {
    // Several offer pages can lead here, so each is hidden only if it is active before the
    // character page takes their place.
    for (cPage::ePage page : {cPage::FRESHMAN_SCREEN, cPage::NEW_YEAR_BORUN_CHEST_SCREEN,
                              cPage::NEW_YEAR_JETSKI_CHEST_SCREEN, cPage::SELVA_PRINCESS_CHEST_SCREEN})
        HideIfActive(page);
    Show(cPage::CHARACTER_SELECT_SCREEN);
    // Tested after Show, because the characters are spawned only on a page that really became
    // active. If the page did not open, nothing is spawned.
    if (cCharacterSelectScreen* characters = Main::CharacterSelectScreen.get();
        characters && Active(cPage::CHARACTER_SELECT_SCREEN))
        characters->SpawnSelvaPrincessCharacters();
}

void NewrolesIrentaviScreenGotobuy(cButton&) {
    for (cPage::ePage page : {cPage::FRESHMAN_SCREEN, cPage::NEW_YEAR_BORUN_CHEST_SCREEN,
                              cPage::NEW_YEAR_JETSKI_CHEST_SCREEN, cPage::TAVI_IRON_CHEST_SCREEN})
        HideIfActive(page);
    // The flag is static, so it can be set before the page is shown. Set after Show, it would come
    // too late for code that reads it while the page opens.
    cCharacterSelectScreen::moveToShowIronTavi = true;
    Show(cPage::CHARACTER_SELECT_SCREEN);
}

// Claims the gift in a fixed order: fill the chest, put it in its slot, check the slot, save, mark
// the gift as given, then open the chest. A failure before the save leaves the gift unclaimed.
void TessarLoginSummerGiftButton(cButton&) {
    // A successful claim hides the page, so a second press finds it inactive and cannot hand out
    // the chest twice.
    if (!Active(cPage::LOGIN_SUMMER_GIFT_SCREEN)) return;
    Record* record = NeedRecord();
    cMetagameManager* metagame = Need(Main::MetagameManager, "MetagameManager");
    // A chest is looked up only when both the record and the manager exist, so a non-null chest
    // proves both pointers good. The code below uses record and metagame on that basis without
    // testing them again.
    cChestData* chest = record && metagame ? metagame->GetChestData(eChestType::LOGIN_SUMMER_GIFT) : nullptr;
    if (chest) {
        // The amounts are written to the chest data before the chest goes into the slot, so it
        // never sits there with other contents from this claim.
        chest->SetCoinsAmount(cButton::kLoginSummerGiftCoins);
        chest->SetGemsAmount(cButton::kLoginSummerGiftGems);
        record->PutChestInSlot(eChestSlot::SLOT_LOGIN_SUMMER_GIFT, eChestType::LOGIN_SUMMER_GIFT,
                               record->IslandSelected());
    }
    // Reads the slot back instead of trusting the put: if the slot holds another type, the claim
    // counts as failed. The null test must come first, since record may be null when chest is.
    if (!chest || record->GetChestTypeFromSlot(eChestSlot::SLOT_LOGIN_SUMMER_GIFT) != eChestType::LOGIN_SUMMER_GIFT) {
        // Nothing was handed out, so nothing is marked as given: the page stays up (its
        // leave button closes it) and the gift can be claimed once the chest exists.
        engine::Log::Error("cButton: the login summer gift could not be handed out; it stays unclaimed");
        return;
    }
    Hide(cPage::LOGIN_SUMMER_GIFT_SCREEN);
    SetStateField(cGameManager::LEVEL_COMPLETE);
    // The chest is saved before the gift is marked as given.
    if (auto* save = Need(Main::SaveDataManager, "SaveDataManager")) save->SaveGame();
    // If the game stops between the save and this mark, the player keeps the chest and the gift
    // merely looks unclaimed. In the reverse order the mark could survive without the chest.
    engine::PlayerPrefs::SetString(cButton::kLoginSummerGiftPrefsKey, "true");
    engine::PlayerPrefs::Save();
    metagame->SetSlotToOpen(eChestSlot::SLOT_LOGIN_SUMMER_GIFT, Enums::eChestSource::FREE);
    Show(cPage::CELEBRATION_SCREEN);
}

// The title chain hid the title behind the gift page: leaving the page at the title runs the
// chain again, which builds the title (the gift is shown once a run).
void TessarLoginSummerGiftLeave(cButton&) {
    Hide(cPage::LOGIN_SUMMER_GIFT_SCREEN);
    // The gift page is already hidden when the chain runs again. In other states leaving only
    // hides the page, and in no case does it mark the gift as given.
    if (GameState() == cGameManager::TITLE_SCREEN) Enter(cGameManager::TITLE_SCREEN);
}

void TessarVideoMainDirectwatch(cButton&) {
    HideIfActive(cPage::WATCH_VIDEO_AD_SCREEN);
    Video(Reward::VIDEO_MAIN_OPEN);
}

void SchoolOpenOpenDialog(cButton& b) {
    engine::Transform* child = b.transform().Find("SchoolOpen");
    // A missing child or component gives a null controller, which is still stored below, so the
    // notice does not keep the controller of an earlier opener. It is stored before Show so that
    // it is in place when the page opens.
    TessarGameBtnController* controller =
        child ? child->gameObject().GetComponent<TessarGameBtnController>() : nullptr;
    if (auto* notice = Need(Main::SchoolOpenNoticeScreen, "SchoolOpenNoticeScreen"))
        notice->TessarGameBtnCtl = controller;
    Show(cPage::SCHOOL_OPEN_NOTICE_SCREEN);
}

void SchoolOpenCloseDialog(cButton&) {
    try {
        // An open quiz closes itself through its own handler; the notice page is hidden here only
        // when no quiz is active.
        if (auto* quiz = FindActiveInScene<TessarDlgSchoolOpenAnswerContextManager>())
            quiz->OnClickClose();
        else
            Hide(cPage::SCHOOL_OPEN_NOTICE_SCREEN);
    } catch (const std::exception& e) {
        // If closing the quiz throws, the notice is hidden anyway, so the player is not left
        // behind a dialog that will not close.
        engine::Log::Error(e.what());
        Hide(cPage::SCHOOL_OPEN_NOTICE_SCREEN);
    }
}

// Finds the quiz among the button's own parents, not by searching the scene as the handler above
// does, so it closes the dialog the button belongs to.
void SchoolOpenAnswerCloseDialog(cButton& b) {
    if (auto* quiz = b.GetComponentInParent<TessarDlgSchoolOpenAnswerContextManager>()) quiz->OnClickClose();
}

void InterstitialAdClose(cButton&) {
    // The native side is told before the page is hidden, so a throwing call would leave the page
    // up.
    AndroidManager::Instance().AndroidCallStatic("NativeInterstitial", {engine::JavaValue("IC")});
    Hide(cPage::ORIGINAL_INTERSTITIAL_AD_SCREEN);
}

}  // namespace

// Buttons that only open or close a page use the ShowAction and HideIfActiveAction templates; the
// handlers above are for those that need a check, a purchase or a fixed order of steps.
void ButtonActions::AddOffers(cButtonActions& actions) {
    actions.Add(cButton::CHRISTMAS_SCREEN_ENTER, ShowAction<cPage::CHRISTMAS_CHEST_SCREEN>);
    actions.Add(cButton::CHRISTMAS_SCREEN_A, ChristmasGift);
    actions.Add(cButton::CHRISTMAS_SCREEN_B, ChristmasGift);
    actions.Add(cButton::CHRISTMAS_SCREEN_C, ChristmasGift);
    actions.Add(cButton::CHRISTMAS_SCREEN_D, ChristmasGift);
    actions.Add(cButton::CHRISTMAS_SCREEN_CLOSE, HideIfActiveAction<cPage::CHRISTMAS_CHEST_SCREEN>);
    actions.Add(cButton::NEWYEAR_SCREEN_BORUN, NewyearScreenBorun);
    actions.Add(cButton::NEWYEAR_SCREEN_BORUN_BUY, NewyearScreenBorunBuy);
    actions.Add(cButton::NEWYEAR_SCREEN_BORUN_CLOSE, NewYearOfferClose);
    actions.Add(cButton::NEWYEAR_SCREEN_JETSKI_CLOSE, NewYearOfferClose);
    actions.Add(cButton::NEWYEAR_SCREEN_JETSKI, NewyearScreenJetski);
    actions.Add(cButton::NEWYEAR_SCREEN_JETSKI_BUY, NewyearScreenJetskiBuy);
    actions.Add(cButton::NEWROLES_SCREEN_GOTOBUY, NewrolesScreenGotobuy);
    actions.Add(cButton::NEWROLES_SCREEN_CLOSE, HideIfActiveAction<cPage::SELVA_PRINCESS_CHEST_SCREEN>);
    actions.Add(cButton::NEWROLES_IRENTAVI_SCREEN_GOTOBUY, NewrolesIrentaviScreenGotobuy);
    actions.Add(cButton::NEWROLES_IRENTAVI_SCREEN_CLOSE, HideIfActiveAction<cPage::TAVI_IRON_CHEST_SCREEN>);
    actions.Add(cButton::TESSAR_LOGIN_SUMMER_GIFT_BUTTON, TessarLoginSummerGiftButton);
    actions.Add(cButton::TESSAR_LOGIN_SUMMER_GIFT_LEAVE, TessarLoginSummerGiftLeave);
    actions.Add(cButton::TESSAR_VIDEO_AD_WATCH, ShowAction<cPage::WATCH_VIDEO_AD_SCREEN>);
    actions.Add(cButton::TESSAR_VIDEO_MAIN_DIRECTWATCH, TessarVideoMainDirectwatch);
    actions.Add(cButton::TESSAR_VIDEO_MAIN_CLOSE, HideIfActiveAction<cPage::WATCH_VIDEO_AD_SCREEN>);
    actions.Add(cButton::TESSAR_VIDEO_SHOP_WATCH, VideoAction<Reward::VIDEO_SHOP_OPEN>);
    actions.Add(cButton::SCHOOLOPEN_OPENDIALOG, SchoolOpenOpenDialog);
    actions.Add(cButton::SCHOOLOPEN_CLOSEDIALOG, SchoolOpenCloseDialog);
    actions.Add(cButton::SCHOOLOPEN_ANSWER_CLOSEDIALOG, SchoolOpenAnswerCloseDialog);
    actions.Add(cButton::INTERSTITIAL_AD_CLOSE, InterstitialAdClose);
}
