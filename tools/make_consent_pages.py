#!/usr/bin/env python3
"""Writes the age gate and the consent provider pages with their screen components on their content:
  assets/Pages/AgeGatePage.json       cAgeGateScreen: the year wheel (a scroll view of 9 rows of 120
                                      in a content of 1,080, its arrows and its curves), the confirm
                                      button and its greyed form, the gender buttons, the consent
                                      question with its two explanations and the link to the list
  assets/Pages/GDPRSettingsPage.json  cIBAConsentContent: two columns each starting with a template
                                      option, select all, select none and submit, the explanations
  assets/Pages/ConsentOption.json     one option: the tick button (its child "Button_Sprite" is
                                      the tick) and the provider's name

Each content object starts inactive: its screen registers through the page's OnAwake when the page
is created and does its work from the page's first showing on.
Run from the repository root: python3 tools/make_consent_pages.py
"""
from page_nodes import button, curve, image, node, page, rect, text, write

ROW = 120
ROWS = 9


def plain_button(name, label, pos, size=(300, 110), extra=()):
    """A button no id dispatches: its screen binds it."""
    return node(name, [image("button_" + name.lower(), True), {"type": "Button", "fields": {}}] + list(extra),
                [node("Label", [text(label, 30)], stretch=True)], pos=pos, size=size)


def arrow(name, up, pos):
    return node(name, [image("agegate_arrow_" + ("up" if up else "down"), True), {"type": "Button", "fields": {}},
                       {"type": "cAgeGateArrowButton", "fields": {"m_bUp": up}}], pos=pos, size=(140, 100))


# ---------------------------------------------------------------- the age gate

def wheel():
    rows = [node("Row%d" % r, [], [node("Year", [text("", 60)], stretch=True)], pos=(0, (4 - r) * ROW), size=(400, ROW))
            for r in range(ROWS)]
    content = node("Content", [], rows, size=(400, ROWS * ROW))
    return node("Wheel", [image("agegate_wheel", True),
                          {"type": "ScrollRect", "fields": {"content": "Content", "horizontal": False, "vertical": True,
                                                            "movementType": "Unrestricted", "inertia": True,
                                                            "decelerationRate": 0.135}}],
                [content], pos=(0, 0), size=(400, 600))


def age_gate_page():
    fields = {
        "m_AgeHolders": ["SafeArea/AgeQuestion"],
        "m_GenderHolders": ["SafeArea/GenderQuestion"],
        "m_IBAHolders": ["SafeArea/ConsentQuestion"],
        "m_IBADescriptionAll": "SafeArea/ConsentQuestion/Descriptions/DescriptionAll",
        "m_IBADescriptionNew": "SafeArea/ConsentQuestion/Descriptions/DescriptionNew",
        "m_Content": "SafeArea/AgeQuestion/Wheel/Content",
        "m_ScrollRect": "SafeArea/AgeQuestion/Wheel",
        "m_ScrollListElements": ["SafeArea/AgeQuestion/Wheel/Content/Row%d" % r for r in range(ROWS)],
        # Font-size factor (x 100) and alpha of a row by its distance from the centre (0) to the edge (1).
        "m_ElementFontSizeCurve": curve((0, 0.6, 0, -0.3), (1, 0.3, -0.3, 0)),
        "m_ElementAlphaCurve": curve((0, 1, 0, -1.2), (0.6, 0.35, -0.9, -0.6), (1, 0.1, -0.5, 0)),
        "m_fElementSize": ROW,
        "m_nElementCount": ROWS,
        "m_OKButton": "SafeArea/AgeQuestion/AgegateSelectButton",
        "m_DisabledOKButton": "SafeArea/AgeQuestion/DisabledOKButton",
        "m_PreferencesLink": "SafeArea/ConsentQuestion/Descriptions/PartnersLink",
    }
    age = node("AgeQuestion", [], [
        node("Title", [text("What year were you born?", 44)], pos=(0, 420), size=(1200, 90)),
        wheel(),
        arrow("UpArrow", True, (0, 360)),
        arrow("DownArrow", False, (0, -360)),
        button("AGEGATE_SELECT", "OK", (0, -450)),
        node("DisabledOKButton", [image("button_agegate_select_disabled")], [node("Label", [text("OK", 32)], stretch=True)],
             active=False, pos=(0, -450), size=(300, 110)),
    ], active=False, stretch=True)
    gender = node("GenderQuestion", [], [
        node("Title", [text("Are you a boy or a girl?", 44)], pos=(0, 300), size=(1200, 90)),
        button("GENDER_SELECT_MALE", "Boy", (-380, 0)),
        button("GENDER_SELECT_FEMALE", "Girl", (0, 0)),
        button("GENDER_SELECT_NONE", "Rather not say", (380, 0)),
    ], active=False, stretch=True)
    consent = node("ConsentQuestion", [], [
        node("Title", [text("Personalised adverts", 44)], pos=(0, 360), size=(1200, 90)),
        node("Descriptions", [], [
            node("DescriptionAll", [text("May our partners show you adverts chosen for you?", 32)], active=False,
                 pos=(0, 60), size=(1200, 160)),
            node("DescriptionNew", [text("Our partners have changed. May they show you adverts chosen for you?", 32)],
                 active=False, pos=(0, 60), size=(1200, 160)),
            plain_button("PartnersLink", "See our partners", (0, -60), size=(400, 80)),
        ], pos=(0, 100), size=(1200, 300)),
        button("GDPR_CONSENT_YES", "Yes", (-200, -300)),
        button("GDPR_CONSENT_NO", "No", (200, -300)),
        node("PrivacyPolicy_Button", [image("button_privacy_policy", True), {"type": "Button", "fields": {}},
                                      {"type": "cButton", "fields": {"m_Button": "E_PRIVACY", "m_bAccessButtonGlobally": True,
                                                                     "m_RespondToBackButton": False}}],
             [node("Label", [text("Privacy policy", 28)], stretch=True)], pos=(700, -450), size=(300, 80)),
    ], active=False, stretch=True)
    safe = node("SafeArea", [{"type": "cSafeRegionHelper", "fields": {}}], [age, gender, consent], stretch=True)
    return page("AgeGatePage", "AGE_GATE_SCREEN", [{"type": "cAgeGateScreen", "fields": fields}],
                [node("Background", [image("page_background")], stretch=True), safe], "Animators/Page")


