#pragma once
// The chat's world: the HUD pop-ups' world (manager, pop-up controller holding the history, a session
// whose requests are decoded as the local peer decodes them), a task manager for links and tags, a
// font so that lines draw, and the chat window opened through the manager's window request 0x0C00.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/htmltext/HtEngine.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollBar.h"
#include "tasks/TaskManager.h"
#include "tests/pops/PopsFixture.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "ui/html/HtmlTextDevice.h"
#include "ui/html/HtmlTextLabel.h"
#include "windows/pops/HudPopupController.h"
#include "windows/pops/ChatWindow.h"
#include "windows/pops/MultiValuePanel.h"

namespace chattest {

// The attributes panel's values as a hero of some standing has them: every value a different number, so
// that each reads apart from the others.
inline MultiValuePanel::Values SampleMultiValues() {
    MultiValuePanel::Values v;
    v.AllotPool = 1250;
    v.KindValues = {12, 9, 15, 7, 22, 5, 6, 3, 11};
    v.KindUnits = {10, 10, 25, 10, 40, 20, 20, 15, 50};
    v.GradeValues = {1, 4, 2, 0};
    v.AdvanceLevel = 40;
    v.PanelValueA = 12;
    v.PanelValueB = 300;
    v.PanelValueC = 5;
    return v;
}

class ChatTest : public popstest::PopsTest {
protected:
    ChatTest() {
        font = UIFont::CreateDefault(32);
        UILayoutRegistry::SetFontResolver([f = font](std::string_view) { return f; });
        auto taskObject = engine::GameObject::Create("Task");
        tasks = taskObject->AddComponent<TaskManager>();
        tasks->uiManager = engine::Ref<MainUiManager>(manager.get());
        manager->TaskManagerObject = engine::Ref<engine::GameObject>(taskObject.get());
        if (auto player = session->GetPlayer()) {
            player->Name.Set("Hero");
            player->Level.Set(30);
        }
        GameGlobals::ChatChannel = 1;
        Step();
    }
    ~ChatTest() override {
        HtEngine::SetDevice(nullptr);
        UILayoutRegistry::SetFontResolver(nullptr);
        MainUiManager::PrivilegeSeconds = 0;
        GameGlobals::LastChatText.clear();
        GameGlobals::LastPrivateTarget.clear();
    }

    // History entries "line i" of the given channel (other players' lines as the HUD keeps them).
    void FillHistory(int count, int32_t channel = 1) {
        for (int i = 0; i < count; ++i) {
            hud->HistoryTexts.push_back("line " + std::to_string(i));
            hud->HistoryChannels.push_back(channel);
        }
    }
    void OpenChat(int32_t kind = 0x0C00, EnvelopeData data = {}) {
        Post(kind, std::move(data));
        ASSERT_TRUE(OpenWithin(12, 20));
        chat = manager->WindowObject(12)->GetComponent<ChatWindow>();
        ASSERT_TRUE(chat);
        Step();
    }
    // The history index each displayed line shows, read back from its text.
    std::vector<int> ShownIndexes() const {
        std::vector<int> out;
        for (const MessObj& line : chat->Lines) {
            auto label = line.Line ? line.Line->GetComponent<HtmlTextLabel>() : engine::Ref<HtmlTextLabel>();
            const std::string& text = label ? label->Text() : std::string();
            const size_t at = text.rfind("line ");
            out.push_back(at == std::string::npos ? -1 : std::stoi(text.substr(at + 5)));
        }
        return out;
    }
    void Frames(int n, float dt = 1.0f / 30) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
    void Type(const std::string& text) { chat->SetInputText(text); }
    // A chat line of another player as the server hands it on (command kind = channel, 0 private).
    void Receive(int kind, const std::string& sender, const std::string& text) {
        auto data = std::make_shared<KeyedTable>();
        data->Set(PayloadKey::Name, Value::Text(sender));
        data->Set(PayloadKey::Text, Value::Text(text));
        hud->HandleCommand(kind, data);
    }
    // The drawn parts of a displayed line: the text of each and the link it carries (empty for none).
    std::vector<std::pair<std::string, std::string>> Parts(size_t line) const {
        std::vector<std::pair<std::string, std::string>> out;
        if (line >= chat->Lines.size() || !chat->Lines[line].Line) return out;
        for (engine::Transform* part : chat->Lines[line].Line->transform()->children()) {
            auto label = part->gameObject()->GetComponent<UILabel>();
            auto link = part->gameObject()->GetComponent<HtmlLinkText>();
            out.emplace_back(label ? label->text() : std::string(), link ? link->Link : std::string());
        }
        return out;
    }
    std::vector<devserver::DecodedRequest> Chats() const {
        std::vector<devserver::DecodedRequest> out;
        for (const auto& r : sent)
            if (r.opcode >= 0x3100 && r.opcode <= 0x3160 && r.opcode % 0x10 == 0) out.push_back(r);
        return out;
    }

    std::shared_ptr<UIFont> font;
    engine::Ref<TaskManager> tasks;
    engine::Ref<ChatWindow> chat;
};

}  // namespace chattest
