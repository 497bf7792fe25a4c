#include "ui/StatusIconBar.h"

#include <algorithm>

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Object.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIKeyBinding.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "scene/StatusEffects.h"

namespace {
// The bar whose calls fill the seam now.
const StatusIconBar* seamOwner = nullptr;
}  // namespace

void StatusIcon::DescribeMessages(engine::MessageTable& table) {
    engine::MonoBehaviour::DescribeMessages(table);
    table.Add("OnClick", &StatusIcon::OnClicked);
}

void StatusIcon::OnClicked() {
    if (Bar) Bar->ShowDetail(Text, static_cast<int32_t>(transform()->localPosition().x), this);
}

void StatusIcon::SetSpriteName(const std::string& name) {
    if (!Sprite) Sprite = gameObject()->GetComponent<UISprite>();
    if (Sprite) Sprite->SetSpriteName(name);
}

void StatusIconBar::DescribeMessages(engine::MessageTable& table) {
    engine::MonoBehaviour::DescribeMessages(table);
    table.Add("ToggleList", &StatusIconBar::ToggleList);
    table.Add("PutAwayTopmost", &StatusIconBar::PutAwayTopmost);
    table.Add("PlayClick", &StatusIconBar::PlayClick);
}

void StatusIconBar::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<StatusIconBar>("StatusIconBar")
        .Field("listPanel", &StatusIconBar::ListPanel)
        .Field("barButton", &StatusIconBar::BarButton)
        .Field("detailLabel", &StatusIconBar::DetailLabel)
        .Field("detailPanel", &StatusIconBar::DetailPanel)
        .Field("detailFrame", &StatusIconBar::DetailFrame)
        .Field("detailSpace", &StatusIconBar::DetailSpace)
        .Field("listScale", &StatusIconBar::ListScale)
        .Field("listTop", &StatusIconBar::ListTop);
}

std::shared_ptr<engine::Prefab> StatusIconBar::DefaultIconPrefab() {
    static std::shared_ptr<engine::Prefab> prefab = std::make_shared<engine::Prefab>("StatusIcon", [] {
        auto object = engine::GameObject::Create("StatusIcon");
        auto sprite = object->AddComponent<UISprite>();
        sprite->SetAtlas(UILayoutRegistry::ResolveAtlas("ui"));
        sprite->SetDepth(8);
        auto box = object->AddComponent<engine::BoxCollider>();
        box->SetSize({1, 1, 1});
        object->AddComponent<StatusIcon>();
        return object;
    });
    return prefab;
}

void StatusIconBar::Awake() {
    if (!IconPrefab) IconPrefab = DefaultIconPrefab();
    engine::Ref<StatusIconBar> self(this);
    status_effects::StatusBarSeam& seam = status_effects::StatusBar();
    seam.SetIcon = [self](const std::string& sprite, int32_t type, const std::string& text, float seconds) {
        if (self) self->SetIcon(sprite, type, text, seconds);
    };
    seam.RestoreIcon = [self](const std::string& sprite, int32_t type, const std::string& text, float seconds) {
        if (self) self->RestoreIcon(sprite, type, text, seconds);
    };
    seam.RemoveIcon = [self](int32_t type) {
        if (self) self->RemoveIcon(type);
    };
    seam.MarkAllRemoved = [self] {
        if (self) self->MarkAllRemoved();
    };
    seam.Refresh = [self] {
        if (self) self->Refresh();
    };
    seamOwner = this;
}

void StatusIconBar::OnDestroy() {
    if (seamOwner != this) return;
    status_effects::StatusBar() = {};
    seamOwner = nullptr;
}

StatusIcon* StatusIconBar::CreateIcon(const std::string& spriteName, int32_t statusId, const std::string& text, float seconds) {
    engine::Ref<engine::GameObject> object = IconPrefab ? engine::Object::Instantiate(IconPrefab) : engine::GameObject::Create("StatusIcon");
    if (!object) return nullptr;
    if (ListPanel) object->transform()->SetParent(ListPanel->transform(), false);
    object->transform()->SetLocalScale({70, 70, 1});
    auto icon = object->GetComponent<StatusIcon>();
    if (!icon) icon = object->AddComponent<StatusIcon>();
    icon->RemainingSeconds = seconds;
    icon->Bar = engine::Ref<StatusIconBar>(this);
    icon->SetSpriteName(spriteName);
    icon->Text = text;
    icon->StatusId = statusId;
    ActiveIcons.push_back(icon);
    return icon.get();
}

