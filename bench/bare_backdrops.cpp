// The floor of the big-desktop benchmark on Qt: a bare Qt program that does
// what the backdrops do and nothing more. A small window with an OK button;
// OK shows the backdrop's picture stretched full screen on every monitor.
// bench/desktops.sh times it from the click to every monitor showing the
// picture, beside the program.
#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <vector>

namespace {

const char *const Title = "Bare backdrops";
constexpr int StartWidth = 320;
constexpr int StartHeight = 120;

class Backdrop : public QWidget {
public:
    explicit Backdrop(const QPixmap &picture) : m_picture(picture) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawPixmap(rect(), m_picture);
    }

private:
    QPixmap m_picture;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QPixmap picture(QStringLiteral(":/assets/backdrop.bmp"));
    std::vector<std::unique_ptr<Backdrop>> backdrops;

    QPushButton ok(QStringLiteral("OK"));
    ok.setWindowTitle(QString::fromLatin1(Title));
    ok.resize(StartWidth, StartHeight);
    QObject::connect(&ok, &QPushButton::clicked, [&] {
        for (QScreen *screen : QGuiApplication::screens()) {
            auto backdrop = std::make_unique<Backdrop>(picture);
            backdrop->setGeometry(screen->geometry());
            backdrop->winId();
            backdrop->windowHandle()->setScreen(screen);
            backdrop->showFullScreen();
            backdrops.push_back(std::move(backdrop));
        }
    });
    ok.show();
    return application.exec();
}
