/*
 * Draws marked-up text as child objects, put off to the next frame: the setters only store the
 * string and raise a flag, and Update compiles it, clears the old children and draws the new ones.
 * The compiler comes from a shared pool in Start and goes back in OnDestroy. The host installs the
 * drawing device and the message name under which link clicks are reported.
 */
#include "ui/html/HtmlTextLabel.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/htmltext/HtCompiler.h"
#include "platform/htmltext/HtCompilerPool.h"
#include "platform/htmltext/HtEngine.h"
#include "platform/ui/UIScrollPanel.h"
#include "ui/html/HtmlLinkRelay.h"
#include "ui/html/HtmlTextDevice.h"

void HtmlTextLabel::DescribeMessages(engine::MessageTable& table) {
    engine::MonoBehaviour::DescribeMessages(table);
    table.Add("ResetScroll", &HtmlTextLabel::ResetScroll);
}

void HtmlTextLabel::SetText(std::string text) {
    text_ = std::move(text);
    dirty_ = true;
}

void HtmlTextLabel::SetPlayerText(std::string_view text) { SetText(HtEngine::EscapeText(text)); }

void HtmlTextLabel::Start() { compiler_ = HtCompilerPool::GetCompiler(); }

void HtmlTextLabel::OnDestroy() {
    HtCompilerPool::ReturnCompiler(std::move(compiler_));
    compiler_.reset();
}

void HtmlTextLabel::Update() {
    // The flag stays up while there is no compiler, so text set before Start is drawn afterwards.
    if (!dirty_ || !compiler_) return;
    const int width = LayoutWidth > 0 ? LayoutWidth : engine::Screen::width();
    compiler_->Compile(text_, width, LayoutValueA, LayoutValueB, LayoutValueC, LayoutFlag);
    // Gathered first, so that destroying the children at once cannot disturb the walk over them.
    std::vector<engine::GameObject*> old;
    for (engine::Transform* child : transform()->children()) old.push_back(child->gameObject());
    for (engine::GameObject* child : old) engine::Object::DestroyImmediate(child);
    compiler_->Draw(engine::Time::deltaTime(), transform());
    dirty_ = false;
    if (ScrollResetMode != 0) StartCoroutine(ResetScroll());
}

engine::Coroutine HtmlTextLabel::ResetScroll() {
    co_await engine::WaitForEndOfFrame{};
    auto panel = GetComponentInParent<UIScrollPanel>();
    if (!panel) co_return;
    // Mode 2 gives {0, 1}; any other value gives {0, 0}.
    panel->relativePositionOnReset = ScrollResetMode == 2 ? engine::Vector2{0, 1} : engine::Vector2{0, 0};
    panel->ResetPosition();
}

void HtmlTextHost::Install(bool outline) { HtmlTextDevice::Install(outline); }

void HtmlTextHost::Start() {
    HtmlTextDevice::Install(false);
    HtEngine::SetLinkMessageName(std::string(HtmlLinkRelay::LinkMessageName));
}
