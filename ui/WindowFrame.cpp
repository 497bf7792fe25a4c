/*
 * Keeps one set of layout values and derives from them the frame's build, the place of its close
 * button and whether a screen-wide backdrop stands behind it. An opener writes the values with
 * SetLayout and then calls Show, which reads them; header, title and backdrop overrides come after
 * Show, because Show sets all three again. While the backdrop is up, LateUpdate refits it to the
 * camera each frame and drops it once the manager reports no current window. Hide switches the
 * pieces off and puts them back at their resting positions.
 */
#include "ui/WindowFrame.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "ui/MainUiManager.h"
#include "ui/SpriteFrameBuilder.h"

void WindowFrame::DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }

void WindowFrame::Awake() {
    // Made with the frame, before any window: of panels of one depth the one made first draws under.
    auto object = engine::GameObject::Create("Backdrop");
    object->SetLayer(gameObject()->layer());
    object->transform()->SetParent(transform(), false);
    object->AddComponent<UIPanel>()->SetDepth(BackdropDepth);
    Backdrop = object->AddComponent<UISprite>();
    Backdrop->SetSpriteName(std::string(BackdropSprite));
    Backdrop->SetType(UISprite::Type::Sliced);
    Backdrop->SetDepth(-10);
    object->AddComponent<engine::BoxCollider>();  // a unit box: the sprite's size scales it
    // Stays inactive, and without an atlas, until Show or CoverScreen first needs it.
    object->SetActive(false);
}

bool WindowFrame::FullScreen(const Layout& l) {
    // Only the width decides; centre and height are ignored. The threshold is 800 - 2 * 16 = 768
    // units, so a width of 1098 (768.6 after scaling) passes and the default 1000 (700) does not.
    return static_cast<float>(l.width) * LayoutScale >= static_cast<float>(LogicalWidth) - 2 * FullScreenMargin;
}

bool WindowFrame::FullScreen() const {
    // The values are matched to Layout by position, so this list must keep the order of the
    // struct's members.
    return FullScreen({CentreX, CentreY, Width, Height, InnerTopOffset, InnerPanelLeft, InnerPanelTop, InnerPanelWidth, InnerPanelHeight});
}

void WindowFrame::PlaceBackdrop() {
    if (!Backdrop) return;
    engine::Transform* space = transform();
    engine::Camera* camera = UICamera::FindCameraForLayer(gameObject()->layer());
    if (!camera) camera = UICamera::MainCamera();
    // Used when there is no camera, its rectangle is empty or the conversion fails: -400 to 400 by
    // -240 to 240, which becomes 808 x 488 with the margin added below.
    float left = -static_cast<float>(LogicalWidth) / 2, right = -left, bottom = -240, top = 240;
    if (camera) {
        const auto r = camera->pixelRect();
        if (r.width > 0 && r.height > 0) {
            const engine::Vector3 a = space->InverseTransformPoint(camera->ScreenToWorldPoint({r.x, r.y, 0}));
            const engine::Vector3 b = space->InverseTransformPoint(camera->ScreenToWorldPoint({r.x + r.width, r.y + r.height, 0}));
            // A transform that can't be inverted may give infinities or NaN; the fallback edges
            // then stay, so no such value reaches the backdrop's transform.
            if (std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y)) {
                // Sorted by min and max, so the size stays positive even if an axis is flipped
                // between the screen and this space.
                left = std::min(a.x, b.x);
                right = std::max(a.x, b.x);
                bottom = std::min(a.y, b.y);
                top = std::max(a.y, b.y);
            }
        }
    }
    // A little past each edge, so that no column of the screen is left uncovered by rounding.
    constexpr float past = 4;
    auto* t = Backdrop->transform();
    const engine::Vector3 at{(left + right) / 2, (bottom + top) / 2, 10};
    const engine::Vector3 size{right - left + 2 * past, top - bottom + 2 * past, 1};
    // Written only on a difference, since this runs every frame the backdrop is up and would
    // otherwise touch the transform each time.
    if (!(t->localPosition() == at)) t->SetLocalPosition(at);
    if (!(t->localScale() == size)) t->SetLocalScale(size);
}

void WindowFrame::LateUpdate() {
    if (!Backdrop || !Backdrop->gameObject()->activeSelf()) return;
    // Only under a window: one that failed to open leaves no screen-wide backdrop taking the presses.
    if (Manager && Manager->CurrentWindowId == 0) {
        Backdrop->gameObject()->SetActive(false);
        return;
    }
    // The screen or the interface camera's zoom may change while the window is up.
    PlaceBackdrop();
}

