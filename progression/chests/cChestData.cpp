/*
 * Loads and checks the chest definitions, changes them in place and rolls their coin and gem
 * payouts. LoadAll and BuiltIn walk the types in enum order and wrap each definition in an
 * sChestFile, which adds the check of the type to cChestData's own Read and Validate. BuiltIn
 * parses the embedded texts, and LoadAll takes its fallbacks from there. UpdateData and the
 * setters work on a definition afterwards and do not call Validate again.
 */
#include "progression/chests/cChestData.h"

#include <climits>
#include <cmath>

#include "core/Main.h"
#include "data/EmbeddedContent.h"
#include "data/remote/cCDNChestsLoot.h"
#include "data/remote/cCDNManager.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/Random.h"

using Enums::eChestType;

namespace {

int RandomInRange(int min, int max) {
    // Answers a range of one value, and also a reversed one, which UpdateData does not check for.
    if (max <= min) return min;
    // Range leaves out its upper bound, so 10 to 20 is asked for as 10 to 21 and can give 20. At
    // INT_MAX the addition would overflow, so the bound stays as it is and INT_MAX itself is not
    // drawn.
    return engine::Random::Range(min, max < INT_MAX ? max + 1 : max);
}

// Index 0 is FIRST_TYPE. LoadAll uses the same index into BuiltIn's vector, so both loops must
// keep this order.
eChestType TypeAt(int index) { return static_cast<eChestType>(static_cast<int>(cChestData::FIRST_TYPE) + index); }

// One file: the definition it holds must be the one of the type the file is named after.
struct sChestFile {
    eChestType expected = eChestType::NOT_SET;
    cChestData data;

    void Read(cContentReader& reader, const nlohmann::json& doc) { data.Read(reader, doc); }
    void Validate(cContentReader& reader) const {
        // Catches a definition stored under the wrong name: a GOLD definition in the WOODEN file
        // reads without trouble but would otherwise take WOODEN's place in the list.
        if (data.m_Type != expected) {
            cContentReader::Scope field(reader, "m_Type");
            reader.Fail(engine::EnumToString(data.m_Type) + " in the file of " + engine::EnumToString(expected));
        }
        data.Validate(reader);
    }
};

}  // namespace

void cChestData::UpdateData() {
    cCDNManager* cdn = Main::CDNManager.get();
    cCDNChestsLoot* loot = cdn ? cdn->ChestsLoot.get() : nullptr;
    if (!loot) return;
    // The sprite, the model and the fixed cards are not handed over, so a loot row cannot change
    // them.
    loot->ApplyToChest(engine::EnumToString(m_Type), m_TimeToOpenInSeconds, m_CoinsMinAmount, m_CoinsMaxAmount,
                       m_GemsMinAmount, m_GemsMaxAmount, m_CardsAmount, m_GemsToSkip);
}

int cChestData::GetRandomCoinsReward() const { return RandomInRange(m_CoinsMinAmount, m_CoinsMaxAmount); }

int cChestData::GetRandomGemsReward() const { return RandomInRange(m_GemsMinAmount, m_GemsMaxAmount); }

// Leaves m_CardsAmount, m_GiftJetski, the opening time and the skip price untouched, so a
// definition that is filled again still carries their earlier values.
void cChestData::Reset() {
    m_JetskiCards.clear();
    m_CoinsMinAmount = m_CoinsMaxAmount = 0;
    m_GemsMinAmount = m_GemsMaxAmount = 0;
}

// Moves the range without changing its width: 10 to 20 plus 5 becomes 15 to 25. After Reset both
// ends are 0, so the result is a fixed amount.
void cChestData::AddCoinsAmount(int amount) {
    m_CoinsMinAmount += amount;
    m_CoinsMaxAmount += amount;
}

void cChestData::AddGemsAmount(int amount) {
    m_GemsMinAmount += amount;
    m_GemsMaxAmount += amount;
}

void cChestData::SetCoinsAmount(int amount) { m_CoinsMinAmount = m_CoinsMaxAmount = amount; }

void cChestData::SetGemsAmount(int amount) { m_GemsMinAmount = m_GemsMaxAmount = amount; }

void cChestData::AddJetskiCards(Enums::eJetski jetski, int count) {
    for (int i = 0; i < count; ++i) m_JetskiCards.push_back(jetski);
}

// ---------------------------------------------------------------- content

std::string cChestData::ResourcePath(eChestType type) { return std::string(RESOURCE_FOLDER) + "/" + engine::EnumToString(type); }

bool cChestData::EntersMainSlot(eChestType type) {
    switch (type) {
        case eChestType::WOODEN:
        case eChestType::BRONZE:
        case eChestType::SILVER:
        case eChestType::GOLD:
        case eChestType::PLATINUM:
        case eChestType::FTUE: return true;
        // A type added to the enum lands here until it is listed above, and Validate then accepts
        // a time of 0 for it.
        default: return false;
    }
}

