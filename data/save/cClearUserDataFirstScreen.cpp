/*
 * Fills a scrolling notice page each time it is enabled. OnEnable moves the content to the top,
 * then sets texts and font sizes from the tuning table or its defaults. Built-in texts go through
 * TranslateJsonString first, while texts from the tuning table are shown as they are.
 */
#include "data/save/cClearUserDataFirstScreen.h"

#include "core/Main.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Text.h"

const char* const cClearUserDataFirstScreen::kBuiltInTitle = "注销游戏账号";
const char* const cClearUserDataFirstScreen::kBuiltInBody =
    "\t\t为保障您的合法权益，在您注销游戏账号前，请您核实以下情形以免造成损失：\n"
    "\t\t1.账号处于安全状态\n"
    "\t\t账号处于正常使用状态，无被盗风险\n"
    "\t\t2.账号财产已结清\n"
    "\t\t没有资产、欠款、未结清的资金和虚拟权益\n"
    "\t\t3.账号无任何纠纷，包括投诉举报\n"
    "\t\t注销存在纠纷的账号将导致纠纷无法解决\n"
    "\t\t4.确保手机处于联网状态\n"
    "\t\t手机处于联网状态才能删除游戏账号信息";

namespace {
// Shared by both pages: scroll to the top, texts and sizes.
void ScrollToTop(engine::GameObject* content) {
    if (!content) return;
    engine::Vector3 p = content->transform().localPosition();
    // Only the vertical offset is reset; x and z keep the values from the scene.
    p.y = 0.0f;
    content->transform().setLocalPosition(p);
}
}  // namespace

void cClearUserDataFirstScreen::Awake() { Main::ClassInitialised(this); }

void cClearUserDataFirstScreen::OnAwake() {}

void cClearUserDataFirstScreen::OnEnable() {
    ScrollToTop(contentRect.Get(gameObject()));
    const cTweakablesManager& tweakables = cTweakablesManager::RegisteredOrDefaults();
    SetTitleAndMainText(tweakables.titleText_1, tweakables.mainText_1);
    SetTitleAndMainTextSize(tweakables.titleTextSize_1, tweakables.mainTextSize_1);
}

void cClearUserDataFirstScreen::SetTitleAndMainText(const std::string& _titleText, const std::string& _mainText) {
    // One flag decides for both texts, so a title from the tuning table is never shown over the
    // built-in body or the other way round. A title of "A" with an empty body shows the built-in
    // pair.
    const bool builtIn = _titleText.empty() || _mainText.empty();
    if (engine::ui::Text* t = titleText.Get(gameObject()))
        t->setText(builtIn ? TranslateJsonString(kBuiltInTitle) : _titleText);
    if (engine::ui::Text* t = mainText.Get(gameObject()))
        t->setText(builtIn ? TranslateJsonString(kBuiltInBody) : _mainText);
}

void cClearUserDataFirstScreen::SetTitleAndMainTextSize(int _titleTextSize, int _mainTextSize) {
    // With either size at 0 or below, both texts keep their present font sizes.
    if (_titleTextSize <= 0 || _mainTextSize <= 0) return;
    if (engine::ui::Text* t = titleText.Get(gameObject())) t->setFontSize(_titleTextSize);
    if (engine::ui::Text* t = mainText.Get(gameObject())) t->setFontSize(_mainTextSize);
}

std::string cClearUserDataFirstScreen::TranslateJsonString(std::string_view desc) {
    std::string out;
    out.reserve(desc.size() * 2);
    // Works byte by byte. In UTF-8 the bytes of a multi-byte character are all 0x80 or above, so
    // none can be mistaken for a tab or backslash, and the Chinese text passes through whole.
    for (std::size_t i = 0; i < desc.size(); ++i) {
        const char c = desc[i];
        if (c == '\t') {
            // Two leading tabs thus become six no-break spaces, which indent the line and do not
            // allow a line break between them.
            for (int k = 0; k < 3; ++k) out += "\xC2\xA0";  // U+00A0
        } else if (c == '\\' && i + 1 < desc.size() && desc[i + 1] == 'n') {
            // Handles the two characters backslash and n, as in a doubly escaped text. Real line
            // breaks, like those in the built-in body, take the last branch and are copied, as is
            // a backslash at the very end.
            out += '\n';
            // Steps over the n, which would otherwise be printed after the line break.
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

void cClearUserDataFirstScreen::DeclareFields(engine::FieldTable<cClearUserDataFirstScreen>& f) {
    // These names are the keys under which the scene data fills the three links, so renaming one
    // here breaks its match with the scene.
    f.Add("contentRect", &cClearUserDataFirstScreen::contentRect);
    f.Add("titleText", &cClearUserDataFirstScreen::titleText);
    f.Add("mainText", &cClearUserDataFirstScreen::mainText);
}

JETRACE_COMPONENT(cClearUserDataFirstScreen)
