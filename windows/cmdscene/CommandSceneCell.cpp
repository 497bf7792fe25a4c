/*
 * Draws one cell of the command scene and answers its taps, with SetKey deciding whether it
 * behaves as a strip, list or scene cell or as an opened detail view. Apply turns the cell's
 * fields into visible parts and passes its picture references to LoadInto, which reads the owner's
 * cache or starts LoadPicture as a coroutine. Strip and list taps share the selection kept in the
 * owner, while a scene cell opens a detail view, follows a link or sends its argument. Owner,
 * SetKey, State and the picture references have to be set before Apply, which reads them all.
 */
#include "windows/cmdscene/CommandSceneCell.h"

#include "core/GameGlobals.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/media/web/WebRequest.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "tasks/TaskManager.h"
#include "ui/MainUiManager.h"
#include "windows/cmdscene/CommandSceneWindow.h"
#include "windows/cmdscene/ScenePictures.h"
#include "windows/widgets/Templates.h"

namespace {

using W = CommandSceneWindow;

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
template <class T>
void SetShown(const engine::Ref<T>& part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}
// Without this overload a Ref to a GameObject would go to the template above, which asks the part
// for its gameObject().
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) { SetShown(object.get(), shown); }

}  // namespace

void CommandSceneCell::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnClick", &CommandSceneCell::OnClick);
    table.Add("ConfirmDetail", &CommandSceneCell::ConfirmDetail);
    table.Add("CloseDetail", &CommandSceneCell::CloseDetail);
}

void CommandSceneCell::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<CommandSceneCell>("CommandSceneCell")
        .Field("picture", &CommandSceneCell::Picture)
        .Field("marker", &CommandSceneCell::Marker)
        .Field("secondPicture", &CommandSceneCell::SecondPicture)
        .Field("animatedMark", &CommandSceneCell::AnimatedMark)
        .Field("caption", &CommandSceneCell::Caption)
        .Field("detailButtonA", &CommandSceneCell::DetailButtonA)
        .Field("detailButtonB", &CommandSceneCell::DetailButtonB);
}

void CommandSceneCell::Awake() {
    if (!PictureShader) PictureShader = engine::Shader::Find(PictureShaderName);
}

void CommandSceneCell::Start() { FindTaskManager(); }

// Runs at Start and again before a link is followed, because the interface root or its task
// manager may not exist yet the first time. Once found, the reference is kept.
void CommandSceneCell::FindTaskManager() {
    if (Tasks) return;
    if (!GameGlobals::UiRoot) return;
    auto manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
    if (manager && manager->TaskManagerObject) Tasks = manager->TaskManagerObject->GetComponent<TaskManager>();
}

void CommandSceneCell::Update() { AnimateMark(); }

void CommandSceneCell::AnimateMark() {
    MarkTimer += engine::Time::deltaTime();
    if (MarkTimer < MarkSeconds) return;
    // The timer restarts from 0 and drops any excess, so a long frame moves the mark on by one
    // picture only. The modulo brings the last frame back to 0.
    MarkTimer = 0;
    MarkFrame = (MarkFrame + 1) % MarkFrames;
    if (AnimatedMark) AnimatedMark->SetSpriteName(std::string(W::MarkSpritePrefix) + std::to_string(MarkFrame));
}

bool CommandSceneCell::IsSceneCell() const { return SetKey == W::SceneKey; }

void CommandSceneCell::ShowTexture(const engine::Ref<UITexture>& widget, const std::shared_ptr<engine::Texture2D>& texture) {
    // A missing texture leaves the earlier picture in place. MakePixelPerfect comes last because
    // the size is taken from the new texture.
    if (!widget || !texture) return;
    if (PictureShader) widget->SetShader(PictureShader);
    widget->SetMainTexture(texture);
    widget->MakePixelPerfect();
}

