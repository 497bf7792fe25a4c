/*
 * Passes link clicks and plain messages on to LinkTarget by name. DescribeMessages makes the two
 * handlers reachable by those names, and Start tells the text engine which one a link uses.
 * ForwardLink first reduces the click to a link text, then asks Allows before sending it.
 */
#include "ui/html/HtmlLinkRelay.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/htmltext/HtEngine.h"
#include "ui/html/HtmlTextDevice.h"

void HtmlLinkRelay::DescribeMessages(engine::MessageTable& table) {
    engine::MonoBehaviour::DescribeMessages(table);
    table.Add(LinkMessageName, &HtmlLinkRelay::ForwardLink);
    table.Add(RelayMessageName, &HtmlLinkRelay::ForwardMessage);
}

// The window that added the relay has installed its device already; only the link message is set here.
void HtmlLinkRelay::Start() { HtEngine::SetLinkMessageName(std::string(LinkMessageName)); }

void HtmlLinkRelay::RestrictToChatLinks() {
    AllowedKinds = {std::string(ItemLinkKind), std::string(NameLinkKind), std::string(PositionLinkKind)};
}

std::string_view HtmlLinkRelay::KindOf(std::string_view link) {
    // "item:5" gives "item"; a link without a separator gives an empty kind.
    const auto at = link.find(KindSeparator);
    return at == std::string_view::npos ? std::string_view() : link.substr(0, at);
}

bool HtmlLinkRelay::Allows(std::string_view link) const {
    if (AllowedKinds.empty()) return true;
    const std::string_view kind = KindOf(link);
    // An empty kind never matches, so once the list has entries, links without a separator are
    // refused.
    return std::any_of(AllowedKinds.begin(), AllowedKinds.end(), [&](const std::string& k) { return !kind.empty() && k == kind; });
}

void HtmlLinkRelay::ForwardLink(const engine::MessageArg& clicked) {
    std::string link;
    if (const std::string* text = clicked.TryGet<std::string>()) {
        // The argument is either the link itself or the clicked object; an object without
        // HtmlLinkText leaves the link empty and nothing is sent.
        link = *text;
    } else if (const auto* object = clicked.TryGet<engine::Ref<engine::GameObject>>(); object && *object) {
        if (auto holder = (*object)->GetComponent<HtmlLinkText>()) link = holder->Link;
    }
    if (link.empty()) return;
    if (!Allows(link)) {
        engine::Debug::LogWarning("a link of a kind this text does not carry was dropped");
        return;
    }
    if (LinkTarget) LinkTarget->SendMessage(LinkMessageName, link);
}

void HtmlLinkRelay::ForwardMessage(std::string argument) {
    if (LinkTarget) LinkTarget->SendMessage(RelayMessageName, argument);
}