void StatusIconBar::SetIcon(const std::string& spriteName, int32_t statusId, const std::string& text, float seconds) {
    AllRemoved = false;
    for (auto& icon : ActiveIcons) {
        if (icon && icon->StatusId == statusId) {
            icon->RemainingSeconds = seconds;
            icon->Text = text;
            return;
        }
    }
    StatusIcon* icon = CreateIcon(spriteName, statusId, text, seconds < PermanentSeconds ? seconds : 0.0f);
    if (icon && seconds > 0 && seconds < PermanentSeconds) StartCoroutine(Countdown(engine::Ref<StatusIcon>(icon)));
}

void StatusIconBar::RestoreIcon(const std::string& spriteName, int32_t statusId, const std::string& text, float seconds) {
    AllRemoved = false;
    for (auto it = RemovedIcons.begin(); it != RemovedIcons.end(); ++it) {
        if (*it && (*it)->StatusId == statusId) {
            (*it)->Text = text;
            ActiveIcons.push_back(*it);
            RemovedIcons.erase(it);
            return;
        }
    }
    for (auto& icon : ActiveIcons)
        if (icon && icon->StatusId == statusId) return;
    if (StatusIcon* icon = CreateIcon(spriteName, statusId, text, seconds)) StartCoroutine(Countdown(engine::Ref<StatusIcon>(icon)));
}

void StatusIconBar::MarkAllRemoved() {
    RemovedIcons.insert(RemovedIcons.end(), ActiveIcons.begin(), ActiveIcons.end());
    ActiveIcons.clear();
    AllRemoved = true;
}

void StatusIconBar::Refresh() {
    if (!ActiveIcons.empty()) {
        if (BarButton) BarButton->SetActive(true);
    } else {
        if (BarButton) BarButton->SetActive(false);
        if (DetailPanel) DetailPanel->SetActive(false);
    }
    for (auto it = RemovedIcons.rbegin(); it != RemovedIcons.rend(); ++it)
        if (*it) engine::Object::Destroy((*it)->gameObject());
    RemovedIcons.clear();
    for (size_t i = 0; i < ActiveIcons.size(); ++i)
        if (ActiveIcons[i]) ActiveIcons[i]->transform()->SetLocalPosition({180.0f + 100.0f * static_cast<float>(i), -198, -1});
    PlaceList();
}

namespace {
// The row of icons in the list's own space: icon i at (180 + 100 i, -198), 70 across.
constexpr float RowLeft = 180 - 35, RowTop = -198 + 35, IconStep = 100, IconSize = 70;
constexpr float Margin = 4, Gap = 6, PlatePad = 8;
}  // namespace

StatusIconBar::Edges StatusIconBar::ScreenEdges() const {
    Edges edges;
    engine::Camera* camera = UICamera::FindCameraForLayer(gameObject()->layer());
    if (!camera) return edges;
    edges.left = transform()->InverseTransformPoint(camera->ViewportToWorldPoint({0, 0.5f, 0})).x;
    edges.right = transform()->InverseTransformPoint(camera->ViewportToWorldPoint({1, 0.5f, 0})).x;
    return edges;
}

void StatusIconBar::PlaceList() {
    if (!ListPanel || !BarButton || ListScale <= 0) return;
    const Edges edges = ScreenEdges();
    const float count = static_cast<float>(std::max<size_t>(ActiveIcons.size(), 1));
    const float rowWidth = IconStep * (count - 1) + IconSize;
    // A row wider than the screen is made smaller.
    const float scale = std::min(ListScale, (edges.right - edges.left - 2 * Margin) / rowWidth);
    float buttonLeft = BarButton->transform()->localPosition().x;
    if (auto box = BarButton->GetComponent<engine::BoxCollider>()) buttonLeft += box->center().x - box->size().x / 2;
    // From under the button's left edge to the right, moved left as far as it must be to end on the screen.
    const float left = std::max(std::min(buttonLeft, edges.right - Margin - rowWidth * scale), edges.left + Margin);
    ListPanel->transform()->SetLocalPosition({left - RowLeft * scale, ListTop - RowTop * scale, 0});
    ListPanel->transform()->SetLocalScale({scale, scale, 1});
    // A plate under the icons: the list opens over whatever the top right shows then (the server's
    // notice, the function banner), and its icons read apart from it.
    engine::Ref<engine::Transform> back = ListPanel->transform()->Find("Back");
    if (!back) return;
    back->SetLocalPosition({RowLeft + rowWidth / 2, RowTop - IconSize / 2, 0});
    back->SetLocalScale({rowWidth + 2 * PlatePad, IconSize + 2 * PlatePad, 1});
}

