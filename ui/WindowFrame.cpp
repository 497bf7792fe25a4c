#include "ui/WindowFrame.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UISprite.h"
#include "ui/MainUiManager.h"
#include "ui/SpriteFrameBuilder.h"

void WindowFrame::DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }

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
    if (!Builder) return;
    Builder->Build(CentreX, CentreY, Width, Height, InnerTopOffset, hideInner, hideOrnament, hideClose);
    // Also when the build laid nothing out.
    Builder->PlaceInnerCentre(InnerPanelLeft, InnerPanelTop, InnerPanelWidth, InnerPanelHeight);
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
    if (Manager && Manager->LoadingIndicator) {
        Manager->LoadingIndicator->SetActive(false);
        Manager->LoadingIndicator->transform()->SetLocalPosition({0, 0, -250});
    }
    if (Builder) {
        Builder->gameObject()->SetActive(false);
        Builder->transform()->SetLocalPosition({0, 0, -50});
    }
    if (TitleBar) TitleBar->transform()->SetLocalPosition({0, 0, -1});
}
