#pragma once

#include "platform/prompts.h"

#include <cstdio>

namespace platform {

// Command-line prompts: each prompt is printed to standard error as "Caption: text" (line breaks
// as blanks) and answered with its default button; a prompt that asks the person to act is
// answered Cancel; input boxes give their default text, dialogs are cancelled.
class SilentPrompts : public Prompts {
public:
    explicit SilentPrompts(FILE *out = stderr) : m_out(out) {}
    Answer message(const MessageRequest &request) override;
    QString input(const InputRequest &request) override;
    QString openFile(const FileRequest &request) override;
    QString saveFile(const FileRequest &request) override;
    QString chooseFolder(const FolderRequest &request) override;

private:
    void print(const QString &caption, const QString &text);
    FILE *m_out;
};

} // namespace platform
