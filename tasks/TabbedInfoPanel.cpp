/*
 * Turns a downloaded or packaged XML list into clickable rows and shows the details of the chosen
 * one. Choosing a tab picks an address, a coroutine fetches and parses the list, and the rows are
 * then cloned from a template with the first one selected. Selecting a row fills the detail area
 * and keeps its link and reward text in the panel, where the later clicks and the icon callback
 * read them. CurrentTab decides between text and picture, so it has to be set before a row is
 * selected. The reward keys belong to the cells now on screen and are rebuilt together with them.
 */
#include "tasks/TabbedInfoPanel.h"

#include <charconv>
#include <pugixml.hpp>

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "data/ResourceLoader.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/media/engine/WWW.h"
#include "platform/render/Texture2D.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "tasks/TaskManager.h"
#include "ui/GoodsIcons.h"
#include "ui/MainUiManager.h"
#include "core/loading/CachedIcon.h"

namespace {

// The element names of an entry: seven texts in order, then two that are accepted and ignored.
constexpr std::string_view kFieldNames[] = {"icon", "title", "subtitle", "third", "detail", "link", "reward"};
constexpr std::string_view kIgnoredNames[] = {"id", "sort"};
// Indexed by CurrentTab. The first entry is empty because SelectRow returns on tab 0 before it
// builds a picture address.
constexpr std::string_view kPictureFolders[] = {"", "events/", "bosses/", "places/"};
// Indexed by tab number; Setup checks the range 0 to 3 before reading it.
constexpr std::string_view kBadges[] = {"Guide", "Guide", "Event", "Event"};

using base::Split;

// The whole text must be one number: "12" gives 12 and "-3" gives -3, while "12a", an empty text
// or a number too large for 32 bits gives 0. Callers therefore cannot tell a bad text from a real
// 0.
int32_t ToInt(const std::string& text) {
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Picture names come from downloaded lists: plain names only, so that they cannot leave their folder.
bool PlainName(std::string_view name) {
    // Both dot names consist of allowed characters, so the loop below would let them through.
    if (name.empty() || name == "." || name == "..") return false;
    // A slash or backslash is not in the allowed set, so "a/b" is refused at its second character.
    // The cast is needed because isalnum is undefined for negative char values.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

}  // namespace

void TabbedInfoRow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<TabbedInfoRow>("TabbedInfoRow")
        .Field("icon", &TabbedInfoRow::Icon)
        .Field("titleLabel", &TabbedInfoRow::TitleLabel)
        .Field("subtitleLabel", &TabbedInfoRow::SubtitleLabel)
        .Field("badgeLabel", &TabbedInfoRow::BadgeLabel)
        .Field("thirdLabel", &TabbedInfoRow::ThirdLabel)
        .Field("markerA", &TabbedInfoRow::MarkerA)
        .Field("markerB", &TabbedInfoRow::MarkerB);
}

// Stores the texts of one entry in the row and shows them. The row keeps the detail, link and
// rewards without drawing them; SelectRow reads them from here.
void TabbedInfoRow::Setup(const std::vector<std::string>& texts, int tab) {
    // The order must match kFieldNames, since ParseList places each text by its index there.
    std::string* fields[] = {&IconName, &Title, &Subtitle, &Third, &Detail, &Link, &Rewards};
    // A list shorter than seven empties the remaining fields instead of leaving old texts in them.
    for (size_t i = 0; i < 7; ++i) *fields[i] = i < texts.size() ? texts[i] : std::string();
    if (Icon) {
        Icon->SetSpriteName(IconName);
        Icon->MakePixelPerfect();
        // Read after MakePixelPerfect, so the factor 1.2 enlarges the scale that call left: 40 by
        // 40 becomes 48 by 48, with z unchanged.
        const auto s = Icon->transform()->localScale();
        Icon->transform()->SetLocalScale({1.2f * s.x, 1.2f * s.y, s.z});
    }
    // The suffix goes only to the label. Title itself stays bare, because SelectRow appends the
    // suffix again for its own label.
    if (TitleLabel) TitleLabel->SetText(Title + std::string(TabbedInfoPanel::TitleSuffix));
    if (SubtitleLabel) SubtitleLabel->SetText(Subtitle);
    if (ThirdLabel) ThirdLabel->SetText(Third);
    if (BadgeLabel && tab >= 0 && tab < 4) BadgeLabel->SetText(std::string(kBadges[tab]));
    // Tabs 1 and 2 put the markers side by side at x 80 and 286; the other tabs stack them at x
    // 80, with y 15 and -13.
    const bool wide = tab == 1 || tab == 2;
    if (MarkerA) MarkerA->transform()->SetLocalPosition(wide ? engine::Vector3{80, 0, -2} : engine::Vector3{80, 15, -2});
    if (MarkerB) MarkerB->transform()->SetLocalPosition(wide ? engine::Vector3{286, 0, -2} : engine::Vector3{80, -13, -2});
}

// The strings are the names under which messages reach these methods, so a renamed method must
// keep its string or have its senders changed too.
void TabbedInfoPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("SelectTab", &TabbedInfoPanel::SelectTab);
    table.Add("SelectRow", &TabbedInfoPanel::SelectRow);
    table.Add("OnIconReady", &TabbedInfoPanel::OnIconReady);
    table.Add("FollowLink", &TabbedInfoPanel::FollowLink);
    table.Add("OnRewardClicked", &TabbedInfoPanel::OnRewardClicked);
}

void TabbedInfoPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<TabbedInfoPanel>("TabbedInfoPanel")
        .Field("tabSprites", &TabbedInfoPanel::TabSprites)
        .Field("picture", &TabbedInfoPanel::Picture)
        .Field("subtitleLabel", &TabbedInfoPanel::SubtitleLabel)
        .Field("titleLabel", &TabbedInfoPanel::TitleLabel)
        .Field("detailLabel", &TabbedInfoPanel::DetailLabel)
        .Field("highlight", &TabbedInfoPanel::Highlight)
        .Field("rowTemplate", &TabbedInfoPanel::RowTemplate)
        .Field("listPanel", &TabbedInfoPanel::ListPanel)
        .Field("followButton", &TabbedInfoPanel::FollowButton)
        .Field("rewardCellTemplate", &TabbedInfoPanel::RewardCellTemplate)
        .Field("rewardContainer", &TabbedInfoPanel::RewardContainer)
        .Field("drag", &TabbedInfoPanel::Drag)
        .Field("scrollBar", &TabbedInfoPanel::ScrollBar);
    // Registered here so that one call covers both types; ApplyList expects a TabbedInfoRow on
    // every clone of the row template.
    TabbedInfoRow::RegisterLayout();
}

// Takes the text by value because it is edited in place. Fields are stored by their index in
// kFieldNames, so "third" lands in slot 3; unknown names are skipped, absent ones stay empty, and
// of a repeated name the last wins. A parent without entries gives an empty list, not none, and
// LoadList then still clears the rows.
std::optional<std::vector<std::vector<std::string>>> TabbedInfoPanel::ParseList(std::string text) {
    // After an erase the rest of the text has moved up to the same position, so the search goes on
    // from there.
    for (size_t at = text.find(StrippedText); at != std::string::npos; at = text.find(StrippedText, at)) text.erase(at, StrippedText.size());
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_string(text.c_str());
    if (!parsed) {
        engine::Debug::LogError(std::string("info list: ") + parsed.description());
        return std::nullopt;
    }
    // The iteration keeps the name's pointer: the texts must outlive it.
    static const std::string parentName(EntryParentPath), entryName(EntryName);
    const pugi::xml_node parent = document.child(parentName.c_str());
    if (!parent) return std::nullopt;
    std::vector<std::vector<std::string>> entries;
    for (const pugi::xml_node entry : parent.children(entryName.c_str())) {
        std::vector<std::string> texts(7);
        for (const pugi::xml_node field : entry.children()) {
            const std::string_view name = field.name();
            for (size_t i = 0; i < 7; ++i)
                if (name == kFieldNames[i]) texts[i] = field.text().as_string();
        }
        entries.push_back(std::move(texts));
    }
    return entries;
}

// A Manager that is already set is kept; otherwise it is looked up on the UI root, if there is
// one.
void TabbedInfoPanel::Init() {
    if (!Manager && GameGlobals::UiRoot) Manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
    SelectTab(0);
}

