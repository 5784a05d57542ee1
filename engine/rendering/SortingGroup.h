#pragma once
// Draws the renderers of its object and of everything below it together, in one place of the
// draw order: its sorting layer (empty: the default layer), then its order within that layer.
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"

namespace engine {

class SortingGroup : public Component {
public:
    int sortingOrder() const { return m_SortingOrder; }
    void setSortingOrder(int order) { m_SortingOrder = order; }
    const std::string& sortingLayerName() const { return m_SortingLayerName; }
    void setSortingLayerName(std::string name) { m_SortingLayerName = std::move(name); }

    static void DeclareFields(FieldTable<SortingGroup>& f) {
        f.Add("sortingOrder", &SortingGroup::m_SortingOrder);
        f.Add("sortingLayerName", &SortingGroup::m_SortingLayerName);
    }

private:
    int m_SortingOrder = 0;
    std::string m_SortingLayerName;
};

}  // namespace engine
