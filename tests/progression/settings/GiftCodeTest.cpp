// The gift code against a loopback https server standing in for the publisher's gift endpoint:
// the signed body, and what each answer grants or shows, in the game scene.
#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/network/Http.h"
#include "engine/network/HttpRequest.h"
#include "engine/objects/Application.h"
#include "platform/sdk/VmSDKJava.h"
#include "progression/chests/cChestData.h"
#include "progression/settings/cSettingsScreen.h"
#include "tests/progression/chests/ChestPageFixture.h"
#include "tests/support/AssetsOverlay.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TlsTestCertificate.h"

namespace {

using namespace chest_pages;

constexpr const char* kAppKey = "a175eb59dd1cb1843582f00e468c01e9";  // assets/Configurations/MakerSdk.json

// The signed text is not the JSON itself. The members are sorted by name and joined as name=value
// pairs with "&", so app_id comes first although the body starts with cp_open_id. The signature
// member stays in with an empty value.
TEST(GiftCodeSignTest, GoldenVector) {
    // printf '%s' 'app_id=9&cp_open_id=open-42&event_time_client=1767225600&gift_code=SUMMER2026&signature=' |
    //   openssl dgst -sha1 -hmac a1cdb55cc1af81c02d40b182b36c5654 -binary | base64
    const std::string body =
        R"({"cp_open_id":"open-42","gift_code":"SUMMER2026","app_id":9,"event_time_client":1767225600,"signature":""})";
    EXPECT_EQ(cSettingsScreen::Sign(body, kAppKey), "4La0LlUelgVDNx7qmVmNZ3pm2Yg=");
    // "sign", "sign_type" and the empty name are left out of the signed text.
    const std::string extra = R"({"sign":"x","sign_type":"HMAC","":"y","cp_open_id":"open-42","gift_code":"SUMMER2026",)"
                              R"("app_id":9,"event_time_client":1767225600,"signature":""})";
    // The same signature as for the first body, so the three added members had no effect on the
    // signed text.
    EXPECT_EQ(cSettingsScreen::Sign(extra, kAppKey), "4La0LlUelgVDNx7qmVmNZ3pm2Yg=");
    // An array has no named members to sign, and the result is an empty text instead of a
    // signature.
    EXPECT_EQ(cSettingsScreen::Sign("[1,2]", kAppKey), "");
}

TEST(GiftCodeSignTest, BodyIsCompactInDeclarationOrder) {
    cSettingsScreen::GiftToJsonClass gift;
    // The quote checks that values are escaped; unescaped it would end the string early and break
    // the body.
    gift.cp_open_id = "o\"1";
    gift.gift_code = "CODE";
    // The value is above 2147483647, so a signed 32-bit field would wrap it to -192522496.
    gift.event_time_client = 4102444800;  // past 2038: 64 bits
    EXPECT_EQ(cSettingsScreen::GiftToJson(gift),
              R"({"cp_open_id":"o\"1","gift_code":"CODE","app_id":9,"event_time_client":4102444800,"signature":""})");
}

// What the gift endpoint replies. A default Answer is status 200 with an empty body.
struct Answer {
    int status = 200;
    std::string body;
};

// Boots the game scene against a local TLS server. Redeem sets the reply, presses the convert
// button's handler and waits. The server's handler records the request and sends the reply, and
// the tests then look at the recorded body, the player record, the pages and the opened chests.
class GiftCodeTest : public ChestPageFixture {
protected:
    void SetUp() override {
        ChestPageFixture::SetUp();
        // The handler runs on a server thread while the test thread polls, so the answer and the
        // recorded request are touched under m_Mutex.
        m_Server.Server().Post("/v2/gift/verify", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Bodies.push_back(req.body);
            m_ContentType = req.get_header_value("Content-Type");
            res.status = m_Answer.status;
            res.set_content(m_Answer.body, "application/json");
        });
        // The handler is registered before the server starts, and the server's address is taken
        // for WebLinks.json after it has started.
        ASSERT_TRUE(m_Server.Start());
        // The server presents a certificate made for the test, which no public authority signed.
        // Without this file the TLS connection would be refused.
        engine::HttpRequest::SetTrustedCaFile(m_Certificate.CertificateFile());
        m_Assets.Replace("Configurations/WebLinks.json",
                         R"({"giftHost": ")" + m_Server.Url("") + R"(", "makerSite": "https://www.example.invalid", )"
                         R"("termsSite": "https://terms.example.invalid"})");
        // The overlay must be complete and in place before BootEmpty, so that the scene boots with
        // the loopback gift host.
        engine::Application::SetAssetsPath(m_Assets.Path());
        BootEmpty();
        // Offline, ShowConvert shows the connection page and sends no request, so the tests need
        // the fake to report a connection.
        FakeMakerSdk::SetOnline(true);
        // This id is what the request carries as cp_open_id.
        FakeMakerSdk::SetAnswer(VmSDKJava::eClass::EDITION, "getOpenid", engine::JavaValue(std::string("open-42")));
        m_Settings = Main::SettingsScreen.get();
        ASSERT_NE(m_Settings, nullptr);
    }
    // The server stops first, because its handler uses members of this fixture. The CA file and
    // the assets path are process-wide settings and are put back so that later tests do not
    // inherit them.
    void TearDown() override {
        m_Server.Stop();
        engine::HttpRequest::SetTrustedCaFile({});
        engine::Application::SetAssetsPath(JETRACE_ASSETS_DIR);
        ChestPageFixture::TearDown();
    }

