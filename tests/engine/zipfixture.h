#pragma once

// ZIP archives made at test time with libzip.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <zip.h>

struct ZipMember {
    QString name;        // as stored (UTF-8)
    QByteArray data;     // a name ending in "/" is a folder entry and has none
    bool store = false;  // stored instead of deflated
    QByteArray password; // encrypted (AES-256) when not empty
};

// Writes the archive to a host path; false when libzip refuses.
inline bool writeZip(const QString &hostPath, const QList<ZipMember> &members)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(hostPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const ZipMember &member : members) {
        const QByteArray name = member.name.toUtf8();
        zip_int64_t index = -1;
        if (name.endsWith('/')) {
            index = zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            zip_source_t *source = zip_source_buffer(archive, member.data.constData(), zip_uint64_t(member.data.size()),
                                                     0);
            index = source ? zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
            if (index < 0 && source)
                zip_source_free(source);
        }
        if (index < 0 || (member.store && zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0) != 0)
            || (!member.password.isEmpty()
                && zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_AES_256, member.password.constData())
                       != 0)) {
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;
}

// The bytes of a host file.
inline QByteArray fileBytes(const QString &hostPath)
{
    QFile file(hostPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
