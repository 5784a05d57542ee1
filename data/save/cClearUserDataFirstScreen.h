#pragma once
// The first clear-user-data page: a notice of what deleting the game account means. Its title
// and body come from the tuning table (titleText_1, mainText_1 and their sizes, filled from the
// remote app configuration); when either text is empty the built-in texts are shown. It has no
// field of its own in Main; it only enters the type registry.
#include <string>
#include <string_view>

#include "core/ui/IAwake.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"

namespace engine::ui {
class Text;
}

class cClearUserDataFirstScreen : public engine::Component, public IAwake {
public:
    static const char* const kBuiltInTitle;
    static const char* const kBuiltInBody;

    engine::ui::ObjectLink<engine::GameObject> contentRect;
    engine::ui::ObjectLink<engine::ui::Text> titleText;
    engine::ui::ObjectLink<engine::ui::Text> mainText;

    void Awake() override;
    void OnAwake() override;
    // Scrolls the notice to the top and fills in the texts and sizes of the tuning table.
    void OnEnable() override;

    // Both given texts, or (when either is empty) both built-in texts passed through
    // TranslateJsonString.
    void SetTitleAndMainText(const std::string& _titleText, const std::string& _mainText);
    // Both sizes, only when both are above 0.
    void SetTitleAndMainTextSize(int _titleTextSize, int _mainTextSize);

    // Empty for an empty text; otherwise every tab becomes three no-break spaces and every
    // backslash + "n" a line break.
    static std::string TranslateJsonString(std::string_view desc);

    static void DeclareFields(engine::FieldTable<cClearUserDataFirstScreen>& f);
};
