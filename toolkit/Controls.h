// The controls a window is built from: label, command button, list-only
// drop-down, frame and stretched image, and the containers that hold them.
// Positions and sizes are in twips, relative to the parent's top-left corner,
// as the windows' layout tables give them; each back end converts them to
// pixels with the screen's factors.
//
// A control is made in a container (a loaded window or a frame) with
// Container::add and belongs to it: it lives as long as the back end's window
// behind the form, which may be a little longer than the form stays loaded
// (a handler that unloads its own window still runs in its controls).
#pragma once

#include "Look.h"
#include "Text.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace toolkit {

struct TwipsRect {
    float left, top, width, height;
};

// The back end's object behind a window or a control (a widget, a window
// handle); each back end defines it.
struct Native;

// What a container owns: its controls and timers.
class Part {
public:
    virtual ~Part() = default;
};

class Container {
public:
    Container(const Container &) = delete;
    Container &operator=(const Container &) = delete;

    // Makes a control (or timer) in this container, which keeps it.
    template <class T, class... Args>
    T *add(Args &&...args)
    {
        auto part = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T *made = part.get();
        m_parts.push_back(std::move(part));
        return made;
    }

    // The parts made here, in the order they were made.
    const std::vector<std::unique_ptr<Part>> &parts() const { return m_parts; }

    // The back end's object that controls made here are placed in.
    virtual Native &nativeContainer() = 0;

protected:
    Container() = default;
    virtual ~Container() = default;

private:
    std::vector<std::unique_ptr<Part>> m_parts;
};

// Geometry and state in the toolkit's terms, common to every control.
class Control : public Part {
public:
    ~Control() override;
    Control(const Control &) = delete;
    Control &operator=(const Control &) = delete;

    float Left() const;
    float Top() const;
    float Width() const;
    float Height() const;
    void setLeft(float twips);
    void setTop(float twips);
    void setWidth(float twips);
    void setHeight(float twips);
    void setBounds(const TwipsRect &bounds);

    bool Visible() const;
    void setVisible(bool visible);
    bool Enabled() const;
    void setEnabled(bool enabled);
    void setFont(const Font &font);
    void setToolTip(const Text &tip);

    Native &native() const { return *m_native; }

protected:
    explicit Control(std::unique_ptr<Native> native);

private:
    std::unique_ptr<Native> m_native;
};

// A caption whose CR LF pairs break lines and whose long lines wrap at words.
class Label : public Control {
public:
    Label(Container &parent, const TwipsRect &bounds, const Text &caption);

    Text Caption() const { return m_caption; }
    void setCaption(const Text &caption);
    void setForeColor(Color color);
    void setTransparent(bool transparent);

private:
    Text m_caption;
};

// A command button; several with one name form a control array, whose click
// handler receives the element's Index. A '&' in the caption marks the access key.
class CommandButton : public Control {
public:
    using ClickHandler = std::function<void(int16_t Index)>;

    CommandButton(Container &parent, const TwipsRect &bounds, const Text &caption, int16_t index = 0);

    Text Caption() const;
    void setCaption(const Text &caption);
    int16_t Index() const { return m_index; }
    // Adds a click handler.
    void onClick(ClickHandler handler);
    // Clicks the button as the user would: its handlers run, unless it is
    // disabled. (For benchmarks and tests that drive a window.)
    void click();

private:
    int16_t m_index;
};

// A drop-down list of the list-only style: a choice from the list, no typing.
class ComboBox : public Control {
public:
    ComboBox(Container &parent, const TwipsRect &bounds);

    void Clear();
    void AddItem(const Text &item);
    int ListCount() const;
    int ListIndex() const;
    // -1 clears the selection; an index beyond the items is error 380.
    void setListIndex(int index);
    toolkit::Text Text() const;
    toolkit::Text List(int index) const; // the item at a 0-based index
};

// A captioned frame that holds controls of its own.
class Frame : public Control, public Container {
public:
    Frame(Container &parent, const TwipsRect &bounds, const Text &caption);

    Text Caption() const;
    void setCaption(const Text &caption);
    Native &nativeContainer() override { return native(); }
};

// A picture stretched to the control's size when it is drawn; no scaled copy
// of it is kept.
class Image : public Control {
public:
    Image(Container &parent, const TwipsRect &bounds, Picture picture);
};

// Puts the controls in this tab order and gives the first one the focus.
void setTabOrder(std::initializer_list<Control *> order);

} // namespace toolkit