    // Sends the code and polls until the answer was read (no frame runs: the celebration page
    // has not opened the chest yet).
    void Redeem(const std::string& code, Answer answer) {
        {
            // The lock is released at the end of this block. Held during the wait below, it would
            // block the handler and the request could not finish.
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Answer = std::move(answer);
        }
        m_Settings->m_GiftCode = code;
        m_Settings->ShowConvert();
        // A failed ASSERT leaves Redeem but not the calling test, whose own checks still run
        // afterwards.
        ASSERT_TRUE(engine::Http::RunUntil([this] { return !m_Settings->GiftRequestRunning(); }, std::chrono::seconds(20)));
    }
    // The items go in as a text, so data is JSON inside a JSON string, as in
    // "data":"[{\"item_id\":\"gems\",\"num\":3}]". The table below has a row where data is a bare
    // array, and that answer is rejected.
    static std::string Success(const std::string& items) {
        return nlohmann::json{{"message", "success"}, {"code", 0}, {"data", items}}.dump();
    }
    static cChestData& Gift() { return *Metagame().GetChestData(eChestType::GIFT); }

    // Declared before m_Server, whose initialiser uses it; members are constructed in declaration
    // order.
    testing_support::TlsTestCertificate m_Certificate;
    testing_support::HttpTestServer m_Server{m_Certificate};
    testing_support::AssetsOverlay m_Assets;
    cSettingsScreen* m_Settings = nullptr;
    std::mutex m_Mutex;
    Answer m_Answer;
    std::vector<std::string> m_Bodies;
    std::string m_ContentType;
};

TEST_F(GiftCodeTest, TheRequestIsTheSignedCompactBody) {
    // The reply does not matter here, as the test looks at the request alone.
    Redeem("SUMMER2026", {200, ""});
    ASSERT_EQ(m_Bodies.size(), 1u);
    EXPECT_EQ(m_ContentType, "application/json");
    // ordered_json keeps the members in the order they were sent. The plain json type would sort
    // them and hide a wrong order.
    const nlohmann::ordered_json body = nlohmann::ordered_json::parse(m_Bodies[0]);
    std::vector<std::string> names;
    for (const auto& [name, value] : body.items()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"cp_open_id", "gift_code", "app_id", "event_time_client", "signature"}));
    EXPECT_EQ(body["cp_open_id"], "open-42");
    EXPECT_EQ(body["gift_code"], "SUMMER2026");
    EXPECT_EQ(body["app_id"], 9);
    // The client time is taken when the request is built, so it may lie somewhat before this call;
    // a minute of difference is accepted.
    EXPECT_NEAR(body["event_time_client"].get<double>(), static_cast<double>(cSettingsScreen::GetTimestamp()), 60.0);
    // The signature is computed while its own member is still empty and filled in afterwards. The
    // check has to blank it again to sign the same content.
    nlohmann::ordered_json unsigned_ = body;
    unsigned_["signature"] = "";
    EXPECT_EQ(body["signature"], cSettingsScreen::Sign(unsigned_.dump(), kAppKey));
}

