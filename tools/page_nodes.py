"""The building blocks of the page templates that tools write by hand (make_results_page.py,
make_chest_pages.py): objects with their rectangle, images, texts, clips, curves and buttons, in
the assets' JSON form. Imported by those tools; not run by itself.
"""
import json
import os

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def write(path, doc):
    """Writes one asset (a path below assets/) as indented JSON."""
    with open(os.path.join(ASSETS, path), "w") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


def curve(*keys):
    """An animation curve from (time, value, inTangent, outTangent) keys."""
    return {"keys": [{"time": t, "value": v, "inTangent": i, "outTangent": o} for t, v, i, o in keys],
            "preWrapMode": "Clamp", "postWrapMode": "Clamp"}


def rect(pos=(0, 0), size=(100, 100), stretch=False):
    if stretch:
        return {"type": "RectTransform", "fields": {"anchors": "stretch", "sizeDelta": [0, 0]}}
    return {"type": "RectTransform", "fields": {"anchoredPosition": list(pos), "sizeDelta": list(size)}}


def node(name, components=(), children=(), active=True, pos=(0, 0), size=(100, 100), stretch=False):
    """An object with its rectangle first, then the given components and children."""
    n = {"name": name}
    if not active:
        n["active"] = False
    n["components"] = [rect(pos, size, stretch)] + list(components)
    if children:
        n["children"] = list(children)
    return n


def image(sprite, raycast=False):
    return {"type": "Image", "fields": {"sprite": sprite, "raycastTarget": raycast}}


def text(value, size=36):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": "MidlineCenter", "raycastTarget": False}}


def animation(*clips, default="", loop=False):
    """A clip player of (name, length) clips that plays only when asked; `default` is its clip."""
    return {"type": "Animation", "fields": {"playAutomatically": False, "clip": default,
                                            "clips": [dict({"name": n, "length": l}, **({"wrapMode": "Loop"} if loop else {}))
                                                      for n, l in clips]}}


def button(bid, label, pos, size=(300, 110), back=False, children=(), extra=()):
    """A button of the dispatcher (cButton with the id `bid`) with its label."""
    camel = "".join(w.capitalize() for w in bid.split("_"))
    return node(camel + "Button",
                [image("button_" + bid.lower(), True), {"type": "Button", "fields": {}},
                 {"type": "cButton", "fields": {"m_Button": bid, "m_bAccessButtonGlobally": True,
                                                "m_RespondToBackButton": back}}] + list(extra),
                [node("Label", [text(label, 32)], stretch=True)] + list(children), pos=pos, size=size)


def pointer(name="FTUEPointer"):
    """A tutorial pointer above its parent, hidden until a tutorial shows it."""
    return node(name, [image("ftue_pointer")], active=False, pos=(0, 120), size=(120, 120))


def page(name, page_id, content_components, children, controller="Animators/Page"):
    """A page template: the root with its cPage, and the content (inactive until the page is first
    shown) with its canvas, canvas group, screen components and children."""
    content = {"name": "Content", "active": False,
               "components": [rect(stretch=True), {"type": "Canvas", "fields": {"overrideSorting": True}},
                              {"type": "CanvasGroup", "fields": {"blocksRaycasts": True}}] + content_components,
               "children": children}
    return {"name": name, "layer": "UI",
            "components": [rect(stretch=True), {"type": "cPage", "fields": {"m_Page": page_id, "m_AnimatorController": controller}}],
            "children": [content]}