// The detail box beside the row, on its left at the row's height; else under the icon, else under
// the row at its right end, else under the row on its left: the first of these places that lies on no
// control of the screen (a button, the task panel's fold tab, the stick), so that a press meant for one
// is never caught by the box. Where every place lies on one, the first. Its place in the detail space
// stays (x + 40, -270); the space moves.
void StatusIconBar::PlaceDetail(const StatusIcon& icon) {
    if (!DetailSpace || !DetailPanel || !ListPanel) return;
    engine::Ref<engine::Transform> back = DetailPanel->transform()->Find("Back");
    if (!back) return;
    const engine::Vector3 centre = back->localPosition(), size = back->localScale();
    const engine::Vector3 detail = DetailPanel->transform()->localPosition();
    // The box's top left in the detail space.
    const float boxLeft = detail.x + centre.x - size.x / 2, boxTop = detail.y + centre.y + size.y / 2;
    const Edges edges = ScreenEdges();
    const engine::Vector3 list = ListPanel->transform()->localPosition();
    const float scale = ListPanel->transform()->localScale().x;
    const float rowLeft = list.x + RowLeft * scale, rowTop = list.y + RowTop * scale;
    const float rowRight = rowLeft + (IconStep * static_cast<float>(std::max<size_t>(ActiveIcons.size(), 1) - 1) + IconSize) * scale;
    const float under = rowTop - IconSize * scale - Gap;
    const float iconX = list.x + icon.transform()->localPosition().x * scale;
    auto fit = [&](float left) { return std::max(std::min(left, edges.right - Margin - size.x), edges.left + Margin); };
    struct Place {
        float left, top;
    };
    std::vector<Place> places;
    if (rowLeft - Gap - size.x >= edges.left + Margin) places.push_back({rowLeft - Gap - size.x, rowTop});
    places.push_back({fit(iconX - size.x / 2), under});
    places.push_back({fit(rowRight - size.x), under});
    places.push_back({fit(rowLeft - Gap - size.x), under});
    const std::vector<Rect> controls = Controls();
    auto clear = [&](const Place& p) {
        const Rect box{p.left, p.top - size.y, p.left + size.x, p.top};
        return std::none_of(controls.begin(), controls.end(), [&](const Rect& c) {
            return box.left < c.right && c.left < box.right && box.bottom < c.top && c.bottom < box.top;
        });
    };
    Place chosen = places.front();
    for (const Place& p : places)
        if (clear(p)) {
            chosen = p;
            break;
        }
    DetailSpace->transform()->SetLocalPosition({chosen.left - boxLeft, chosen.top - boxTop, 0});
}

// The touch areas of the screen's controls in the bar's own space: every live box collider drawn by
// the bar's camera, but the detail box's own and those as large as half the screen (a window's
// backdrop, a shade that takes every press).
std::vector<StatusIconBar::Rect> StatusIconBar::Controls() const {
    std::vector<Rect> out;
    const Edges edges = ScreenEdges();
    const float screen = edges.right - edges.left;
    for (const auto& collider : engine::GameObject::FindObjectsOfType<engine::BoxCollider>()) {
        if (!collider || !collider->isActiveAndEnabled() || collider->gameObject()->layer() != gameObject()->layer()) continue;
        const engine::Transform* at = collider->transform();
        if (DetailPanel && at->IsChildOf(DetailPanel->transform())) continue;
        const engine::Vector3 c = collider->center(), s = collider->size();
        const engine::Vector3 a = transform()->InverseTransformPoint(at->TransformPoint({c.x - s.x / 2, c.y - s.y / 2, c.z}));
        const engine::Vector3 b = transform()->InverseTransformPoint(at->TransformPoint({c.x + s.x / 2, c.y + s.y / 2, c.z}));
        const Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        if (r.right - r.left >= screen / 2 || r.top - r.bottom >= screen / 2 * 0.6f) continue;
        out.push_back(r);
    }
    return out;
}

void StatusIconBar::RemoveIcon(int32_t statusId) {
    auto it = std::find_if(ActiveIcons.begin(), ActiveIcons.end(), [&](const auto& icon) { return icon && icon->StatusId == statusId; });
    if (it == ActiveIcons.end()) return;
    engine::Ref<StatusIcon> icon = *it;
    ActiveIcons.erase(it);
    engine::Object::Destroy(icon->gameObject());
}

void StatusIconBar::ToggleList() {
    if (!ListPanel) return;
    if (ListPanel->activeSelf()) {
        ListAway.Disarm();
        SkipOnce = false;
        ListPanel->SetActive(false);
    } else {
        PlaceList();
        ListPanel->SetActive(true);
    }
}