void WindowFrame::SetLayout(const Layout& l) {
    CentreX = l.centreX;
    CentreY = l.centreY;
    Width = l.width;
    Height = l.height;
    InnerTopOffset = l.innerTopOffset;
    InnerPanelLeft = l.innerLeft;
    InnerPanelTop = l.innerTop;
    InnerPanelWidth = l.innerWidth;
    InnerPanelHeight = l.innerHeight;
}

void WindowFrame::Show(bool hideInner, bool hideOrnament, bool hideClose) {
    if (Backdrop) {
        // Handled ahead of the Builder check, so the backdrop follows the layout even with no
        // builder. A narrower frame turns it off, which is why CoverScreen has to come after Show.
        const bool whole = FullScreen();
        if (whole && !Backdrop->atlas()) Backdrop->SetAtlas(UILayoutRegistry::ResolveAtlas("ui"));
        Backdrop->gameObject()->SetActive(whole);
        if (whole) PlaceBackdrop();
    }
    if (!Builder) return;
    PlaceClose();
    Builder->Build(CentreX, CentreY, Width, Height, InnerTopOffset, hideInner, hideOrnament, hideClose);
    // Also when the build laid nothing out.
    Builder->PlaceInnerCentre(InnerPanelLeft, InnerPanelTop, InnerPanelWidth, InnerPanelHeight);
    // A window's own header or title would otherwise carry over to the next one, as Hide leaves
    // the sprite names alone.
    if (Builder->HeaderSprite) {
        Builder->HeaderSprite->SetSpriteName(std::string(DefaultHeaderSprite));
        Builder->HeaderSprite->SetType(UISprite::Type::Simple);
    }
    if (Builder->TitleSprite) {
        Builder->TitleSprite->SetSpriteName(std::string(DefaultTitleSprite));
        Builder->TitleSprite->SetType(UISprite::Type::Tiled);
    }
    Builder->gameObject()->SetActive(true);
}

void WindowFrame::CoverScreen() {
    if (!Backdrop) return;
    if (!Backdrop->atlas()) Backdrop->SetAtlas(UILayoutRegistry::ResolveAtlas("ui"));
    Backdrop->gameObject()->SetActive(true);
    PlaceBackdrop();
}

void WindowFrame::PlaceClose() {
    auto found = Builder ? Builder->transform()->Find("Close") : nullptr;
    if (!found) return;
    engine::Transform* close = found.get();
    // The home position is taken once, before the first move; read any later, it could be a corner
    // of some smaller frame, and full-screen windows would get the button there.
    if (!closeHomeKnown_) {
        closeHome_ = close->localPosition();
        closeHomeKnown_ = true;
    }
    engine::Vector3 at = closeHome_;
    if (!FullScreen()) {
        // The builder's space is the screen's, about its middle; the frame stands at the layout scale.
        constexpr float inset = 6;
        // The button's local scale serves as its size. With a 1000 x 500 frame centred on 0 and a
        // 40 x 40 button, right is 350 and top 175, so its centre lands at 324, 149.
        const float halfWidth = close->localScale().x / 2, halfHeight = close->localScale().y / 2;
        const float right = (CentreX + static_cast<float>(Width) / 2) * LayoutScale;
        const float top = (CentreY + static_cast<float>(Height) / 2) * LayoutScale;
        at = {right - inset - halfWidth, top - inset - halfHeight, closeHome_.z};
    }
    if (!(close->localPosition() == at)) close->SetLocalPosition(at);
}

void WindowFrame::SetHeaderSprite(const std::string& spriteName) {
    if (!Builder || !Builder->HeaderSprite) return;
    Builder->HeaderSprite->SetSpriteName(spriteName);
    Builder->HeaderSprite->SetType(UISprite::Type::Tiled);
}

void WindowFrame::SetTitleSprite(const std::string& spriteName) {
    if (!Builder || !Builder->TitleSprite) return;
    Builder->TitleSprite->SetSpriteName(spriteName);
    Builder->TitleSprite->SetType(UISprite::Type::Tiled);
}

void WindowFrame::SetTitleBarY(float y) {
    if (TitleBar) TitleBar->transform()->SetLocalPosition({0, y, -1});
}

void WindowFrame::Hide() {
    if (Backdrop) Backdrop->gameObject()->SetActive(false);
    if (Manager && Manager->LoadingIndicator) {
        Manager->LoadingIndicator->SetActive(false);
        Manager->LoadingIndicator->transform()->SetLocalPosition({0, 0, -250});
    }
    if (Builder) {
        Builder->gameObject()->SetActive(false);
        Builder->transform()->SetLocalPosition({0, 0, -50});
    }
    // Undoes SetTitleBarY, so one window's offset does not reach the next.
    if (TitleBar) TitleBar->transform()->SetLocalPosition({0, 0, -1});
}
