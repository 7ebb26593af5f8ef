// The Qt widgets behind the toolkit's forms and controls, for code that works
// with the Qt back end itself: its tests and the monitor platform over Qt's
// screens. The windows never use it.
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/qt/QtBackend.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace toolkit::qt {

// The form's top-level widget; loads the form when it is not loaded.
QWidget &widget(Form &form);

inline QLabel &widget(const Label &label) { return widget<QLabel>(label); }
inline QPushButton &widget(const CommandButton &button) { return widget<QPushButton>(button); }
inline QComboBox &widget(const ComboBox &list) { return widget<QComboBox>(list); }
inline QGroupBox &widget(const Frame &frame) { return widget<QGroupBox>(frame); }
inline QWidget &widget(const Image &image) { return widget<QWidget>(image); }

// The toolkit control behind a widget, if the widget is one.
Control *controlOf(const QWidget *widget);

} // namespace toolkit::qt
