// The parts of the toolkit's process-wide services that need no windowing
// library: the requests from outside that unload every window.
#include "Application.h"

#include "Form.h"

namespace toolkit {

void unloadAll(int16_t unloadMode)
{
    runHandler([unloadMode] {
        for (Form *form : Form::loadedForms())
            form->Unload(unloadMode);
    });
    // A window that refused must not hold the session up.
    if (!Form::loadedForms().empty())
        End();
}

} // namespace toolkit
