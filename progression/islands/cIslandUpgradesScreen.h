#pragma once
// The island upgrades part of the build page. Its house and props buttons are built with the
// build page; this keeps the state of the build tutorial.
class cIslandUpgradesScreen {
public:
    // The build tutorial is showing: only the house upgrade button works, with its pointer
    // and the foreground on.
    bool m_bFTUEShown = false;
    // A bought or rewarded level is being built: the character stays on the building site.
    bool m_bCurrentlyUpgrading = false;

    // Starts the build tutorial; the boss bar is shown with it.
    void ShowFTUE();
    // The end of a build: the build page stays or gives way (the upgrading flag is cleared).
    void CloseIfCannotUpgrade();
};
