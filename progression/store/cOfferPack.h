#pragma once
// A real-money pack sold on an offer page, known by its product id stem (a product id matches
// the stem when it starts with it and goes on with nothing, "." or "_"), with the widgets that
// show it: the holder shown exactly while the pack is offered, and its price, coins and gems.
#include <string>
#include <utility>

#include "engine/objects/FieldTable.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/ObjectLink.h"
#include "engine/ui/Text.h"

struct cOfferPack {
    cOfferPack() = default;
    explicit cOfferPack(std::string stem) : m_IDStem(std::move(stem)) {}

    std::string m_IDStem;
    engine::ui::ObjectLink<engine::GameObject> m_Holder;
    engine::ui::ObjectLink<engine::ui::Text> m_Price, m_GemsAmount, m_CoinsAmount;
};

namespace engine {
template <>
struct JsonField<cOfferPack> {
    static bool Read(const nlohmann::json& j, cOfferPack& p, std::string& err);
};
}  // namespace engine
