#pragma once
// What a list row reports when its label is tapped: the label's text (and a second text where the row
// has one) and the tap's world position, sent to the row's window by message name.
#include <string>

struct LabelClickInfo {
    std::string Text;
    std::string SecondText;
    float X = 0;
    float Y = 0;
};
