/*
 * Keeps the state of two tabbed pages in one behaviour, so that building the rows, marking them
 * and sending the entry all work on the same members. Row content and row marks come in as plain
 * text through two separate methods. Sending is split into a plain method and a coroutine, so the
 * wait for the web service can span frames.
 */
#pragma once
// Two pages behind two tabs: reward rows with a level requirement, item cells and a claim button; and
// a page whose entry label the panel posts to a web service with the player's name and account.
#include <string>
#include <vector>

#include "platform/base/Hook.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "windows/widgets/SpinnerCellHost.h"

class CellListRow;
class MainUiManager;
class UILabel;
class UISprite;
namespace engine {
class Transform;
}

class CellListPanel : public engine::MonoBehaviour {
public:
    static constexpr int WindowId = 18;
    static constexpr std::string_view RowPrefix = "Row";
    static constexpr std::string_view ClaimedFiller = "x";
    // Inline colour tag for a label, with red, green and blue as hex bytes: 6C, FF, 6C is a light
    // green. It has to stand before the text it colours.
    static constexpr std::string_view MetColour = "[6CFF6C]";
    static constexpr std::string_view UnmetColour = "[FF6060]";
    // Carries its own spaces at both ends, so the parts around it need none: 2 and 40 would read
    // "2 rank, level 40".
    static constexpr std::string_view RankSeparator = " rank, level ";
    static constexpr std::string_view LevelPrefix = "Level ";
    static constexpr std::string_view RequirementSuffix = "";
    static constexpr std::string_view TabOn = "row_selected";
    static constexpr std::string_view TabOff = "row";
    static constexpr std::string_view PageBTabOn = "button";
    static constexpr std::string_view PageBTabOff = "button_pressed";
    // This and the next two keys are agreed with the web service: a changed spelling here needs
    // the same change there.
    static constexpr std::string_view NameKey = "name";
    static constexpr std::string_view EntryKey = "entry";
    static constexpr std::string_view AccountKey = "account";
    static constexpr std::string_view AddressSeparator = "/";
    static constexpr std::string_view EntryPage = "/game/entry.php";
    static constexpr std::string_view SubmitFailed = "The entry could not be sent.";
    static constexpr int32_t FeatureKind = 0x3509;
    static std::string_view CommandText();

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<engine::GameObject> PageA;
    engine::Ref<engine::GameObject> PageB;
    engine::Ref<engine::GameObject> Placeholder;
    engine::Ref<UISprite> TabSpriteA;
    engine::Ref<UISprite> TabSpriteB;
    engine::Ref<UILabel> EntryLabel;
    static constexpr const char* HookOwner = "CellListPanel";
    CELLREALM_HOOK(Manager, engine::Ref<MainUiManager>);
    engine::Ref<engine::Transform> RowParent;
    engine::Ref<engine::GameObject> RowPrefab;
    std::vector<engine::Ref<CellListRow>> Rows;
    int32_t Mode = 0;
    int32_t PlayerLevel = 0;
    int32_t PlayerRank2 = 0;
    // The icon materials every row shares.
    std::shared_ptr<SpinnerCellHost::MaterialMap> RowMaterials = std::make_shared<SpinnerCellHost::MaterialMap>();

    // The web address of the entry form, from the login web service's address.
    static std::string EntryAddress(const std::string& webServiceBase);

    void Open();
    void SelectPageA();
    void SelectPageB();
    void BuildRows(std::string text);
    void MarkRows(std::string text);
    void Submit();
    // Runs over several frames, so members it reads can change between its steps.
    engine::Coroutine SubmitRoutine();
    void RefreshLater();
    void Refresh();
    void OnFeatureButton();
    void OnRowIconReady(std::string fileName);

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowPage();
    void ShowWaiting(bool shown);
};
