#pragma once
// Reader of one remote pack definition: what a store product gives.
//
// A definition is a JSON object: "id" (the store product id), "items" (a list of objects with
// "name" "gems", "coins" or "unlock" and, for gems and coins, an integer "amount") and, when an
// unlock item is present, "payload": standard Base64 of the UTF-8 text of a JSON list of unlock
// objects, each with "unlockType" (a jetski or character enumerator name, or its decimal value)
// and, for a jetski, the integer "level" it is raised to (counted from 1, so 1 to 8). A negative
// amount or a level outside 1..8 makes the definition unreadable.
//
// It also grants a bought pack: the telemetry, the balances and jetski levels, the caller's step
// before the save, the local and cloud save, and the currency texts.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Enums.h"

class cPackValue {
public:
    struct sContent {
        std::int32_t gems = 0;
        std::int32_t coins = 0;
        // [jetski (eJetski value), level from the payload], in payload order.
        std::vector<std::array<int, 2>> jetskiLevels;
        // The eCharacter values unlocked, in payload order.
        std::vector<int> characters;
    };

    // Reads a definition into a fresh content. False (with one error line) when the definition
    // cannot be read; the content must not be used then.
    static bool TryGetContent(const nlohmann::json& definition, sContent& out);

    // Base64 then UTF-8; nullopt when the text is not Base64 or the bytes are not UTF-8.
    static std::optional<std::string> DecodePayload(std::string_view payload);

    // An enumerator name (exact case) or its decimal value, accepted only for jetskis 0..27 and
    // characters 0..7. On failure the out value is -1 (NOT_SET / NONE) and the result false.
    static bool TryIdentifyJetski(std::string_view name, Enums::eJetski& out);
    static bool TryIdentifyCharacter(std::string_view name, Enums::eCharacter& out);

    // Grants content that was read successfully: telemetry, the content, `preSaveAction` (may be
    // empty), the local and cloud save, then the text refresh.
    static void GiveContentDueToIAP(const sContent& content, const std::string& productId,
                                    const std::function<void()>& preSaveAction);
    // "iap"/"gc" events before the grant: one for the gems and one for the coins when there are
    // any, p3 the amount and p4 the balance the grant will produce.
    static void GenerateTelemetryEventsForIAP(const sContent& content, const std::string& productId);
    // Gems and coins added; each jetski raised to its level (never lowered). Characters are left
    // to the character page.
    static void ApplyContent(const sContent& content);
    // The overall gem text (without the unconfirmed gems) and the overall coin text.
    static void UpdateUI(const sContent& content);
};
