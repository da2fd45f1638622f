#include "installer/engine/unziparchive.h"

#include "common/fileprobe.h"
#include "installer/engine/installerstate.h"
#include "installer/engine/installhost.h"
#include "installer/engine/membername.h"
#include "installer/engine/targetfolder.h"
#include "installer/engine/zipreader.h"
#include "platform/codepage.h"
#include "platform/drivemap.h"
#include "platform/prompts.h"

#include <cmath>
#include <vector>

namespace installer {

namespace {

constexpr qint64 kBlockSize = 256 * 1024;
// A long member yields now and then too, so the window repaints and Cancel is heard.
constexpr qint64 kYieldEvery = 8 * 1024 * 1024;
// Tries of one member with a password typed for it before it is given up.
constexpr int kPasswordTries = 3;

enum class Outcome { Extracted, Skipped, Cancelled };

// The password typed for this archive; the refused mark lives with the wizard values.
class PasswordSource {
public:
    explicit PasswordSource(InstallerState &state) : m_state(state) {}
    ~PasswordSource() { WipeSecret(m_password); }
    PasswordSource(const PasswordSource &) = delete;
    PasswordSource &operator=(const PasswordSource &) = delete;

    const QByteArray *known() const { return m_known ? &m_password : nullptr; }
    // Asks the person; false (and the mark set for good) when the answer is empty.
    bool ask()
    {
        if (m_state.ZipPasswordRefused)
            return false;
        QString answer = platform::prompts().input(
            platform::InputRequest{QStringLiteral("Please Enter The Password!"), QStringLiteral("Torvex"), QString()});
        if (answer.isEmpty()) {
            m_state.ZipPasswordRefused = true;
            return false;
        }
        WipeSecret(m_password);
        m_password = platform::toAnsi(answer);
        answer.fill(QChar(u' '));
        m_known = true;
        return true;
    }

private:
    InstallerState &m_state;
    QByteArray m_password;
    bool m_known = false;
};

// Opens a member, asking for the password when it is encrypted and none known fits.
bool openMember(ZipReader &zip, qint64 index, bool encrypted, PasswordSource &passwords, ZipReader::Member &member)
{
    if (!encrypted)
        return zip.openMember(index, nullptr, member) == ZipReader::OpenResult::Opened;
    for (int tries = 0; tries <= kPasswordTries; ++tries) {
        if (passwords.known()) {
            const ZipReader::OpenResult result = zip.openMember(index, passwords.known(), member);
            if (result == ZipReader::OpenResult::Opened)
                return true;
            if (result == ZipReader::OpenResult::Failed)
                return false;
        }
        if (tries == kPasswordTries || !passwords.ask())
            return false;
    }
    return false;
}

class Extraction {
public:
    Extraction(ZipReader &zip, TargetFolder &target, InstallHost &host, qint64 range, qint64 value)
        : m_zip(zip), m_target(target), m_host(host), m_passwords(host.state()), m_range(range), m_value(value),
          m_buffer(size_t(kBlockSize))
    {
    }

    bool run()
    {
        const qint64 count = m_zip.count();
        for (qint64 index = 0; index < count; ++index) {
            qint64 written = 0;
            if (extract(index, written) == Outcome::Cancelled)
                return false;
            // Every member is followed by a step (0 for a folder or a skipped one) and a yield.
            m_value = qMin(m_value + ProgressUnits(double(written)), m_range);
            m_host.setCurrentValue(m_value);
            if (!m_host.yield())
                return false;
        }
        return true;
    }

private:
    Outcome extract(qint64 index, qint64 &written)
    {
        const std::optional<ZipReader::Entry> entry = m_zip.entry(index);
        if (!entry)
            return Outcome::Skipped;
        const std::optional<MemberPath> path = SafeMemberPath(entry->name);
        if (!path)
            return Outcome::Skipped;
        QStringList folders = path->components;
        const QString name = path->isFolder ? QString() : folders.takeLast();
        UniqueFd folder = m_target.folder(path->isFolder ? path->components : folders);
        if (!folder.isValid() || path->isFolder)
            return Outcome::Skipped;

        ZipReader::Member member;
        if (!openMember(m_zip, index, entry->encrypted, m_passwords, member))
            return Outcome::Skipped;
        const QString spelling = m_target.spelling(folders, folder.get(), name);
        MemberFile file(folder.get(), spelling);
        if (!file.isOpen())
            return Outcome::Skipped;
        qint64 sinceYield = 0;
        for (;;) {
            const qint64 got = member.read(m_buffer.data(), kBlockSize);
            if (got < 0)
                return Outcome::Skipped;   // damaged: the file is not put in place
            if (got == 0)
                break;
            if (!file.write(m_buffer.data(), got))
                return Outcome::Skipped;
            sinceYield += got;
            if (sinceYield >= kYieldEvery) {
                sinceYield = 0;
                if (!m_host.yield())
                    return Outcome::Cancelled;
            }
        }
        if (!file.commit())
            return Outcome::Skipped;
        m_target.added(folders, spelling);
        written = file.written();
        return Outcome::Extracted;
    }

    ZipReader &m_zip;
    TargetFolder &m_target;
    InstallHost &m_host;
    PasswordSource m_passwords;
    const qint64 m_range;
    qint64 m_value;
    std::vector<char> m_buffer;
};

} // namespace

qint64 ProgressUnits(double bytes)
{
    return qint64(std::nearbyint(bytes / 10000.0));
}

bool UnzipArchive(const QString &archive, const QString &folder, InstallHost &host, CommandPosition position)
{
    if (!FileExists(archive, true) || !FileExists(folder, false))
        return true;
    ZipReader zip(platform::toHost(archive));

    // Listing pass: the total of the uncompressed sizes sets the range. A total past what a
    // 16-bit bar holds keeps its true value: the host's range is wide.
    double total = 0;
    for (qint64 index = 0; index < zip.count(); ++index) {
        if (const std::optional<ZipReader::Entry> entry = zip.entry(index))
            total += double(entry->size);
    }
    const qint64 range = ProgressUnits(total);
    host.setCurrentRange(range);

    bool goOn = true;
    TargetFolder target(platform::toHost(folder));
    if (zip.isOpen() && target.isOpen())
        goOn = Extraction(zip, target, host, range, position.number).run();
    if (goOn)
        host.setCurrentRange(position.count + 1);
    return goOn;
}

} // namespace installer
