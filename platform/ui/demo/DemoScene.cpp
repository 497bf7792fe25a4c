/*
 * Builds a working window in code: font and atlas first, then root and camera, then the window
 * with its list, field and button. The parts are tied together by messages sent by name to the
 * window object, where a small controller turns them into text on the status label. Sprites and
 * labels carry their size as scale, so they hang as leaves under unscaled holder objects that
 * carry the colliders and behaviours.
 */
#include "platform/ui/demo/DemoScene.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/engine/Physics.h"
#include "platform/ui/UIButtonColor.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UIImageButton.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/demo/PlaceholderArt.h"

namespace ui::demo {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// Shows what the field sends, and which row was picked.
class DemoController : public engine::MonoBehaviour {
public:
    Ref<UIInput> input;
    Ref<UILabel> status;

    // An empty text returns early and leaves the last status standing. The field is cleared only
    // after its text has been shown.
    void OnSubmit(std::string text) {
        if (text.empty()) return;
        if (status) status->SetText("Sent: [ffcc00]" + text + "[-]");
        if (input) input->SetText("");
    }
    // Asks the field to submit instead of reading its text, so that the button and the field share
    // OnSubmit.
    void OnSend(GameObject*) {
        if (input) input->Submit();
    }
    void OnRowPicked(GameObject* row) {
        if (status && row) status->SetText("Picked " + row->name());
    }
    // Messages find their handlers by these strings. "OnSend" and "OnRowPicked" are repeated as
    // functionName in BuildDemoScene, so a rename has to be made in both places.
    static void DescribeMessages(engine::MessageTable& t) {
        t.Add("OnSubmit", &DemoController::OnSubmit);
        t.Add("OnSend", &DemoController::OnSend);
        t.Add("OnRowPicked", &DemoController::OnRowPicked);
    }
};

// Position and scale are set after parenting, so both count in the parent's space.
Ref<GameObject> Child(engine::Transform* parent, const std::string& name, Vector3 position, Vector3 scale = {1, 1, 1}) {
    auto g = GameObject::Create(name);
    g->transform()->SetParent(parent, false);
    g->transform()->SetLocalPosition(position);
    g->transform()->SetLocalScale(scale);
    return g;
}

// The size becomes the object's local scale, as widgets are laid out in unit space. Anything
// parented to the sprite would be stretched by it too.
Ref<UISprite> Sprite(engine::Transform* parent, const std::string& name, const std::shared_ptr<UIAtlas>& atlas,
                     const std::string& sprite, Vector3 position, Vector3 size, int depth,
                     UISprite::Type type = UISprite::Type::Sliced) {
    auto g = Child(parent, name, position, size);
    auto s = g->AddComponent<UISprite>();
    s->SetAtlas(atlas);
    s->SetSpriteName(sprite);
    s->SetType(type);
    s->SetDepth(depth);
    return s;
}

Ref<UILabel> Label(engine::Transform* parent, const std::string& name, const std::shared_ptr<UIFont>& font,
                   const std::string& text, Vector3 position, float size, int depth,
                   UIWidget::Pivot pivot = UIWidget::Pivot::Center) {
    auto g = Child(parent, name, position, {size, size, 1});
    auto l = g->AddComponent<UILabel>();
    l->SetFont(font);
    l->SetText(text);
    l->SetDepth(depth);
    l->SetPivot(pivot);
    // SetPivot moves the transform to keep the box in place, so the position is set again to make
    // it the pivot point's. A text 100 wide, centred at x -140 and then given a Left pivot, would
    // otherwise end up with its position at -190.
    g->transform()->SetLocalPosition(position);
    return l;
}

}  // namespace

