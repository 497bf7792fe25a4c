#include "windows/autoplay/AutoPlayLayouts.h"

#include "windows/autoplay/AutoPlayPanel.h"

void RegisterAutoPlayLayouts() { AutoPlayPanel::RegisterLayout(); }