// The sprites change at once, but the rows change only when the list has arrived.
void TabbedInfoPanel::SelectTab(int32_t tab) {
    for (size_t i = 0; i < TabSprites.size(); ++i) {
        if (!TabSprites[i]) continue;
        TabSprites[i]->SetSpriteName(std::string(static_cast<int32_t>(i) == tab ? SelectedTab : NormalTab));
        // Comes after the name change, so that the size is taken from the new sprite.
        TabSprites[i]->MakePixelPerfect();
    }
    LoadTab(tab);
}

void TabbedInfoPanel::LoadTab(int32_t tab) {
    // Guards the index into FeatureFiles here and, through CurrentTab, the one into
    // kPictureFolders later.
    if (tab < 0 || tab > 3) return;
    const std::string relative = std::string(MainUiManager::FeatureFolder) + std::string(MainUiManager::FeatureFiles[static_cast<size_t>(tab)]);
    const std::string path = ResourceLoader::CacheDirectory + relative;
    std::string address;
    // A cached copy takes precedence over the packaged one.
    if (base::files::Exists(path)) {
        address = ResourceLoader::LocalFileUrl(path);
    } else {
        // The same file inside the package's data, from the list folder on.
        const size_t at = relative.find(PackageFolder);
        // A relative path "x/features/list/a.xml" is cut to "features/list/a.xml"; a path without
        // the list folder is used whole.
        address = ResourceLoader::PackageDataUrl(at == std::string::npos ? relative : relative.substr(at));
    }
    // While the object is inactive no load starts and the former rows stay.
    if (gameObject()->activeInHierarchy()) StartCoroutine(LoadList(address, tab));
}

// The address is a value, not a reference, because the coroutine still needs it after the caller
// has returned.
engine::Coroutine TabbedInfoPanel::LoadList(std::string address, int32_t tab) {
    engine::WWW request(address);
    co_await request;
    // A failed download leaves the rows as they were.
    if (!request.error().empty()) {
        engine::Debug::Log("info list: " + request.error());
        co_return;
    }
    auto entries = ParseList(request.text());
    if (entries) ApplyList(*entries, tab);
}

void TabbedInfoPanel::ApplyList(const std::vector<std::vector<std::string>>& entries, int32_t tab) {
    // Set before the rows are built: SelectRow, called for the first of them, reads it to choose
    // text or picture.
    CurrentTab = tab;
    Rows.clear();
    if (ListPanel) {
        // Puts the list back at its starting place, in case the former one had been scrolled.
        ListPanel->transform()->SetLocalPosition({-371, 167, -1});
        ListPanel->SetClipRange({172, -216, 678, 520});
        // Gathered first, so that destroying a child does not disturb the walk. The template and
        // the highlight live among the rows and must survive: one is cloned below, the other is
        // moved by SelectRow.
        std::vector<engine::Transform*> children = ListPanel->transform()->children();
        for (engine::Transform* child : children)
            if (child->gameObject() != RowTemplate.get() && child->gameObject() != Highlight.get()) engine::Object::Destroy(child->gameObject());
    }
    engine::Resources::UnloadUnusedAssets();
    int n = 0;
    for (const auto& texts : entries) {
        if (!RowTemplate || !ListPanel) break;
        auto object = UILayoutClone(*RowTemplate, ListPanel->transform());
        if (!object) continue;
        object->SetActive(true);
        // Counts the rows built, not the entries read, so a skipped entry leaves no gap. Row 2
        // stands at y -174.
        object->transform()->SetLocalPosition({0, -RowStep * static_cast<float>(n), 0});
        object->transform()->SetLocalScale({1, 1, 1});
        auto row = object->GetComponent<TabbedInfoRow>();
        if (!row) continue;
        row->Setup(texts, tab);
        Rows.push_back(row);
        // The row must already be in Rows, where SelectRow looks up its index.
        if (n == 0) SelectRow(object);
        ++n;
    }
    if (Drag) {
        // Six rows do not scroll, seven do.
        const bool scrolls = n > ScrollRows;
        // This only ever switches the restriction on; a short list leaves the flag as it was.
        Drag->restrictWithinPanel = scrolls || Drag->restrictWithinPanel;
        Drag->SetEnabled(scrolls);
        // Rows scroll up and down only: the view is wider than they are.
        Drag->scale = {0, 1, 0};
        Drag->SetVerticalScrollBar(ScrollBar);
        if (ScrollBar) ScrollBar->gameObject()->SetActive(scrolls);
        // Done last, when the bar is attached and shown.
        if (scrolls) Drag->UpdateScrollbars();
    }
}

