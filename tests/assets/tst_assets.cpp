/*
 * Checks the committed picture files three ways: against a fresh run of the asset generator,
 * against the copies compiled into the resources, and against fixed sizes, header fields and
 * drawing layout. initTestCase runs the generator once into a temporary folder, which the redraw
 * tests then read. Each *_data function lists rows that the matching test reads with QFETCH.
 * Header fields are read from the bytes as little-endian integers, and the drawing checks find
 * coloured ink with inkBox rather than at fixed pixels.
 */
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Both paths come from compile definitions.
const QString kCommittedDir = QStringLiteral(ZELOR_ASSETS_DIR);
const QString kGenerator = QStringLiteral(ZELOR_MAKE_ASSETS);
// How far one colour or alpha channel of a redrawn picture may stray.
constexpr int kRoundingLevels = 1;

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, which the tests catch through their size
    // or emptiness checks.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray committed(const QString &name)
{
    return readAll(QDir(kCommittedDir).filePath(name));
}

// Reads width bytes at offset, last byte first, so the first byte ends lowest: bytes 42 4D at
// offset 0 with width 2 give 0x4D42.
quint32 littleEndian(const QByteArray &bytes, int offset, int width)
{
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | quint8(bytes.at(offset + i));
    return value;
}

bool isGrey(QRgb pixel)
{
    return qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel);
}

// The smallest rectangle around every pixel that matches, searched in area.
template <typename Match>
QRect inkBox(const QImage &image, const QRect &area, Match match)
{
    // A default QRect is empty, and |= with a 1x1 rect grows it to the union, so the result stays
    // empty when nothing matches.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (match(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

class AssetsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void generatorRedrawsCommittedFile_data();
    void generatorRedrawsCommittedFile();
    void generatorRedrawsDesktopIcon_data();
    void generatorRedrawsDesktopIcon();
    void resourceHoldsCommittedFile_data();
    void resourceHoldsCommittedFile();
    void fileSize_data();
    void fileSize();
    void headerField_data();
    void headerField();
    void iconMaskMarksExactlyTheClearPixels();
    void iconShowsBadgeAboveRibbons();
    void backdropLayout();

private:
    QTemporaryDir m_generated;
};

void AssetsTest::initTestCase()
{
    QVERIFY(m_generated.isValid());
    QProcess generator;
    generator.start(kGenerator, {m_generated.path()});
    // Failing here stops every test in the class, which is needed because the redraw tests read
    // this output.
    QVERIFY2(generator.waitForFinished(60000), qPrintable(generator.errorString()));
    QVERIFY2(generator.exitStatus() == QProcess::NormalExit && generator.exitCode() == 0,
             generator.readAllStandardError().constData());
}

// The generator's anti-aliased edges come out one level apart on some
// machines (the same Qt and FreeType, other processors), so a redrawn picture
// counts as the committed one when its headers and layout are the same byte
// for byte and no colour or alpha channel differs by more than one level. A
// changed drawing moves far more than that. The icon's mask may differ only
// where the pixel is all but clear in either file, since rounding decides there
// whether alpha is 0.
void AssetsTest::generatorRedrawsCommittedFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("headerBytes");
    QTest::addColumn<int>("maskOffset"); // 0: no mask
    // The 62 header bytes are 22 for the directory and its one entry plus 40 for the bitmap
    // header; the mask starts after 32x40 four-byte pixels, at 5182.
    QTest::newRow("icon") << "zelor.ico" << 62 << 62 + 32 * 40 * 4;
    // The 54 header bytes are the 14-byte file header and the 40-byte bitmap header; 0 means there
    // is no mask to treat apart.
    QTest::newRow("backdrop") << "backdrop.bmp" << 54 << 0;
}

