#pragma once

#include "platform/prompts.h"

#include <QStringList>

// Passes every prompt on and keeps the captions of the message boxes, so that a caller can tell
// whether an operation that reports only through its messages failed.
class PromptWatch : public platform::Prompts {
public:
    explicit PromptWatch(platform::Prompts &inner) : m_inner(inner) {}
    platform::Prompts &inner() const { return m_inner; }
    bool sawCaption(const QString &caption) const { return m_captions.contains(caption); }
    void forget() { m_captions.clear(); }

    platform::Answer message(const platform::MessageRequest &request) override
    {
        m_captions << request.caption;
        return m_inner.message(request);
    }
    QString input(const platform::InputRequest &request) override { return m_inner.input(request); }
    QString openFile(const platform::FileRequest &request) override { return m_inner.openFile(request); }
    QString saveFile(const platform::FileRequest &request) override { return m_inner.saveFile(request); }
    QString chooseFolder(const platform::FolderRequest &request) override
    {
        return m_inner.chooseFolder(request);
    }

private:
    platform::Prompts &m_inner;
    QStringList m_captions;
};

// The captions of the library's load and save failures.
inline const QString kLoadErrorCaption = QStringLiteral("Error in LoadSceneryCFG");
inline const QString kSaveErrorCaption = QStringLiteral("Error in SaveSceneryCFG");