std::vector<cChestData> cChestData::LoadAll() {
    const std::vector<cChestData>& builtIn = BuiltIn();
    std::vector<cChestData> all;
    all.reserve(TYPE_COUNT);
    for (int i = 0; i < TYPE_COUNT; ++i) {
        // Both wrappers need the expected type, because Validate compares the definition against
        // it.
        const sChestFile fallback{TypeAt(i), builtIn[static_cast<size_t>(i)]};
        all.push_back(LoadContentAsset(ResourcePath(TypeAt(i)), fallback, "chest definition", sChestFile{TypeAt(i), {}}).data);
    }
    return all;
}

const std::vector<cChestData>& cChestData::BuiltIn() {
    // A function-local static is filled on the first call only, so the returned reference stays
    // valid and later calls parse nothing.
    static const std::vector<cChestData> definitions = [] {
        std::vector<cChestData> all;
        all.reserve(TYPE_COUNT);
        for (int i = 0; i < TYPE_COUNT; ++i) {
            const std::string path = ResourcePath(TypeAt(i));
            sChestFile file{TypeAt(i), cChestData(TypeAt(i))};
            ReadContentText("<built-in " + path + ">", EmbeddedContent(path), file);
            all.push_back(std::move(file.data));
        }
        return all;
    }();
    return definitions;
}

// m_GiftJetski is not among the fields, so content cannot set it and it keeps the value it had.
void cChestData::Read(cContentReader& reader, const nlohmann::json& doc) {
    cContentObject o(reader, doc);
    o.Field("m_Type", m_Type);
    o.Field("m_TimeToOpenInSeconds", m_TimeToOpenInSeconds);
    o.Field("m_GemsToSkip", m_GemsToSkip);
    o.Field("m_CoinsMinAmount", m_CoinsMinAmount);
    o.Field("m_CoinsMaxAmount", m_CoinsMaxAmount);
    o.Field("m_GemsMinAmount", m_GemsMinAmount);
    o.Field("m_GemsMaxAmount", m_GemsMaxAmount);
    o.Field("m_CardsAmount", m_CardsAmount);
    o.Field("m_ChestSprite", m_ChestSprite);
    o.Field("m_ChestObject", m_ChestObject);
    o.Field("m_JetskiCards", m_JetskiCards);
    o.Finish();
}

namespace {

void CheckRange(cContentReader& reader, const char* minField, int min, const char* maxField, int max) {
    if (min < 0) {
        // The scope has to be a named variable: it must still be alive when Fail runs for the
        // message to carry the field.
        cContentReader::Scope field(reader, minField);
        reader.Fail(std::to_string(min) + " is negative");
    }
    if (max < 0) {
        cContentReader::Scope field(reader, maxField);
        reader.Fail(std::to_string(max) + " is negative");
    }
    // Equal ends pass, which is how a fixed amount is written: 50 to 50 pays 50.
    if (min > max) {
        cContentReader::Scope field(reader, minField);
        reader.Fail(std::to_string(min) + " is above " + maxField + " " + std::to_string(max));
    }
}

void CheckNotNegative(cContentReader& reader, const char* name, int value) {
    if (value >= 0) return;
    cContentReader::Scope field(reader, name);
    reader.Fail(std::to_string(value) + " is negative");
}

}  // namespace

void cChestData::Validate(cContentReader& reader) const {
    CheckRange(reader, "m_CoinsMinAmount", m_CoinsMinAmount, "m_CoinsMaxAmount", m_CoinsMaxAmount);
    CheckRange(reader, "m_GemsMinAmount", m_GemsMinAmount, "m_GemsMaxAmount", m_GemsMaxAmount);
    CheckNotNegative(reader, "m_CardsAmount", m_CardsAmount);
    CheckNotNegative(reader, "m_GemsToSkip", m_GemsToSkip);
    {
        cContentReader::Scope field(reader, "m_TimeToOpenInSeconds");
        // Has to come before the comparisons. NaN compared with 0 is false both times and would
        // slip through them, and so would positive infinity.
        if (!std::isfinite(m_TimeToOpenInSeconds)) reader.Fail("must be a finite number");
        else if (EntersMainSlot(m_Type) && m_TimeToOpenInSeconds <= 0)
            reader.Fail("must be above 0: " + engine::EnumToString(m_Type) + " chests wait in SLOT_MAIN");
        else if (m_TimeToOpenInSeconds < 0)
            reader.Fail("must not be negative");
    }
    if (m_ChestObject.empty()) {
        cContentReader::Scope field(reader, "m_ChestObject");
        reader.Fail("names no model template");
    }
    cContentReader::Scope list(reader, "m_JetskiCards");
    for (size_t i = 0; i < m_JetskiCards.size(); ++i) {
        const int jetski = static_cast<int>(m_JetskiCards[i]);
        // Valid values run from 0 to COUNT - 1, so COUNT itself is refused. The list's scope is
        // still open here, so a bad third card is reported under m_JetskiCards at index 2.
        if (jetski >= 0 && jetski < static_cast<int>(Enums::eJetski::COUNT)) continue;
        cContentReader::Scope at(reader, i);
        reader.Fail(engine::EnumToString(m_JetskiCards[i]) + " is not a jetski of the catalogue");
    }
}
