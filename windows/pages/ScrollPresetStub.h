#pragma once
// Stands in for the ranking list's fixed-thumb scroll bar preset of the group windows' library until
// both are in one build: registered under the preset's name only when nothing else has it, so the real
// preset replaces it wherever it is registered. Bar size 0.1126, thumb 60 x 60, size locked.
#include "windows/littlemap/ScrollThumbs.h"

class RankingScrollPresetStub : public ScrollThumb {
public:
    static constexpr std::string_view PresetName = "ScrollBarPresetC";
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterIfMissing();
    void ResetScroll();

private:
    float BarSize() const override { return 0.1126f; }
};
