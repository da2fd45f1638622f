/*
 * Compares the total size and number of files under the scenery folder with two values from the
 * SIF's General section. CheckFileIntegrity reads the values and starts the count; the walk then
 * goes down folder by folder, adding to one shared InstalledFiles and yielding to the host after
 * each file. A false from the walk means stop, and it is passed up without a verdict on the files.
 */
#include "installer/engine/integritycheck.h"

#include "common/numbers.h"
#include "common/profile.h"
#include "installer/engine/installerstate.h"
#include "installer/engine/installhost.h"
#include "installer/engine/progressmath.h"
#include "platform/drivemap.h"
#include "platform/folderwalk.h"
#include "platform/prompts.h"
#include "platform/trailingbackslash.h"

#include <QFileInfo>
#include <QStringList>

namespace installer {

namespace {

// One folder: its files counted at once, its sub-folders afterwards in listing order.
bool countHostFolder(const QString &hostFolder, InstalledFiles &files, InstallHost &host)
{
    // Filled by the walk and entered only after it ends, so a folder's own files are counted
    // before those below it.
    QStringList subFolders;
    const bool goOn = platform::walkFolder(
        hostFolder,
        [&files, &host](qint64 size) {
            files.sum += static_cast<double>(size);
            ++files.count;
            // Tested after the increment, so the first file is judged as number 1.
            if (IntegrityMovesBar(files.count, files.barMaximum))
                host.setCurrentValue(files.count);
            return host.yield();
        },
        subFolders);
    if (!goOn)
        return false;
    for (const QString &sub : subFolders) {
        if (!countHostFolder(sub, files, host))
            return false;
    }
    return true;
}

} // namespace

bool CountInstalledFiles(const QString &folder, InstalledFiles &files, InstallHost &host)
{
    const QString hostFolder = platform::toHost(platform::withTrailingBackslash(folder));
    // A missing folder counts as no files rather than as a stop. The totals stay 0, which
    // CheckFileIntegrity then reports as a mismatch, since it counts only when both expected
    // values are non-zero.
    if (hostFolder.isEmpty() || !QFileInfo(hostFolder).isDir())
        return true;
    return countHostFolder(hostFolder, files, host);
}

bool CheckFileIntegrity(InstallHost &host)
{
    InstallerState &state = host.state();
    host.setPhaseRunning(PhaseRow::P4Integrity);
    host.setCurrentOperation(QStringLiteral("Control file integrity"));

    const QString general = QStringLiteral("General");
    // Held as a double, which represents whole byte counts exactly up to 2^53, so the plain !=
    // below needs no tolerance in that range.
    const double required = common::LeadingNumber(
        common::ReadIni(state.SifFile, general, QStringLiteral("RequiredDiskSpace"), QStringLiteral("0")));
    const qint32 number = common::LeadingWhole32(
        common::ReadIni(state.SifFile, general, QStringLiteral("FileNumberCheck"), QStringLiteral("0")));
    bool passed = true;
    // Both values must be given: a missing key reads as "0", and then nothing is counted and the
    // check passes.
    if (required != 0 && number != 0) {
        host.setCurrentValue(0);
        host.setCurrentRange(number);
        InstalledFiles files;
        files.barMaximum = number;
        // Leaves at once, with no message and the phase row still marked as running.
        if (!CountInstalledFiles(state.ScenFolder, files, host))
            return false;
        // Size is judged first, so the count decides only when the sizes agree. With 3000 bytes in
        // 3 files expected, 2 files of 2000 bytes in total give the size message; 2 files of 3000
        // bytes, where an empty one is missing, give the number message.
        QString reason;
        if (files.sum != required)
            reason = QStringLiteral("The size of the installed files are different from the value in the SIF file.");
        else if (files.count != number)
            reason = QStringLiteral("The number of the installed files are different from the value in the SIF file.");
        if (!reason.isEmpty()) {
            passed = false;
            platform::showMessage(reason + QStringLiteral("\r\nThe scenery was not successfully installed."),
                                  QStringLiteral("Error installing ") + host.inputs().sceneryName,
                                  platform::Icon::Critical);
            state.LibraryChanged = false;
        }
    }

    // Reached after a mismatch as well as a pass: the row is closed either way, and the return
    // value carries the result.
    host.setCurrentOperation(QString());
    host.setPhaseDone(PhaseRow::P4Integrity);
    host.repaint();
    return passed;
}

} // namespace installer
