#pragma once
// Remote table AQUA2_AI_BEHAVIOUR: per AI racer slot ("AI_1", "AI_2", "AI_3") the
// probabilities with which it ignores hazards, rewards and power-ups. An AI racer reads its
// row at every reset (ApplyToAI); the table notifies nobody when it changes.
#include <string_view>
#include <vector>

#include "data/remote/cCDNData.h"
#include "data/remote/cCDNDataConverter.h"

class cCDNAiBehaviour : public cCDNData {
public:
    class cData : public cCDNDataConverter {
    public:
        explicit cData(const engine::JsonReader& row);
        stringValue aI;                                // "aI": the racer slot's name
        floatValue destructibleIgnoreProbability;      // "dIP"
        floatValue indestructibleIgnoreProbability;    // "iIP"
        floatValue slowdownIgnoreProbability;          // "sIP"
        floatValue wobbleIgnoreProbability;            // "wIP"
        floatValue rewardIgnoreProbability;            // "rIP"
        floatValue powerupIgnoreProbability;           // "pIP"
    };

    cCDNAiBehaviour() : cCDNData(eType::AQUA2_AI_BEHAVIOUR) {}

    std::vector<cData> m_Data;

    void OnDataChanged(const engine::JsonReader& array) override;
    // The first row whose "aI" equals the name ignoring letter case; null when none.
    const cData* GetData(std::string_view ai) const;

    // An AI racer's reset: the six probabilities of the row of its slot go into its AI data
    // (each only when it was read). False when the table has no such row.
    bool ApplyToAI(std::string_view aiName, float& destructibleHazardIgnoreProbability,
                   float& indestructibleHazardIgnoreProbability, float& slowdownHazardIgnoreProbability,
                   float& wobbleHazardIgnoreProbability, float& rewardIgnoreProbability,
                   float& powerupIgnoreProbability) const;

    static void DeclareFields(engine::FieldTable<cCDNAiBehaviour>& f) { DeclareTypeField(f); }
};
