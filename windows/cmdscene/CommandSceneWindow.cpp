#include "windows/cmdscene/CommandSceneWindow.h"

#include "core/GameGlobals.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/media/web/WebRequest.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UISpringPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterPlayer.h"
#include "tween/TweenEngine.h"
#include "ui/WindowTable.h"
#include "windows/cmdscene/CommandSceneCell.h"
#include "windows/cmdscene/ScenePictures.h"
#include "windows/widgets/ServerText.h"
#include "windows/widgets/Templates.h"

namespace {

constexpr std::string_view kVersionPrefixes[] = {scene_pictures::VersionFilePrefixA, scene_pictures::VersionFilePrefixB,
                                                 scene_pictures::VersionFilePrefixC};

void SetCollider(engine::GameObject& cell, engine::Vector3 centre, engine::Vector3 size) {
    if (auto box = cell.GetComponent<engine::BoxCollider>()) {
        box->SetCenter(centre);
        box->SetSize(size);
    }
}

// The text after the first separator ("" when there is none).
std::string After(std::string_view text, char separator) {
    const size_t at = text.find(separator);
    return at == std::string_view::npos ? std::string() : std::string(text.substr(at + 1));
}

}  // namespace

std::string_view CommandSceneWindow::SceneCommandChannel() { return NoticeCommand(WindowId); }

void CommandSceneWindow::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("SyncCachedFiles", &CommandSceneWindow::SyncCachedFiles);
    table.Add("BuildRowsA", &CommandSceneWindow::BuildRowsA);
    table.Add("BuildRowsB", &CommandSceneWindow::BuildRowsB);
    table.Add("BuildRowsC", &CommandSceneWindow::BuildRowsC);
    table.Add("ShowLoading", &CommandSceneWindow::ShowLoading);
    table.Add(SweepFinishedName, &CommandSceneWindow::ArmSweep);
    table.Add(SweepRoutineName, &CommandSceneWindow::Sweep);
}

void CommandSceneWindow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<CommandSceneWindow>("CommandSceneWindow")
        .Field("cellTemplate", &CommandSceneWindow::CellTemplate)
        .Field("stripRoot", &CommandSceneWindow::StripRoot)
        .Field("listRoot", &CommandSceneWindow::ListRoot)
        .Field("sceneRoot", &CommandSceneWindow::SceneRoot)
        .Field("spinner", &CommandSceneWindow::Spinner)
        .Field("sweepObject", &CommandSceneWindow::SweepObject);
}

void CommandSceneWindow::Start() { Init(); }

void CommandSceneWindow::Init() {
    // Set at once when a build arrives before the first frame: the folders must be known by then.
    if (CacheFolder.empty()) CacheFolder = engine::Application::temporaryCachePath() + "/";
    if (LocalFolder.empty()) {
        // The package data is kept as a folder; some runs keep it as a file address already.
        const std::string& data = GameGlobals::PackageDataPath;
        LocalFolder = (data.starts_with("file://") ? data : "file://" + data) + std::string(scene_pictures::LocalSubfolder);
    }
    if (PlayerName.empty())
        if (auto player = session_view::Player()) PlayerName = player->Name.Get();
}

void CommandSceneWindow::Update() { TurnSpinner(); }

void CommandSceneWindow::LateUpdate() { RestartSweep(); }

void CommandSceneWindow::TurnSpinner() {
    SpinnerTimer += engine::Time::deltaTime();
    if (SpinnerTimer < 0.01f) return;
    SpinnerTimer = 0;
    if (Spinner) Spinner->transform()->Rotate({0, 0, 8});
}

void CommandSceneWindow::RestartSweep() {
    if (!SweepArmed) return;
    SweepArmed = false;
    StopCoroutine(SweepRoutineName);
    StartCoroutine(SweepRoutineName);
}

engine::Coroutine CommandSceneWindow::Sweep() {
    co_await engine::WaitForSeconds{0.01f};
    if (!SweepObject) co_return;
    SweepObject->transform()->SetLocalPosition({SweepFrom, 0, 0});
    auto args = TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), engine::Vector3{SweepTo, 0, 0},
                                        std::string(TweenKeys::InLocalSpaceKey), true, std::string(TweenKeys::DurationKey), SweepSeconds,
                                        std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21), std::string(TweenKeys::OnFinishKey),
                                        std::string(SweepFinishedName), std::string(TweenKeys::OnFinishKey) + "subject",
                                        engine::Ref<engine::GameObject>(gameObject())});
    if (args) TweenEngine::MoveTo(SweepObject, std::move(*args));
}

void CommandSceneWindow::ArmSweep() { SweepArmed = SpinnerWanted ? true : Spinner && Spinner->activeSelf(); }

void CommandSceneWindow::ShowLoading() {
    SpinnerWanted = true;
    if (Spinner) Spinner->SetActive(true);
    SweepArmed = true;
}

void CommandSceneWindow::HideSpinner() {
    SpinnerWanted = false;
    if (Spinner) Spinner->SetActive(false);
}

