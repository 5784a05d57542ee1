/*
 * Decides whether a back press on the title page opens the exit dialog or is passed on. Enabling
 * and disabling the component adds it to and removes it from the back-button manager, which is
 * skipped when there is none. A press is checked against the page state and tutorial progress
 * before the Java call is made.
 */
#include "core/input/cBackButtonTitlePage.h"

#include <string>

#include "core/Main.h"
#include "core/ui/cPage.h"
#include "core/input/cUIBackButtonManager.h"
#include "core/ui/cUIManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "engine/utilities/Log.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaException.h"

JETRACE_COMPONENT(cBackButtonTitlePage)

void cBackButtonTitlePage::RegisterBackButton() {
    if (auto* manager = Main::BackButtonManager.get()) manager->RegisterBackButton(this);
}

void cBackButtonTitlePage::DeregisterBackButton() {
    if (auto* manager = Main::BackButtonManager.get()) manager->DeRegisterBackButton(this);
}

bool cBackButtonTitlePage::BackButtonPressed() {
    using Enums::eFTUETypes;
    cUIManager* ui = Main::UIManager.get();
    if (ui) {
        if (ui->IsPageActive(cPage::QUIT_SCREEN) || ui->IsTransitioning()) return false;
        if (ui->IsPageActive(cPage::TITLE_FTUE_SCREEN)) {
            if (auto* record = Main::SaveDataPlayer()) {
                auto done = [record](eFTUETypes t) { return record->IsFTUETypeComplete(t); };
                // Each pair is one step finished and its follower still open: CHEST complete with
                // UPGRADE_JETSKI incomplete leaves the press alone.
                const bool betweenSteps =
                    (done(eFTUETypes::RACING_INTRODUCTION) && !done(eFTUETypes::BUILD)) ||
                    (done(eFTUETypes::COMPETITIVE_RACING_01) && !done(eFTUETypes::CHEST)) ||
                    (done(eFTUETypes::CHEST) && !done(eFTUETypes::UPGRADE_JETSKI));
                if (betweenSteps) return false;
            }
        }
    }

    // Declared outside the try block so that Release is reached after a failed call too.
    engine::JavaClass host;
    try {
        host = engine::JavaClass(ExitHostClass);
        host.CallStatic(ExitMethod);
    } catch (const engine::JavaException& e) {
        engine::Log::Error(std::string("cBackButtonTitlePage: the exit dialog could not be opened: ") + e.what());
    }
    host.Release();
    return true;
}
