#pragma once

#include <QFile>
#include <QString>
#include <QtTest>

#include <sys/stat.h>

// Things that look like files to a plain open but are none: a FIFO without a writer blocks a
// reader for ever, /dev/zero never ends.
enum class OtherKind { Fifo, LinkToFifo, LinkToDevice, Folder };
Q_DECLARE_METATYPE(OtherKind)

// Makes one at a host path; true on success. No test may create a device node, so a link to the
// real /dev/zero stands for a device.
inline bool makeOtherKind(OtherKind kind, const QString &hostPath)
{
    const QByteArray path = QFile::encodeName(hostPath);
    switch (kind) {
    case OtherKind::Fifo:
        return ::mkfifo(path.constData(), 0600) == 0;
    case OtherKind::LinkToFifo:
        return ::mkfifo((path + ".fifo").constData(), 0600) == 0
               && QFile::link(hostPath + QStringLiteral(".fifo"), hostPath);
    case OtherKind::LinkToDevice:
        return QFile::link(QStringLiteral("/dev/zero"), hostPath);
    case OtherKind::Folder:
        return ::mkdir(path.constData(), 0700) == 0;
    }
    return false;
}

// The column "kind" with a row for each.
inline void addOtherKindRows()
{
    QTest::addColumn<OtherKind>("kind");
    QTest::newRow("fifo") << OtherKind::Fifo;
    QTest::newRow("link to a fifo") << OtherKind::LinkToFifo;
    QTest::newRow("link to /dev/zero") << OtherKind::LinkToDevice;
    QTest::newRow("folder") << OtherKind::Folder;
}
