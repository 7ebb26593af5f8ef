// A window of the toolkit: one object whose window may or may not exist.
//
// The object lives for the whole run; its window and controls exist only while
// it is loaded. Show() loads it first (running Form_Load) and makes it visible;
// any other use of a property loads it hidden. Unload() raises
// Form_QueryUnload and, unless cancelled, drops the window with its controls
// and timers; the next use loads it again. A handler that unloads its own
// window goes on with its next statements: the back end drops the window
// later, but the form counts as not loaded at once.
//
// Geometry is in twips, counted from the primary screen's top-left corner.
#pragma once

#include "Controls.h"
#include "Look.h"
#include "Text.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace toolkit {

// The cause of an unload, as Form_QueryUnload receives it.
enum UnloadModes : int16_t {
    CloseCommand = 0,   // close box, system menu, Alt+F4: a close from the window system
    ProgramUnload = 1,  // the program's own Unload
    SessionEnding = 2,  // the session ends (log off, shut down, SIGHUP)
    OutsideRequest = 3, // another program asks it to close (SIGTERM, SIGINT)
};

enum class Border { FixedSingle, None };
enum class StartPosition { CenterScreen, WindowsDefault, Manual };

// How a window looks and behaves, fixed when it is designed.
struct FormStyle {
    Text caption;
    Border border = Border::FixedSingle;
    float clientWidth = 0;  // twips
    float clientHeight = 0; // twips
    StartPosition startPosition = StartPosition::CenterScreen;
    bool movable = true;
    bool showInTaskbar = true;
    bool maximized = false;
    Icon icon;                       // none: no icon in the title bar
    std::optional<Color> backColor;  // none: the toolkit's default
    // A backdrop: while disabled it takes no focus, and the windows shown on
    // its screen meanwhile stay in front of it. It is never kept in front of
    // another window itself.
    bool staysBehindWhileDisabled = false;
    // None of its controls takes the focus: the window itself gets the keys
    // (Form_KeyDown).
    bool getsKeys = false;
};

// The back end's window of a loaded form.
class FormWindow;

class Form {
public:
    enum class State { NotLoaded, LoadedHidden, Visible };

    explicit Form(FormStyle style);
    virtual ~Form();
    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;

    State state() const;
    bool isLoaded() const { return state() != State::NotLoaded; }

    void Load();
    void Show();
    // Returns whether the window was unloaded (Form_QueryUnload did not cancel).
    bool Unload(int16_t unloadMode = ProgramUnload);

    float Left();
    float Top();
    float Width();
    float Height();
    void setLeft(float twips);
    void setTop(float twips);
    void setWidth(float twips);
    void setHeight(float twips);
    void Move(float left, double top);

    bool Enabled();
    void setEnabled(bool enabled);
    Text Caption();
    void setIcon(const Icon &icon);
    // The platform's handle of the window.
    int64_t hwnd();

    // Every loaded form, in the order in which they were loaded.
    static std::vector<Form *> loadedForms();

protected:
    virtual void Form_Load() {}
    virtual void Form_QueryUnload(int16_t &Cancel, int16_t UnloadMode) { (void)Cancel; (void)UnloadMode; }
    virtual void Form_KeyDown(int16_t &KeyCode, int16_t &Shift) { (void)KeyCode; (void)Shift; }

    // Creates the controls of a newly loaded window, and forgets them at unload.
    virtual void createControls(Container &window) = 0;
    virtual void forgetControls() = 0;
    // Connects the controls' events to the form's handlers, before Form_Load.
    virtual void connectHandlers() {}

private:
    friend struct FormCore;
    friend struct FormEvents;
    // The loaded window; loads the form when it is not loaded.
    FormWindow &window();

    FormStyle m_style;
    FormWindow *m_window = nullptr;
    bool m_loading = false;
    uint64_t m_shownOrder = 0;
};

// A form whose controls are one struct, built from the window when it loads.
template <class Controls>
class FormOf : public Form {
public:
    using Form::Form;

    // The controls; loads the form when it is not loaded. Other windows reach
    // a window's controls through it too.
    Controls &ui()
    {
        Load();
        return *m_controls;
    }

private:
    void createControls(Container &window) final { m_controls = std::make_unique<Controls>(window); }
    void forgetControls() final { m_controls.reset(); }

    std::unique_ptr<Controls> m_controls;
};

} // namespace toolkit
