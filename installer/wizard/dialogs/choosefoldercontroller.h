#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace installer::wizard {

// One row of the folder list: the drive's root, the folders down to the current one (open), and
// the current folder's subfolders (closed), as a folder list box draws them.
struct FolderRow {
    QString name;  // "C:\" for the root, else the folder's name
    QString path;  // its Windows path ("C:\" or "C:\a\b", no final "\")
    int depth = 0; // indentation
    bool open = false;
};

// The logic of chooseFolderFrm "Choose Folder": the path box, the folder list and the drive list,
// all in Windows paths through the drive map.
class ChooseFolderController : public QObject {
    Q_OBJECT
public:
    // Starts at the simulator's main folder (the text of FSPathTxt) and its drive.
    explicit ChooseFolderController(const QString &simFolder, QObject *parent = nullptr);

    static QString caption() { return QStringLiteral("Choose Folder"); }

    // txtPath, which the person may also type into.
    QString txtPath() const { return m_txtPath; }
    void setTxtPath(const QString &text);

    // The drive list: "C:", "D:", ... and how each is shown ("c: [LABEL]").
    QStringList drives() const { return m_drives; }
    QString driveText(const QString &drive) const;
    QString drive() const { return m_drive; }
    // The person picks a drive: the folder list moves to its root, or, when the drive cannot be
    // read, "Drive not available!" and the drive list goes back to the folder list's drive.
    void chooseDrive(const QString &drive);

    // The folder list.
    QString folder() const { return m_folder; }
    QList<FolderRow> folderRows() const { return m_rows; }
    int currentRow() const { return m_currentRow; }
    // The person opens a folder (a row's path, or any folder): the list moves there.
    void openFolder(const QString &windowsPath);

    // OK: the text of txtPath, which goes into scenFolderTxt.
    QString result() const { return m_txtPath; }

Q_SIGNALS:
    void txtPathChanged(const QString &text);
    void foldersChanged();
    void driveChanged(const QString &drive);

private:
    bool setFolder(const QString &windowsPath);
    void setDrive(const QString &drive);

    QString m_txtPath;
    QStringList m_drives;
    QString m_drive;
    QString m_folder;
    QList<FolderRow> m_rows;
    int m_currentRow = 0;
};

} // namespace installer::wizard
