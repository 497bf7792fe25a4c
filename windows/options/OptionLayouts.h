#pragma once
// Registers the option panels (option grid, option rows, four value panel) and their cells (target and
// pick icon cells, bonus list cells, the loading mark, two blank markers) with the layout loader. Call
// once at start, where the other families register theirs.
void RegisterOptionLayouts();