void StatusIconBar::PutAwayTopmost() {
    if (DetailPanel && DetailPanel->activeSelf()) {
        DetailPanel->SetActive(false);
        DetailAway.Disarm();
    } else if (ListPanel && ListPanel->activeSelf()) {
        ToggleList();
    }
}

void StatusIconBar::BindEscape() {
    // Escape puts these away as it does a window: the one drawn on top of what takes the key goes.
    escapeBound_ = true;
    for (const auto& shown : {ListPanel, DetailPanel}) {
        if (!shown || shown->GetComponent<UIKeyBinding>()) continue;
        auto key = shown->AddComponent<UIKeyBinding>();
        key->keyCode = static_cast<int>(engine::KeyCode::Escape);
        key->keyOnly = true;
        auto button = shown->AddComponent<UIButtonMessage>();
        button->target = engine::Ref<engine::GameObject>(gameObject());
        button->functionName = "PutAwayTopmost";
    }
}

int32_t StatusIconBar::DetailHeight(const std::string& text) {
    const auto newlines = static_cast<int32_t>(std::count(text.begin(), text.end(), '\n'));
    const int32_t rows = newlines < 2 ? 2 : newlines + 1;
    return rows * 52;
}

std::string StatusIconBar::FormatRemaining(float seconds) {
    int64_t s = static_cast<int64_t>(seconds);
    const int64_t days = s / 86400 > 0 ? s / 86400 : 0;
    s -= days * 86400;
    const int64_t hours = s > 0 ? s / 3600 : 0;
    s -= hours * 3600;
    const int64_t minutes = s > 0 ? s / 60 : 0;
    s -= minutes * 60;
    const int64_t secs = s > 0 ? s : 0;
    std::string out(RemainingPrefix);
    if (days > 0) out += std::to_string(days) + std::string(DayUnit);
    if (hours > 0) out += std::to_string(hours) + std::string(HourUnit);
    if (minutes > 0) out += std::to_string(minutes) + std::string(MinuteUnit);
    out += std::to_string(secs) + std::string(SecondUnit);
    return out;
}

void StatusIconBar::ShowDetail(const std::string& text, int32_t x, StatusIcon* icon) {
    SkipOnce = true;
    if (DetailLabel) DetailLabel->SetText(text);
    // Shown first: the frame may sit in the panel, and an inactive object hears no message.
    if (DetailPanel) {
        DetailPanel->transform()->SetLocalPosition({static_cast<float>(x) + 40.0f, -270, -20});
        DetailPanel->SetActive(true);
    }
    if (DetailFrame) {
        DetailFrame->SendMessage("SetHeight", DetailHeight(text));
        DetailFrame->SendMessage("Layout");
    }
    if (icon) PlaceDetail(*icon);
    if (icon && icon->RemainingSeconds > 0) StartCoroutine(DetailCountdown(engine::Ref<StatusIcon>(icon), text));
}

void StatusIconBar::PlayClick() { GameGlobals::PlayClickSound(); }

engine::Coroutine StatusIconBar::Countdown(engine::Ref<StatusIcon> icon) {
    while (icon) {
        icon->RemainingSeconds -= engine::Time::deltaTime() * (2.0f - engine::Time::timeScale());
        if (icon->RemainingSeconds <= 0 || AllRemoved) co_return;
        co_await engine::NextFrame{};
    }
}

engine::Coroutine StatusIconBar::DetailCountdown(engine::Ref<StatusIcon> icon, std::string text) {
    while (icon) {
        if (DetailLabel) DetailLabel->SetText(text + FormatRemaining(icon->RemainingSeconds));
        if (!DetailPanel || !DetailPanel->activeSelf()) co_return;
        co_await engine::NextFrame{};
    }
}

void StatusIconBar::Tick() {
    if (!escapeBound_) BindEscape();
    const bool released = engine::Input::GetMouseButtonUp(0);
    const bool pressed = engine::Input::GetMouseButtonDown(0);
    // The bar's own button and icons take their presses; a press elsewhere only puts these away.
    ListAway.Guard(ListPanel.get(), gameObject());
    DetailAway.Guard(DetailPanel.get(), gameObject());
    if (ListPanel && ListPanel->activeSelf() && !SkipOnce) {
        if (ListAway.Due(released)) {
            ListPanel->SetActive(false);
            ListAway.Disarm();
        }
    } else {
        // Spent once, and never set while the list is away: set then, it let the release of the tap
        // that opens the list go uncounted every second time, and the list stayed up one tap longer.
        SkipOnce = false;
    }
    if (DetailPanel && DetailPanel->activeSelf() && DetailAway.Due(pressed, released)) {
        DetailPanel->SetActive(false);
        DetailAway.Disarm();
    }
}
