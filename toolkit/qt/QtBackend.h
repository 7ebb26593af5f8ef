// What the Qt back end's files share: the widget behind a control or a
// window, and the translations of the toolkit's texts, colours, fonts,
// pictures, keys and screen origin into Qt's.
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Look.h"
#include "toolkit/Text.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <cstdint>

namespace toolkit {

// The widget behind a control, or the window or frame that controls are
// placed in. The widget belongs to its parent widget (a window's to the
// form): it is deleted with the window, not with the control.
struct Native {
    explicit Native(QWidget *widget) : widget(widget) {}
    QWidget *const widget;
};

namespace qt {

inline QString toQString(const Text &text) { return QString::fromStdU16String(text); }
inline Text fromQString(const QString &text) { return text.toStdU16String(); }

inline QColor toQColor(Color color) { return QColor(color.red(), color.green(), color.blue()); }

// The family asked for where it is installed; elsewhere the application's
// default family stands in with the same size and weight.
QFont toQFont(const Font &font);

// The program's pictures and icons from its Qt resources (:/assets/<name>),
// decoded once and kept while the application object lives (a pixmap must not
// outlive it).
QPixmap pixmap(Picture picture);
QIcon icon(Icon icon);

int16_t keyCodeOf(const QKeyEvent &event);
int16_t shiftStateOf(Qt::KeyboardModifiers modifiers);

// Where the primary screen's top-left corner lies in Qt's global
// coordinates: the origin of every window position.
QPoint screenOrigin();

// The widget behind a control, as its Qt class.
template <class W>
W &widget(const Control &control)
{
    return *static_cast<W *>(control.native().widget);
}

} // namespace qt
} // namespace toolkit
