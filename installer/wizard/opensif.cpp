/*
 * Opens the chosen file, either a SIF text file or a package that holds one, and leads on to the
 * licence and readme pages. OpenSif tells the two kinds apart; OpenPackage unpacks a package into
 * the payload folder and switches the wizard to the SIF found there, so the later steps read both
 * kinds alike. m_state.FromPackage and m_state.PayloadFolder record where the payload lies.
 * stepLicence and stepReadme show their page only if the SIF names a text file that exists, and
 * otherwise pass straight on through NextFrame.
 */
#include "installer/wizard/wizardcontroller.h"

#include "common/cleantempfolder.h"
#include "common/fileprobe.h"
#include "common/pathtext.h"
#include "common/profile.h"
#include "installer/engine/divcommands.h"
#include "installer/wizard/wizardhost.h"
#include "package/packagemagic.h"
#include "package/packagereader.h"
#include "platform/codepage.h"
#include "platform/drivemap.h"
#include "platform/fileops.h"
#include "platform/prompts.h"
#include "platform/regularfile.h"

#include <QFile>

namespace installer::wizard {

namespace {

constexpr qint64 kTextPiece = 30720;

// Opens a host path for reading when it is a regular file (a FIFO or device would hang or never end).
bool openRegular(QFile &file, const QString &windowsPath)
{
    return platform::openRegularFile(file, platform::toHost(windowsPath));
}

} // namespace

void WizardController::stepOpenSif()
{
    if (OpenSif()) {
        stepLicence();
        return;
    }
    // When the program is already ending, for example after a package that could not be read, the
    // request to pick another file would be out of place.
    if (m_ending)
        return;
    platform::showMessage(QStringLiteral("Please select a proper Scenery Install File"),
                          QStringLiteral("Select SIF file"), platform::Icon::Exclamation);
}

bool WizardController::OpenSif()
{
    const QString file = sif();
    if (!common::FileExists(file, true))
        return false;
    // Cleared first, so a plain SIF opened after a package does not inherit the flag; the package
    // branch and the folder test below set it again.
    m_state.FromPackage = false;
    if (package::BeginsWithPackageMagic(file))
        return OpenPackage(file);
    if (common::ReadIni(file, QStringLiteral("general"), QStringLiteral("filetype"), QString()).toLower()
        != QLatin1String("scenery install file"))
        return false;
    // The SIF text file unpacked from a package, opened again from page F2: its payload lies
    // beside it in the payload folder, which the run must use rather than empty.
    if (!m_state.PayloadFolder.isEmpty() && common::SameFolder(m_state.PayloadFolder, common::FolderOf(file)))
        m_state.FromPackage = true;
    return true;
}

// A package that cannot be read or unpacked ends the program. One that unpacks but holds no SIF
// only returns false, so stepOpenSif asks for another file.
bool WizardController::OpenPackage(const QString &package)
{
    package::PackageIndex index;
    if (!package::ReadPackageIndex(package, index)) {
        // A corrupt package ends the program after the reader's message.
        EndProgram(false);
        return false;
    }
    QList<QStringList> rows;
    for (const package::PackageEntry &entry : index)
        rows << QStringList{entry.name, QString::number(entry.size), QString::number(entry.dataPosition)};
    m_model.setRows(QStringLiteral("SIFLst"), rows);

    m_state.PayloadFolder = common::GetTempFolder() + QStringLiteral("Torvex_Temp");
    // Cleaned before unpacking, since the search for *.sif below takes the first match and could
    // otherwise find one left by an earlier package.
    common::CleanTempFolder(m_state.PayloadFolder);
    MakeFolderTree(m_state.PayloadFolder);
    if (!package::ExtractPackage(package, index, m_state.PayloadFolder, package::PackageReader::Installer,
                                 m_host.extractProgress())) {
        EndProgram(false);
        return false;
    }
    const QStringList sifs = platform::matchingFiles(platform::toHost(m_state.PayloadFolder), QStringLiteral("*.sif"));
    if (sifs.isEmpty())
        return false;
    setSifText(m_state.PayloadFolder + sifs.first());
    m_state.FromPackage = true;
    return true;
}

void WizardController::stepLicence()
{
    const QString folder = common::FolderOf(sif());
    // Without an InstallPicture key the name becomes XX; if the folder has no such file, the empty
    // path selects the default side picture.
    const QString picture = common::ReadIni(sif(), QStringLiteral("general"), QStringLiteral("InstallPicture"),
                                            QStringLiteral("XX"));
    m_model.setSidePicture(common::FileExists(folder + picture, true) ? folder + picture : QString());

    QString licence = common::ReadIni(sif(), QStringLiteral("general"), QStringLiteral("license"), QString());
    // Joined only when the key has a value, as the folder alone is not a licence file.
    if (!licence.isEmpty())
        licence = folder + licence;
    if (common::FileExists(licence, true)) {
        LoadTextFile(QStringLiteral("licenseTxt"), licence);
        setCaption(QStringLiteral("License Agreement - ") + title());
        setNextCaption(QStringLiteral("&Agree >"));
        m_state.Skip.F3 = false;
        showPage(Page::F3);
        m_state.WizardState = 3;
        return;
    }
    // The state becomes 3 although F3 is not shown, so NextFrame goes on from the same state as
    // after a licence that was agreed to.
    m_state.Skip.F3 = true;
    m_state.WizardState = 3;
    NextFrame();
}

// Works as stepLicence does, with page F31 and state 31.
void WizardController::stepReadme()
{
    QString readme = common::ReadIni(sif(), QStringLiteral("general"), QStringLiteral("readme"), QString());
    if (!readme.isEmpty())
        readme = common::FolderOf(sif()) + readme;
    if (common::FileExists(readme, true)) {
        LoadTextFile(QStringLiteral("readmeTxt"), readme);
        setCaption(QStringLiteral("Important Notes - ") + title());
        setNextCaption(QStringLiteral("&Next >"));
        m_state.Skip.F31 = false;
        showPage(Page::F31);
        m_state.WizardState = 31;
        return;
    }
    m_state.Skip.F31 = true;
    m_state.WizardState = 31;
    NextFrame();
}

// Replaces the control's text with the file, piece by piece: 70000 bytes arrive as 30720, 30720
// and 8560, and the next, empty read ends the loop. The text is cleared first, so a file that
// cannot be opened leaves the box empty instead of showing the previous text.
void WizardController::LoadTextFile(const QString &control, const QString &file)
{
    m_model.setText(control, QString());
    QFile in;
    if (!openRegular(in, file))
        return;
    for (;;) {
        const QByteArray piece = in.read(kTextPiece);
        if (piece.isEmpty())
            break;
        m_model.appendText(control, platform::fromAnsi(piece));
        m_host.pumpEvents();
        // Handling events may have started the ending of the program, in which case the rest of
        // the file is not wanted.
        if (m_ending)
            break;
    }
}

} // namespace installer::wizard
