/*
 * Turns a remote pack definition into gems, coins, jetski levels and characters, and grants such
 * content to the player. Reading stops at the first problem by throwing sReadError; TryGetContent
 * catches it, logs it and leaves the caller an empty content, so a half-read pack does not get
 * out. Granting sends the telemetry first, since the events work out the new balance from the one
 * before the grant, then applies the content, saves the record and refreshes the texts.
 */
#include "progression/store/cPackValue.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/Main.h"
#include "core/ui/cTextUpdater.h"
#include "core/ui/cUIManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/utilities/Base64.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/JsonReader.h"
#include "engine/utilities/Log.h"
#include "platform/sdk/VmSDK.h"
#include "publisher/backend/TessarUsersCenterManage.h"

namespace {

// Bytes that are not UTF-8 are replaced, because the default handler would throw from inside the
// building of an error message.
std::string Dump(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A reading error: the line for the log.
struct sReadError {
    std::string message;
};

// Walks the text one code point at a time: the lead byte gives the number of continuation bytes
// and the top bits, and each continuation byte adds six bits. For example E2 82 AC starts with 2,
// grows to 0x82 and ends as 0x20AC, which is in range for three bytes. An empty text is valid.
bool ValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The last continuation byte lies at i + extra, so this refuses a sequence cut off by the
        // end of the text before the loop reads past it.
        if (i + extra >= text.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values beyond the code space.
        if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
            (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            return false;
        i += extra + 1;
    }
    return true;
}

// Reads a required whole number and throws when it is absent or of another kind. The range is left
// to the callers, since amounts and levels have different limits.
std::int32_t Amount(const nlohmann::json& item, const char* what) {
    auto it = item.find(what);
    if (it == item.end()) throw sReadError{std::string("Pack item has no \"") + what + "\": " + Dump(item)};
    std::optional<std::int32_t> amount = engine::JsonReader::WholeInt32(*it);
    if (!amount) throw sReadError{std::string("Pack item \"") + what + "\" is not an integer: " + Dump(item)};
    return *amount;
}

// The definition's product id for the log.
std::string IdOf(const nlohmann::json& definition) {
    auto id = definition.find("id");
    // An id that is not a string is logged as its JSON text, and a missing one as null.
    return id != definition.end() && id->is_string() ? id->get<std::string>() : Dump(definition.value("id", nlohmann::json()));
}

// The sum is made in 64 bits so that the range test sees the true result: 2147483647 plus 1 gives
// 2147483648 and throws instead of overflowing.
std::int32_t Add(std::int32_t total, std::int32_t amount) {
    const std::int64_t sum = std::int64_t{total} + amount;
    if (sum < std::numeric_limits<std::int32_t>::min() || sum > std::numeric_limits<std::int32_t>::max())
        throw sReadError{"Pack amounts add up beyond the integer range"};
    return static_cast<std::int32_t>(sum);
}

// Tries the text as an enumerator name, then as a decimal number, and puts both through the same
// range test. With a lastValue of 27, "27" is accepted while "28", "-1" and "27a" are refused, and
// out is then left at -1.
template <class E>
bool Identify(std::string_view name, int lastValue, E& out) {
    out = static_cast<E>(-1);
    int value = -1;
    if (std::optional<E> named = engine::EnumParse<E>(name)) {
        value = static_cast<int>(*named);
    } else {
        const char* first = name.data();
        const char* last = name.data() + name.size();
        auto [end, ec] = std::from_chars(first, last, value);
        // from_chars succeeds on a leading number and stops at the first other character, so the
        // end must be compared too.
        if (name.empty() || ec != std::errc() || end != last) return false;
    }
    if (value < 0 || value > lastValue) return false;
    out = static_cast<E>(value);
    return true;
}

// Levels count from 1 in the payload and from 0 in the save, hence the one added to the saved
// maximum: a saved 7 is a payload level of 8.
constexpr int kFirstLevel = 1;
constexpr int kLastLevel = cSaveDataComponent_Player::cSaveDataPlayer::kMaxJetskiLevel + 1;

// Takes the payload through Base64, UTF-8 and JSON, with a separate error for each stage, and then
// sorts every entry into jetskis or characters. One entry that fits neither makes the whole
// definition unreadable.
void ReadUnlocks(const nlohmann::json& definition, cPackValue::sContent& content) {
    auto it = definition.find("payload");
    if (it == definition.end() || !it->is_string()) throw sReadError{"Pack payload missing for an unlock item"};
    std::optional<std::string> text = cPackValue::DecodePayload(it->get<std::string>());
    if (!text) throw sReadError{"Pack payload is not Base64 of UTF-8 text"};
    engine::JsonReader parsed = engine::JsonReader::Parse(*text);
    if (!parsed) throw sReadError{"Pack payload is not JSON: " + parsed.Error()};
    if (!parsed.IsArray()) throw sReadError{"Pack payload is not a list"};
    for (const nlohmann::json& unlock : *parsed.Node()) {
        std::string type;
        // An entry that is not an object, or has no text as its unlockType, leaves type empty and
        // so ends in the error branch below.
        if (unlock.is_object()) {
            auto t = unlock.find("unlockType");
            if (t != unlock.end() && t->is_string()) type = t->get<std::string>();
        }
        Enums::eJetski jetski;
        Enums::eCharacter character;
        // Jetskis are tried first, so a decimal value that both lists would accept counts as a
        // jetski.
        if (!type.empty() && cPackValue::TryIdentifyJetski(type, jetski)) {
            const std::int32_t level = Amount(unlock, "level");
            if (level < kFirstLevel || level > kLastLevel)
                throw sReadError{"Pack jetski level outside " + std::to_string(kFirstLevel) + ".." + std::to_string(kLastLevel) +
                                 " in " + IdOf(definition) + ": " + std::to_string(level)};
            content.jetskiLevels.push_back({static_cast<int>(jetski), level});
        } else if (!type.empty() && cPackValue::TryIdentifyCharacter(type, character)) {
            content.characters.push_back(static_cast<int>(character));
        } else {
            throw sReadError{"Pack unlockType not recognised: " + (type.empty() ? Dump(unlock) : type)};
        }
    }
}

}  // namespace

std::optional<std::string> cPackValue::DecodePayload(std::string_view payload) {
    std::optional<std::vector<uint8_t>> bytes = engine::Base64::Decode(payload);
    if (!bytes) return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    if (!ValidUtf8(text)) return std::nullopt;
    return text;
}

bool cPackValue::TryIdentifyJetski(std::string_view name, Enums::eJetski& out) {
    // COUNT stands one past the last usable value, so one less is the upper bound.
    return Identify(name, static_cast<int>(Enums::eJetski::COUNT) - 1, out);
}

bool cPackValue::TryIdentifyCharacter(std::string_view name, Enums::eCharacter& out) {
    return Identify(name, static_cast<int>(Enums::eCharacter::COUNT) - 1, out);
}

// Fills a local content and moves it out only at the very end. Repeated items add up: gems of 100
// and 50 give 150, or 300 while DoublePurchase holds; coins are not doubled. An unlock item is
// only noted in the loop, so the payload is read once however many of them the list has.
bool cPackValue::TryGetContent(const nlohmann::json& definition, sContent& out) {
    out = sContent{};
    sContent content;
    try {
        if (!definition.is_object()) throw sReadError{"Pack definition is not an object"};
        auto items = definition.find("items");
        if (items == definition.end() || !items->is_array()) throw sReadError{"Pack definition has no items list"};
        bool unlock = false;
        for (const nlohmann::json& item : *items) {
            std::string name;
            if (item.is_object()) {
                auto n = item.find("name");
                if (n != item.end() && n->is_string()) name = n->get<std::string>();
            }
            if (name == "gems" || name == "coins") {
                const std::int32_t amount = Amount(item, "amount");
                if (amount < 0)
                    throw sReadError{"Pack amount is negative in " + IdOf(definition) + ": " + name + " " + std::to_string(amount)};
                // The doubling also goes through Add, so a gem amount above 1073741823 fails the
                // definition in that case instead of overflowing.
                if (name == "coins")
                    content.coins = Add(content.coins, amount);
                else
                    content.gems = Add(content.gems, TessarUsersCenterManage::DoublePurchase() ? Add(amount, amount) : amount);
            } else if (name == "unlock")
                unlock = true;
            else
                throw sReadError{"Pack item not recognised: " + (name.empty() ? Dump(item) : name)};
        }
        if (unlock) ReadUnlocks(definition, content);
    } catch (const sReadError& e) {
        engine::Log::Error(e.message);
        return false;
    }
    out = std::move(content);
    return true;
}

// ---------------------------------------------------------------- granting a bought pack

namespace {

using Record = cSaveDataComponent_Player::cSaveDataPlayer;

// A balance plus a grant, held at the integer's top.
std::int32_t Grown(std::int32_t balance, std::int32_t amount) {
    // Unlike Add, this cuts an excess down to 2147483647, so the grant still goes through. Only
    // the top is guarded, as the callers pass amounts above zero.
    const std::int64_t sum = std::int64_t{balance} + amount;
    return sum > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                           : static_cast<std::int32_t>(sum);
}

void CurrencyEvent(const char* currency, const std::string& productId, std::int32_t amount, std::int64_t balance) {
    VmSDK::addEvent(std::string("iap"), std::string("gc"), std::string(currency), productId, std::int64_t{amount}, balance,
                    std::nullopt, std::nullopt, std::nullopt, false);
}

}  // namespace

void cPackValue::GiveContentDueToIAP(const sContent& content, const std::string& productId,
                                     const std::function<void()>& preSaveAction) {
    GenerateTelemetryEventsForIAP(content, productId);
    ApplyContent(content);
    // Runs after the content is applied and before the save, so what it changes in the record is
    // stored together with the grant.
    if (preSaveAction) preSaveAction();
    if (Record* record = Main::SaveDataPlayer()) record->LocalAndCloudSave();
    UpdateUI(content);
}

void cPackValue::GenerateTelemetryEventsForIAP(const sContent& content, const std::string& productId) {
    const Record* record = Main::SaveDataPlayer();
    if (!record) return;
    // Uses the same Grown as ApplyContent, so the reported balance is the one the grant will set:
    // 900 gems and a pack of 500 report 1400.
    if (content.gems > 0) CurrencyEvent("gems", productId, content.gems, Grown(record->Gems(), content.gems));
    if (content.coins > 0) CurrencyEvent("coins", productId, content.coins, Grown(record->Coins(), content.coins));
}

void cPackValue::ApplyContent(const sContent& content) {
    Record* record = Main::SaveDataPlayer();
    if (!record) {
        engine::Log::Error("cPackValue: no player record; the pack's content is not granted");
        return;
    }
    if (content.gems > 0) record->SetGems(Grown(record->Gems(), content.gems));
    if (content.coins > 0) record->SetCoins(Grown(record->Coins(), content.coins));
    for (const std::array<int, 2>& pair : content.jetskiLevels) {
        const auto jetski = static_cast<Enums::eJetski>(pair[0]);
        // A payload level of 3 is saved as 2; a jetski already at 2 or above keeps its level.
        if (record->GetJetskiLevel(jetski) < pair[1] - 1) record->SetJetskiLevel(jetski, pair[1] - 1);
    }
}

// The numbers come from the record, not from the content, so this has to follow ApplyContent; the
// content only tells which texts need a refresh.
void cPackValue::UpdateUI(const sContent& content) {
    const Record* record = Main::SaveDataPlayer();
    cUIManager* ui = Main::UIManager.get();
    if (!record || !ui) return;
    if (content.gems > 0) ui->UpdateText(cTextUpdater::OVERALL_GEMS, record->Gems() - record->UnconfirmedGems(), false);
    if (content.coins > 0) ui->UpdateText(cTextUpdater::OVERALL_COINS, record->Coins(), false);
}
