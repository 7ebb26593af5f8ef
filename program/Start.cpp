/*
 * Shows the language window at once, or from one timer tick after the delay. That tick stops the
 * timer and clears m_waiting, so anotherStart ends the program only while the wait runs.
 */
#include "Start.h"

#include "installer/form_001.h"
#include "toolkit/Application.h"

namespace program {

void Start::begin(int64_t delayMs)
{
    if (delayMs <= 0) {
        showLanguageWindow();
        return;
    }
    m_waiting = true;
    m_wait.onTick([this] { showLanguageWindow(); });
    m_wait.setInterval(static_cast<int>(delayMs)); // at most a week: within an int
}

void Start::anotherStart()
{
    if (m_waiting)
        toolkit::End();
}

void Start::showLanguageWindow()
{
    m_wait.setEnabled(false);
    m_waiting = false;
    installer::form_001::instance().Show();
}

} // namespace program
