#include "common/pathtext.h"

#include "platform/trailingbackslash.h"

namespace common {

QString FileNameOf(const QString &path)
{
    const QString name = platform::withoutTrailingBackslash(path);
    return name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
}

QString NextToken(QString &text, const QString &separator)
{
    // The separator counts as one character long, so only its first character is dropped.
    // An empty separator occurs nowhere: the whole text is the token.
    const qsizetype at = separator.isEmpty() ? -1 : text.indexOf(separator);
    if (at < 0) {
        QString token = text;
        text.clear();
        return token;
    }
    QString token = text.left(at);
    text = text.mid(at + 1);
    return token;
}

QString FolderOf(const QString &path)
{
    return path.left(path.lastIndexOf(QLatin1Char('\\')) + 1);
}

bool SameFolder(const QString &a, const QString &b)
{
    return platform::withoutTrailingBackslash(a).compare(platform::withoutTrailingBackslash(b), Qt::CaseInsensitive)
           == 0;
}

QStringList FolderLevels(const QString &folder)
{
    const QString path = platform::withTrailingBackslash(folder);
    QStringList levels;
    for (qsizetype i = 3; i < path.size(); ++i) {
        if (path.at(i) == QLatin1Char('\\'))
            levels << path.left(i);
    }
    return levels;
}

} // namespace common