void AssetsTest::generatorRedrawsCommittedFile()
{
    QFETCH(QString, name);
    QFETCH(int, headerBytes);
    QFETCH(int, maskOffset);
    const QByteArray expected = committed(name);
    const QByteArray drawn = readAll(QDir(m_generated.path()).filePath(name));
    QVERIFY(!expected.isEmpty());
    QCOMPARE(drawn.size(), expected.size());
    // Headers must match exactly; only the pixel bytes after them get the one-level tolerance.
    QCOMPARE(drawn.left(headerBytes), expected.left(headerBytes));

    // For the icon the tolerance loop stops at the mask, whose bits are checked below; the
    // backdrop has only pixels.
    const qsizetype pixelsEnd = maskOffset > 0 ? maskOffset : drawn.size();
    for (qsizetype i = headerBytes; i < pixelsEnd; ++i) {
        const int delta = qAbs(int(quint8(drawn.at(i))) - int(quint8(expected.at(i))));
        QVERIFY2(delta <= kRoundingLevels,
                 qPrintable(QStringLiteral("byte %1 differs by %2; run the regenerate_assets target and "
                                           "commit the result").arg(i).arg(delta)));
    }
    if (maskOffset == 0)
        return;
    constexpr int width = 32, height = 40, maskRowBytes = 4;
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            // Pixels are four bytes with alpha last, so stored row 1, column 0 has its alpha at 62
            // + 32*4 + 3 = 193.
            const qsizetype alpha = headerBytes + (row * width + x) * 4 + 3;
            if (quint8(drawn.at(alpha)) <= kRoundingLevels || quint8(expected.at(alpha)) <= kRoundingLevels)
                continue;
            // Each mask row is 4 bytes, most significant bit first: column 10 lies in byte 1 under
            // bit 0x20.
            const qsizetype byte = maskOffset + row * maskRowBytes + x / 8;
            const int bit = 0x80 >> (x % 8);
            QVERIFY2((drawn.at(byte) & bit) == (expected.at(byte) & bit),
                     qPrintable(QStringLiteral("mask of stored row %1, column %2").arg(row).arg(x)));
        }
    }
}

// The desktop icon is compressed, so its bytes move with any pixel: compare
// what it shows, in each of the hicolor theme's sizes.
void AssetsTest::generatorRedrawsDesktopIcon_data()
{
    QTest::addColumn<int>("size");
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        QTest::addRow("%d", size) << size;
}

void AssetsTest::generatorRedrawsDesktopIcon()
{
    QFETCH(int, size);
    const QString name = QStringLiteral("zelor-os-%1.png").arg(size);
    // Converting both to ARGB32 lets the comparison ignore how each PNG is stored.
    const QImage expected = QImage(QDir(kCommittedDir).filePath(name)).convertToFormat(QImage::Format_ARGB32);
    const QImage drawn = QImage(QDir(m_generated.path()).filePath(name)).convertToFormat(QImage::Format_ARGB32);
    // A missing file loads as a null image of size 0x0, which fails here.
    QCOMPARE(drawn.size(), QSize(size, size));
    QCOMPARE(expected.size(), drawn.size());
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb a = drawn.pixel(x, y), b = expected.pixel(x, y);
            const int delta = qMax(qMax(qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b))),
                                   qMax(qAbs(qBlue(a) - qBlue(b)), qAbs(qAlpha(a) - qAlpha(b))));
            QVERIFY2(delta <= kRoundingLevels, qPrintable(QStringLiteral("pixel %1,%2 differs by %3")
                                                                .arg(x).arg(y).arg(delta)));
        }
    }
}

void AssetsTest::resourceHoldsCommittedFile_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QString>("name");
    QTest::newRow("icon") << ":/assets/zelor.ico" << "zelor.ico";
    QTest::newRow("backdrop") << ":/assets/backdrop.bmp" << "backdrop.bmp";
}

void AssetsTest::resourceHoldsCommittedFile()
{
    QFETCH(QString, resource);
    QFETCH(QString, name);
    QFile file(resource);
    // Paths under :/ name compiled-in resources, so a failed open means the file was not added to
    // them.
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(resource + " is not compiled in"));
    QVERIFY(file.readAll() == committed(name));
}

void AssetsTest::fileSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qsizetype>("size");
    // 5342 is 62 header bytes, 5120 pixel bytes and 160 mask bytes. 921654 is 54 header bytes plus
    // 640 x 480 pixels of 3 bytes, with no row padding because 1920 is a multiple of 4.
    QTest::newRow("icon") << "zelor.ico" << qsizetype(5342);
    QTest::newRow("backdrop") << "backdrop.bmp" << qsizetype(921654);
}

void AssetsTest::fileSize()
{
    QFETCH(QString, name);
    QFETCH(qsizetype, size);
    QCOMPARE(committed(name).size(), size);
}

