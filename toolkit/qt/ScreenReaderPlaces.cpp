// Where a screen reader or a magnifier is told that the windows and their
// controls lie. AT-SPI counts X's root pixels, and the bridge of Qt 6.4 hands
// on Qt's device-independent ones: on a scaled screen a magnifier looked
// elsewhere (at 200 % half as far from the screen's corner). Each widget's
// accessible object is wrapped: its places go out in root pixels, and the
// places that a screen reader asks about come in in them. Everything else is
// the widget's own accessible object's.
#include "toolkit/qt/ScreenReaderPlaces.h"

#include "toolkit/qt/X11Window.h"

#include <QAccessible>
#include <QScreen>
#include <QWindow>

namespace toolkit::qt {

namespace {

class InRootPixels : public QAccessibleInterface {
public:
    // The inner object stays in Qt's accessibility cache, under an id of its
    // own, and goes with this one.
    explicit InRootPixels(QAccessibleInterface *inner) : m_inner(QAccessible::uniqueId(inner)) {}
    ~InRootPixels() override
    {
        if (QAccessible::accessibleInterface(m_inner))
            QAccessible::deleteAccessibleInterface(m_inner);
    }

    QRect rect() const override { return x11::toRootPixels(inner()->rect(), screen()); }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint at = x11::fromRootPixels({x, y}, screen());
        return inner()->childAt(at.x(), at.y());
    }

    bool isValid() const override { return inner() && inner()->isValid(); }
    QObject *object() const override { return inner() ? inner()->object() : nullptr; }
    QWindow *window() const override { return inner()->window(); }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        return inner()->relations(match);
    }
    QAccessibleInterface *focusChild() const override { return inner()->focusChild(); }
    QAccessibleInterface *parent() const override { return inner()->parent(); }
    QAccessibleInterface *child(int index) const override { return inner()->child(index); }
    int childCount() const override { return inner()->childCount(); }
    int indexOfChild(const QAccessibleInterface *child) const override { return inner()->indexOfChild(child); }
    QString text(QAccessible::Text t) const override { return inner()->text(t); }
    void setText(QAccessible::Text t, const QString &text) override { inner()->setText(t, text); }
    QAccessible::Role role() const override { return inner()->role(); }
    QAccessible::State state() const override { return inner()->state(); }
    QColor foregroundColor() const override { return inner()->foregroundColor(); }
    QColor backgroundColor() const override { return inner()->backgroundColor(); }
    void *interface_cast(QAccessible::InterfaceType type) override { return inner()->interface_cast(type); }

private:
    QAccessibleInterface *inner() const { return QAccessible::accessibleInterface(m_inner); }
    const QScreen *screen() const
    {
        const QWindow *window = inner()->window();
        return window ? window->screen() : nullptr;
    }

    const QAccessible::Id m_inner;
};

bool s_makingInner = false;

// Qt asks the factories installed last first: the widget's own accessible
// object comes from Qt's factories, asked again while this one stands aside.
QAccessibleInterface *wrapped(const QString &, QObject *object)
{
    if (s_makingInner || !object || !object->isWidgetType())
        return nullptr;
    s_makingInner = true;
    QAccessibleInterface *inner = QAccessible::queryAccessibleInterface(object);
    s_makingInner = false;
    return inner ? new InRootPixels(inner) : nullptr;
}

} // namespace

void tellScreenReadersRootPixels()
{
    if (x11::active())
        QAccessible::installFactory(wrapped);
}

} // namespace toolkit::qt
