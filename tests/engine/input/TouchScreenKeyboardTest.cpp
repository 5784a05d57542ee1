// The soft keyboard as the game and the player see it: one shown at a time, a replaced or closed
// keyboard no longer active, the player's typing and edits, and a World reset forgetting it.
#include <gtest/gtest.h>

#include "engine/input/TouchScreenKeyboard.h"
#include "engine/objects/World.h"

namespace {

using engine::TouchScreenKeyboard;

TEST(TouchScreenKeyboard, OneIsShownAndThePlayerTypesFinishesOrDismissesIt) {
    engine::World::Get().Reset();
    auto first = TouchScreenKeyboard::Open(" ", TouchScreenKeyboard::eType::ASCII_CAPABLE, false, false);
    EXPECT_EQ(TouchScreenKeyboard::Shown(), first);
    EXPECT_TRUE(first->active());
    first->TypeText("añ");
    EXPECT_EQ(first->text(), " añ");
    first->Backspace();
    EXPECT_EQ(first->text(), " a") << "a whole character is removed";

    auto second = TouchScreenKeyboard::Open("x");
    EXPECT_FALSE(first->active()) << "a newer keyboard takes the screen";
    EXPECT_EQ(first->status(), TouchScreenKeyboard::eStatus::LOST_FOCUS);
    EXPECT_TRUE(first->done());
    first->setActive(false);
    EXPECT_EQ(TouchScreenKeyboard::Shown(), second) << "closing a replaced handle leaves the shown one";

    second->Submit();
    EXPECT_EQ(second->status(), TouchScreenKeyboard::eStatus::DONE);
    second->setActive(false);
    EXPECT_EQ(TouchScreenKeyboard::Shown(), nullptr);
    EXPECT_EQ(second->status(), TouchScreenKeyboard::eStatus::DONE);

    auto third = TouchScreenKeyboard::Open("");
    third->setActive(false);
    EXPECT_EQ(third->status(), TouchScreenKeyboard::eStatus::CANCELED);
    EXPECT_EQ(TouchScreenKeyboard::OpenCount(), 3);
    TouchScreenKeyboard::setHideInput(true);
    engine::World::Get().Reset();
    EXPECT_EQ(TouchScreenKeyboard::OpenCount(), 0);
    EXPECT_FALSE(TouchScreenKeyboard::hideInput());
}

}  // namespace
