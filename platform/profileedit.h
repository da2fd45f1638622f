#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// How a profile file's bytes become text: the ANSI code page for the files the simulators and
// SIF authors share, UTF-8 for the settings store (a Linux file, which holds host paths).
// A file that begins with a UTF-8 signature is UTF-8 whatever the codec, as the profile reader
// takes it; one with a UTF-16 signature is neither searched nor changed.
struct ProfileCodec {
    QString (*decode)(const char *data, qsizetype size);
    QByteArray (*encode)(const QString &text);
    static ProfileCodec ansi();
    static ProfileCodec utf8();
};

// One key of profile bytes as the profile reader finds it: the first key of that name in the
// first section of that name, both without regard to case.
struct ProfileKey {
    bool found = false;
    QString value; // as a reader gets it (cleanProfileValue), not cut to a limit
};
ProfileKey findProfileKey(const QByteArray &bytes, const QString &section, const QString &key,
                          const ProfileCodec &codec);

// The bytes with the key set to the text `stored`, every other line kept byte for byte: the key
// replaced where the reader finds it, else added after its section's last key, else added with
// its section at the end.
QByteArray profileWithKey(const QByteArray &bytes, const QString &section, const QString &key, const QString &stored,
                          const ProfileCodec &codec);

// Sets one key of the profile file at a host path: created when missing, replaced atomically
// (a crash or a full disk leaves the old file whole). False when the file is no regular file,
// cannot be read, is UTF-16, or cannot be written.
bool writeProfileKey(const QString &hostPath, const QString &section, const QString &key, const QString &stored,
                     const ProfileCodec &codec);

} // namespace platform
