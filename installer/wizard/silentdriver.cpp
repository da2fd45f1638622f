/*
 * Runs the whole wizard unattended. RunSilent installs the silent prompts and builds a Driver,
 * which starts the controller and then, page by page, applies the options with prepare and presses
 * Next with NextFrame until state 10, a refusal or the end of the program. SilentHost takes the
 * place of the window, and SilentLog prints what the controller and its page model signal. The
 * prompts have to be in place for the Driver's whole life, since the wizard steps report through
 * them.
 */
#include "installer/wizard/silentdriver.h"

#include "common/exitcodes.h"
#include "installer/wizard/reqscencontroller.h"
#include "installer/wizard/wizardcontroller.h"
#include "installer/wizard/wizardhost.h"
#include "library/scenerylibrary.h"
#include "package/packagereader.h"
#include "platform/drivemap.h"
#include "platform/events.h"
#include "platform/silentprompts.h"
#include "platform/terminal.h"
#include "platform/terminationsignals.h"
#include "platform/trailingbackslash.h"

#include <QFileInfo>

namespace installer::wizard {

namespace {

// One line of standard output per phase and operation; a terminal also gets the overall bar,
// redrawn in place.
class SilentLog {
public:
    explicit SilentLog(FILE *out) : m_out(out), m_terminal(platform::isTerminal(out)) {}

    // Drops an empty text and a repeat of the line before it, so a label set twice to the same
    // text prints once; A, A, B, A comes out as A, B, A. An open bar is ended first, so the text
    // starts on a line of its own.
    void line(const QString &text)
    {
        if (text.isEmpty() || text == m_last)
            return;
        endBar();
        m_last = text;
        std::fprintf(m_out, "%s\n", text.toLocal8Bit().constData());
        // Flushed at once, so a reader behind a pipe sees each phase when it starts and not when
        // the buffer fills.
        std::fflush(m_out);
    }
    void overall(double value)
    {
        // The fraction is cut off, so 41.2 and 41.9 both count as 41 and the bar is drawn once for
        // them.
        const int percent = int(value);
        if (!m_terminal || percent == m_percent)
            return;
        m_percent = percent;
        m_barShown = true;
        std::fprintf(m_out, "\r[%3d%%]", percent);
        std::fflush(m_out);
    }
    // Leaves the bar's line and forgets its percentage. Without the reset to -1, a bar at 41 that
    // was interrupted by a line would stay away until the value reached 42.
    void endBar()
    {
        if (m_barShown)
            std::fprintf(m_out, "\n");
        m_barShown = false;
        m_percent = -1;
    }

private:
    FILE *m_out;
    bool m_terminal;
    bool m_barShown = false;
    int m_percent = -1;
    QString m_last;
};

// Reduces unpacking to the single line printed by begin; sizes and steps are ignored.
class SilentExtractProgress : public package::ExtractProgress {
public:
    explicit SilentExtractProgress(SilentLog &log) : m_log(log) {}
    void begin(qint64) override { m_log.line(QStringLiteral("Extracting SIF file")); }
    void setValue(qint64) override {}
    void end() override {}

private:
    SilentLog &m_log;
};

// The window's dialogs answered as the options and the defaults say; nothing is opened or started.
class SilentHost : public WizardHost {
public:
    SilentHost(SilentLog &log, platform::Prompts &prompts) : m_log(log), m_prompts(prompts), m_extract(log) {}

