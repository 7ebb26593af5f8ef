// The message box that the windows show (MsgBox) and the error box's text,
// over Qt's message box. When an error box is shown, and what follows it, is
// the neutral toolkit's.
#include "toolkit/Application.h"

#include "toolkit/Backend.h"
#include "toolkit/qt/QtBackend.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace toolkit {

namespace {

constexpr int MsgBoxOk = 1;

} // namespace

Text backend::errorBoxText(int number, const std::string &description)
{
    return qt::fromQString(
        QStringLiteral("Run-time error '%1':\n\n%2").arg(number).arg(QString::fromStdString(description)));
}

int backend::showMessageBox(const Text &prompt, int style, const Text &title)
{
    const auto icon = style == vbCritical ? QMessageBox::Critical : QMessageBox::NoIcon;
    // The window it belongs to may be unloaded while it is open (the session
    // ends), and takes the box with it: the box must not live on this stack.
    QPointer<QMessageBox> box = new QMessageBox(icon, qt::toQString(title), qt::toQString(prompt), QMessageBox::Ok,
                                                QApplication::activeWindow());
    box->exec();
    delete box.data();
    return MsgBoxOk;
}

} // namespace toolkit
