/*
 * Loads one texture from the resources at start and puts it on a UITexture, repeating Apply on a
 * timer while no texture is held, up to a limit.
 */
#include "windows/storage/ResourceTextureWidget.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Resources.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"

void ResourceTextureWidget::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Apply", &ResourceTextureWidget::Apply);
    table.Add("Clear", &ResourceTextureWidget::Clear);
}

void ResourceTextureWidget::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<ResourceTextureWidget>("ResourceTextureWidget")
        .Field("widget", &ResourceTextureWidget::Widget)
        .Field("path", &ResourceTextureWidget::Path);
}

void ResourceTextureWidget::Start() {
    // A widget set by the layout is kept; otherwise the one on this object is used.
    if (!Widget) Widget = gameObject()->GetComponent<UITexture>();
    Loaded = engine::Resources::Load<engine::Texture>(Path);
    Apply();
}

void ResourceTextureWidget::Apply() {
    if (Loaded) {
        if (Widget) Widget->SetMainTexture(Loaded);
        return;
    }
    // Ten waits of 0.2 s make about 2 s in all; cancelling first keeps a single call pending.
    if (ApplyAttempts < MaxAttempts) {
        ++ApplyAttempts;
        CancelInvoke("Apply");
        Invoke("Apply", RetryDelay);
        return;
    }
    // The spent count returns to zero, so a later Apply starts a full round.
    ApplyAttempts = 0;
}

void ResourceTextureWidget::Clear() {
    if (Widget) Widget->SetMainTexture(nullptr);
    Loaded = nullptr;
}
