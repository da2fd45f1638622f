#pragma once

#include "platform/prompts.h"

class QWidget;

namespace platform {

// Prompts as Qt dialogs, parented to the modal dialog in front when there is one (a question
// the area editor asks belongs to the editor), else to the given window (may be null).
class QtPrompts : public Prompts {
public:
    explicit QtPrompts(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }
    Answer message(const MessageRequest &request) override;
    QString input(const InputRequest &request) override;
    QString openFile(const FileRequest &request) override;
    QString saveFile(const FileRequest &request) override;
    QString chooseFolder(const FolderRequest &request) override;

private:
    QWidget *owner() const;
    QWidget *m_parent;
};

// "SIF files (*.sif)|*.sif" -> "SIF files (*.sif);;..." as Qt's dialogs take it.
QString qtFilterFromWindows(const QString &windowsFilter);

} // namespace platform
