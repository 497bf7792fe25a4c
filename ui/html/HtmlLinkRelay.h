#pragma once
// Relays the clicks on links of formatted text to the window that shows it: the text's chunks call
// LinkMessageName on the text's object, and this component sends the same message with the same link
// to LinkTarget. A relay for chat lines passes only the link kinds chat makes itself (items, names,
// positions), so a line another player wrote can never make this client send a request or open a
// window; other text keeps every kind.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MessageArg.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class HtmlLinkRelay : public engine::MonoBehaviour {
public:
    static constexpr std::string_view LinkMessageName = "OnHtmlLink";
    static constexpr std::string_view RelayMessageName = "OnHtmlMessage";
    // A link's kind is its text before the first KindSeparator.
    static constexpr char KindSeparator = ':';
    static constexpr std::string_view ItemLinkKind = "item";
    static constexpr std::string_view NameLinkKind = "name";
    static constexpr std::string_view PositionLinkKind = "pos";

    static void DescribeMessages(engine::MessageTable& table);

    engine::Ref<engine::GameObject> LinkTarget;
    // Empty: every link passes.
    std::vector<std::string> AllowedKinds;

    // The link kinds of chat lines.
    void RestrictToChatLinks();
    bool Allows(std::string_view link) const;
    static std::string_view KindOf(std::string_view link);

    // The link of a clicked chunk (the chunk's object, whose HtmlLinkText holds it) or a link text; the
    // window receives the link text.
    void ForwardLink(const engine::MessageArg& clicked);
    void ForwardMessage(std::string argument);

protected:
    void Start() override;
};
