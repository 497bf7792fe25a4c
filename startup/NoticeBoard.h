#pragma once
// The start screen's notice board: fetches the game service's notice list once, keeps the notices whose
// time window holds the present, and shows them as one text on a scrolling board. The start-up flow
// hands its ShowOrQueue to it.
#include <string>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "startup/ServerEndpoint.h"
#include "startup/StartupLists.h"

class UILabel;
class UIPanel;
class UIScrollBar;
class UIScrollPanel;
namespace engine {
class BoxCollider;
}

class NoticeBoard : public engine::MonoBehaviour {
public:
    // The content's clip while the board is shown: centre and size.
    static constexpr float ClipX = 395.0f, ClipY = -250.0f, ClipWidth = 750.0f, ClipHeight = 480.0f;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    // onceOnly: the automatic opening before the game (the two display modes only).
    void ShowOrQueue(bool onceOnly);
    engine::Coroutine NoticeBoardRoutine(bool onceOnly);
    void ShowNotices();
    void RestoreNoticeScroll();
    void CloseNotices();
    void StopNoticeSpring();

    engine::Ref<engine::GameObject> Board;
    engine::Ref<engine::GameObject> Content;
    engine::Ref<UIScrollPanel> ContentScroll;
    engine::Ref<engine::GameObject> ScrollBarObject;
    engine::Ref<UIScrollBar> ScrollBar;
    engine::Ref<engine::GameObject> MoreIndicator;
    engine::Ref<engine::BoxCollider> Collider;
    engine::Ref<UILabel> Label;
    std::vector<startup_lists::NoticeRecord> Notices;
    std::vector<ServerEndpoint> Endpoints;
    bool Fetching = false;
    // The person closed the board: the automatic opening leaves the kept notices closed until a new list
    // is fetched (the notice buttons still show them).
    bool PutAway = false;

protected:
    void Start() override;
    void Update() override;

private:
    void Present();
};
