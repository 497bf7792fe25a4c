#pragma once
// Lays its active children out in cells, left to right and top to bottom (or down, then across).
#include "platform/engine/MonoBehaviour.h"

class UIGrid : public engine::MonoBehaviour {
public:
    enum class Arrangement { Horizontal, Vertical };

    Arrangement arrangement = Arrangement::Horizontal;
    int maxPerLine = 0;  // 0: one line
    float cellWidth = 200;
    float cellHeight = 200;
    bool sorted = false;  // by object name
    bool hideInactive = true;
    bool repositionNow = false;

    void Reposition();
    static void DescribeMessages(engine::MessageTable& table);

protected:
    void Start() override { Reposition(); }
    void Update() override;
};
