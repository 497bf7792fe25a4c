#pragma once
// Window 76: a caption, two lines and up to three command buttons whose texts and commands the server
// sends (panel 33). A double offer whose first button turns from open to done drops a stamp on it.
#include <string>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UILabel;
class UISprite;

class TripleCommandPanel : public engine::MonoBehaviour {
public:
    static constexpr int WindowId = 76;
    static constexpr std::string_view Caption = "Daily offer";
    static constexpr std::string_view KeyA = "solo";
    static constexpr std::string_view KeyB = "pair";
    // The texts around the fields: the single offer's line, the double offer's first and second lines.
    static constexpr std::string_view SingleBefore = "Today: ";
    static constexpr std::string_view SingleAfter = "";
    static constexpr std::string_view FirstBefore = "Offer: ";
    static constexpr std::string_view FirstAfter = "";
    // The double offer's second line: what it has paid out of its whole, and the days it still runs.
    static constexpr std::string_view SecondBefore = "Gems received: ";
    static constexpr std::string_view SecondMiddleA = " of ";
    static constexpr std::string_view SecondMiddleB = ", days left: ";
    static constexpr std::string_view SecondAfter = "";
    static constexpr std::string_view OpenSprite = "claim_on";
    static constexpr std::string_view DoneSprite = "claim_off";
    static std::string_view Channel();

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    std::vector<engine::Ref<UILabel>> Labels;
    std::vector<engine::Ref<engine::GameObject>> Buttons;
    engine::Ref<UISprite> StateSprite;
    engine::Ref<engine::GameObject> Stamp;
    std::string Command1;
    std::string Command2;
    std::string Command3;
    bool StampShown = true;

    void HideButtons();
    void ApplyText(std::string text);
    void SendCommand1() { Send(Command1); }
    void SendCommand2() { Send(Command2); }
    void SendCommand3() { Send(Command3); }

protected:
    void Awake() override;

private:
    void Send(const std::string& command);
    void ApplyDouble(const std::vector<std::string>& p);
};