DemoScene BuildDemoScene(int referenceHeight) {
    DemoScene scene;
    auto font = UIFont::CreateDefault(32);
    // The font comes first because some of the atlas's pictures have words and digits printed into
    // them.
    auto atlas = BuildPlaceholderAtlas(font.get());

    auto root = GameObject::Create("UI Root");
    auto uiRoot = root->AddComponent<UIRoot>();
    uiRoot->SetManualHeight(referenceHeight);
    uiRoot->Rescale();
    scene.root = root;

    auto cameraObject = Child(root->transform(), "Camera", {0, 0, -1000});
    auto camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(1);
    camera->SetBackgroundColor({0.07f, 0.08f, 0.12f, 1});
    cameraObject->AddComponent<UICamera>();

    auto window = Child(root->transform(), "Window", {0, 0, 0});
    // The title, the frame and the other widgets outside the list find this panel as the nearest
    // one up. Those under the list find the list's own panel and are clipped by it.
    window->AddComponent<UIPanel>();
    // The controller sits on the window because the window is the target of the messages set up
    // below.
    auto controller = window->AddComponent<DemoController>();
    engine::Transform* w = window->transform();
    Sprite(w, "Frame", atlas, "window", {0, 0, 0}, {460, 400, 1}, 0);
    Label(w, "Title", font, "Cellrealm", {0, 172, 0}, 24, 2)->SetEffectStyle(UILabel::Effect::Shadow);
    auto intro = Label(w, "Intro", font,
                       "A [ffcc00]label[-] with [66ccff]colour markup[-], wrapped at its line width.", {-200, 150, 0},
                       16, 2, UIWidget::Pivot::TopLeft);
    intro->SetLineWidth(400);

    // The list: a clipping panel that scrolls, rows in a grid, a bar beside it.
    auto list = Child(w, "List", {-20, -10, 0});
    auto listPanel = list->AddComponent<UIPanel>();
    listPanel->SetClipping(UIPanel::Clipping::SoftClip);
    listPanel->SetClipRange({0, 0, 380, 170});
    listPanel->SetDepth(1);
    auto scroll = list->AddComponent<UIScrollPanel>();
    scroll->scale = {0, 1, 0};
    scene.list = list;
    // The clip area reaches up to 85 and half a cell is 19, so the first row's centre starts at
    // 66. Twelve rows of 38 take 456, well over the 170 that shows.
    auto gridObject = Child(list->transform(), "Grid", {0, 66, 0});
    auto grid = gridObject->AddComponent<UIGrid>();
    grid->arrangement = UIGrid::Arrangement::Vertical;
    grid->cellHeight = 38;
    grid->sorted = true;
    for (int i = 0; i < 12; ++i) {
        char name[16];
        // Two digits keep the order by name the same as the order by number; "Row 2" would sort
        // after "Row 10".
        std::snprintf(name, sizeof name, "Row %02d", i + 1);
        auto row = Child(gridObject->transform(), name, {0, 0, 0});
        Sprite(row->transform(), "Back", atlas, "row", {0, 0, 0}, {370, 34, 1}, 1);
        // Ten icons serve twelve rows: rows 11 and 12 show icon_0 and icon_1 again.
        Sprite(row->transform(), "Icon", atlas, "icon_" + std::to_string(i % 10), {-165, 0, 0}, {28, 28, 1}, 2,
               UISprite::Type::Simple);
        Label(row->transform(), "Text", font, std::string(name) + "  [aaaaaa]drag to scroll[-]", {-140, 0, 0}, 16, 3,
              UIWidget::Pivot::Left);
        // The collider matches the back's 370 by 34 and sits on the row itself, beside the drag
        // relay, the tint and the pick message.
        row->AddComponent<engine::BoxCollider>()->SetSize({370, 34, 0});
        row->AddComponent<UIScrollPanelDragRelay>()->draggablePanel = scroll;
        auto colour = row->AddComponent<UIButtonColor>();
        // The name has to match the sprite made above, as the result of Find is used without a
        // check.
        colour->tweenTarget = row->transform()->Find("Back")->gameObject();
        auto pick = row->AddComponent<UIButtonMessage>();
        pick->target = window;
        pick->functionName = "OnRowPicked";
    }
    // Every row was made at the grid's origin, so this has to follow the loop; until it runs, all
    // twelve lie on top of each other.
    grid->Reposition();
    // The list's right edge is at 170 (-20 plus half of 380) and the bar, 12 wide, spans 184 to
    // 196. It shares the list's height and centre line.
    auto bar = Child(w, "Scroll Bar", {190, -10, 0})->AddComponent<UIScrollBar>();
    bar->direction = UIScrollBar::Direction::Vertical;
    bar->background = Sprite(bar->transform(), "Background", atlas, "scroll_bg", {0, 0, 0}, {12, 170, 1}, 4);
    bar->foreground = Sprite(bar->transform(), "Thumb", atlas, "scroll_thumb", {0, 0, 0}, {12, 60, 1}, 5);
    scroll->verticalScrollBar = bar;

    // The field and its button.
    auto field = Child(w, "Input", {-50, -140, 0});
    Sprite(field->transform(), "Back", atlas, "input", {0, 0, 0}, {300, 40, 1}, 2);
    // The field's left edge is at -150, so text starting at -140 keeps a margin of 10.
    auto text = Label(field->transform(), "Text", font, "", {-140, 0, 0}, 18, 3, UIWidget::Pivot::Left);
    field->AddComponent<engine::BoxCollider>()->SetSize({300, 40, 0});
    auto input = field->AddComponent<UIInput>();
    input->label = text;
    input->maxChars = 40;
    input->defaultText = "Click here and type";
    input->eventReceiver = window;
    scene.input = field;

    // The button spans 100 to 200 and the field -200 to 100, so they meet edge to edge; widening
    // one means moving the other.
    auto send = Child(w, "Send", {150, -140, 0});
    auto sendBack = Sprite(send->transform(), "Back", atlas, "button", {0, 0, 0}, {100, 40, 1}, 2);
    Label(send->transform(), "Text", font, "Send", {0, 0, 0}, 18, 3);
    send->AddComponent<engine::BoxCollider>()->SetSize({100, 40, 0});
    auto image = send->AddComponent<UIImageButton>();
    image->target = sendBack;
    // These are names of atlas entries. The first repeats the one the back was made with, so the
    // button looks the same at rest.
    image->normalSprite = "button";
    image->hoverSprite = "button_hover";
    image->pressedSprite = "button_pressed";
    auto message = send->AddComponent<UIButtonMessage>();
    message->target = window;
    message->functionName = "OnSend";
    scene.send = send;

    auto status = Label(w, "Status", font, "Nothing sent yet", {0, -180, 0}, 16, 2);
    scene.status = status->gameObject();
    // The controller was added before the field and the label existed, so its references are
    // filled in here. Its handlers check them and skip whatever is still unset.
    controller->input = input;
    controller->status = status;
    return scene;
}

}  // namespace ui::demo
