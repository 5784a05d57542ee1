#pragma once
// Which page, which button and how long, for the screen analytics events: a plain
// object that the SDK manager creates at its creation and keeps in
// Main::ScreenEventHelper. The SDK manager advances Timer once per frame.
#include <string>

#include "core/ui/ScreenTiming.h"
#include "core/ui/cPage.h"

class cScreenEventHelper {
public:
    cScreenEventHelper() = default;

    // The page entered last.
    cPage::ePage LastPage = cPage::NOT_SET;
    // Time and frames since the current page began.
    ScreenTiming::sInterval Timer;
    // Timer as it was at the last button press.
    ScreenTiming::sInterval LastButtonTime;

    // The name of the last pressed button (empty when none).
    const std::string& LastButton() const { return m_LastButton; }
    // Setting it also stamps the time of the press from the page timer.
    void SetLastButton(std::string name) {
        m_LastButton = std::move(name);
        LastButtonTime = Timer;
    }
    // A new current page: the last button is cleared and both intervals start again.
    void BeginPage(cPage::ePage page) {
        LastPage = page;
        m_LastButton.clear();
        Timer = ScreenTiming::sInterval{};
        LastButtonTime = ScreenTiming::sInterval{};
    }

private:
    std::string m_LastButton;
};
