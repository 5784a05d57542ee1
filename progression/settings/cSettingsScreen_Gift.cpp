// The settings page's gift code: the signed request to the gift endpoint and its answer.
#include <algorithm>
#include <chrono>
#include <charconv>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "core/ui/cPage.h"
#include "core/ui/cUIManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/network/HttpRequest.h"
#include "engine/utilities/Base64.h"
#include "engine/utilities/Crypto.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Log.h"
#include "platform/sdk/VmSDK.h"
#include "progression/cMetagameManager.h"
#include "progression/chests/cChestData.h"
#include "progression/islands/cIslandManager.h"
#include "progression/settings/cSettingsScreen.h"

namespace {

using Enums::eChestSlot;
using Enums::eChestSource;
using Enums::eChestType;
using Enums::eJetski;

// OnGiftNetworkError and the unreadable-answer branches of OnGiftAnswer share this text, so the
// player sees one message and the log holds the difference.
constexpr const char* kNetworkError = "网络错误";
// Ends in a line break because OnGiftAnswer appends the answer's "code" to it: a code of 1001
// appears as a second line.
constexpr const char* kInvalidCode = "礼品码无效\n";

void Show(cPage::ePage page) {
    if (cUIManager* ui = Main::UIManager.get()) ui->ShowPage(page);
}

// "JETSKI_1" to "JETSKI_28"; nullopt for another name.
std::optional<eJetski> GiftJetski(const std::string& name) {
    const std::optional<eJetski> jetski = engine::EnumParse<eJetski>(name);
    // The comparison is by enumerator value, so it relies on the gift jetskis lying together
    // between these two.
    if (!jetski || *jetski < eJetski::JETSKI_1 || *jetski > eJetski::JETSKI_28) return std::nullopt;
    return jetski;
}

// A member's value as the signed text shows it: a text as it is, anything else as written.
std::string SignedValue(const nlohmann::json& value) {
    // dump() would put quotes around a text, so a text abc is signed as abc; the number 42 has no
    // quotes and gives 42.
    return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

std::string cSettingsScreen::GiftToJson(const GiftToJsonClass& gift) {
    // An ordered object keeps the members in declaration order.
    nlohmann::ordered_json body;
    body["cp_open_id"] = gift.cp_open_id;
    body["gift_code"] = gift.gift_code;
    body["app_id"] = gift.app_id;
    body["event_time_client"] = gift.event_time_client;
    body["signature"] = gift.signature;
    // Written compact, without indentation. The replace handler swaps invalid UTF-8 in a typed
    // code for the replacement character, where the default handler would throw.
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::int64_t cSettingsScreen::GetTimestamp() {
    // Whole seconds since the Unix epoch, not milliseconds.
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Builds "name=value" pairs joined by "&" in name order and returns their keyed hash. For
// {"b":2,"a":"x","sign":"q"} the hashed text is "a=x&b=2", so the member order of the payload does
// not matter. A payload that is not a JSON object gives an empty signature, without an exception.
std::string cSettingsScreen::Sign(std::string_view payload, std::string_view appKey) {
    const nlohmann::json object = nlohmann::json::parse(payload, nullptr, false);
    if (!object.is_object()) return {};
    // nlohmann's object keeps its members sorted by name (ascending byte order).
    std::string text;
    for (const auto& [name, value] : object.items()) {
        // Only these exact names are left out; a member called "signature" takes part in the text.
        if (name.empty() || name == "sign" || name == "sign_type") continue;
        text += name + "=" + SignedValue(value) + "&";
    }
    // Drops the "&" after the last pair. The check is needed because pop_back on an empty string
    // is undefined.
    if (!text.empty()) text.pop_back();
    return ToBase64hmac(text, appKey);
}

// HMAC-SHA1 over the text, with its 20 raw bytes encoded as Base64. HmacSha1 takes the key first,
// the reverse of this method's own parameter order.
std::string cSettingsScreen::ToBase64hmac(std::string_view text, std::string_view key) {
    const auto bytes = [](std::string_view s) {
        return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    };
    const std::array<uint8_t, 20> mac = engine::Crypto::HmacSha1(bytes(key), bytes(text));
    return engine::Base64::Encode(std::span<const uint8_t>(mac));
}

// False both before the first request and after a finished one, so either state lets ShowConvert
// start another.
bool cSettingsScreen::GiftRequestRunning() const { return m_GiftRequest && !m_GiftRequest->IsDone(); }

void cSettingsScreen::ShowConvert() {
    if (!VmSDK::isOnline()) {
        Show(cPage::INTERNET_CONNECTION_SCREEN);
        return;
    }
    // A second press while a request is under way is ignored; PostUrl would otherwise replace the
    // request held in m_GiftRequest.
    if (GiftRequestRunning()) return;
    try {
        DoDownload(m_GiftURL);
    } catch (const std::exception&) {
        engine::Log::Error("ShowConvert()  DoDownload(m_GiftURL)错误");
    }
}

void cSettingsScreen::DoDownload(const std::string& address) {
    GiftToJsonClass gift;
    gift.gift_code = m_GiftCode;
    gift.cp_open_id = VmSDK::NexogetOpenid();
    const std::string appId = VmSDK::NexogetAppid();
    const std::string& key = VmSDK::NexogetAppkey();
    int id = 0;
    const auto [end, ec] = std::from_chars(appId.data(), appId.data() + appId.size(), id);
    // The whole text must be digits that fit an int: "12x" stops at the x and is rejected, and an
    // empty text fails as well. app_id then keeps its default.
    const bool idRead = ec == std::errc() && end == appId.data() + appId.size();
    if (idRead) gift.app_id = id;
    // Logged only; the request is still sent with the values at hand.
    if (!idRead || gift.cp_open_id.empty() || key.empty()) engine::Log::Error("调用安卓获取openid和appid出错");
    gift.event_time_client = GetTimestamp();
    // Signing comes last because it covers the other fields, the time included. Changing a field
    // after this line would make the posted body differ from the signed one.
    gift.signature = Sign(GiftToJson(gift), key);
    PostUrl(address, GiftToJson(gift));
}

void cSettingsScreen::PostUrl(const std::string& url, std::string postData) {
    m_GiftRequest = engine::HttpRequest::Post(url, std::move(postData), "application/json");
    // The limits are set before Send. With https only and no redirects, the signed body goes to
    // the given address and is not forwarded to another.
    m_GiftRequest->SetHttpsOnly()
        .SetMaxRedirects(0)
        .SetTimeout(std::chrono::seconds(kGiftTimeoutSeconds))
        .SetMaxBodyBytes(kGiftMaxAnswerBytes)
        // The request lives in this page's field: it is aborted, without a call, if the page goes.
        .SetOnComplete([this](engine::HttpRequest& request) {
            if (request.IsNetworkError() || request.IsHttpError()) {
                // An HTTP error is logged by its status, a network error by its failure name and
                // detail.
                OnGiftNetworkError(request.IsHttpError() ? "HTTP status " + std::to_string(request.StatusCode())
                                                         : engine::HttpFailureName(request.Failure()) + std::string(": ") + request.Error());
            } else {
                OnGiftAnswer(request.Body());
            }
        });
    m_GiftRequest->Send();
}

void cSettingsScreen::OnGiftNetworkError(std::string_view error) {
    engine::Log::Error(std::string("Gift code request failed: ") + std::string(error));
    ShowGiftError(kNetworkError);
}

void cSettingsScreen::ShowGiftError(std::string text) {
    // The text is stored before the page is shown, so it is already in the record when the page
    // opens. Without a record the page still opens.
    if (auto* record = Main::SaveDataPlayer()) record->SetResultCode(std::move(text));
    Show(cPage::GIFT_CODE_EXCEPTION_SCREEN);
}

// Sorts the answer into a refusal, an unreadable answer or a gift. A gift looks like
// {"message":"success","data":"[{\"item_id\":\"coins\",\"num\":100}]"}, which ends in
// GrantGift(100, 0, -1, 0). An empty answer is only logged and opens no page.
void cSettingsScreen::OnGiftAnswer(std::string_view answer) {
    if (answer.empty()) {
        engine::Log::Info("后台返回字符串为空");
        return;
    }
    engine::Log::Info(std::string("Gift code answer: ") + std::string(answer));
    const nlohmann::json root = nlohmann::json::parse(answer, nullptr, false);
    // The parse is told not to throw, so broken JSON arrives here as a discarded value.
    if (root.is_discarded() || root.is_null()) {
        engine::Log::Error("Parsing GIFT code failed, there is no data [null].");
        ShowGiftError(kNetworkError);
        return;
    }
    try {
        const auto message = root.is_object() ? root.find("message") : root.end();
        // The exceptions thrown in this block are caught at its end, which logs the answer and
        // shows the network error.
        if (message == root.end() || !message->is_string()) throw std::runtime_error("no \"message\" text");
        // Any other message counts as a refusal of the code; the "code" member may be missing and
        // is then left off the shown text.
        if (*message != "success") {
            const auto code = root.find("code");
            ShowGiftError(kInvalidCode + (code == root.end() ? std::string() : SignedValue(*code)));
            return;
        }
        const auto data = root.find("data");
        if (data == root.end() || !data->is_string()) throw std::runtime_error("\"data\" is not a text");
        // "data" is a text that itself holds JSON, hence the second parse. A failed parse gives a
        // discarded value, which is not an array and so falls into the next check.
        const nlohmann::json items = nlohmann::json::parse(data->get<std::string>(), nullptr, false);
        if (!items.is_array()) {
            engine::Log::Error("Parsing GIFT code failed, JSON is not an Array.");
            ShowGiftError(kNetworkError);
            return;
        }
        // Nothing of an earlier gift carries over.
        int coins = 0, gems = 0, jetskiType = -1, jetskiCards = 0;
        for (const nlohmann::json& item : items) {
            const auto id = item.is_object() ? item.find("item_id") : item.end();
            const auto num = item.is_object() ? item.find("num") : item.end();
            // The tests run left to right, so the iterators are not dereferenced for an item that
            // is no object or lacks a member. The range is checked on 64 bits before the cast to
            // int: 3000000000 is skipped, not wrapped, and 1.0 is skipped because it is not an
            // integer.
            if (id == item.end() || !id->is_string() || num == item.end() || !num->is_number_integer() ||
                num->get<std::int64_t>() < 0 || num->get<std::int64_t>() > INT32_MAX) {
                engine::Log::Error("Gift code item skipped: " + item.dump());
                continue;
            }
            const std::string& name = id->get_ref<const std::string&>();
            const int amount = static_cast<int>(num->get<std::int64_t>());
            if (name == "coins") {
                // Amounts are assigned, not added, so the last entry of a kind decides. The jetski
                // type and card count are likewise one pair, replaced together.
                coins = amount;
            } else if (name == "gems") {
                gems = amount;
            } else if (name.starts_with("JETSKI")) {
                if (const std::optional<eJetski> jetski = GiftJetski(name)) {
                    jetskiType = static_cast<int>(*jetski);
                    jetskiCards = amount;
                } else {
                    engine::Log::Error("Gift code item skipped: " + item.dump());
                }
            }
        }
        GrantGift(coins, gems, jetskiType, jetskiCards);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(e.what()) + "===responseMes返回的信息格式有误===" + std::string(answer));
        ShowGiftError(kNetworkError);
    }
}

// Turns the amounts into a chest of type GIFT and opens the celebration page on it. A jetskiType
// of -1 stands for a gift without a jetski and is cast to eJetski unchanged.
void cSettingsScreen::GrantGift(int coins, int gems, int jetskiType, int jetskiCards) {
    auto* record = Main::SaveDataPlayer();
    cMetagameManager* metagame = Main::MetagameManager.get();
    cChestData* chest = metagame ? metagame->GetChestData(eChestType::GIFT) : nullptr;
    cGameManager* game = Main::GameManager.get();
    cIslandManager* islands = Main::IslandManager.get();
    // All of these are checked before the first write, so a gift is not half applied. metagame
    // needs no test of its own: chest is null without it.
    if (!record || !chest || !game || !islands) {
        engine::Log::Error("Gift code granted but the game cannot present it (no record, gift chest, game or islands)");
        return;
    }
    record->SetGoldPopupAmount(coins);
    record->SetGemsPopupAmount(gems);
    record->SetJetskiPopupType(static_cast<eJetski>(jetskiType));
    record->SetJetskiPopupAmount(jetskiCards);
    // Equal minimum and maximum fix the amount: 100 coins give the range 100 to 100.
    chest->m_CoinsMinAmount = chest->m_CoinsMaxAmount = coins;
    chest->m_GemsMinAmount = chest->m_GemsMaxAmount = gems;
    chest->m_Type = eChestType::GIFT;
    chest->m_CardsAmount = jetskiCards;
    chest->m_GiftJetski = static_cast<eJetski>(jetskiType);
    if (cUIManager* ui = Main::UIManager.get()) ui->HidePage(cPage::SETTINGS_SCREEN);
    const Enums::eIsland island = islands->GetRandomUnlockedIsland();
    game->m_State = cGameManager::LEVEL_COMPLETE;
    // The chest goes into the slot before that slot is named as the one to open, and the page is
    // shown after both.
    record->PutChestInSlot(eChestSlot::SLOT_FREE_2, eChestType::GIFT, island);
    metagame->SetSlotToOpen(eChestSlot::SLOT_FREE_2, eChestSource::FREE);
    Show(cPage::CELEBRATION_SCREEN);
}
