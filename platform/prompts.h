#pragma once

#include <QString>
#include <QStringList>

namespace platform {

enum class Icon { None, Information, Question, Exclamation, Critical };

// Answers carry the numbers Windows gives them.
enum class Answer { None = 0, Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

enum class Buttons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };

struct MessageRequest {
    QString text;
    QString caption;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    int defaultButton = 1;   // 1, 2 or 3: which of the buttons is the default
    bool asksAction = false; // the person must do something first (insert a disc, ...)
};

struct InputRequest {
    QString prompt;
    QString title;
    QString defaultText;
};

// Filters in Windows form: "SIF files (*.sif)|*.sif|All files (*.*)|*.*".
struct FileRequest {
    QString title;
    QString filter;
    QString initialName;   // a file name, or a Windows path
    QString initialFolder; // Windows path, may be empty
};

struct FolderRequest {
    QString title;
    QString initialFolder; // Windows path, may be empty
};

// Every message box, question, input box, file dialog and folder chooser goes through here.
// Paths handed in and out are Windows paths; "" means cancelled.
class Prompts {
public:
    virtual ~Prompts() = default;
    virtual Answer message(const MessageRequest &request) = 0;
    // The text entered; "" when cancelled (as an input box gives).
    virtual QString input(const InputRequest &request) = 0;
    virtual QString openFile(const FileRequest &request) = 0;
    virtual QString saveFile(const FileRequest &request) = 0;
    virtual QString chooseFolder(const FolderRequest &request) = 0;
};

// The prompts of this process; a silent one until a program or test installs another.
// The caller keeps ownership; pass nullptr to go back to the silent one.
Prompts &prompts();
void setPrompts(Prompts *prompts);

// The answer a set of buttons gives for its default button number (1..3).
Answer defaultAnswer(Buttons buttons, int defaultButton);
// Buttons of a set, in order.
QList<Answer> answersOf(Buttons buttons);

// Shorthand for a message box through the current prompts.
Answer showMessage(const QString &text, const QString &caption, Icon icon, Buttons buttons = Buttons::Ok,
                   int defaultButton = 1, bool asksAction = false);

} // namespace platform