// Fills the detail area from a row, either the first one of a new list or the one named by a
// SelectRow message.
void TabbedInfoPanel::SelectRow(engine::Ref<engine::GameObject> object) {
    if (!object) return;
    auto row = object->GetComponent<TabbedInfoRow>();
    if (!row) return;
    // A row not found in Rows counts as the first, so the highlight goes to the top.
    int n = 0;
    for (size_t i = 0; i < Rows.size(); ++i)
        if (Rows[i].get() == row.get()) n = static_cast<int>(i);
    if (Highlight) {
        const auto p = Highlight->transform()->localPosition();
        Highlight->transform()->SetLocalPosition({p.x, -RowStep * static_cast<float>(n), p.z});
    }
    if (SubtitleLabel) SubtitleLabel->SetText(row->Subtitle);
    if (TitleLabel) TitleLabel->SetText(row->Title + std::string(TitleSuffix));
    // Copied into the panel because FollowLink and OnIconReady run later and without a row.
    Link = row->Link;
    Rewards = row->Rewards;
    ShowRewards(Rewards);
    if (FollowButton) FollowButton->SetActive(!Link.empty());
    // The former picture is dropped before the new one is requested, so it does not stand beside
    // another row's texts. Both references go first, as the unloading frees only what nothing uses
    // any more.
    if (Picture && Picture->mainTexture()) {
        Picture->SetMaterial(nullptr);
        Picture->SetMainTexture(nullptr);
        engine::Resources::UnloadUnusedAssets();
    }
    if (CurrentTab == 0) {
        if (Picture) Picture->gameObject()->SetActive(false);
        if (DetailLabel) {
            DetailLabel->gameObject()->SetActive(true);
            DetailLabel->SetText(row->Detail);
        }
        return;
    }
    if (DetailLabel) DetailLabel->gameObject()->SetActive(false);
    if (Picture) Picture->gameObject()->SetActive(true);
    // The name comes from the list and becomes part of an address. When it is refused, the picture
    // area stays without a new texture.
    if (!PlainName(row->IconName)) {
        engine::Debug::LogWarning("info list: picture name '" + row->IconName + "' refused");
        return;
    }
    // On tab 2 the name "wolf" gives "/pictures/bosses/wolf.png".
    const std::string address = ResourceLoader::PackageDataUrl(std::string(PictureFolder) + std::string(kPictureFolders[CurrentTab]) +
                                                               row->IconName + std::string(PictureExtension));
    if (gameObject()->activeInHierarchy()) StartCoroutine(LoadPicture(address));
}

engine::Coroutine TabbedInfoPanel::LoadPicture(std::string address) {
    engine::WWW request(address);
    co_await request;
    if (!request.error().empty()) {
        engine::Debug::Log("info picture: " + request.error());
        co_return;
    }
    if (Picture) Picture->SetMainTexture(GameGlobals::TextureFromBytes(request.bytes()));
}

// Up to three cells stand at full size, 130 apart; four to six at half size, 60 apart; seven to
// twelve in two half-size lines of six. Above twelve neither output is written, so the caller must
// preset both.
void TabbedInfoPanel::RewardCellPlace(int i, int n, engine::Vector3& position, float& scale) {
    if (n <= 3) {
        position = {130.0f * static_cast<float>(i), 0, -1};
        scale = 1;
    } else if (n <= 6) {
        position = {60.0f * static_cast<float>(i), -25, -1};
        scale = 0.5f;
    } else if (n <= 12) {
        // Cell 7 of 12 has remainder 1 and quotient 1, which gives x 60 and y -50.
        position = {60.0f * static_cast<float>(i % 6), -50.0f * static_cast<float>(i / 6), -1};
        scale = 0.5f;
    }
}

