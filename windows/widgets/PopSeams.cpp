/*
 * Holds the state the pop-ups share and the plain fallbacks used while a hook is unset. Rich text
 * and item cells go to their hook if one is installed, and are otherwise drawn with ordinary
 * labels and textures. The unread count and badge flag are kept here whether or not a HUD listens,
 * and each change passes both to the hook.
 */
#include "windows/widgets/PopSeams.h"

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "core/loading/ImageCache.h"
#include "platform/render/Texture2D.h"
#include "core/loading/CachedIcon.h"

PopSeams::LinkState& PopSeams::Links() {
    static LinkState links;
    return links;
}

PopSeams::TalkState& PopSeams::Talk() {
    static TalkState talk;
    return talk;
}

std::string PopSeams::PlainText(const std::string& markup) {
    std::string out;
    out.reserve(markup.size());
    bool inTag = false;
    for (char c : markup) {
        if (c == '<') {
            // A '>' outside a tag is kept as text, but a '<' that is never closed drops everything
            // after it.
            inTag = true;
        } else if (c == '>' && inTag) {
            inTag = false;
        } else if (!inTag) {
            out += c;
        }
    }
    // The entities the rich-text kit's escaping writes.
    const std::pair<std::string_view, std::string_view> entities[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
    // "&amp;" comes last so that escaped text is decoded only once: "&amp;lt;" becomes "&lt;" and
    // not "<". The search resumes after the inserted text for the same reason.
    for (auto [from, to] : entities) {
        for (size_t at = out.find(from); at != std::string::npos; at = out.find(from, at + to.size()))
            out.replace(at, from.size(), to);
    }
    return out;
}

void PopSeams::ApplyRichText(engine::GameObject& label, engine::GameObject& holder, const std::string& text, int width) {
    if (SetRichText) {
        SetRichText(label, holder, text, width);
        return;
    }
    engine::Ref<UILabel> run;
    for (auto& l : holder.GetComponentsInChildren<UILabel>(true))
        if (l && l->gameObject() != &holder) {
            run = l;
            break;
        }
    if (!run) {
        auto object = engine::GameObject::Create("Run0");
        object->transform()->SetParent(holder.transform(), false);
        object->transform()->SetLocalPosition({0, -15, 0});
        run = object->AddComponent<UILabel>();
        run->SetPivot(UIWidget::Pivot::Left);
        // A label's scale is its font size.
        object->transform()->SetLocalScale({20, 20, 1});
    }
    // A font already set is kept. The fallback is created once, only if the global font is
    // missing, and then shared by later labels.
    if (!run->font()) {
        static std::shared_ptr<UIFont> fallback;
        if (!GameGlobals::Font1 && !fallback) fallback = UIFont::CreateDefault(20);
        run->SetFont(GameGlobals::Font1 ? GameGlobals::Font1 : fallback);
    }
    run->SetLineWidth(width);
    run->SetText(PlainText(text));
}

void PopSeams::FillItemCell(engine::GameObject& cell, const std::string& iconKey, const std::string& name,
                            const std::string& definitionName, const std::string& count, int32_t itemId) {
    if (SetItemCell) {
        SetItemCell(cell, iconKey, name, definitionName, count, itemId);
        return;
    }
    FillPlainCell(cell, iconKey, name, definitionName, count, itemId);
}

// Each part is optional: a cell without one of the children just skips it. The item id is not used
// here.
void PopSeams::FillPlainCell(engine::GameObject& cell, const std::string& iconKey, const std::string& name,
                             const std::string& definitionName, const std::string& count, int32_t) {
    if (auto t = cell.transform()->Find("Name"))
        if (auto l = t->gameObject()->GetComponent<UILabel>()) l->SetText(name.empty() ? definitionName : name);
    if (auto t = cell.transform()->Find("Count"))
        if (auto l = t->gameObject()->GetComponent<UILabel>()) l->SetText(count);
    if (auto t = cell.transform()->Find("Icon"))
        if (auto icon = t->gameObject()->GetComponent<UITexture>())
            if (auto texture = cached_icon::Texture(iconKey, 0)) icon->SetMainTexture(texture);
}

namespace {
int& UnreadCount() {
    static int count = 0;
    return count;
}
bool& BadgeShown() {
    static bool shown = false;
    return shown;
}
}  // namespace

int PopSeams::UnreadEvents() { return UnreadCount(); }

void PopSeams::SetUnreadEvents(int count) {
    UnreadCount() = count;
    if (UnreadBadge) UnreadBadge(count, BadgeShown());
}

void PopSeams::ShowUnreadBadge(bool shown) {
    BadgeShown() = shown;
    if (UnreadBadge) UnreadBadge(UnreadCount(), shown);
}

// Clears the stored state only: installed hooks stay, and the badge hook is not called.
void PopSeams::Reset() {
    UnreadCount() = 0;
    BadgeShown() = false;
    Links() = {};
    Talk() = {};
}
