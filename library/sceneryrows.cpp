/*
 * Builds the header captions of the two lists; their order has to follow SceneryColumn, as a
 * caption carries no column number.
 */
#include "library/sceneryrows.h"

namespace library {

namespace {

QStringList withFlattens(QStringList captions, const QString &flatten, const QStringList &tail)
{
    // Numbers 0 to 9 fill columns 7 to 16, so exactly seven captions must come before them.
    for (int k = 0; k < kFlattenCount; ++k)
        captions << flatten + QString::number(k);
    return captions << tail;
}

} // namespace

QStringList scenLstCaptions()
{
    // "Flattern" is how the list has always spelled it.
    return withFlattens({QStringLiteral("Title"), QStringLiteral("Local"), QStringLiteral("Remote"),
                         QStringLiteral("Active"), QStringLiteral("Layer"), QStringLiteral("Texture_ID"),
                         QStringLiteral("Exclude")},
                        QStringLiteral("Flattern."), {QStringLiteral("Required")});
}

QStringList cacheLstCaptions()
{
    // Seven captions, ten flattens and two at the end make the 19 of kCacheColumns.
    return withFlattens({QStringLiteral("Section"), QStringLiteral("Local"), QStringLiteral("Remote"),
                         QStringLiteral("Active"), QStringLiteral("Layer"), QStringLiteral("Texture_ID"),
                         QStringLiteral("Exclude")},
                        QStringLiteral("Flatten."), {QStringLiteral("Required"), QStringLiteral("Title")});
}

} // namespace library