TEST_F(GiftCodeTest, AnswersTable) {
    // One server answer and its expected effect. cards is the sum over the opened chest's cards,
    // and a null logged means that no log line is checked.
    struct Row {
        const char* name;
        Answer answer;
        bool granted;
        int coins, gems, cards;
        eJetski jetski;
        const char* error;  // shown on the error page; null: the page stays hidden
        const char* logged;
    };
    // In the row with bad items, -5 coins, JETSKI_29 and the gem count given as the text "7" are
    // each skipped, and the valid 40 coins are still granted. A refusal shows its message and the
    // server's code on two lines.
    const Row rows[] = {
        {"coins, gems and a jetski",
         {200, Success(R"([{"item_id":"coins","num":500},{"item_id":"gems","num":20},{"item_id":"JETSKI_7","num":5}])")},
         true, 500, 20, 5, eJetski::JETSKI_7, nullptr, nullptr},
        {"gems only: nothing of the earlier gift", {200, Success(R"([{"item_id":"gems","num":3}])")}, true, 0, 3, 0,
         eJetski::NOT_SET, nullptr, nullptr},
        {"bad items skipped, the others granted",
         {200, Success(R"([{"item_id":"coins","num":-5},{"item_id":"JETSKI_29","num":2},{"item_id":"gems","num":"7"},)"
                       R"({"item_id":"coins","num":40}])")},
         true, 40, 0, 0, eJetski::NOT_SET, nullptr, "Gift code item skipped"},
        {"refused", {200, R"({"message":"gift code used","code":"40012"})"}, false, 0, 0, 0, eJetski::NOT_SET, "礼品码无效\n40012",
         nullptr},
        {"server error status", {500, "oops"}, false, 0, 0, 0, eJetski::NOT_SET, "网络错误", "Gift code request failed"},
        {"empty", {200, ""}, false, 0, 0, 0, eJetski::NOT_SET, nullptr, "后台返回字符串为空"},
        {"not JSON", {200, "<html>"}, false, 0, 0, 0, eJetski::NOT_SET, "网络错误", "Parsing GIFT code failed, there is no data [null]."},
        {"data an array member", {200, R"({"message":"success","data":[{"item_id":"coins","num":1}]})"}, false, 0, 0, 0,
         eJetski::NOT_SET, "网络错误", "===responseMes返回的信息格式有误==="},
        {"data a text of an object", {200, Success(R"({"item_id":"coins"})")}, false, 0, 0, 0, eJetski::NOT_SET, "网络错误",
         "Parsing GIFT code failed, JSON is not an Array."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one scene, so the slot, the result code and both pages are cleared first.
        // Otherwise something left by the previous row could satisfy or spoil the checks.
        Player().RemoveChestFromSlot(eChestSlot::SLOT_FREE_2);
        Player().SetResultCode("");
        UI().ForceHidePage(cPage::GIFT_CODE_EXCEPTION_SCREEN);
        UI().ForceHidePage(cPage::CELEBRATION_SCREEN);
        Settle();
        // State and opened are reset after Settle, so nothing that happens while the pages settle
        // counts towards this row.
        Game().m_State = cGameManager::TITLE_SCREEN;
        opened.clear();
        testing_support::LogCapture log;
        Redeem("CODE", row.answer);
        if (row.logged) {
            EXPECT_TRUE(log.Contains(row.logged));
        }
        if (row.granted) {
            // Shown, the celebration page opens the chest in SLOT_FREE_2 at once.
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0].slot, eChestSlot::SLOT_FREE_2);
            EXPECT_EQ(opened[0].type, eChestType::GIFT);
            EXPECT_EQ(opened[0].source, eChestSource::FREE);
            EXPECT_EQ(opened[0].coins, row.coins);
            EXPECT_EQ(opened[0].gems, row.gems);
            // Without a jetski the card list of the opened chest is not examined; the chest data's
            // m_CardsAmount below still has to be 0.
            if (row.jetski != eJetski::NOT_SET) {
                // The amounts are summed, so the gift may arrive as one card entry or several, as
                // long as each is for the gifted jetski.
                int cards = 0;
                for (const auto& card : opened[0].cards) {
                    EXPECT_EQ(card.type, row.jetski);
                    cards += card.amount;
                }
                EXPECT_EQ(cards, row.cards);
            }
            EXPECT_EQ(State(), cGameManager::LEVEL_COMPLETE);
            EXPECT_TRUE(UI().IsPageActive(cPage::CELEBRATION_SCREEN));
            // Equal minimum and maximum leave no range to draw from: a gift of 500 coins pays
            // exactly 500. These values are overwritten by the next gift, which is why the
            // gems-only row expects 0 coins here after the first row's 500.
            EXPECT_EQ(Gift().m_CoinsMinAmount, row.coins);
            EXPECT_EQ(Gift().m_CoinsMaxAmount, row.coins);
            EXPECT_EQ(Gift().m_GemsMinAmount, row.gems);
            EXPECT_EQ(Gift().m_CardsAmount, row.cards);
            EXPECT_EQ(Gift().m_GiftJetski, row.jetski);
            EXPECT_EQ(Player().JetskiPopupType(), row.jetski);
        } else {
            EXPECT_TRUE(opened.empty());
            EXPECT_EQ(State(), cGameManager::TITLE_SCREEN);
        }
        // An empty answer is logged but shows no page, unlike the other failures in the table.
        EXPECT_EQ(UI().IsPageActive(cPage::GIFT_CODE_EXCEPTION_SCREEN), row.error != nullptr);
        EXPECT_EQ(Player().ResultCode(), row.error ? row.error : "");
        EXPECT_FALSE(log.Contains(kAppKey));
    }
}

