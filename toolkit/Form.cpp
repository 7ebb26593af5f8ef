// What every back end's forms share: the list of loaded forms, the way to a
// form's window, and how the window system's close requests and keys reach
// a form's handlers.
#include "Form.h"

#include "Application.h"
#include "Backend.h"

namespace toolkit {

std::vector<Form *> &backend::formsLoaded()
{
    static std::vector<Form *> forms;
    return forms;
}

Form::Form(FormStyle style) : m_style(std::move(style)) {}

std::vector<Form *> Form::loadedForms() { return backend::formsLoaded(); }

FormWindow &Form::window()
{
    Load();
    return *m_window;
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
