/*
 * Answers prompts without waiting for anyone: each prompt method prints one line through print()
 * and returns at once. The answer depends on the request alone, so a null stream silences the
 * output but changes no result. File and folder dialogs print only their title and return an empty
 * string.
 */
#include "platform/silentprompts.h"

namespace platform {

namespace {

// One prompt, one line: "\r\n", "\n" and "\r" each become one blank.
QString oneLine(QString text)
{
    // The pair goes first; otherwise "a\r\nb" would give two blanks instead of one.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

} // namespace

void SilentPrompts::print(const QString &caption, const QString &text)
{
    if (!m_out)
        return;
    const QByteArray line = (oneLine(caption) + QStringLiteral(": ") + oneLine(text)).toLocal8Bit();
    std::fprintf(m_out, "%s\n", line.constData());
    std::fflush(m_out);
}

Answer SilentPrompts::message(const MessageRequest &request)
{
    print(request.caption, request.text);
    const QList<Answer> answers = answersOf(request.buttons);
    if (request.asksAction) {
        // Nobody is there to insert the disc: decline.
        if (answers.contains(Answer::Cancel))
            return Answer::Cancel;
        if (answers.contains(Answer::No))
            return Answer::No;
        // A box with neither Cancel nor No gets its last button, which needs a non-empty list.
        return answers.last();
    }
    return defaultAnswer(request.buttons, request.defaultButton);
}

QString SilentPrompts::input(const InputRequest &request)
{
    print(request.title, request.prompt);
    return request.defaultText;
}

QString SilentPrompts::openFile(const FileRequest &request)
{
    print(request.title, QString());
    return {};
}

QString SilentPrompts::saveFile(const FileRequest &request)
{
    print(request.title, QString());
    return {};
}

QString SilentPrompts::chooseFolder(const FolderRequest &request)
{
    print(request.title, QString());
    return {};
}

} // namespace platform
