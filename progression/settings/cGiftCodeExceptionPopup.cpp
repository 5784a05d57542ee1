/*
 * Copies the player record's result code into the text on each enabling, or empties the text when
 * there is no record, and polls the back key every frame to hide the page.
 */
#include "progression/settings/cGiftCodeExceptionPopup.h"

#include "core/Main.h"
#include "core/ui/PageCalls.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/input/Input.h"
#include "engine/objects/ComponentType.h"

void cGiftCodeExceptionPopup::OnEnable() {
    const auto* record = Main::SaveDataPlayer();
    tipText = record ? record->ResultCode() : std::string();
}

void cGiftCodeExceptionPopup::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) PageCalls::Hide("cGiftCodeExceptionPopup", cPage::GIFT_CODE_EXCEPTION_SCREEN);
}

JETRACE_COMPONENT(cGiftCodeExceptionPopup)
