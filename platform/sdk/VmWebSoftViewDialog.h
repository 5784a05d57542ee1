#pragma once
// The edition's web views of the licence agreement and the privacy policy: "showWebView" on the
// edition's host class (looked up at each call). A failure is the edition's visible debug line.
class VmWebSoftViewDialog {
public:
    VmWebSoftViewDialog() = delete;

    static void ShowEULA();
    static void ShowPrivacyPolicy();
};
