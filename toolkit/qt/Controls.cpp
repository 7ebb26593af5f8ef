// The controls over Qt widgets: each control's widget is made in its
// container's widget and belongs to it.
#include "toolkit/Controls.h"

#include "toolkit/Application.h"
#include "toolkit/Errors.h"
#include "toolkit/Screen.h"
#include "toolkit/qt/QtAccess.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVariant>

namespace toolkit {

namespace {

// The widget property holding the address of the Control that wraps the widget. Control's
// constructor sets it, and qt::controlOf reads it back.
const char *const ControlProperty = "toolkit.control";

QWidget *parentWidget(Container &parent) { return parent.nativeContainer().widget; }

// Makes the widget of a control in its container, placed at its bounds.
template <class W, class... Args>
std::unique_ptr<Native> made(Container &parent, const TwipsRect &bounds, Args &&...args)
{
    // The container's widget is the Qt parent, so Qt deletes this widget along with it. The extra
    // constructor arguments come first, such as an ImageWidget's pixmap.
    auto *widget = new W(std::forward<Args>(args)..., parentWidget(parent));
    // Each twips value is converted on its own axis: with 15 twips per pixel, a left of 1200 twips
    // gives x 80.
    widget->setGeometry(Screen::pixelsX(bounds.left), Screen::pixelsY(bounds.top), Screen::pixelsX(bounds.width),
                        Screen::pixelsY(bounds.height));
    return std::make_unique<Native>(widget);
}

QWidget &w(const Control &control) { return *control.native().widget; }

// A picture stretched to the widget's size when it is painted.
class ImageWidget : public QWidget {
public:
    ImageWidget(QPixmap picture, QWidget *parent) : QWidget(parent), m_picture(std::move(picture))
    {
        // The stretched pixmap covers every pixel, so Qt need not erase the background before
        // painting.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Drawing into rect() scales the picture to the widget's current size, without keeping its
        // aspect ratio.
        painter.drawPixmap(rect(), m_picture);
    }

private:
    QPixmap m_picture;
};

} // namespace

// --- Control ----------------------------------------------------------------

Control::Control(std::unique_ptr<Native> native) : m_native(std::move(native))
{
    // Stored as an integer so that qt::controlOf can get from any widget back to its Control. The
    // address is only good while the Control lives.
    m_native->widget->setProperty(ControlProperty, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
}

Control::~Control() = default;

// Pixels are whole numbers, so a value set in twips may read back slightly changed by the
// conversion.
float Control::Left() const { return Screen::twipsX(w(*this).x()); }
float Control::Top() const { return Screen::twipsY(w(*this).y()); }
float Control::Width() const { return Screen::twipsX(w(*this).width()); }
float Control::Height() const { return Screen::twipsY(w(*this).height()); }
// Each setter changes one coordinate and keeps the widget's current other one.
void Control::setLeft(float twips) { w(*this).move(Screen::pixelsX(twips), w(*this).y()); }
void Control::setTop(float twips) { w(*this).move(w(*this).x(), Screen::pixelsY(twips)); }
void Control::setWidth(float twips) { w(*this).resize(Screen::pixelsX(twips), w(*this).height()); }
void Control::setHeight(float twips) { w(*this).resize(w(*this).width(), Screen::pixelsY(twips)); }

// All four values go to the widget in one geometry change instead of four.
void Control::setBounds(const TwipsRect &bounds)
{
    w(*this).setGeometry(Screen::pixelsX(bounds.left), Screen::pixelsY(bounds.top), Screen::pixelsX(bounds.width),
                         Screen::pixelsY(bounds.height));
}

// isHidden, not isVisible: a control in a window not yet shown still reads as Visible.
bool Control::Visible() const { return !w(*this).isHidden(); }
void Control::setVisible(bool visible) { w(*this).setVisible(visible); }
bool Control::Enabled() const { return w(*this).isEnabled(); }
void Control::setEnabled(bool enabled) { w(*this).setEnabled(enabled); }
void Control::setFont(const Font &font) { w(*this).setFont(qt::toQFont(font)); }
void Control::setToolTip(const Text &tip) { w(*this).setToolTip(qt::toQString(tip)); }

// --- Label ------------------------------------------------------------------

Label::Label(Container &parent, const TwipsRect &bounds, const Text &caption) : Control(made<QLabel>(parent, bounds))
{
    QLabel &label = qt::widget(*this);
    // With plain text, markup characters show as typed. Word wrap and top-left alignment let a
    // long caption flow downward within the bounds.
    label.setTextFormat(Qt::PlainText);
    label.setWordWrap(true);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The filled background hides whatever lies behind the label; setTransparent turns the fill
    // off.
    label.setAutoFillBackground(true);
    setCaption(caption);
}

void Label::setCaption(const Text &caption)
{
    // The caption is kept with its CR LF, while the widget gets LF, on which Qt breaks lines:
    // "A\r\nB" shows as two lines.
    m_caption = caption;
    QString shown = qt::toQString(caption);
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    qt::widget(*this).setText(shown);
}

void Label::setForeColor(Color color)
{
    QLabel &label = qt::widget(*this);
    // Only WindowText, a label's text colour, changes; the rest of the copied palette stays.
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, qt::toQColor(color));
    label.setPalette(palette);
}

void Label::setTransparent(bool transparent) { qt::widget(*this).setAutoFillBackground(!transparent); }

// --- CommandButton ----------------------------------------------------------

CommandButton::CommandButton(Container &parent, const TwipsRect &bounds, const Text &caption, int16_t index)
    : Control(made<QPushButton>(parent, bounds)), m_index(index)
{
    QPushButton &button = qt::widget(*this);
    button.setText(qt::toQString(caption));
    // A button that is not auto-default does not become a dialog's default when it has the focus.
    button.setAutoDefault(false);
}

Text CommandButton::Caption() const { return qt::fromQString(qt::widget(*this).text()); }
void CommandButton::setCaption(const Text &caption) { qt::widget(*this).setText(qt::toQString(caption)); }

void CommandButton::onClick(ClickHandler handler)
{
    QPushButton &button = qt::widget(*this);
    // The button is the connection's context, so the connection ends with the widget. Each call
    // adds a connection, so two calls run both handlers, each given the index the button was made
    // with.
    QObject::connect(&button, &QPushButton::clicked, &button,
                     [this, handler = std::move(handler)] { runHandler([&] { handler(m_index); }); });
}

// This emits clicked as a user's click would, so the onClick handlers run; Qt does nothing for a
// disabled button.
void CommandButton::click() { qt::widget(*this).click(); }

// --- ComboBox ---------------------------------------------------------------

ComboBox::ComboBox(Container &parent, const TwipsRect &bounds) : Control(made<QComboBox>(parent, bounds))
{
    // Without editing, Text is one of the items, or empty when none is selected.
    qt::widget(*this).setEditable(false);
}

void ComboBox::Clear() { qt::widget(*this).clear(); }
void ComboBox::AddItem(const toolkit::Text &item) { qt::widget(*this).addItem(qt::toQString(item)); }
int ComboBox::ListCount() const { return qt::widget(*this).count(); }
int ComboBox::ListIndex() const { return qt::widget(*this).currentIndex(); }

void ComboBox::setListIndex(int index)
{
    // -1 clears the selection. With 3 items, any index from -1 to 2 is accepted and 3 raises the
    // error.
    if (index < -1 || index >= ListCount())
        throw Error(ErrInvalidPropertyValue, "Invalid property value");
    qt::widget(*this).setCurrentIndex(index);
}

toolkit::Text ComboBox::Text() const { return qt::fromQString(qt::widget(*this).currentText()); }

toolkit::Text ComboBox::List(int index) const
{
    // -1 is rejected here, since no item sits there.
    if (index < 0 || index >= ListCount())
        throw Error(ErrInvalidPropertyValue, "Invalid property value");
    return qt::fromQString(qt::widget(*this).itemText(index));
}

// --- Frame ------------------------------------------------------------------

Frame::Frame(Container &parent, const TwipsRect &bounds, const toolkit::Text &caption)
    : Control(made<QGroupBox>(parent, bounds))
{
    setCaption(caption);
}

Text Frame::Caption() const { return qt::fromQString(qt::widget(*this).title()); }
void Frame::setCaption(const Text &caption) { qt::widget(*this).setTitle(qt::toQString(caption)); }

// --- Image ------------------------------------------------------------------

Image::Image(Container &parent, const TwipsRect &bounds, Picture picture)
    : Control(made<ImageWidget>(parent, bounds, qt::pixmap(picture)))
{
}

// --- Focus ------------------------------------------------------------------

void setTabOrder(std::initializer_list<Control *> order)
{
    // Each control follows the one before it: for a, b, c the pairs are (a, b) and (b, c). A
    // single control sets no pair.
    QWidget *previous = nullptr;
    for (Control *control : order) {
        QWidget *widget = control->native().widget;
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
    // The first control in the order takes the focus; an empty list changes nothing.
    if (order.size() > 0)
        (*order.begin())->native().widget->setFocus();
}

// --- Reaching the controls from their widgets --------------------------------

Control *qt::controlOf(const QWidget *widget)
{
    // A null widget, or one without the property, yields null.
    const QVariant control = widget ? widget->property(ControlProperty) : QVariant();
    return control.isValid() ? reinterpret_cast<Control *>(control.value<quintptr>()) : nullptr;
}

QFont qt::toQFont(const Font &font)
{
    QFont made;
    // The application's default family follows the font's own, so a family that is not installed
    // falls back to it, with the same size and weight.
    made.setFamilies({toQString(font.family), QApplication::font().family()});
    made.setPointSizeF(font.pointSize);
    // The weights 400 and 700 are QFont::Normal and QFont::Bold, so the number passes straight
    // through.
    made.setWeight(static_cast<QFont::Weight>(font.weight));
    return made;
}

} // namespace toolkit