bool CommandSceneWindow::IsFresh(std::string_view setKey) const {
    if (setKey == StripKey) return FreshA;
    if (setKey == ListKey) return FreshB;
    if (setKey == SceneKey) return FreshC;
    return false;
}

void CommandSceneWindow::SendArgument(const std::string& argument) {
    if (auto session = GameGlobals::Session.Get()) session->SendTextCommand(SceneCommandChannel(), "", argument);
}

// ---- Versions and the cache

std::optional<int32_t> CommandSceneWindow::StoredVersion(Set set) const {
    auto path = scene_pictures::VersionPath(CacheFolder, kVersionPrefixes[set], PlayerName);
    return path ? scene_pictures::ReadVersion(*path) : std::nullopt;
}

void CommandSceneWindow::StoreVersion(Set set, const std::string& versionText) const {
    auto path = scene_pictures::VersionPath(CacheFolder, kVersionPrefixes[set], PlayerName);
    if (!path || !scene_pictures::WriteVersion(*path, versionText))
        engine::Debug::LogWarning("command scene: the version of set " + std::to_string(set) + " could not be stored");
}

void CommandSceneWindow::CheckVersion(Set set, const std::string& versionText) {
    Init();
    const int32_t v = server_text::ToInt(versionText);
    const auto stored = StoredVersion(set);
    const bool fresh = !stored || *stored < v;
    if (fresh) StoreVersion(set, versionText);
    (set == A ? FreshA : set == B ? FreshB : FreshC) = fresh;
}

void CommandSceneWindow::SyncCachedFiles(std::string text) {
    Init();
    const auto sections = server_text::Split(server_text::Head(text, '?'), '*');
    // A text with fewer sections leaves the missing sets as they are.
    for (size_t i = 0; i < 3 && i < sections.size(); ++i) {
        const std::string versionText = server_text::Head(sections[i], '_');
        const int32_t v = server_text::ToInt(versionText);
        const auto stored = StoredVersion(static_cast<Set>(i));
        if (stored && *stored >= v) continue;
        for (const std::string& url : server_text::Split(After(sections[i], '_'), '_'))
            if (!url.empty()) StartCoroutine(DownloadToCache(url));
        StoreVersion(static_cast<Set>(i), versionText);
    }
}

void CommandSceneWindow::StoreInCache(const std::string& url, const std::vector<uint8_t>& bytes) const {
    auto path = scene_pictures::CachePath(CacheFolder, url);
    if (!path) return;  // no cache name, or one that would leave the folder
    if (!GameGlobals::WriteFileBytes(path->string(), bytes)) engine::Debug::LogWarning("command scene: a picture could not be cached");
}

engine::Coroutine CommandSceneWindow::DownloadToCache(std::string url) {
    if (!scene_pictures::IsDownloadUrl(url)) {
        engine::Debug::LogWarning(std::string(DownloadFailedLine) + "not an http(s) address");
        co_return;
    }
    scene_pictures::Download download{scene_pictures::Fetch(url)};
    co_await download;
    const auto& request = download.request;
    if (request->Failed() || !scene_pictures::IsImage(request->Bytes())) {
        engine::Debug::LogWarning(std::string(DownloadFailedLine) + (request->Failed() ? request->Error() : "not an image"));
        co_return;
    }
    StoreInCache(url, request->Bytes());
}

// ---- Builds

CommandSceneCell* CommandSceneWindow::PlaceCell(engine::Transform* parent, engine::Vector3 position, std::string_view name) {
    auto object = templates::Place(CellTemplate, parent, position);
    if (!object) return nullptr;
    if (!name.empty()) object->SetName(std::string(name));
    auto cell = object->GetComponent<CommandSceneCell>();
    if (!cell) return nullptr;
    cell->Owner = engine::Ref<CommandSceneWindow>(this);
    return cell.get();
}

void CommandSceneWindow::BuildRowsA(std::string text) {
    SweepArmed = true;
    const auto fields = server_text::Split(server_text::Head(text, '?'), ';');
    if (fields.size() < 2) return;
    CheckVersion(A, fields[1]);
    templates::DestroyChildren(StripRoot.get());
    const auto cells = server_text::Split(fields[0], '*');
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].empty()) continue;  // an empty entry keeps its place
        const auto f = server_text::Split(cells[i], '_');
        if (f.size() < 4) return;
        const float x = -400.0f + 200.0f * static_cast<float>(i);
        CommandSceneCell* cell = PlaceCell(StripRoot.get(), {x, 0, 0}, std::string(StripCellPrefix) + std::to_string(i));
        if (!cell) return;
        SetCollider(*cell->gameObject(), {0, 15, -0.25f}, {200, 80, 0});
        cell->SetKey = std::string(StripKey);
        cell->Index = static_cast<int32_t>(i);
        cell->PictureUrl = f[0];
        cell->SecondUrl = f[1];
        cell->State = f[2];
        cell->Argument = f[3];
        // A fifth field names the hall; the picture alone does not say which hall it is.
        if (cell->Caption) cell->Caption->SetText(server_text::Field(f, 4));
        cell->Apply();
        if (f[2] == CellStateSelected) {
            SelectedA = static_cast<int32_t>(i);
            SendArgument(f[3]);
        }
    }
}

