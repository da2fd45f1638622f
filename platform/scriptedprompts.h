#pragma once

#include "platform/prompts.h"

#include <QList>
#include <QQueue>
#include <QVariant>

namespace platform {

// Prompts for tests: answers come from a queue, and every prompt is recorded so a test can
// assert its exact text, caption, icon and buttons. With the queue empty, a message box gets its
// default button and every other prompt "".
class ScriptedPrompts : public Prompts {
public:
    enum class Kind { Message, Input, OpenFile, SaveFile, ChooseFolder };
    struct Record {
        Kind kind;
        MessageRequest message; // Kind::Message
        InputRequest input;     // Kind::Input
        FileRequest file;       // Kind::OpenFile / SaveFile
        FolderRequest folder;   // Kind::ChooseFolder
    };

    // Queue the answer of the next message box.
    void answer(Answer a) { m_answers.enqueue(QVariant::fromValue(static_cast<int>(a))); }
    // Queue the text of the next input box, file dialog or folder chooser.
    void answerText(const QString &text) { m_answers.enqueue(QVariant::fromValue(text)); }

    const QList<Record> &records() const { return m_records; }
    QList<MessageRequest> messages() const;
    // The texts of the recorded message boxes, in order.
    QStringList messageTexts() const;
    void clear()
    {
        m_records.clear();
        m_answers.clear();
    }
    int pendingAnswers() const { return m_answers.size(); }

    Answer message(const MessageRequest &request) override;
    QString input(const InputRequest &request) override;
    QString openFile(const FileRequest &request) override;
    QString saveFile(const FileRequest &request) override;
    QString chooseFolder(const FolderRequest &request) override;

private:
    QString nextText();
    QList<Record> m_records;
    QQueue<QVariant> m_answers;
};

} // namespace platform
