/*
 * Builds small widget trees under one canvas and checks where their rectangles land on the screen,
 * what a pointer hits and how the widgets react. The fixture makes the screen and the canvas the
 * same size, so UI units equal pixels until a test changes the resolution. Tests place boxes
 * around the canvas centre, send presses, moves and releases through the event system at screen
 * points, then read the widgets back. Rectangles are read straight after a change, with no frame
 * run in between, so layout and scale have to be current on reading. The last test builds its tree
 * from a JSON template instead of from code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/Resources.h"
#include "engine/device/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/rendering/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Counts the presses and releases that reach its object. It draws nothing, so it can receive them
// just through a graphic below it in the hierarchy.
class PointerProbe : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    int downs = 0, ups = 0;
    void OnPointerDown(PointerEventData&) override { ++downs; }
    void OnPointerUp(PointerEventData&) override { ++ups; }
};
JETRACE_COMPONENT(PointerProbe)

class UiTree : public testing_support::WorldFixture {
protected:
    // The world is set up before any object is created in it. The resolution equals the scaler's
    // reference, which gives a scale of 1; the expected rectangles below are worked out on that
    // basis.
    void SetUp() override {
        WorldFixture::SetUp();
        Screen::SetResolution(1920, 1080, 60);
        canvasObject = GameObject::Create("UI");
        canvas = canvasObject->AddComponent<Canvas>();
        scaler = canvasObject->AddComponent<CanvasScaler>();
        scaler->setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->setReferenceResolution({1920, 1080});
        scaler->setMatchWidthOrHeight(1.0f);
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    // Undoes the set-up in reverse. The resolution is set through static calls and would otherwise
    // carry over into later tests.
    void TearDown() override {
        Screen::Reset();
        WorldFixture::TearDown();
    }
    // A rectangle under `parent`, anchored at the parent's centre.
    RectTransform* Box(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
        GameObject* g = GameObject::Create(name, &parent->transform());
        auto* rt = g->AddComponent<RectTransform>();
        rt->setAnchoredPosition(pos);
        // With both anchors at one point the size delta is the size itself: {200, 100} gives a box
        // of 200 by 100. Under stretched anchors it would be added to the parent's size.
        rt->setSizeDelta(size);
        return rt;
    }
    Button* MakeButton(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, int* clicks) {
        RectTransform* rt = Box(name, parent, pos, size);
        // The image is what a ray cast hits; a button without a graphic would get no clicks.
        rt->gameObject().AddComponent<Image>();
        auto* b = rt->gameObject().AddComponent<Button>();
        // The listener keeps the pointer, so the counter has to live as long as clicks can arrive.
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    // Screen point of a canvas-centred position (the canvas is 1920 x 1080 units).
    static Vector2 At(float x, float y) { return {960 + x, 540 + y}; }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    EventSystem* events = nullptr;
};

}  // namespace

TEST_F(UiTree, RectanglesFollowAnchorsPivotsAndTheCanvasScale) {
    RectTransform* box = Box("Box", canvasObject, {100, 50}, {200, 100});
    EXPECT_EQ(box->ScreenRect(), Rect(960, 540, 200, 100));  // centred pivot: 1060 ± 100, 590 ± 50

    RectTransform* stretched = Box("Stretch", canvasObject, {0, 0}, {0, 0});
    stretched->Stretch();
    // The minimum offset counts from the parent's lower left corner and the maximum from its upper
    // right, so negative values there pull the edge inwards. The width is 1920 - 10 - 30 = 1880
    // and the height 1080 - 20 - 40 = 1020.
    stretched->setOffsetMin({10, 20});
    stretched->setOffsetMax({-30, -40});
    EXPECT_EQ(stretched->ScreenRect(), Rect(10, 20, 1920 - 40, 1080 - 60));

    RectTransform* corner = Box("Corner", &stretched->gameObject(), {0, 0}, {50, 50});
    // Anchors and pivot at (1, 1) lay the box's upper right corner on its parent's. That corner is
    // at 10 + 1880 = 1890 and 20 + 1020 = 1040, and the box reaches 50 left and down from it.
    corner->setAnchorMin({1, 1});
    corner->setAnchorMax({1, 1});
    corner->setPivot({1, 1});
    EXPECT_EQ(corner->ScreenRect(), Rect(1890 - 50, 1040 - 50, 50, 50));

    // A screen twice the reference size doubles every rectangle on the screen.
    Screen::SetResolution(3840, 2160, 60);
    // 3840 / 1920 and 2160 / 1080 both give 2, so the result does not depend on whether width or
    // height is matched.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    EXPECT_EQ(box->ScreenRect(), Rect(1920, 1080, 400, 200));
    // The local rectangle is measured from the pivot, so a centred one starts at minus half the
    // size.
    EXPECT_EQ(box->rect(), Rect(-100, -50, 200, 100));  // in UI units the rectangle is unchanged
}

TEST_F(UiTree, RaycastFindsTheTopmostTargetBySortingOrderThenHierarchy) {
    RectTransform* back = Box("Back", canvasObject, {0, 0}, {400, 400});
    back->gameObject().AddComponent<Image>();
    RectTransform* front = Box("Front", canvasObject, {0, 0}, {100, 100});
    front->gameObject().AddComponent<Image>();
    EXPECT_EQ(EventSystem::RaycastFirst(At(0, 0)), &front->gameObject());  // later sibling draws on top
    EXPECT_EQ(EventSystem::RaycastAll(At(0, 0)).size(), 2u);
    // Front reaches 50 from the centre and Back 200, so 150 hits Back alone and 500 misses both.
    EXPECT_EQ(EventSystem::RaycastFirst(At(150, 0)), &back->gameObject());
    EXPECT_EQ(EventSystem::RaycastFirst(At(500, 0)), nullptr);

    // A nested canvas that overrides sorting draws over later siblings with a lower order.
    auto* backCanvas = back->gameObject().AddComponent<Canvas>();
    // Without the override the nested canvas would stay in its parent's order, where Front is on
    // top. With it, order 5 puts Back in front although it is the earlier sibling.
    backCanvas->setOverrideSorting(true);
    backCanvas->setSortingOrder(5);
    EXPECT_EQ(EventSystem::RaycastFirst(At(0, 0)), &back->gameObject());

    // Groups that block no ray casts, inactive objects and non-targets are skipped.
    auto* group = back->gameObject().AddComponent<CanvasGroup>();
    // Back steps aside and the ray goes on to Front, which shows that a skipped object does not
    // swallow the hit.
    group->setBlocksRaycasts(false);
    EXPECT_EQ(EventSystem::RaycastFirst(At(0, 0)), &front->gameObject());
    front->gameObject().GetComponent<Image>()->setRaycastTarget(false);
    EXPECT_EQ(EventSystem::RaycastFirst(At(0, 0)), nullptr);
    // Back is made a target again first, so that being inactive is the one reason left for missing
    // it. Front is still no ray cast target, hence the empty list.
    group->setBlocksRaycasts(true);
    back->gameObject().SetActive(false);
    EXPECT_TRUE(EventSystem::RaycastAll(At(0, 0)).empty());
}

TEST_F(UiTree, ClicksReachInteractableButtonsOnlyWhileTheEventSystemIsOn) {
    int clicks = 0;
    Button* button = MakeButton("Play", canvasObject, {0, 0}, {200, 100}, &clicks);
    EXPECT_TRUE(events->Click(At(10, 10)));
    EXPECT_EQ(clicks, 1);

    // Down on the button and up elsewhere is no click.
    events->PointerDown(At(10, 10));
    // The button spans 100 to either side and 50 up and down, so (500, 300) is well outside it.
    events->PointerUp(At(500, 300));
    EXPECT_EQ(clicks, 1);

    struct Case {
        const char* what;
        std::function<void()> block, unblock;
    };
    // The group sits on the canvas object, above the button, so its setting has to reach down the
    // hierarchy.
    CanvasGroup* group = canvasObject->AddComponent<CanvasGroup>();
    const Case cases[] = {
        {"not interactable", [&] { button->setInteractable(false); }, [&] { button->setInteractable(true); }},
        {"group not interactable", [&] { group->setInteractable(false); }, [&] { group->setInteractable(true); }},
        {"event system off", [&] { events->SetEnabled(false); }, [&] { events->SetEnabled(true); }},
        {"button inactive", [&] { button->gameObject().SetActive(false); }, [&] { button->gameObject().SetActive(true); }},
    };
    // In each case a click under the block must leave the count at 1, and the same click after
    // unblocking must make it 2. The second half shows that the block was the cause and that it
    // can be lifted. The count then goes back to 1 for the next case.
    for (const Case& c : cases) {
        c.block();
        events->Click(At(10, 10));
        EXPECT_EQ(clicks, 1) << c.what;
        c.unblock();
        events->Click(At(10, 10));
        EXPECT_EQ(clicks, 2) << c.what;
        clicks = 1;
    }
}

TEST_F(UiTree, PointerDownHandlersUpTheHierarchyReceiveThePress) {
    RectTransform* area = Box("SwipeArea", canvasObject, {0, 0}, {600, 600});
    auto* probe = area->gameObject().AddComponent<PointerProbe>();
    RectTransform* inner = Box("Inner", &area->gameObject(), {0, 0}, {100, 100});
    inner->gameObject().AddComponent<Image>();  // the hit; its parent handles the event
    events->PointerDown(At(0, 0));
    events->PointerUp(At(0, 0));
    EXPECT_EQ(probe->downs, 1);
    EXPECT_EQ(probe->ups, 1);
    // The point lies inside SwipeArea, which reaches 300 from the centre, but outside Inner, which
    // reaches 50. The area has no graphic of its own, so its handler gets nothing.
    events->PointerDown(At(200, 200));  // outside the only graphic: nothing is hit
    EXPECT_EQ(probe->downs, 1);
}

TEST_F(UiTree, TogglesAndSlidersFollowClicksAndDrags) {
    RectTransform* t = Box("Toggle", canvasObject, {-300, 0}, {80, 80});
    t->gameObject().AddComponent<Image>();
    auto* toggle = t->gameObject().AddComponent<Toggle>();
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    events->Click(At(-300, 0));
    events->Click(At(-300, 0));
    // A new toggle is on, so the first click reports false and the second true.
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));

    RectTransform* s = Box("Slider", canvasObject, {0, 0}, {400, 40});
    s->gameObject().AddComponent<Image>();
    RectTransform* fill = Box("Fill", &s->gameObject(), {0, 0}, {0, 0});
    auto* slider = s->gameObject().AddComponent<Slider>();
    slider->setFillRect(fill);
    slider->setMinValue(0);
    slider->setMaxValue(10);
    slider->setValue(25);
    EXPECT_FLOAT_EQ(slider->value(), 10);  // clamped
    slider->setWholeNumbers(true);
    // The slider runs from -200 to 200, so -100 is 100 / 400 = 0.25 of the way, and 0.25 x 10 =
    // 2.5. The expected 3 also pins down that this half rounds up.
    events->PointerDown(At(-100, 0));  // a quarter of the way along
    EXPECT_FLOAT_EQ(slider->value(), 3);  // 2.5, rounded to a whole number
    events->PointerMove(At(100, 0));
    events->PointerMove(At(100, 0));
    events->PointerUp(At(100, 0));
    // 300 / 400 of the way is 7.5, which rounds to 8.
    EXPECT_FLOAT_EQ(slider->value(), 8);
    // The fill's right anchor follows the rounded value, 8 / 10, and not the pointer's 0.75.
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.8f);
    slider->setInteractable(false);
    // This point would give 0.25, rounded to 0, if the slider still took input.
    events->Click(At(-190, 0));
    EXPECT_FLOAT_EQ(slider->value(), 8);
}

TEST_F(UiTree, LayoutGroupsPlaceChildrenAgainWhenMarked) {
    RectTransform* column = Box("Column", canvasObject, {0, 0}, {300, 1000});
    auto* layout = column->gameObject().AddComponent<VerticalLayoutGroup>();
    // The sides have 10 and the top and bottom 20, as the rectangles below show.
    layout->setPadding({10, 10, 20, 20});
    layout->setSpacing(5);
    layout->childForceExpandHeight = false;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) {
        RectTransform* row = Box("Row" + std::to_string(i), &column->gameObject(), {0, 0}, {100, 50});
        // The layout element supplies the height the group counts for the row, used in the
        // preferred size below.
        row->gameObject().AddComponent<LayoutElement>()->preferredHeight = 50;
        rows.push_back(row);
    }
    layout->childControlWidth = true;
    // `childControlWidth` is set as a plain field after the rows exist, so the group has to be
    // told to place them again.
    layout->SetDirty();
    // Column top is at 540 + 500; rows go down from 20 below it, 55 apart.
    EXPECT_EQ(rows[0]->ScreenRect(), Rect(810 + 10, 1040 - 20 - 50, 280, 50));
    EXPECT_EQ(rows[2]->ScreenRect(), Rect(820, 1040 - 20 - 110 - 50, 280, 50));
    EXPECT_FLOAT_EQ(layout->preferredSize().y, 20 + 3 * 50 + 2 * 5 + 20);

    rows[0]->gameObject().SetActive(false);  // the group lays out again before the next read
    // An inactive row takes no room, so the second row moves up into the first one's place.
    EXPECT_EQ(rows[1]->ScreenRect(), Rect(820, 1040 - 20 - 50, 280, 50));

    // The grid's left edge is 960 - 165 = 795 and its top 540 + 165 = 705.
    RectTransform* grid = Box("Grid", canvasObject, {0, 0}, {330, 330});
    auto* g = grid->gameObject().AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 100};
    g->spacing = {10, 10};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Box("Cell" + std::to_string(i), &grid->gameObject(), {0, 0}, {1, 1}));
    g->SetDirty();
    int columns = 0, rowsCount = 0;
    // Three cells and two gaps take 320 of the 330 units, while four would need 430, so five cells
    // make two rows.
    g->GridSize(5, columns, rowsCount);
    EXPECT_EQ(columns, 3);
    EXPECT_EQ(rowsCount, 2);
    // Cell 4 is the second of the second row: one step of 100 + 10 to the right and one down. Its
    // own size of 1 by 1 gives way to the cell size.
    EXPECT_EQ(cells[4]->ScreenRect(), Rect(795 + 110, 705 - 110 - 100, 100, 100));
}

TEST_F(UiTree, ScrollRectsMapNormalizedPositionsToTheContent) {
    RectTransform* view = Box("View", canvasObject, {0, 0}, {200, 200});
    // Content has no graphic, so the presses below need this image to hit the view.
    view->gameObject().AddComponent<Image>();
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    RectTransform* content = Box("Content", &view->gameObject(), {0, 0}, {200, 600});
    scroll->setContent(content);
    scroll->horizontal = false;
    // The content is 400 taller than the view, which is the whole scroll range: 1 lines up the
    // upper edges and 0 the lower ones.
    scroll->setVerticalNormalizedPosition(1.0f);  // the top of the content in view
    EXPECT_FLOAT_EQ(content->ScreenRect().yMax(), view->ScreenRect().yMax());
    scroll->setVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(content->ScreenRect().yMin(), view->ScreenRect().yMin());
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    // Dragging is clamped at both ends of the content.
    events->PointerDown(At(0, 0));
    // The content is at its lower end, so moving it up by 50 would open a gap under it; it stays
    // where it is.
    events->PointerMove(At(0, 50));
    events->PointerUp(At(0, 50));
    EXPECT_FLOAT_EQ(content->ScreenRect().yMin(), view->ScreenRect().yMin());
    events->PointerDown(At(0, 0));
    events->PointerMove(At(0, -50));
    // A drag of 900 down goes far past the range of 400 and stops where the upper edges meet.
    events->PointerMove(At(0, -900));
    events->PointerUp(At(0, -900));
    EXPECT_FLOAT_EQ(content->ScreenRect().yMax(), view->ScreenRect().yMax());
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
}

TEST_F(UiTree, TemplatesSetWidgetFieldsByName) {
    // Capturing starts before the template is read, so that errors about unknown fields or types
    // would be seen.
    testing_support::LogCapture log;
    auto tree = nlohmann::json::parse(R"({
        "name": "Panel", "components": [{"type": "RectTransform", "fields": {"anchors": "stretch", "sizeDelta": [0, 0]}}],
        "children": [
          {"name": "Bar", "components": [
              {"type": "RectTransform", "fields": {"sizeDelta": [300, 20]}},
              {"type": "Image", "fields": {"sprite": "bar_fill", "type": "Filled", "fillAmount": 1.5, "color": [1, 0, 0, 0.5],
                                           "material": "BarGlow"}}]},
          {"name": "Label", "components": [
              {"type": "Text", "fields": {"text": "Hello", "fontSize": 24, "alignment": "Middle|Left"}}]},
          {"name": "Slider", "components": [{"type": "Slider", "fields": {"maxValue": 4, "wholeNumbers": true, "fillRect": "Fill"}}],
           "children": [{"name": "Fill", "components": [{"type": "RectTransform"}]}]}
        ]})");
    GameObject* panel = Prefab::Instantiate(tree, &canvasObject->transform());
    ASSERT_NE(panel, nullptr);
    // The message is evaluated just when the check fails, so `front()` is called on a list that
    // has a line.
    EXPECT_TRUE(log.Lines(LogType::Error).empty()) << log.Lines(LogType::Error).front();
    auto* image = panel->transform().Find("Bar")->gameObject().GetComponent<Image>();
    EXPECT_EQ(image->sprite(), "bar_fill");
    EXPECT_EQ(image->type(), Image::Type::Filled);
    // The template asks for 1.5, and the fill amount is clamped to 1.
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(image->color().a, 0.5f);
    EXPECT_EQ(image->material(), Material::Shared("BarGlow"));  // shared, never copied
    auto* text = panel->transform().Find("Label")->gameObject().GetComponent<Text>();
    // Names joined with a bar in the template become combined flags.
    EXPECT_EQ(text->alignment(), TextAlignment::Middle | TextAlignment::Left);
    auto* slider = panel->transform().Find("Slider")->gameObject().GetComponent<Slider>();
    RunFrames(1);
    slider->setValue(1);
    // The template names the fill rectangle as "Fill", the slider's child. The value 1 out of a
    // maximum of 4 must move that child's anchor to 0.25.
    EXPECT_FLOAT_EQ(panel->transform().Find("Slider/Fill")->gameObject().GetComponent<RectTransform>()->anchorMax().x, 0.25f);
}
