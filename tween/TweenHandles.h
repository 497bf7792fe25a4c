#pragma once

// Handles to engine objects held in argument tables.
#include <cstdint>

struct TweenObjectRef {
    uintptr_t id = 0;
    friend bool operator==(const TweenObjectRef&, const TweenObjectRef&) = default;
};
struct TweenTransformRef {
    uintptr_t id = 0;
    friend bool operator==(const TweenTransformRef&, const TweenTransformRef&) = default;
};
struct TweenAudioSourceRef {
    uintptr_t id = 0;
    friend bool operator==(const TweenAudioSourceRef&, const TweenAudioSourceRef&) = default;
};
struct TweenAudioClipRef {
    uintptr_t id = 0;
    friend bool operator==(const TweenAudioClipRef&, const TweenAudioClipRef&) = default;
};
