#pragma once
// A formatted text shown under this object: set Text and the next frame lays it out with the rich-text
// kit and draws it afresh (every chunk object is made again). Text written by other players goes in
// through SetPlayerText, which escapes its markup so that it shows as it stands.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"

class HtCompiler;

class HtmlTextLabel : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);

    // 0 or less: the screen width.
    int LayoutWidth = 0;
    // 0 none, 1 the enclosing scroll panel goes to its start after a redraw, 2 to its end.
    int ScrollResetMode = 0;
    // Passed to the kit's compile step: alignment, row gap, smallest row height; and wrapping.
    int LayoutValueA = 0;
    int LayoutValueB = 0;
    int LayoutValueC = 30;
    bool LayoutFlag = true;

    const std::string& Text() const { return text_; }
    // Setting the same text again still redraws.
    void SetText(std::string text);
    void SetPlayerText(std::string_view text);
    bool dirty() const { return dirty_; }

    engine::Coroutine ResetScroll();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::string text_;
    std::shared_ptr<HtCompiler> compiler_;
    bool dirty_ = false;
};

// Installs the device without outline when it starts and sets the kit's link message; forwards nothing.
class HtmlTextHost : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }
    static void Install(bool outline);

protected:
    void Start() override;
};