void CommandSceneCell::Apply() {
    const bool strip = SetKey == W::StripKey;
    const bool list = SetKey == W::ListKey;
    if (!strip && !list && !IsSceneCell()) return;
    const bool normal = State == W::CellStateNormal;
    SetShown(Marker, list && !normal);
    // A strip cell's caption is its hall's name, over the middle of its picture.
    const bool named = strip && Caption && !Caption->text().empty();
    if (named) Caption->transform()->SetLocalPosition(StripCaptionAt);
    SetShown(Caption, named);
    SetShown(DetailButtonA, false);
    SetShown(DetailButtonB, false);
    if (!IsSceneCell()) {
        SetShown(AnimatedMark, false);
        SetShown(SecondPicture, false);
    }
    // A strip cell that is not in the normal state swaps its main picture for SecondUrl. A scene
    // cell keeps its main picture and shows SecondUrl in a widget of its own, below.
    LoadInto(strip && !normal ? SecondUrl : PictureUrl, Slot::Main);
    if (!IsSceneCell()) return;
    if (normal) {
        SetShown(SecondPicture, false);
        return;
    }
    LoadInto(SecondUrl, Slot::Second);
    if (SecondPicture) {
        SecondPicture->transform()->SetLocalPosition({static_cast<float>(SecondX), static_cast<float>(SecondY), -1});
        SetShown(SecondPicture, true);
    }
}

// Tries the sources in order: a local reference, a download when the owner calls the set fresh,
// the cached file, and last a download. A fresh set skips the cache, and LoadPicture then stores
// the new bytes.
void CommandSceneCell::LoadInto(const std::string& reference, Slot slot) {
    if (scene_pictures::IsLocalReference(reference)) {
        StartCoroutine(LoadPicture(reference, slot, {}, true));
        return;
    }
    if (Owner && Owner->IsFresh(SetKey)) {
        StartCoroutine(LoadPicture(reference, slot, {}, false));
        return;
    }
    if (Owner)
        if (auto path = scene_pictures::CachePath(Owner->CacheFolder, reference))
            if (auto bytes = GameGlobals::ReadFileBytes(path->string())) {
                ShowTexture(slot == Slot::Main ? Picture : SecondPicture, GameGlobals::TextureFromBytes(*bytes));
                // LoadPicture hides the spinner when it ends, but a cached picture never gets
                // there, so it is done here. Only the main picture counts.
                if (IsSceneCell() && slot == Slot::Main) Owner->HideSpinner();
                return;
            }
    StartCoroutine(LoadPicture(reference, slot, {}, false));
}

// The reference is taken by value, because the coroutine outlives the call that started it. Every
// failure only logs a warning and leaves the shown picture and the cache alone.
engine::Coroutine CommandSceneCell::LoadPicture(std::string reference, Slot slot, engine::Ref<CommandSceneCell> target, bool local) {
    // Noted before the wait, since afterwards an empty target could mean that none was given or
    // that the view has closed. Only in the first case may the picture go to this cell.
    const bool toTarget = static_cast<bool>(target);
    std::optional<std::string> url;
    if (local)
        url = Owner ? scene_pictures::LocalUrl(Owner->LocalFolder, reference) : std::nullopt;
    else if (scene_pictures::IsDownloadUrl(reference))
        url = reference;
    std::string error = url ? std::string() : "refused reference";
    scene_pictures::Download download;
    // A reference, not a copy, so it sees the request that is assigned further down.
    const auto& request = download.request;
    if (url) {
        download.request = scene_pictures::Fetch(*url);
        co_await download;
        if (request->Failed()) error = request->Error();
        else if (!scene_pictures::IsImage(request->Bytes())) error = "not an image";
    }
    if (!error.empty()) {
        engine::Debug::LogWarning(std::string(W::DownloadFailedLine) + error);
    } else {
        auto texture = GameGlobals::TextureFromBytes(request->Bytes());
        if (slot == Slot::Second)
            ShowTexture(SecondPicture, texture);
        else if (toTarget)
            ShowTexture(target ? target->Picture : engine::Ref<UITexture>(), texture);  // the view may be closed by now
        else
            ShowTexture(Picture, texture);
        if (!local && Owner) Owner->StoreInCache(reference, request->Bytes());
    }
    // Reached after success and failure alike, so a failed download does not leave the spinner
    // turning.
    if (IsSceneCell() && Owner) Owner->HideSpinner();
}