void CommandSceneWindow::BuildRowsB(std::string text) {
    const auto fields = server_text::Split(server_text::Head(text, '?'), ';');
    if (fields.size() < 2) return;
    CheckVersion(B, fields[1]);
    templates::DestroyChildren(ListRoot.get());
    auto scroll = ListRoot ? ListRoot->gameObject()->GetComponent<UIScrollPanel>() : engine::Ref<UIScrollPanel>();
    if (scroll) scroll->SetEnabled(false);
    if (ListRoot)
        if (auto spring = ListRoot->gameObject()->GetComponent<UISpringPanel>()) {
            spring->SetEnabled(true);
            spring->target = {-370, 0, 0};
            spring->SetEnabled(false);
        }
    const auto cells = server_text::Split(fields[0], '*');
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].empty()) continue;
        const auto f = server_text::Split(cells[i], '_');
        if (f.size() < 3) break;
        const float y = 163.0f - 146.0f * static_cast<float>(i);
        CommandSceneCell* cell = PlaceCell(ListRoot.get(), {0, y, 0}, std::string(ListCellPrefix) + std::to_string(i));
        if (!cell) break;
        SetCollider(*cell->gameObject(), {0, 0, -0.25f}, {349, 146, 0});
        cell->SetKey = std::string(ListKey);
        cell->Index = static_cast<int32_t>(i);
        cell->PictureUrl = f[0];
        cell->State = f[1];
        cell->Argument = f[2];
        cell->Apply();
        if (f[1] == CellStateSelected) {
            SelectedB = static_cast<int32_t>(i);
            SendArgument(f[2]);
        }
    }
    // The list's place and clip are set again however the build ended, so that it never stays unscrollable.
    if (ListRoot) {
        ListRoot->SetLocalPosition({-370, 0, 0});
        if (auto panel = ListRoot->gameObject()->GetComponent<UIPanel>()) panel->SetClipRange({0, -27, 349, 530});
    }
    if (scroll) scroll->SetEnabled(true);
}

void CommandSceneWindow::BuildRowsC(std::string text) {
    const std::string part0 = server_text::Head(text, '?');
    const auto f = server_text::Split(part0, '#');
    if (f.size() < 3) return;
    CheckVersion(C, f[0]);
    templates::DestroyChildren(SceneRoot.get());
    CommandSceneCell* cell = PlaceCell(SceneRoot.get(), {0, 0, 0}, {});
    if (!cell) return;
    cell->SetKey = std::string(SceneKey);
    cell->PictureUrl = f[1];
    if (f[2] == CellStateSelected) {
        if (f.size() < 8) return;
        cell->State = std::string(CellStateSelected);
        cell->Argument = f[3];
        cell->SecondUrl = f[4];
        cell->SecondX = server_text::ToInt(f[5]);
        cell->SecondY = server_text::ToInt(f[6]);
        SetCollider(*cell->gameObject(), {static_cast<float>(cell->SecondX), static_cast<float>(cell->SecondY), -0.25f}, {200, 80, 0});
        if (f[7] == CellStateSelected) {
            cell->Argument = std::string(DetailMarker);
            cell->DetailArgument = f[3];
            cell->DetailUrl = server_text::Field(f, 8);
            if (cell->Caption) cell->Caption->SetText(server_text::Field(f, 9));
        }
    } else {
        cell->State = std::string(CellStateNormal);
        if (auto box = cell->gameObject()->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    }
    const std::string markPiece = server_text::Head(After(text, '?'), '_');
    if (cell->AnimatedMark) {
        engine::GameObject* mark = cell->AnimatedMark->gameObject();
        if (markPiece.empty()) {
            mark->SetActive(false);
        } else {
            const auto xy = server_text::Split(markPiece, '#');
            mark->transform()->SetLocalPosition(
                {static_cast<float>(server_text::ToInt(server_text::Field(xy, 1))), static_cast<float>(server_text::ToInt(server_text::Field(xy, 2))), 0});
            mark->SetActive(true);
        }
    }
    cell->Apply();
}

void CommandSceneWindow::ResetSelection(std::string setKey) {
    auto reset = [](engine::Transform* root, std::string name) {
        if (!root) return;
        auto child = root->Find(name);
        if (!child) return;
        if (auto cell = child->gameObject()->GetComponent<CommandSceneCell>()) {
            cell->State = std::string(CellStateNormal);
            cell->Apply();
        }
    };
    if (setKey == StripKey) {
        TweenEngine::Stop(SweepObject);
        SweepArmed = true;
        reset(StripRoot.get(), std::string(StripCellPrefix) + std::to_string(SelectedA));
        engine::Resources::UnloadUnusedAssets();
    } else if (setKey == ListKey) {
        reset(ListRoot.get(), std::string(ListCellPrefix) + std::to_string(SelectedB));
    }
    SpinnerWanted = true;
    if (Spinner) Spinner->SetActive(true);
}