void AssetsTest::headerField_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("width");
    QTest::addColumn<quint32>("value");

    // Rows are named "ico <field>" and "bmp <field>" so a failing field shows up by name.
    const auto ico = [](const char *field, int offset, int width, quint32 value) {
        QTest::addRow("ico %s", field) << "zelor.ico" << offset << width << value;
    };
    ico("reserved", 0, 2, 0);
    ico("type icon", 2, 2, 1);
    ico("image count", 4, 2, 1);
    ico("entry width", 6, 1, 32);
    ico("entry height", 7, 1, 40);
    ico("entry palette size", 8, 1, 0);
    ico("entry reserved", 9, 1, 0);
    ico("entry planes", 10, 2, 1);
    ico("entry bit count", 12, 2, 32);
    // 5320 is the 40-byte bitmap header plus 5280 pixel and mask bytes; the image starts at 22,
    // after the 6-byte directory and its 16-byte entry.
    ico("entry image bytes", 14, 4, 5320);
    ico("entry image offset", 18, 4, 22);
    ico("header size", 22, 4, 40);
    ico("width", 26, 4, 32);
    // 80 is twice the 40 rows, since the colour rows and the mask rows are counted together as ICO
    // bitmaps do.
    ico("height of colours and mask", 30, 4, 80);
    ico("planes", 34, 2, 1);
    ico("bit count", 36, 2, 32);
    ico("compression", 38, 4, 0);
    ico("pixel bytes", 42, 4, 5280);

    const auto bmp = [](const char *field, int offset, int width, quint32 value) {
        QTest::addRow("bmp %s", field) << "backdrop.bmp" << offset << width << value;
    };
    bmp("magic BM", 0, 2, 0x4D42);
    bmp("file size", 2, 4, 921654);
    bmp("reserved 1", 6, 2, 0);
    bmp("reserved 2", 8, 2, 0);
    bmp("pixel offset", 10, 4, 54);
    bmp("header size", 14, 4, 40);
    bmp("width", 18, 4, 640);
    bmp("height, bottom-up", 22, 4, 480);
    bmp("planes", 26, 2, 1);
    bmp("bit count", 28, 2, 24);
    bmp("compression", 30, 4, 0);
    bmp("pixel bytes", 34, 4, 921600);
    bmp("pixels per metre across", 38, 4, 3780);
    bmp("pixels per metre down", 42, 4, 3780);
    bmp("palette size", 46, 4, 0);
    bmp("important colours", 50, 4, 0);
}

void AssetsTest::headerField()
{
    QFETCH(QString, name);
    QFETCH(int, offset);
    QFETCH(int, width);
    QFETCH(quint32, value);
    const QByteArray bytes = committed(name);
    QVERIFY(bytes.size() >= offset + width);
    QCOMPARE(littleEndian(bytes, offset, width), value);
}

// A system that draws icons without alpha uses the mask alone; a pixel it
// hides must be clear, and a pixel it shows must not be.
void AssetsTest::iconMaskMarksExactlyTheClearPixels()
{
    constexpr int width = 32, height = 40, colours = 22 + 40, mask = colours + width * height * 4;
    const QByteArray bytes = committed("zelor.ico");
    QCOMPARE(bytes.size(), mask + 4 * height);
    int hidden = 0;
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const int alpha = quint8(bytes.at(colours + (row * width + x) * 4 + 3));
            // A set mask bit hides the pixel, so it must be set exactly where alpha is 0.
            const bool bit = quint8(bytes.at(mask + row * 4 + x / 8)) & (0x80 >> (x % 8));
            QVERIFY2(bit == (alpha == 0), qPrintable(QStringLiteral("stored row %1, column %2")
                                                         .arg(row).arg(x)));
            hidden += bit;
        }
    }
    // Also requires the icon to have at least one clear pixel.
    QVERIFY(hidden > 0);
}

