#pragma once
// The local events that ask for a window: each opens its window through the standard steps of its row
// (the manager's RunWindowRequest reads them), and its partner kind puts the window away again. Each
// window family declares the rows of its windows beside its code (with its queue routes).
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "ui/WindowFrame.h"

namespace window_table {

// What the request hands the window's opener.
enum class Carry : uint8_t { None, Data, Param, Envelope };
// A step of the manager's own that some requests take, at its place in the sequence.
enum class Special : uint8_t { None, LevelGate9, LevelGate29, StoryCheck, SlideFromRight, SlideFromLeft, ScaleIn, Feature, Location, ClearNewRole, TaskTracker };

struct Request {
    int32_t kind;
    int window;
    std::string_view steps;
    WindowFrame::Layout layout;
    float titleY;
    bool hideInner, hideOrnament, hideClose;
    Carry payload;
    int32_t partner;
    char partnerAction;  // C close, E close when shown, M the corner map's feature step, D destroy
    Special special = Special::None;
    int shownTest = 0;   // step W tests this window's object instead (0: the requested one)
};

// Frame layouts several families share.
constexpr WindowFrame::Layout NoLayout{0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr WindowFrame::Layout CategoryLayout{0, 0, 1111, 697, 64, -530, 284, 1061, 625};
constexpr WindowFrame::Layout BagLayout{0, -7, 1113, 680, 64, -540, 267, 1065, 608};

// The family's requests, in place of what it declared before.
void DeclareRequests(std::string_view family, std::vector<Request> rows);
// The request of a kind, or of the kind that is its partner.
std::optional<Request> RequestFor(int32_t kind);
std::optional<Request> RequestWithPartner(int32_t kind);

}  // namespace window_table
