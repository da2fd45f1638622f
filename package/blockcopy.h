#pragma once

#include <QIODevice>

#include <functional>

namespace platform {
class CancelFlag;
}

namespace package {

enum class CopyResult { Done, ReadFailed, WriteFailed, Cancelled };

// Copies exactly size bytes from in to out in the package's 10240-byte blocks: beforeBlock runs
// before each block is taken, pending events are processed after it, then it is passed on. The
// devices themselves are read and written many blocks at a time, which saves system calls.
// Cancelled (out holds part of the data) when cancel is given and was requested at a yield.
CopyResult CopyBlocks(QIODevice &in, QIODevice &out, qint64 size, const std::function<void()> &beforeBlock = {},
                      const platform::CancelFlag *cancel = nullptr);

} // namespace package