void AssetsTest::iconShowsBadgeAboveRibbons()
{
    // Reading the icon needs Qt's ICO image plugin; without it the test is skipped, not failed.
    if (!QImageReader::supportedImageFormats().contains("ico"))
        QSKIP("Qt's ICO reader is not installed");
    const QImage icon = QImage(":/assets/zelor.ico").convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon.size(), QSize(32, 40));
    QVERIFY(icon.hasAlphaChannel());

    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(icon.pixel(31, 39)), 0);

    // The round edge is smoothed by partly clear pixels, not cut hard, and
    // they keep the edge's colour: alpha is stored straight, since stored
    // premultiplied it would give the badge a dark fringe.
    int partial = 0, straight = 0;
    for (int x = 0; x < 32; ++x) {
        const QRgb pixel = icon.pixel(x, 3);
        if (qAlpha(pixel) == 0 || qAlpha(pixel) == 255)
            continue;
        ++partial;
        // In premultiplied data no channel exceeds alpha, so a channel above alpha shows the pixel
        // was stored straight.
        straight += qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel))) > qAlpha(pixel);
    }
    QVERIFY(partial >= 2);
    QVERIFY(straight >= 1);

    // Sample points in top-down image coordinates: a disc pixel that is clearly blue, a ribbon
    // pixel that is clearly red and a letter pixel near white.
    const QRgb disc = icon.pixel(4, 15);
    QCOMPARE(qAlpha(disc), 255);
    QVERIFY(qBlue(disc) > qRed(disc) + 60);

    const QRgb ribbon = icon.pixel(10, 33);
    QCOMPARE(qAlpha(ribbon), 255);
    QVERIFY(qRed(ribbon) > qBlue(ribbon) + 60);

    const QRgb letter = icon.pixel(16, 16);
    QVERIFY(qRed(letter) > 200 && qGreen(letter) > 200 && qBlue(letter) > 200);
}

void AssetsTest::backdropLayout()
{
    const QImage backdrop(":/assets/backdrop.bmp");
    QCOMPARE(backdrop.size(), QSize(640, 480));
    QVERIFY(!backdrop.hasAlphaChannel());

    // The left edge holds no text: pure gradient, dark at the top, getting
    // lighter row by row.
    int previous = -1;
    for (int y = 0; y < 480; ++y) {
        const QRgb pixel = backdrop.pixel(2, y);
        QVERIFY(isGrey(pixel));
        // The gradient must never darken from top to bottom; a failure reports the row.
        QVERIFY2(qRed(pixel) >= previous, qPrintable(QString::number(y)));
        previous = qRed(pixel);
    }
    QVERIFY(qRed(backdrop.pixel(2, 0)) < 20);
    QVERIFY(qRed(backdrop.pixel(2, 479)) > 50 && qRed(backdrop.pixel(2, 479)) < 110);

    const QRect whole = backdrop.rect();
    // The title is whatever ink is strongly red. Its box must lie in the top band, span more than
    // half the 640-pixel width and be centred within 4 pixels of x 320.
    const QRect title = inkBox(backdrop, whole, [](QRgb p) {
        return qRed(p) > 150 && qGreen(p) < 80 && qBlue(p) < 80;
    });
    QVERIFY(!title.isEmpty());
    QVERIFY(title.top() > 20 && title.bottom() < 160);
    QVERIFY(title.width() > 320);
    QVERIFY(qAbs(title.center().x() - 320) <= 4);

    const auto lightGrey = [](QRgb p) { return isGrey(p) && qRed(p) > 150 && qRed(p) < 240; };
    // Searched only in the 100 rows below the title, for grey lighter than the left-edge gradient
    // ever gets.
    const QRect subtitle = inkBox(backdrop, QRect(0, title.bottom() + 1, 640, 100), lightGrey);
    QVERIFY(!subtitle.isEmpty());
    QVERIFY(subtitle.top() - title.bottom() < 40);
    QVERIFY(qAbs(subtitle.center().x() - 320) <= 4);

    const auto white = [](QRgb p) { return qRed(p) > 245 && qGreen(p) > 245 && qBlue(p) > 245; };
    // Near-white ink in the bottom half must sit in the lower-right quarter, below row 400 and
    // clear of the right and bottom edges.
    const QRect legend = inkBox(backdrop, QRect(0, 240, 640, 240), white);
    QVERIFY(!legend.isEmpty());
    QVERIFY(legend.left() > 320 && legend.top() > 400);
    QVERIFY(legend.right() < 639 && legend.bottom() < 479);
}

// Runs with only a core application, so the tests need no display.
QTEST_GUILESS_MAIN(AssetsTest)
#include "tst_assets.moc"
