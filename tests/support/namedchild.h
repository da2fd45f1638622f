#pragma once

#include <QObject>
#include <QString>

// The child a test expects by its object name; a miss is named in the log before the test fails on it.
template <typename T>
T *namedChild(const QObject &parent, const char *name)
{
    T *child = parent.findChild<T *>(QString::fromLatin1(name));
    if (!child)
        qWarning("no %s", name);
    return child;
}