# ---------------------------------------------------------------- the consent provider list

OPTION = (480, 100)


def option():
    tick = node("TickButton", [image("consent_tick_box", True), {"type": "Button", "fields": {}},
                               {"type": "cButton", "fields": {"m_Button": "GDPR_CONSENT_PROVIDER", "m_bAccessButtonGlobally": False,
                                                              "m_RespondToBackButton": False}}],
                [node("Button_Sprite", [image("consent_tick")], size=(60, 60))], pos=(-190, 0), size=(80, 80))
    return node("ConsentOption", [], [tick, node("Label", [text("", 30)], pos=(50, 0), size=(380, 80))], size=OPTION)


def template_option(x):
    return {"name": "ConsentOption", "prefab": "Pages/ConsentOption", "active": False,
            "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [x, 0], "sizeDelta": list(OPTION)}}]}


def list_button(name, label, pos):
    return node(name, [image("button_" + name.lower(), True), {"type": "Button", "fields": {}},
                       {"type": "cButton", "fields": {"m_Button": "GDPR_CONSENT_PROVIDER", "m_bAccessButtonGlobally": False,
                                                      "m_RespondToBackButton": False}}],
                [node("Label", [text(label, 30)], stretch=True)], pos=pos, size=(260, 100))


def consent_page():
    fields = {"m_SelectAllButton": "../SelectAllButton", "m_DeselectAllButton": "../SelectNoneButton",
              "m_SubmitButton": "../SubmitButton", "m_DescriptionHolder": "../Descriptions",
              "m_OptionTemplate": "Pages/ConsentOption"}
    providers = node("Providers", [{"type": "cIBAConsentContent", "fields": fields}], [
        node("Column0", [], [template_option(0)], pos=(-250, 0), size=OPTION),
        node("Column1", [], [template_option(0)], pos=(250, 0), size=OPTION),
    ], pos=(0, 120), size=(1000, 0))
    panel = node("Panel", [image("popup_panel")], [
        node("Title", [text("Data protection", 40)], pos=(0, 430), size=(900, 80)),
        node("Descriptions", [], [
            node("AgeGateText", [text("Choose the partners that may show you adverts chosen for you.", 28)], pos=(0, 0),
                 size=(1000, 80)),
            node("SettingsText", [text("You can change your choices here at any time.", 28)], active=False, pos=(0, 0),
                 size=(1000, 80)),
            node("SettingsNote", [text("Partners you decline show you adverts that are not chosen for you.", 24)],
                 active=False, pos=(0, -50), size=(1000, 60)),
        ], pos=(0, 330), size=(1000, 140)),
        providers,
        list_button("SelectAllButton", "All", (-300, -420)),
        list_button("SelectNoneButton", "None", (0, -420)),
        list_button("SubmitButton", "Done", (300, -420)),
        button("SETTINGS_GDPR_CONSENT_CLOSE", "Close", (520, 430), size=(160, 100), back=True),
    ], size=(1200, 1000))
    return page("GDPRSettingsPage", "G_D_P_R_SETTINGS_SCREEN", [],
                [node("Dimmer", [{"type": "Image", "fields": {"sprite": "dimmer", "color": [0, 0, 0, 0.6]}}], stretch=True),
                 panel], "Animators/PagePopup")


def main():
    write("Pages/AgeGatePage.json", age_gate_page())
    write("Pages/GDPRSettingsPage.json", consent_page())
    write("Pages/ConsentOption.json", option())


if __name__ == "__main__":
    main()