void CommandSceneCell::OnClick() {
    GameGlobals::PlayClickSound();
    if (SetKey.empty() || !Owner) return;
    const bool strip = SetKey == W::StripKey;
    if (strip || SetKey == W::ListKey) {
        // Bound by reference, so the assignment below changes the owner's selection. Tapping the
        // selected cell again sends nothing.
        int32_t& selected = strip ? Owner->SelectedA : Owner->SelectedB;
        if (Index == selected) return;
        // The set is reset before this cell takes the selected state; in the other order the reset
        // could wipe it out.
        Owner->ResetSelection(SetKey);
        State = std::string(W::CellStateSelected);
        Apply();
        selected = Index;
        Owner->SendArgument(Argument);
        return;
    }
    if (!IsSceneCell()) return;
    if (Argument == W::DetailMarker) {
        OpenDetail();
    } else if (Argument.find(W::LinkMarker) != std::string::npos) {
        FindTaskManager();
        if (Tasks) Tasks->HandleLink(Argument, "", false, 0);
    } else {
        Owner->SendArgument(Argument);
    }
}

// Builds the view from the owner's cell template, so it is another CommandSceneCell, placed under
// this one and set up by hand instead of through Apply.
void CommandSceneCell::OpenDetail() {
    if (!Owner) return;
    auto object = templates::Place(Owner->CellTemplate, transform(), {-175, 27, -2});
    if (!object) return;
    object->SetName(std::string(W::DetailViewName));
    auto view = object->GetComponent<CommandSceneCell>();
    if (!view) return;
    view->Owner = Owner;
    SetShown(view->Marker, false);
    SetShown(view->SecondPicture, false);
    SetShown(view->AnimatedMark, false);
    SetShown(view->DetailButtonA, true);
    SetShown(view->DetailButtonB, true);
    view->SetKey = std::string(W::DetailKey);
    // The collider grows to 1080 by 600, so presses across that area reach the view and not just
    // its picture.
    if (auto box = object->GetComponent<engine::BoxCollider>()) {
        box->SetEnabled(true);
        box->SetCenter({0, 0, 0});
        box->SetSize({1080, 600, 0});
    }
    view->DetailArgument = DetailArgument;
    if (view->Caption) {
        view->Caption->SetText(Caption ? Caption->text() : std::string());
        view->Caption->transform()->SetLocalPosition({0, 40, -1});
        view->Caption->transform()->SetLocalScale({32, 32, 1});
        view->Caption->SetColor({181 / 255.0f, 154 / 255.0f, 82 / 255.0f, 1});
        SetShown(view->Caption, true);
    }
    // The coroutine runs on this cell, not on the view, so it can outlast the view and needs a
    // reference that tells when the view is gone.
    const engine::Ref<CommandSceneCell> viewRef(view.get());
    if (scene_pictures::IsLocalReference(DetailUrl)) {
        StartCoroutine(LoadPicture(DetailUrl, Slot::Main, viewRef, true));
        return;
    }
    // The cached file is used whenever it can be read; unlike LoadInto, this does not ask whether
    // the set is fresh.
    if (auto path = scene_pictures::CachePath(Owner->CacheFolder, DetailUrl))
        if (auto bytes = GameGlobals::ReadFileBytes(path->string())) {
            ShowTexture(view->Picture, GameGlobals::TextureFromBytes(*bytes));
            return;
        }
    StartCoroutine(LoadPicture(DetailUrl, Slot::Main, viewRef, false));
}

// Runs on the detail view, which holds its own copy of DetailArgument from OpenDetail. Closing
// destroys the view's object, and the cell that opened it stays.
void CommandSceneCell::ConfirmDetail() {
    if (Owner) Owner->SendArgument(DetailArgument);
    CloseDetail();
}

void CommandSceneCell::CloseDetail() { engine::Object::Destroy(gameObject()); }
