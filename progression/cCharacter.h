#pragma once
// A rider's template: which character it is and, for a character sold for real money, the
// product id stem of its pack.
#include <string>

#include "core/Enums.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"

class cCharacter : public engine::Component {
public:
    Enums::eCharacter m_Character = Enums::eCharacter::NONE;
    std::string m_PurchaseIDStem;

    // Sold for real money: the template has a product id stem.
    bool IsPremium() const { return !m_PurchaseIDStem.empty(); }

    static void DeclareFields(engine::FieldTable<cCharacter>& f);
};