TEST_F(GiftCodeTest, ServerDownShowsTheNetworkError) {
    // Nothing listens on this port, so the request fails without an answer. The Answer passed to
    // Redeem is never sent.
    m_Settings->m_GiftURL = "https://127.0.0.1:" + std::to_string(testing_support::HttpTestServer::ClosedPort()) + "/v2/gift/verify";
    Redeem("CODE", {});
    EXPECT_EQ(Player().ResultCode(), "网络错误");
    EXPECT_TRUE(UI().IsPageActive(cPage::GIFT_CODE_EXCEPTION_SCREEN));
}

TEST_F(GiftCodeTest, PlainHttpIsRefusedAndASecondPressWhileRunningIsIgnored) {
    m_Settings->m_GiftURL = "http://127.0.0.1:1/v2/gift/verify";
    // The https test server is not contacted, yet the player sees the same message as for a
    // network failure.
    Redeem("CODE", {});
    EXPECT_EQ(Player().ResultCode(), "网络错误");

    m_Settings->m_GiftURL = m_Server.Url("/v2/gift/verify");
    m_Settings->m_GiftCode = "ONE";
    m_Settings->ShowConvert();
    // Pressed while the first request is still running; a second request would add another entry
    // to m_Bodies.
    m_Settings->ShowConvert();
    ASSERT_TRUE(engine::Http::RunUntil([this] { return !m_Settings->GiftRequestRunning(); }, std::chrono::seconds(20)));
    // The count starts from an empty list, so it also shows that the plain http attempt above did
    // not reach the server.
    EXPECT_EQ(m_Bodies.size(), 1u);
}

TEST_F(GiftCodeTest, OfflineShowsTheNoConnectionPage) {
    // Undoes the connection set up by the fixture. ShowConvert is called directly because there is
    // no request to wait for.
    FakeMakerSdk::SetOnline(false);
    m_Settings->ShowConvert();
    EXPECT_FALSE(m_Settings->GiftRequestRunning());
    EXPECT_TRUE(UI().IsPageActive(cPage::INTERNET_CONNECTION_SCREEN));
}

TEST_F(GiftCodeTest, TheGiftJetskiSurvivesTheSettingsPageClosingFirst) {
    Redeem("CODE", {200, Success(R"([{"item_id":"JETSKI_12","num":4}])")});
    // The same gift chest opened after the settings page closed (which clears the record's popup
    // type): the chest's data still names the jetski.
    m_Settings->gameObject().SetActive(false);
    EXPECT_EQ(Player().JetskiPopupType(), eJetski::NOT_SET);
    // Forgets any opening caused by Redeem, so the count below covers the second chest alone.
    opened.clear();
    // The chest must be in its slot and the slot chosen before OpenChest, which is given no slot
    // of its own.
    Player().PutChestInSlot(eChestSlot::SLOT_FREE_2, eChestType::GIFT, eIsland::RUKO);
    Metagame().SetSlotToOpen(eChestSlot::SLOT_FREE_2, eChestSource::FREE);
    Celebration().OpenChest();
    ASSERT_EQ(opened.size(), 1u);
    int cards = 0;
    for (const auto& card : opened[0].cards) {
        EXPECT_EQ(card.type, eJetski::JETSKI_12);
        cards += card.amount;
    }
    EXPECT_EQ(cards, 4);
}

}  // namespace
