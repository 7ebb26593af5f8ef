/*
 * Re-covers the monitors after a layout change, and only while the main backdrop is loaded.
 */
#include "MonitorChanges.h"

#include "backdrop/form_Background.h"
#include "backdrop/form_BackgroundOtherScreens.h"
#include "toolkit/WindowRegistry.h"
#include "form_001.h"

namespace installer {

void coverMonitorsAgain()
{
    backdrop::form_Background &main = backdrop::form_Background::instance();
    if (!main.isLoaded())
        return;
    main.FitPrimaryScreen();
    // Captured before covering anew, so the loop below unloads the old layout's backdrops, not the
    // ones just shown.
    const auto oldLayout = toolkit::WindowRegistry::loadedCreatedAnew<backdrop::form_BackgroundOtherScreens>();
    form_001::CoverFurtherMonitors();
    for (backdrop::form_BackgroundOtherScreens *backdrop : oldLayout)
        backdrop->Unload();
}

} // namespace installer
