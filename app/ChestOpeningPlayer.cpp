#include "app/ChestOpeningPlayer.h"

#include <ostream>

#include "engine/device/Screen.h"
#include "engine/input/InputInjector.h"

namespace app {

void ChestOpeningPlayer::Frame(std::ostream& story, const std::string& stamp) {
    if (!m_bTapping) {
        m_bTapping = true;
        story << stamp << "the scripted player taps the chest open and each reward away\n";
    }
    if (m_nFrames++ % kFramesPerTap == 0)
        engine::InputInjector::Tap({0.5f * static_cast<float>(engine::Screen::width()), 0.5f * static_cast<float>(engine::Screen::height())});
}

}  // namespace app
