/*
 * Registers the guide windows' behaviours with the layout loader; finding SpriteFlipbook already
 * registered marks a repeat call, which returns early, so the routes and sound players above that
 * check are declared on every call.
 */
#include "windows/guide/GuideLayouts.h"

#include "platform/ui/layout/UILayout.h"
#include "windows/guide/AudioStagePanel.h"
#include "windows/guide/IntroLinesPanel.h"
#include "windows/guide/ParameterTextPanel.h"
#include "windows/guide/PointerGuidePanel.h"
#include "windows/guide/SoundPlayers.h"
#include "windows/guide/SpriteFlipbook.h"

void RegisterGuideLayouts() {
    DeclareGuideRoutes();
    RegisterSoundPlayers();
    if (UILayoutRegistry::FindBehaviour("SpriteFlipbook")) return;
    SpriteFlipbook::RegisterLayout();
    ParameterTextPanel::RegisterLayout();
    AudioStagePanel::RegisterLayout();
    IntroLinesPanel::RegisterLayout();
    PointerGuidePanel::RegisterLayout();
}
