// The top-level window of a loaded form. It turns user32's messages into the
// form's handlers, and holds the form's controls.
#pragma once

#include "toolkit/Backend.h"
#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/win32/Win32Backend.h"

namespace toolkit {

class FormWindow : public Container {
public:
    FormWindow(Form &form, const FormStyle &style);
    ~FormWindow() override;

    Native &nativeContainer() override { return m_native; }
    HWND hwnd() const { return m_native.hwnd; }

    // The form's window behind a top-level window, if it is one.
    static FormWindow *of(HWND hwnd);
    static void registerClass();

    // The form it belongs to; none once the form has unloaded.
    Form *form() const { return m_form; }
    const FormStyle &style() const { return m_style; }

    // The control that has the focus when the window is activated.
    void setFocusControl(HWND control) { m_focus = control; }

    // The DPI its client area, controls and fonts are laid out in.
    int dpi() const { return m_dpi; }

private:
    friend class Form;
    friend void backend::dropWindow(FormWindow *window);
    friend void backend::destroyWindow(FormWindow *window);
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT colorStatic(HDC dc, HWND control);
    void restoreFocus();
    void takeScale(int dpi, const RECT &suggested);
    // A change of the monitors told to this window (MonitorChanges.cpp);
    // true when the message is answered.
    bool hearMonitorChange(UINT message, WPARAM wParam, LPARAM lParam);
    void setIcons(Icon icon);

    Form *m_form; // none once the form has unloaded: the window waits to be destroyed
    FormStyle m_style;
    Native m_native{nullptr};
    HWND m_focus = nullptr;
    HBRUSH m_background = nullptr; // the window's own colour, if it has one
    bool m_closingBySystem = false;
    int m_dpi;
};

} // namespace toolkit
