#pragma once
// Window 30: a short toast of the interface manager's stack (notices and the announcement marquee);
// it fades out once its text has been in sight for 3 s and then posts its close event 0x1309. The wait
// counts only while it shows: one held hidden (until the others moved up, for want of room, or under a
// window) shows later for the time it has left, and a newer one that ends first leaves by itself.
// The hero's bars and the experience strip take the bottom of the screen, and while the HUD function bar
// is unfolded its row too (the bars raised over it): what the toast draws stands over them, all in sight.
// While a window of the manager stands over the map, the newest toast stands alone: a window's own
// notice at the bottom edge, or as low over it as it lies clear of the window's buttons and fields; the
// server's announcement only where it meets nothing of the window (nor of its frame, its tips, the
// display's controls beside it), else it waits hidden under it, its time kept, until the window goes.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "windows/widgets/DrawnBoxes.h"

class UILabel;
class UIPanel;
class UIWidget;
namespace engine {
class BoxCollider;
class GameObject;
class Transform;
}

class ToastLabel : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void Show(std::string text);
    void StartFade() { Fading = true; }
    void PostDone(bool unload);
    // Where it has risen to with the bars, before its rows lift its middle.
    float RiseNow() const { return Rise; }

    engine::Ref<UILabel> Label;
    engine::Ref<UIPanel> Panel;
    engine::Ref<engine::Transform> Content;  // the back and the text, raised with the bars
    bool Fading = false;
    // The server's announcement (the message lines' marquee), not a notice of the window's own.
    bool Announcement = false;
    // Seconds in sight before the fade starts; 0 while no text waits for it.
    float FadeDelay = 0;
    static constexpr float ShownSeconds = 3.0f;
    // From the bottom edge to just over the hero bars' values, folded and unfolded (raised with the row).
    static constexpr float FoldedRise = 50.0f;
    static constexpr float UnfoldedRise = 120.0f;
    static constexpr float RiseSeconds = 0.8f;
    bool Placed = false;
    // Panels at this depth and over it are windows' (and what stands over them); the display's are under.
    static constexpr int WindowDepth = 10;
    // How far over the bottom edge a toast may go to stand clear of the controls.
    static constexpr float ClearSearchHeight = 400.0f;
    static constexpr float LowSearchHeight = 60.0f;
    // A collider this tall is a back, not one of the controls on it.
    static constexpr float WindowBackHeight = 240.0f;
    // A window's picture at most this big is a word's (an emoticon, an icon); the margin kept over and
    // under the window's words.
    static constexpr float SmallPicture = 64.0f;
    static constexpr float RowMargin = 10.0f;
    // The band along a window's edges that its frame draws in, which a toast keeps off.
    static constexpr float FrameBand = 10.0f;

    // Over the map, a toast whose place would lie on the direction stick or a shortcut slot takes the
    // widest room between them at its height, its back fitted to its words (shrunk to fit there, not
    // below MinFit); an older one with no such room waits hidden.
    static constexpr float WordsMargin = 14.0f;
    static constexpr float RoomMargin = 4.0f;
    // Smaller than this its words no longer read (rows some 12 px tall at 0.6).
    static constexpr float MinFit = 0.85f;
    static constexpr std::array<float, 2> ReadableFits{1.0f, MinFit};
    // At most this many rows in the room.
    static constexpr float MaxRows = 3;
    // How far the manager's stack pushes an older toast up (to the place 80 over the newest).
    static constexpr float OlderReach = 80.0f;

private:
    void Place();
    // Its fade has ended: the stack's close when it is the oldest; else it leaves the stack by itself.
    void Finish();
    // What the toast draws where it stands now, at its own size, and how it moves: about its origin, by
    // its parent's unit from its rise now.
    struct ToastDrawn {
        std::vector<drawn::Box> boxes;
        engine::Vector3 origin;
        float now = 0;
        float unit = 0;
        bool Same(const ToastDrawn& other) const {
            return boxes == other.boxes && origin.x == other.origin.x && origin.y == other.origin.y && origin.z == other.origin.z &&
                   now == other.now && unit == other.unit;
        }
    };
    ToastDrawn ToastAsDrawn() const;
    struct ClearPlace {
        float rise = 0, fit = 1;
    };
    // The lowest rise from the bottom edge up to `highest` at the largest of `fits` (a smaller toast,
    // about its middle) at which nothing the toast draws meets any of `taken`.
    static std::optional<ClearPlace> LowestClear(const ToastDrawn& toast, float highest, const std::vector<float>& fits,
                                                 const std::vector<drawn::Box>& taken);
    float ClearOfControls(engine::GameObject* window, float& fit);
    // Its rise and fit clear of the open windows; false when the screen has no such place. The parts of
    // the screen it keeps off are found again only when the object tree changed (`treeChanged`) or the
    // frame did; the place is searched again only when what they or the toast draw moved.
    bool ClearOfWindows(engine::GameObject* frame, bool treeChanged, float& rise, float& fit);
    struct WindowsLook {
        struct Drawn {
            engine::Ref<UIWidget> widget;
            engine::Ref<UIPanel> panel;
            bool inFrame = false;
        };
        struct Control {
            engine::Ref<engine::BoxCollider> box;
            engine::Ref<UIPanel> panel;
        };
        bool found = false;
        const engine::Transform* frame = nullptr;
        std::vector<Drawn> drawn;  // everything under the interface's root but the toast's own
        std::vector<Control> controls;
        // The last search: what it was made from, and its answer.
        bool searched = false;
        std::vector<drawn::Box> taken;
        ToastDrawn toast;
        float highest = 0;
        std::optional<ClearPlace> place;
    };
    void FindWindowsParts(const engine::Transform* frame);
    WindowsLook windowsLook_;
    // The object tree's version as this toast's last placing left it (its own showing and hiding
    // changes the tree, and nothing the windows draw).
    std::uint64_t treeSeen_ = 0;
    // Where the toast stands clear of the HUD's held controls at a rise: its x and its scale, or false
    // when an older toast must wait hidden.
    // The newest, too long for the room in one row, stands there in rows (lift: how far its middle goes up
    // for its foot to stay), or with no room at all over the controls.
    bool ClearOfHeldControls(float rise, bool newest, float& x, float& fit, float& lift);
    float Rise = 0;  // where it rises to with the bars, before a lift
    float WindowLift = 0;  // over a window: how far its rows lift its middle for its foot to stay
    engine::Vector3 BackScale{0, 0, 0};  // the back's own size, before a fit to the words

protected:
    void Update() override;
    void LateUpdate() override;
    void OnEnable() override;
};
