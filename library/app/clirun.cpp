/*
 * Carries out one parsed command on a scenery.cfg and returns the exit status. Run translates the
 * paths to Windows form, takes a lock if the command will change the file, loads the library, then
 * prints or saves. Results go to out and messages to err, and both are flushed before the status
 * is returned.
 */
#include "library/app/clirun.h"

#include "library/scenerycfglock.h"
#include "library/scenerylibrary.h"
#include "platform/drivemap.h"

#include <optional>

namespace library::app {

namespace {
using Kind = CliCommand::Kind;

// Lives for one command and keeps references only, so the command and both streams must outlast
// it.
class Run {
public:
    Run(const CliCommand &command, QTextStream &out, QTextStream &err) : m_command(command), m_out(out), m_err(err) {}

    int exec();

private:
    bool resolve(const QString &hostPath, QString &windows);
    bool load(const QString &saveAs);
    bool save(bool backup, const QString &saveAs = QString());
    void list();

    const CliCommand &m_command;
    QTextStream &m_out;
    QTextStream &m_err;
    library::SceneryLibrary m_library;
    std::optional<library::SceneryCfgLock> m_lock;
};

// On failure windows is left empty and the reason has been written to m_err.
bool Run::resolve(const QString &hostPath, QString &windows)
{
    windows = platform::argumentToWindows(hostPath);
    if (!windows.isEmpty())
        return true;
    m_err << "ombrix: " << hostPath << " lies on no drive of the drive map\n";
    m_err.flush();
    return false;
}

// Without --fs, fs goes to the library empty.
bool Run::load(const QString &saveAs)
{
    QString cfg, fs;
    if (!resolve(m_command.cfg, cfg))
        return false;
    if (!m_command.fs.isEmpty() && !resolve(m_command.fs, fs))
        return false;
    // A change holds the lock from before the load to after the save, so that another program's
    // change in between is neither lost nor overwritten. Writing to another file changes nothing
    // that was loaded.
    const bool changes = m_command.kind == Kind::Add || (m_command.kind == Kind::Rewrite && saveAs.isEmpty())
                         || (m_command.kind == Kind::Find && m_command.remove);
    // Kept in a member so that it outlasts this function and covers the save. A plain list, or a
    // rewrite to another file, creates none.
    if (changes)
        m_lock.emplace(cfg);
    // A library that cannot be read reports that first: there is nothing to change.
    if (!m_library.LoadSceneryCFG(cfg, fs))
        return false;
    // Testing changes first matters: without a change m_lock is empty and must not be
    // dereferenced.
    if (changes && !m_lock->isLocked()) {
        m_err << "ombrix: " << m_lock->errorString() << '\n';
        m_err.flush();
        return false;
    }
    return true;
}

bool Run::save(bool backup, const QString &saveAs)
{
    return m_library.SaveSceneryCFG(backup, saveAs);
}

void Run::list()
{
    const QList<library::AreaRow> &rows = m_library.scenLst();
    for (int i = 0; i < rows.size(); ++i) {
        const library::AreaRow &row = rows.at(i);
        m_out << m_library.layerOfRow(i) << '\t' << row.columns[library::ColActive] << '\t' << row.text() << '\t'
              << row.columns[library::ColLocal] << '\t' << row.columns[library::ColRemote] << '\n';
    }
}

int Run::exec()
{
    QString saveAs;
    // Resolved before the load, because load needs the target to decide whether the loaded file
    // will change.
    if (!m_command.saveAs.isEmpty() && !resolve(m_command.saveAs, saveAs))
        return common::kExitFailed;
    if (!load(saveAs))
        return common::kExitFailed;
    switch (m_command.kind) {
    case Kind::List:
        list();
        return common::kExitOk;
    case Kind::Rewrite:
        return save(m_command.backup, saveAs) ? common::kExitOk : common::kExitFailed;
    case Kind::Add: {
        QString saData = m_command.saData;
        m_library.AddSceneryArea(saData, true);
        return save(true) ? common::kExitOk : common::kExitFailed;
    }
    case Kind::Find: {
        // With remove set, the area goes from the loaded library only; the file changes at the
        // save below.
        const QString path = m_library.GetSceneryPath(m_command.bgl, m_command.size, m_command.remove);
        if (!path.isEmpty())
            m_out << path << '\n';
        // Flushed before saving, so the folder found is printed even if the save fails.
        m_out.flush();
        if (m_command.remove && !path.isEmpty())
            return save(true) ? common::kExitOk : common::kExitFailed;
        // Finding nothing is no failure: nothing is printed, nothing is saved and the status is
        // still 0.
        return common::kExitOk;
    }
    default:
        return common::kExitUsage;
    }
}
} // namespace

int runCommand(const CliCommand &command, QTextStream &out, QTextStream &err)
{
    Run run(command, out, err);
    const int status = run.exec();
    out.flush();
    err.flush();
    return status;
}

} // namespace library::app
