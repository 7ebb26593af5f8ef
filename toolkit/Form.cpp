// What every back end's forms share: loading and unloading, the list of
// loaded forms, the order in which they were shown, which window is kept in
// front of which, and how the window system's close requests and keys reach
// a form's handlers. The back end makes, places, shows and drops the windows.
#include "Form.h"

#include "Application.h"
#include "Backend.h"
#include "Timer.h"

#include <algorithm>

namespace toolkit {

// The neutral part's side of every form.
struct FormCore {
    static FormWindow *window(const Form &form) { return form.m_window; }
    static uint64_t shownOrder(const Form &form) { return form.m_shownOrder; }
    static const FormStyle &style(const Form &form) { return form.m_style; }
    static void keepInFrontOfDisabledWindow(Form &self);
};

namespace {

std::vector<Form *> &loaded() { return backend::formsLoaded(); }

void forget(Form *form)
{
    auto &forms = loaded();
    forms.erase(std::remove(forms.begin(), forms.end(), form), forms.end());
}

// Order in which forms were shown, newest highest.
uint64_t s_showCount = 0;

// The newest shown of the loaded forms whose window passes the test.
template <class Test>
Form *newestShown(Test passes)
{
    Form *newest = nullptr;
    for (Form *form : loaded())
        if (passes(*form, *FormCore::window(*form))
            && (!newest || FormCore::shownOrder(*form) > FormCore::shownOrder(*newest)))
            newest = form;
    return newest;
}

// The newest visible, disabled form other than self on a monitor.
Form *newestDisabledOn(backend::MonitorId monitor, const Form &self)
{
    return newestShown([&](const Form &form, const FormWindow &window) {
        return &form != &self && backend::isVisible(window) && !backend::isEnabled(window)
            && backend::monitorOf(window) == monitor;
    });
}

} // namespace

std::vector<Form *> &backend::formsLoaded()
{
    static std::vector<Form *> forms;
    return forms;
}

FormWindow *backend::windowOf(const Form &form) { return FormCore::window(form); }
uint64_t backend::shownOrder(const Form &form) { return FormCore::shownOrder(form); }
const FormStyle &backend::styleOf(const Form &form) { return FormCore::style(form); }

FormWindow *backend::newestEnabledWindow()
{
    Form *newest = newestShown(
        [](const Form &, const FormWindow &window) { return isVisible(window) && isEnabled(window); });
    return newest ? FormCore::window(*newest) : nullptr;
}

Form::Form(FormStyle style) : m_style(std::move(style)) {}

Form::~Form()
{
    forget(this);
    if (m_window)
        backend::destroyWindow(m_window);
}

Form::State Form::state() const
{
    if (!m_window)
        return State::NotLoaded;
    return backend::isVisible(*m_window) ? State::Visible : State::LoadedHidden;
}

std::vector<Form *> Form::loadedForms() { return backend::formsLoaded(); }

FormWindow &Form::window()
{
    Load();
    return *m_window;
}

void Form::Load()
{
    if (m_window)
        return;
    m_window = backend::makeWindow(*this, m_style);
    loaded().push_back(this);
    createControls(backend::containerOf(*m_window));
    connectHandlers();
    Form_Load();
}

void Form::Show()
{
    Load();
    if (backend::isVisible(*m_window))
        return;
    backend::placeAtStart(*m_window);
    FormCore::keepInFrontOfDisabledWindow(*this);
    m_shownOrder = ++s_showCount;
    backend::showWindow(*m_window);
}

// A window shown while another of ours on its monitor is disabled (a waiting
// backdrop, the progress window behind the partition window) is kept in front
// of the newest such window, so that neither the window system nor a click on
// the disabled one can cover it. Backdrops themselves are never kept in front
// of anything.
void FormCore::keepInFrontOfDisabledWindow(Form &self)
{
    if (self.m_style.staysBehindWhileDisabled)
        return;
    const backend::MonitorId monitor = self.m_style.startPosition == StartPosition::WindowsDefault
        ? backend::primaryMonitor()
        : backend::monitorOf(*self.m_window);
    if (Form *behind = newestDisabledOn(monitor, self))
        backend::keepInFrontOf(*self.m_window, *behind->m_window);
}

bool Form::Unload(int16_t unloadMode)
{
    if (!m_window)
        return true;
    int16_t cancel = 0;
    Form_QueryUnload(cancel, unloadMode);
    if (cancel != 0 || !m_window)
        return !m_window;

    FormWindow *window = m_window;
    m_window = nullptr;
    forget(this);
    for (const auto &part : backend::containerOf(*window).parts())
        if (auto *timer = dynamic_cast<Timer *>(part.get()))
            timer->setEnabled(false);
    backend::dropWindow(window);
    forgetControls();
    processEndsWhenNoWindowIsLoaded();
    return true;
}

void FormEvents::closeRequested(Form &form, int16_t unloadMode)
{
    runHandler([&] { form.Unload(unloadMode); });
}

void FormEvents::keyDown(Form &form, int16_t keyCode, int16_t shift)
{
    runHandler([&] { form.Form_KeyDown(keyCode, shift); });
}

} // namespace toolkit
