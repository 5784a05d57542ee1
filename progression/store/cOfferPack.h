#pragma once
// A real-money pack sold on an offer page, known by its product id stem (a product id matches
// the stem when it starts with it and goes on with nothing, "." or "_").
#include <string>

struct cOfferPack {
    std::string m_IDStem;
};
