#pragma once
// The kit's shared settings: the current device, the message name link clicks are sent by, the
// colours of links and their feedback and the default text style.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Color.h"

class HtDevice;

struct HtEngine {
    // The previous device is released.
    static void SetDevice(std::shared_ptr<HtDevice> device);
    static HtDevice* device();

    static const std::string& LinkMessageName();
    static void SetLinkMessageName(std::string name);
    // Links draw in this colour where the markup gives them none.
    static engine::Color LinkColor();
    static void SetLinkColor(engine::Color color);
    static engine::Color LinkHoverColor();
    static void SetLinkHoverColor(engine::Color color);
    // Pressed links darken their colour by this factor.
    static float LinkPressedFactor();
    static void SetLinkPressedFactor(float factor);

    static engine::Color DefaultColor();
    static void SetDefaultColor(engine::Color color);
    static const std::string& DefaultFace();
    static int DefaultSize();
    static void SetDefaultFont(std::string face, int size);

    // Text shown as it stands: markup characters become entities, so that text from other people
    // cannot open links, pictures or styles.
    static std::string EscapeText(std::string_view text);

    // The kit's logger (the engine's log).
    static void LogError(std::string_view text);
    static void LogInfo(std::string_view text);
};
