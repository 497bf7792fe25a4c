/*
 * Passes the registration on to both automatic play behaviours, first the panel, then its settings
 * page.
 */
#include "windows/autoplay/AutoPlayLayouts.h"

#include "windows/autoplay/AutoPlayPanel.h"
#include "windows/autoplay/AutoPlaySettingsPanel.h"

void RegisterAutoPlayLayouts() {
    AutoPlayPanel::RegisterLayout();
    AutoPlaySettingsPanel::RegisterLayout();
}