    void RegisterSifType(const QString &) override {}
    package::ExtractProgress *extractProgress() override { return &m_extract; }
    void showAnalysing() override { m_log.line(QStringLiteral("Analysing Scenery Library")); }
    void hideAnalysing() override {}
    // The dialog becomes one message built from its own texts. exitCmdClick leaves StartNew false,
    // so RequiredSceneryTest goes on to EndProgram and not to ResetWizard.
    void showRequiredScenery(ReqScenController &dialog) override
    {
        platform::MessageRequest request;
        request.caption = dialog.caption();
        request.text = dialog.scenLbl() + QStringLiteral(" requires ") + dialog.reqScenLbl()
                       + QStringLiteral(" to be installed on your computer in order to work properly.");
        m_prompts.message(request);
        // A new installation would only start the same run again: the run ends refused.
        dialog.exitCmdClick();
    }
    QString chooseFolder(const QString &) override { return QString(); }
    void openDocument(const QString &, bool) override {}
    bool startProgram(const QString &, const QString &) override { return false; }
    void showHelp(const QString &, int) override {}
    void repaint() override {}
    void pumpEvents() override { platform::pumpEvents(); }
    void endProgram() override {}

private:
    SilentLog &m_log;
    platform::Prompts &m_prompts;
    // Owned here and handed out by pointer from extractProgress, so the pointer is good only as
    // long as the host lives.
    SilentExtractProgress m_extract;
};

// The Windows path of a host path; "" after a message when no mapped drive holds it.
QString windowsPathOf(const QString &hostPath)
{
    const QString windows = platform::argumentToWindows(hostPath);
    // The message gives the absolute form, so a relative argument shows which folder it was
    // resolved against.
    if (windows.isEmpty())
        platform::showMessage(QStringLiteral("'%1' lies outside every drive of the drive map. "
                                             "Map a drive that holds it (TORVEX_DRIVES or the Wine prefix).")
                                  .arg(QFileInfo(hostPath).absoluteFilePath()),
                              QStringLiteral("Path not on a drive"), platform::Icon::Exclamation);
    return windows;
}

// Ties one run together: it owns the host, the library and the wizard, and holds references to the
// options, the log and the prompts, which must outlive it.
class Driver {
public:
    Driver(const SilentOptions &options, SilentLog &log, platform::Prompts &prompts)
        : m_options(options), m_log(log), m_prompts(prompts), m_host(log, prompts), m_wizard(m_host, m_library)
    {
        // Connected in the constructor, before run calls Start, so phases signalled during the
        // start-up are printed too.
        QObject::connect(&m_wizard, &WizardController::phaseStarted,
                         [this](PhaseRow row) { m_log.line(phaseText(row)); });
        // The signal carries just the control's name; the text or value is read back from the
        // model at that moment. Changes to other controls print nothing.
        QObject::connect(&m_wizard.model(), &PageModel::controlChanged, [this](const QString &name) {
            if (name == QLatin1String("curOpLbl"))
                m_log.line(m_wizard.model().text(name));
            else if (name == QLatin1String("overallProg"))
                m_log.overall(m_wizard.model().control(name).value);
        });
        // Asked to end, the wizard takes away what it made, as an abort does.
        QObject::connect(&m_termination, &platform::TerminationSignals::received, [this](int signalNumber) {
            // The process ends here only when EndOnTermination returns true; otherwise control
            // goes back to the wizard.
            if (m_wizard.EndOnTermination())
                platform::TerminationSignals::endProcess(signalNumber);
        });
    }

    int run(const QString &programFolder)
    {
        const QString sif = windowsPathOf(m_options.sif);
        if (sif.isEmpty())
            return common::kExitFailed;
        StartOptions start;
        start.programFolder = programFolder;
        start.commandLine = sif;
        start.consumeFzStart = false;
        start.registerSifType = false;
        if (!m_wizard.Start(start))
            return common::kExitFailed; // another instance runs: its payload folder is not ours to clean
        const int status = drive();
        m_log.endBar();
        // The status is already fixed, so this clean-up cannot change the exit code. It is left
        // out when the wizard is ending by itself.
        if (!m_wizard.isEnding())
            m_wizard.AbortProgram();
        return status;
    }

private:
    int drive()
    {
        // The start-up ran the state-2 step: still on F2, the SIF was refused.
        if (m_wizard.wizardState() == 2)
            return common::kExitFailed;
        // One turn settles one page. A state that has not changed after NextFrame, with the wizard
        // not ending, means the step refused, and leaving at once keeps the loop from repeating
        // that refusal for ever. With a wrong --sim folder, for example, stepLeaveSimulatorPage
        // shows its message, the state stays 5 and the run fails.
        while (!m_wizard.isEnding() && m_wizard.wizardState() != 10) {
            const qint16 state = m_wizard.wizardState();
            if (!prepare(state))
                return common::kExitFailed;
            m_wizard.NextFrame();
            if (m_wizard.wizardState() == state && !m_wizard.isEnding())
                return common::kExitFailed; // a refusal: its message has gone to standard error
        }
        if (m_wizard.wizardState() != 10)
            return common::kExitFailed;
        m_log.endBar();
        m_log.line(m_wizard.model().text(QStringLiteral("infoLbl1")));
        // Reaching the completion page is not enough for kExitOk; the controller must also report
        // success.
        return m_wizard.installationSucceeded() ? common::kExitOk : common::kExitFailed;
    }

