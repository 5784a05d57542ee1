/*
 * Opens two legal pages, giving VmSDK::ShowEditionWebView a page key and an error text.
 */
#include "platform/sdk/VmWebSoftViewDialog.h"

#include "platform/sdk/VmSDK.h"

void VmWebSoftViewDialog::ShowEULA() { VmSDK::ShowEditionWebView("eula", "ShowEULA调用showWebView错误==="); }

void VmWebSoftViewDialog::ShowPrivacyPolicy() { VmSDK::ShowEditionWebView("privacy_policy", "showWebView调用错误==="); }
