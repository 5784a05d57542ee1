#pragma once
// Keeps a UI rectangle clear of the screen's unsafe borders (device cut-outs and the
// banner advert): with the insets of cUIManager it either shrinks and re-centres the
// rectangle (ALL, TOP_AND_BOTTOM, LEFT_AND_RIGHT) or shifts it toward one side (TOP,
// BOTTOM, LEFT, RIGHT). It checks at the end of every frame and writes the rectangle only
// when an inset or the rectangle itself changed.
#include <cstdint>

#include "engine/objects/Component.h"
#include "engine/utilities/EnumNames.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"

namespace engine::ui {
class RectTransform;
}
class cUIManager;

class cSafeRegionHelper : public engine::Component {
public:
    enum eHelperType : std::int32_t { ALL = 0, TOP_AND_BOTTOM = 1, LEFT_AND_RIGHT = 2, TOP = 3, BOTTOM = 4, LEFT = 5, RIGHT = 6 };
    enum eHelperRespectType : std::int32_t { RESPECT_TOP = 1, RESPECT_BOTTOM = 2, RESPECT_LEFT = 4, RESPECT_RIGHT = 8 };
    enum eHelperRespectInputs : std::int32_t { SAFE_REGION = 1, BANNER_ADS = 2 };

    eHelperType m_HelperType = ALL;
    int m_RespectEdges = 15;   // eHelperRespectType bits
    int m_RespectInputs = 3;   // eHelperRespectInputs bits
    float m_fOrigTopBorder = 0, m_fOrigBottomBorder = 0, m_fOrigLeftBorder = 0, m_fOrigRightBorder = 0;
    float m_fTopBorder = 0, m_fBottomBorder = 0, m_fLeftBorder = 0, m_fRightBorder = 0;
    float m_fCurrSafeTop = 0, m_fCurrSafeBottom = 0, m_fCurrSafeLeft = 0, m_fCurrSafeRight = 0;
    float m_fSizeDeltaX = 0, m_fAnchorPosX = 0, m_fSizeDeltaY = 0, m_fAnchorPosY = 0;
    float m_fAppliedPosDeltaX = 0, m_fAppliedPosDeltaY = 0;
    engine::ObjectRef<engine::ui::RectTransform> m_FrameRect;
    engine::ObjectRef<cUIManager> m_UIManager;

    void Awake() override;
    void OnEnable() override;
    // The check that runs at the end of every frame.
    void Evaluate();

    static void DeclareFields(engine::FieldTable<cSafeRegionHelper>& f);

private:
    struct Insets {
        float top = 0, bottom = 0, left = 0, right = 0;
    };
    Insets EvaluateInsets() const;
    engine::Coroutine m_Check;
};

template <>
struct engine::EnumNames<cSafeRegionHelper::eHelperType> {
    using E = cSafeRegionHelper::eHelperType;
    static constexpr engine::EnumEntry<E> entries[] = {{E::ALL, "ALL"}, {E::TOP_AND_BOTTOM, "TOP_AND_BOTTOM"},
                                                       {E::LEFT_AND_RIGHT, "LEFT_AND_RIGHT"}, {E::TOP, "TOP"},
                                                       {E::BOTTOM, "BOTTOM"}, {E::LEFT, "LEFT"}, {E::RIGHT, "RIGHT"}};
};
