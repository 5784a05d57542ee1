#pragma once
// Resizes its object's rectangle to the preferred size of the layout group on it.
#include "engine/objects/Component.h"
#include "engine/utilities/EnumNames.h"
#include "engine/objects/FieldTable.h"

namespace engine::ui {

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    static void DeclareFields(FieldTable<ContentSizeFitter>& f);
};

}  // namespace engine::ui

template <>
struct engine::EnumNames<engine::ui::ContentSizeFitter::FitMode> {
    using E = engine::ui::ContentSizeFitter::FitMode;
    static constexpr engine::EnumEntry<E> entries[] = {{E::Unconstrained, "Unconstrained"}, {E::PreferredSize, "PreferredSize"}};
};