    static QString phaseText(PhaseRow row)
    {
        switch (row) {
        case PhaseRow::P1Prepare:
            return QStringLiteral("Prepare installation");
        case PhaseRow::P2FileProcessing:
            return QStringLiteral("File processing");
        case PhaseRow::P4Integrity:
            return QStringLiteral("Control file integrity");
        case PhaseRow::P3Library:
            return QStringLiteral("Update Scenery Library");
        }
        // A value outside the four rows gives an empty text, which SilentLog::line drops.
        return QString();
    }

    // Only reports; the caller still has to return false to stop the run.
    void refuse(const QString &caption, const QString &text)
    {
        platform::MessageRequest request;
        request.caption = caption;
        request.text = text;
        request.icon = platform::Icon::Exclamation;
        m_prompts.message(request);
    }

    // The choices of the options on the page of this state, before Next is pressed.
    bool prepare(qint16 state)
    {
        // False is returned only after a message, from refuse or windowsPathOf, so drive can end
        // the run without adding one. States with no options of their own return true.
        PageModel &model = m_wizard.model();
        switch (state) {
        case 4: {
            for (const auto &[name, path] : m_options.locate) {
                // LocateRequiredFile takes the matched row out of the list being walked, so the
                // break must follow it; neither the row nor the index may be used afterwards. A
                // NAME that matches no row, such as a file already found beside the SIF, changes
                // nothing.
                const QList<QStringList> &rows = model.rows(QStringLiteral("reqLst"));
                for (int row = 0; row < rows.size(); ++row) {
                    if (rows.at(row).value(0).compare(name, Qt::CaseInsensitive) != 0)
                        continue;
                    const QString windows = windowsPathOf(path);
                    if (!windows.isEmpty())
                        m_wizard.LocateRequiredFile(row, windows);
                    break;
                }
            }
            // Read afresh after the moves, so it also holds files whose given path was refused.
            // All names go into one message, as in "a.zip, b.zip".
            QStringList missing;
            for (const QStringList &row : model.rows(QStringLiteral("reqLst")))
                missing << row.value(0);
            if (!missing.isEmpty()) {
                refuse(QStringLiteral("Locate required files"),
                       QStringLiteral("The installation requires %1, which is not beside the SIF file. "
                                      "Give it with --locate NAME=PATH.")
                           .arg(missing.join(QStringLiteral(", "))));
                return false;
            }
            return true;
        }
        case 5:
            // The version comes before --sim: selecting one runs DetectSimulatorFolder, which
            // writes the proposed folder over the path and would wipe out the one given. Where the
            // SIF has disabled an option, its click does nothing.
            if (m_options.fs2000)
                m_wizard.optFS2000Click();
            else if (m_options.fs2002)
                m_wizard.optFS2002Click();
            if (!m_options.sim.isEmpty()) {
                const QString sim = windowsPathOf(m_options.sim);
                if (sim.isEmpty())
                    return false;
                m_wizard.setFsPathText(platform::withTrailingBackslash(sim));
            }
            return true;
        case 6:
            if (!m_options.target.isEmpty()) {
                if (!model.isEnabled(QStringLiteral("advOpt"))) {
                    refuse(QStringLiteral("Advanced installation"),
                           QStringLiteral("This SIF file does not allow advanced installation, so --target "
                                          "cannot choose its scenery folder."));
                    return false;
                }
                // Mapped before the page is touched, so a path on no drive leaves the advanced
                // option as it was.
                const QString target = windowsPathOf(m_options.target);
                if (target.isEmpty())
                    return false;
                m_wizard.advOptClick(true);
                m_wizard.setScenFolderText(target);
            }
            return true;
        default:
            return true;
        }
    }

    const SilentOptions &m_options;
    SilentLog &m_log;
    platform::Prompts &m_prompts;
    // The host and the library must stay declared before m_wizard, which is built from both and
    // has to be destroyed before them.
    SilentHost m_host;
    library::SceneryLibrary m_library;
    WizardController m_wizard;
    platform::TerminationSignals m_termination;
};

} // namespace

int RunSilent(const SilentOptions &options, const QString &programFolder, FILE *out, FILE *err)
{
    SilentLog log(out);
    platform::SilentPrompts prompts(err);
    platform::setPrompts(&prompts);
    // The inner block destroys the Driver, and the wizard with it, while the prompts are still
    // installed. After that the pointer to the local prompts is withdrawn before they go out of
    // scope.
    int status = common::kExitFailed;
    {
        Driver driver(options, log, prompts);
        status = driver.run(programFolder);
    }
    platform::setPrompts(nullptr);
    return status;
}

} // namespace installer::wizard
