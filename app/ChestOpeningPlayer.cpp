/*
 * Taps the middle of the screen at a steady pace and compares the page's shown count with the last
 * one seen to notice a new showing.
 */
#include "app/ChestOpeningPlayer.h"

#include <ostream>

#include "app/Story.h"
#include "core/Main.h"
#include "core/ui/cUIManager.h"
#include "engine/device/Screen.h"
#include "engine/input/InputInjector.h"

namespace app {

void ChestOpeningPlayer::Frame(Story& story) {
    const cUIManager* ui = Main::UIManager.get();
    if (const int showing = ui ? ui->GetPageShownCount(cPage::CELEBRATION_SCREEN) : 0; showing != m_nShowing) {
        m_nShowing = showing;
        // Starting again from 0 makes this very frame tap, then the frames counted 3, 6 and so on.
        m_nFrames = 0;
        story.Line() << "the scripted player taps the chest open and each reward away\n";
    }
    if (m_nFrames++ % kFramesPerTap == 0)
        engine::InputInjector::Tap({0.5f * static_cast<float>(engine::Screen::width()), 0.5f * static_cast<float>(engine::Screen::height())});
}

}  // namespace app
