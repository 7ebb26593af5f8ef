// The top-level widget of a loaded form. It turns the window system's events
// into the form's handlers, and holds the form's controls.
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/qt/QtBackend.h"

#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <optional>

namespace toolkit {

class FormWindow : public QWidget, public Container {
public:
    FormWindow(Form &form, const FormStyle &style);

    Native &nativeContainer() override { return m_native; }

protected:
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class Form;
    friend struct FormBackend;
    void centreOnPrimaryScreen();
    // Moves the frame's top-left corner there: the window's place from now on.
    void placeAt(QPoint frameTopLeft);
    void stayInPlace();
    void returnHome();
    void learnRealPlace();

    static constexpr int ReturnDelay = 150; // ms after the window manager's last move
    static constexpr int MaxReturns = 20;
    static constexpr int LearnPlaceDelays[] = {300, 1500}; // ms after it is shown

    Form &m_form;
    FormStyle m_style;
    Native m_native{this};
    bool m_centreOnceFramed = false;
    std::optional<QPoint> m_home; // where a window that must not move belongs
    QTimer m_returnHome;
    int m_returnsLeft = 0;
};

} // namespace toolkit
