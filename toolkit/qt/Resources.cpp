// The program's pictures and icons, from its Qt resources under :/assets/.
#include "toolkit/qt/QtBackend.h"

#include <QCoreApplication>
#include <QHash>

namespace toolkit {

namespace {

template <class T>
T cached(std::string_view name)
{
    // The cache is made on first use and deleted by a post routine when the application object is
    // destroyed, so no cached pixmap outlives it.
    static QHash<QString, T> *cache = nullptr;
    if (!cache) {
        cache = new QHash<QString, T>;
        qAddPostRoutine([] {
            delete cache;
            cache = nullptr;
        });
    }
    const QString resourcePath =
        QStringLiteral(":/assets/") + QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    auto found = cache->constFind(resourcePath);
    // A name not seen before is loaded from its resource path once and stored. Later calls return
    // the stored value.
    if (found == cache->constEnd())
        found = cache->insert(resourcePath, T(resourcePath));
    return *found;
}

} // namespace

QPixmap qt::pixmap(Picture picture) { return cached<QPixmap>(picture.name); }
QIcon qt::icon(Icon icon) { return cached<QIcon>(icon.name); }

} // namespace toolkit
