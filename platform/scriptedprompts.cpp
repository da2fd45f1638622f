/*
 * Plays back queued answers to prompts and keeps a log of the requests. Each of the five prompt
 * methods appends its record first and then takes at most one entry from the queue, so a prompt is
 * logged even when nothing was queued for it. Answers and texts share that one queue, so they must
 * be queued in the order in which the prompts will come.
 */
#include "platform/scriptedprompts.h"

#include <QDebug>

namespace platform {

QList<MessageRequest> ScriptedPrompts::messages() const
{
    QList<MessageRequest> list;
    for (const Record &r : m_records) {
        if (r.kind == Kind::Message)
            list.append(r.message);
    }
    return list;
}

QStringList ScriptedPrompts::messageTexts() const
{
    QStringList texts;
    for (const Record &r : m_records) {
        if (r.kind == Kind::Message)
            texts.append(r.message.text);
    }
    return texts;
}

Answer ScriptedPrompts::message(const MessageRequest &request)
{
    Record record{Kind::Message, request, {}, {}, {}};
    m_records.append(record);
    if (!m_answers.isEmpty()) {
        // The entry is gone even when its type does not fit: with a text and then Answer::No
        // queued, a first message box drops the text and gets its default, and the next box gets
        // No.
        const QVariant next = m_answers.dequeue();
        if (next.typeId() == QMetaType::Int)
            return static_cast<Answer>(next.toInt());
        qWarning() << "ScriptedPrompts: a text was queued but a message box came:" << request.text;
    }
    return defaultAnswer(request.buttons, request.defaultButton);
}

QString ScriptedPrompts::nextText()
{
    if (m_answers.isEmpty())
        return {};
    const QVariant next = m_answers.dequeue();
    if (next.typeId() == QMetaType::QString)
        return next.toString();
    qWarning() << "ScriptedPrompts: an answer was queued but a text prompt came";
    return {};
}

QString ScriptedPrompts::input(const InputRequest &request)
{
    m_records.append(Record{Kind::Input, {}, request, {}, {}});
    return nextText();
}

QString ScriptedPrompts::openFile(const FileRequest &request)
{
    m_records.append(Record{Kind::OpenFile, {}, {}, request, {}});
    return nextText();
}

QString ScriptedPrompts::saveFile(const FileRequest &request)
{
    m_records.append(Record{Kind::SaveFile, {}, {}, request, {}});
    return nextText();
}

QString ScriptedPrompts::chooseFolder(const FolderRequest &request)
{
    m_records.append(Record{Kind::ChooseFolder, {}, {}, {}, request});
    return nextText();
}

} // namespace platform
