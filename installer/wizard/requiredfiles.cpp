/*
 * Checks what a SIF needs before anything is installed: files that must be at hand and sceneries
 * that must already be in the library. Required files move from reqLst to addedLst, first by a
 * look beside the SIF, then by hand through LocateRequiredFile, and Next stays disabled until
 * reqLst is empty. The two scenery tests run later, when the simulator page is left, and each
 * opens and closes the library itself. Rows live in the page model; m_state holds how far the file
 * list has come.
 */
#include "installer/wizard/wizardcontroller.h"

#include "common/fileprobe.h"
#include "common/numbers.h"
#include "common/pathtext.h"
#include "common/profile.h"
#include "installer/wizard/reqscencontroller.h"
#include "installer/wizard/wizardhost.h"
#include "library/scenerylibrary.h"
#include "platform/prompts.h"

namespace installer::wizard {

namespace {

const QString kReqLst = QStringLiteral("reqLst");
const QString kAddedLst = QStringLiteral("addedLst");
const QString kReqScenLst = QStringLiteral("reqScenLst");

// The library matches a size of 0 or less to a file of any size; a size here that is not a
// number (or is 0) names no file, so it matches no area.
QString sceneryPathOf(library::SceneryLibrary &library, const QString &name, qint32 size)
{
    return size > 0 ? library.GetSceneryPath(name, size) : QString();
}

} // namespace

void WizardController::stepRequiredFiles()
{
    m_model.setText(QStringLiteral("nameLbl"), title());
    m_model.setText(QStringLiteral("authorLbl"),
                    common::ReadIni(sif(), QStringLiteral("general"), QStringLiteral("author"), QString()));
    // While files are missing the state stays NotBuilt, so entering the page again rebuilds both
    // lists from the SIF. Once LocateRequiredFile has set LocatedByUser the lists are kept as the
    // person left them.
    if (m_state.RequiredFilesState == RequiredFiles::NotBuilt) {
        FillRequiredFiles();
        FindPresentFiles();
        if (m_model.rows(kReqLst).isEmpty())
            m_state.RequiredFilesState = RequiredFiles::NoneMissing;
    }
    if (m_state.RequiredFilesState == RequiredFiles::NoneMissing) {
        setNextCaption(QStringLiteral("&Next >"));
        // Nothing is left to ask, so the wizard takes state 4 without showing the page, notes the
        // page as skipped and goes straight on with NextFrame.
        m_state.Skip.F4 = true;
        m_state.WizardState = 4;
        NextFrame();
        return;
    }
    // An empty list right after building has left through the branch above, so none is true here
    // when the page is entered again after the last file was located by hand.
    const bool none = m_model.rows(kReqLst).isEmpty();
    setCaption(QStringLiteral("Locate required files - ") + title());
    setNextCaption(QStringLiteral("&Next >"));
    m_model.setEnabled(QStringLiteral("nextCmd"), none);
    m_model.setValue(QStringLiteral("F3Img"), none ? 2 : 1);
    m_state.Skip.F4 = false;
    showPage(Page::F4);
    m_state.WizardState = 4;
}

void WizardController::FillRequiredFiles()
{
    QList<QStringList> rows;
    // Keys count from 1 without gaps: with File.1, File.2 and File.4 in the SIF, two rows are
    // read, because the missing File.3 ends the loop.
    for (int n = 1;; ++n) {
        QString value = common::ReadIni(sif(), QStringLiteral("RequiredFiles"),
                                        QStringLiteral("File.") + QString::number(n), QString());
        if (value.isEmpty())
            break;
        // NextToken cuts the name off the front of value, and what remains becomes column 1, the
        // address downloadCmdClick opens: "a.zip|rest" gives the row a.zip, rest.
        const QString name = common::NextToken(value, QStringLiteral("|"));
        rows << QStringList{name, value};
    }
    m_model.setRows(kReqLst, rows);
    m_model.setRows(kAddedLst, {});
}

void WizardController::FindPresentFiles()
{
    const QString folder = common::FolderOf(sif());
    bool moved = true;
    // Taking out a row makes the copy in rows stale and shifts the later indexes, so the scan
    // starts over after each move and ends with a pass that finds nothing. Three rows, all
    // present, take four passes.
    while (moved) {
        moved = false;
        const QList<QStringList> rows = m_model.rows(kReqLst);
        for (int i = 0; i < rows.size(); ++i) {
            const QString path = folder + rows.at(i).value(0);
            if (common::FileExists(path, true)) {
                m_model.appendRow(kAddedLst, {rows.at(i).value(0), path});
                m_model.removeRow(kReqLst, i);
                moved = true;
                break;
            }
        }
    }
}

void WizardController::findCmdClick()
{
    if (m_model.rows(kReqLst).isEmpty())
        return;
    // With no row selected the first one is taken; the list is known not to be empty, so the index
    // used below is valid.
    if (m_model.currentRow(kReqLst) < 0)
        m_model.setCurrentRow(kReqLst, 0);
    const int row = m_model.currentRow(kReqLst);
    const QString name = m_model.rows(kReqLst).at(row).value(0);
    platform::FileRequest request;
    request.title = QStringLiteral("Open required file");
    request.filter = QStringLiteral("Required file (") + name + QStringLiteral(") | ") + name;
    const QString chosen = platform::prompts().openFile(request);
    if (!chosen.isEmpty())
        LocateRequiredFile(row, chosen);
}

// Moves one row to addedLst and returns true, or leaves both lists alone and returns false. Later
// rows move up by one on success, so a caller must not go on using indexes it took before the
// call.
bool WizardController::LocateRequiredFile(int row, const QString &path)
{
    if (row < 0 || row >= m_model.rows(kReqLst).size())
        return false;
    if (!common::FileExists(path, true)) {
        platform::showMessage(QStringLiteral("Error opening ") + path, QStringLiteral("Error"),
                              platform::Icon::Critical);
        return false;
    }
    // Appended before the removal, because the name is still read from the row that is about to
    // go.
    m_model.appendRow(kAddedLst, {m_model.rows(kReqLst).at(row).value(0), path});
    m_model.removeRow(kReqLst, row);
    if (m_model.rows(kReqLst).isEmpty()) {
        m_model.setValue(QStringLiteral("F3Img"), 2);
        m_model.setEnabled(QStringLiteral("nextCmd"), true);
        m_state.RequiredFilesState = RequiredFiles::LocatedByUser;
    }
    return true;
}

void WizardController::downloadCmdClick()
{
    if (m_model.rows(kReqLst).isEmpty())
        return;
    if (m_model.currentRow(kReqLst) < 0)
        m_model.setCurrentRow(kReqLst, 0);
    const QString address = m_model.rows(kReqLst).at(m_model.currentRow(kReqLst)).value(1);
    if (address.isEmpty()) {
        platform::showMessage(QStringLiteral("No download-link available in this SIF file!"),
                              QStringLiteral("No download"), platform::Icon::Exclamation);
        return;
    }
    m_host.openDocument(address, true);
}

// True means the installation may go on: the SIF has no SceneryID, or the library holds no such
// area. False follows the message that the scenery is already there.
bool WizardController::AlreadyInstalledTest()
{
    QString id = common::ReadIni(sif(), QStringLiteral("General"), QStringLiteral("SceneryID"), QString());
    if (id.isEmpty())
        return true;
    const QString name = common::NextToken(id, QStringLiteral("|"));
    const qint32 size = common::LeadingWhole32(common::NextToken(id, QStringLiteral("|")));

    m_host.showAnalysing();
    // pumpEvents delivers waiting clicks, so Next is disabled first; otherwise a click could enter
    // the same step again while the library is being read.
    m_model.setEnabled(QStringLiteral("nextCmd"), false);
    m_host.pumpEvents();
    m_library.LoadSceneryCFG(m_model.text(QStringLiteral("FSPathTxt")) + QStringLiteral("scenery.cfg"));
    const QString found = sceneryPathOf(m_library, name, size);
    m_host.hideAnalysing();
    m_model.setEnabled(QStringLiteral("nextCmd"), true);
    m_host.pumpEvents();
    m_library.CloseSceneryCFG();
    if (found.isEmpty())
        return true;
    platform::showMessage(m_model.text(QStringLiteral("nameLbl"))
                              + QStringLiteral(" is already installed to this version of Flight Simulator."),
                          QStringLiteral("Scenery already installed"), platform::Icon::Exclamation);
    return false;
}

void WizardController::FillRequiredScenery()
{
    QList<QStringList> rows;
    for (int n = 1;; ++n) {
        QString value = common::ReadIni(sif(), QStringLiteral("RequiredScenery"),
                                        QStringLiteral("Scenery.") + QString::number(n), QString());
        if (value.isEmpty())
            break;
        // The columns are name, size, title and address, in the order RequiredSceneryTest reads
        // them.
        QStringList row;
        for (int column = 0; column < 4; ++column)
            row << common::NextToken(value, QStringLiteral("|"));
        rows << row;
    }
    m_model.setRows(kReqScenLst, rows);
}

bool WizardController::RequiredSceneryTest()
{
    FillRequiredScenery();
    m_library.LoadSceneryCFG(m_model.text(QStringLiteral("FSPathTxt")) + QStringLiteral("scenery.cfg"));
    for (const QStringList &row : m_model.rows(kReqScenLst)) {
        if (!sceneryPathOf(m_library, row.value(0), common::LeadingWhole32(row.value(1))).isEmpty())
            continue;
        ReqScenController dialog(m_host, m_model.text(QStringLiteral("nameLbl")), row.value(2), row.value(3));
        m_host.showRequiredScenery(dialog);
        // The first missing scenery ends the test, so with two missing only one dialog appears.
        // The library is closed before the wizard is reset or ended, and the loop must not go on
        // after either.
        m_library.CloseSceneryCFG();
        if (dialog.StartNew())
            ResetWizard(false);
        else
            EndProgram(false);
        return false;
    }
    m_library.CloseSceneryCFG();
    return true;
}

} // namespace installer::wizard
