#pragma once
// The base of the ten remote configuration table components. A table owns its type
// (which table of the URL list it is and which slot of the stored texts it uses),
// parses a table text, hands the rows to its subclass and runs its download.
//
// Downloads (DoDownload) use the remote-table manager's time-out and body-size limit
// (cCDNManager::m_DownloadTimeoutSeconds, m_MaxDownloadBytes; 30 s and 2 MiB without a
// manager). A download that fails (no answer in time, refused connection, truncated or
// over-long body, HTTP status 400 or above, empty body) is logged and changes nothing: the
// table's rows and its stored text stay as they were. So does a text that does not parse
// or is not a JSON array. A downloaded text with unreadable values (logged) is applied where
// its values are readable, but the stored copy is kept.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/utilities/EnumNames.h"
#include "engine/objects/FieldTable.h"
#include "engine/utilities/JsonReader.h"
#include "engine/objects/Routine.h"

class cCDNData : public engine::Component {
public:
    // The member name is the table's name in the URL list and in logs; the value is its slot
    // among the stored table texts.
    enum class eType : std::int32_t {
        AQUA2_CHESTS_LOOT = 0,
        AQUA2_ISLAND_UPGRADES = 1,
        AQUA2_UPGRADE_LEVELS = 2,
        AQUA2_DECKS_CONFIGURATION = 3,
        AQUA2_AI_BEHAVIOUR = 4,
        AQUA2_TRACK_DIFFICULTY_PATTERN = 5,
        AQUA2_JETSKI_ABILITIES = 6,
        AQUA2_JETSKI_STATS = 7,
        AQUA2_DAILY_PLAY_REWARDS = 8,
        AQUA2_JETSKI_AWARDS = 9,
    };
    static constexpr std::int32_t TYPE_COUNT = 10;

    static constexpr float DEFAULT_DOWNLOAD_TIMEOUT_SECONDS = 30.0f;
    static constexpr std::int32_t DEFAULT_MAX_DOWNLOAD_BYTES = 2 * 1024 * 1024;

    explicit cCDNData(eType type = eType::AQUA2_CHESTS_LOOT) : m_Type(type) {}

    // Which table this component is (a scene value; each table class starts with its own).
    eType m_Type;

    // The member name of the type ("AQUA2_CHESTS_LOOT"); the number as text for a value
    // outside the enumeration.
    static std::string TypeToName(eType type);
    // True when `name` equals the member name of m_Type exactly (letter case included).
    bool IsType(std::string_view name) const;

    // ProcessConfiguration(stored text of m_Type, save = false).
    void LoadConfiguration();
    // Parses and applies a table text; with `save` the text is stored under m_Type afterwards.
    void ProcessConfiguration(const std::string& text, bool save);
    // The download routine (run on this component): GET the address, then
    // ProcessConfiguration(body, save = true) when it succeeded.
    engine::Routine DoDownload(std::string address);
    // Starts DoDownload on this component.
    void Download(const std::string& address);

    // Receives the parsed array of a table text: the table rebuilds its rows and notifies its
    // consumer. The base does nothing.
    virtual void OnDataChanged(const engine::JsonReader& array) {}

    // The m_Type field of a table class for the scene ("m_Type": "AQUA2_CHESTS_LOOT" or 0).
    template <class T>
    static void DeclareTypeField(engine::FieldTable<T>& f) {
        f.Custom("m_Type", [](T& c, const nlohmann::json& j, std::string& error) {
            return engine::JsonField<eType>::Read(j, c.m_Type, error);
        });
    }

protected:
    // Rows of a table, one per element of the array in order; an element that is not an
    // object gives a row of unread cells (and a warning).
    template <class Row>
    void RebuildRows(std::vector<Row>& rows, const engine::JsonReader& array) const {
        rows.clear();
        std::size_t index = 0;
        for (const engine::JsonReader& element : array.Elements()) {
            if (!element.IsObject()) WarnRowNotAnObject(index);
            rows.emplace_back(element);
            ++index;
        }
    }

private:
    void WarnRowNotAnObject(std::size_t index) const;
};

template <>
struct engine::EnumNames<cCDNData::eType> {
    using E = cCDNData::eType;
    static constexpr EnumEntry<E> entries[] = {
        {E::AQUA2_CHESTS_LOOT, "AQUA2_CHESTS_LOOT"},
        {E::AQUA2_ISLAND_UPGRADES, "AQUA2_ISLAND_UPGRADES"},
        {E::AQUA2_UPGRADE_LEVELS, "AQUA2_UPGRADE_LEVELS"},
        {E::AQUA2_DECKS_CONFIGURATION, "AQUA2_DECKS_CONFIGURATION"},
        {E::AQUA2_AI_BEHAVIOUR, "AQUA2_AI_BEHAVIOUR"},
        {E::AQUA2_TRACK_DIFFICULTY_PATTERN, "AQUA2_TRACK_DIFFICULTY_PATTERN"},
        {E::AQUA2_JETSKI_ABILITIES, "AQUA2_JETSKI_ABILITIES"},
        {E::AQUA2_JETSKI_STATS, "AQUA2_JETSKI_STATS"},
        {E::AQUA2_DAILY_PLAY_REWARDS, "AQUA2_DAILY_PLAY_REWARDS"},
        {E::AQUA2_JETSKI_AWARDS, "AQUA2_JETSKI_AWARDS"},
    };
};
