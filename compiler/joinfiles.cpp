/*
 * Writes one file from two sources and a tail, through a QSaveFile that replaces the target on
 * commit. JoinFiles runs copyInto for each source in turn, then adds the tail, flushes and
 * commits. Every failure passes through fail(), and returning before the commit discards the
 * partial output.
 */
#include "compiler/joinfiles.h"

#include "package/packageformat.h"
#include "platform/drivemap.h"
#include "platform/events.h"
#include "platform/fullwrite.h"
#include "platform/regularfile.h"

#include <QFile>
#include <QSaveFile>

namespace compiler {

namespace {

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

bool copyInto(QSaveFile &out, const QString &source, QString *error)
{
    QFile in;
    QString reason;
    if (!platform::openRegularFile(in, platform::toHost(source), &reason))
        return fail(error, QStringLiteral("Could not read ''%1'': %2").arg(source, reason));
    QByteArray block;
    while (!in.atEnd()) {
        // A 25000-byte source is read as 10240, 10240 and 4520 bytes, with events pumped between
        // reads so the window stays responsive.
        block = in.read(package::kPackageBlockSize);
        if (block.isEmpty() && in.error() != QFileDevice::NoError)
            return fail(error, QStringLiteral("Could not read ''%1'': %2").arg(source, in.errorString()));
        platform::pumpEvents();
        if (!platform::writeFully(out, block))
            return fail(error, out.errorString());
    }
    return true;
}

} // namespace

bool JoinFiles(const QString &first, const QString &second, const QString &target, const QByteArray &tail,
               QString *error)
{
    const QString host = platform::toHost(target);
    if (host.isEmpty())
        return fail(error, QStringLiteral("Its drive is not mapped."));
    QSaveFile out(host);
    if (!out.open(QIODevice::WriteOnly))
        return fail(error, out.errorString());
    // copyInto has already filled *error, so nothing is set here.
    if (!copyInto(out, first, error) || !copyInto(out, second, error))
        return false;
    // Flushing first brings out late write errors, such as a full disk, while the old target is
    // still untouched.
    if (!platform::writeFully(out, tail) || !platform::flushFully(out))
        return fail(error, out.errorString());
    if (!out.commit())
        return fail(error, out.errorString());
    return true;
}

} // namespace compiler
