/*
 * Copies a counted number of bytes in large reads, but yields once per package block, so progress
 * and cancelling keep their finer step.
 */
#include "package/blockcopy.h"

#include "package/packageformat.h"

#include "platform/events.h"
#include "platform/fullwrite.h"

#include <QByteArray>

namespace package {

namespace {
constexpr qint64 kBlocksPerRead = 64;
}

CopyResult CopyBlocks(QIODevice &in, QIODevice &out, qint64 size, const std::function<void()> &beforeBlock,
                      const platform::CancelFlag *cancel)
{
    // Holds 64 blocks of 10240 bytes, 655360 in all: a 700000-byte copy needs a second read of
    // 44640 bytes, which yields 5 times.
    QByteArray chunk(kBlocksPerRead * kPackageBlockSize, Qt::Uninitialized);
    for (qint64 remaining = size; remaining > 0;) {
        const qint64 piece = qMin<qint64>(remaining, chunk.size());
        // A short read means the source ended early: never make up the missing bytes.
        if (in.read(chunk.data(), piece) != piece)
            return CopyResult::ReadFailed;
        for (qint64 taken = 0; taken < piece; taken += kPackageBlockSize) {
            if (beforeBlock)
                beforeBlock();
            if (!platform::pumpEvents(cancel))
                return CopyResult::Cancelled;
        }
        // Written only after all its blocks have yielded, so a cancel drops the whole chunk.
        if (!platform::writeFully(out, chunk.constData(), piece))
            return CopyResult::WriteFailed;
        remaining -= piece;
    }
    return CopyResult::Done;
}

} // namespace package