// "key:12" gives the key and 12, "12" an empty key and 12. Pieces after the second are ignored,
// and an id that is no number becomes 0, which ShowRewards drops.
std::pair<std::string, int32_t> TabbedInfoPanel::RewardEntry(const std::string& part) {
    const auto pieces = Split(part, ':');
    if (pieces.size() >= 2) return {pieces[0], ToInt(pieces[1])};
    return {std::string(), ToInt(part)};
}

void TabbedInfoPanel::ShowRewards(const std::string& text) {
    // The map is keyed by raw cell pointers, so it must be emptied along with the cells destroyed
    // below.
    RewardKeys.clear();
    if (RewardContainer) {
        std::vector<engine::Transform*> children = RewardContainer->transform()->children();
        for (engine::Transform* child : children) engine::Object::Destroy(child->gameObject());
    }
    engine::Resources::UnloadUnusedAssets();
    if (!RewardCellTemplate || !RewardContainer) return;
    // A row without rewards (an empty text) or a piece naming no goods gets no cell: it would stand
    // empty, asking for an icon 0 that no goods has.
    std::vector<std::string> parts;
    for (const std::string& part : Split(text, '_'))
        if (RewardEntry(part).second > 0) parts.push_back(part);
    // Counted after the filtering, because the count selects the layout: "a:12_b:0_7" makes two
    // cells, not three.
    const int n = static_cast<int>(parts.size());
    for (int i = 0; i < n; ++i) {
        auto cell = UILayoutClone(*RewardCellTemplate, RewardContainer->transform());
        if (!cell) continue;
        cell->SetActive(true);
        // The template's own place and scale are the preset that stands when RewardCellPlace
        // writes nothing.
        engine::Vector3 position = RewardCellTemplate->transform()->localPosition();
        float scale = RewardCellTemplate->transform()->localScale().x;
        RewardCellPlace(i, n, position, scale);
        cell->transform()->SetLocalPosition(position);
        cell->transform()->SetLocalScale({scale, scale, scale});
        auto [key, goodsId] = RewardEntry(parts[static_cast<size_t>(i)]);
        RewardKeys[cell.get()] = key;
        InterGoodsTemplate goods;
        goods.IconId = goodsId;
        // When no texture is at hand the cell stays as cloned; OnIconReady builds the cells anew.
        if (auto icon = cell->GetComponentInChildren<UITexture>(true))
            if (auto texture = cached_icon::Texture(goods_icons::FileName(goods), 0x1909))
                icon->SetMainTexture(texture);
    }
}

void TabbedInfoPanel::OnIconReady() { ShowRewards(Rewards); }

// With a positive countdown the link goes through TaskManager; otherwise its parts set the travel
// target directly. The closing event is sent in either case, even for an empty link.
void TabbedInfoPanel::FollowLink() {
    if (!Link.empty()) {
        if (Manager && MainUiManager::CountdownValue > 0) {
            if (auto tasks = engine::GameObject::FindObjectOfType<TaskManager>())
                tasks->HandleLink(std::string(TravelPrefix) + Link + std::string(TravelSuffix), "", false, 0);
        } else {
            const auto parts = Split(Link, '_');
            // Map and two coordinates are required. "town_10_20_x_Guard" travels to 10, 20 with
            // the name "Guard"; the fourth piece is not read, and with only four pieces the name
            // is empty.
            if (parts.size() >= 3) {
                WorldState::TravelMapName = parts[0];
                WorldState::AutoWalkX = ToInt(parts[1]);
                WorldState::AutoWalkY = ToInt(parts[2]);
                const std::string name = parts.size() > 4 ? parts[4] : std::string();
                WorldState::TravelTo(parts[0], ToInt(parts[1]), ToInt(parts[2]), name, 1);
            } else {
                engine::Debug::LogWarning("info list: link '" + Link + "' names no place");
            }
        }
    }
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(ClosedEvent, EnvelopeData()));
}

void TabbedInfoPanel::OnRewardClicked(engine::Ref<engine::GameObject> cell) {
    auto found = RewardKeys.find(cell.get());
    // A cell built from a bare id has an empty key and so shows no tip.
    if (found == RewardKeys.end() || found->second.empty()) return;
    if (auto tasks = engine::GameObject::FindObjectOfType<TaskManager>()) tasks->ShowTip(found->second);
}
