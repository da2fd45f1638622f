/*
 * Hands message boxes to the installed Prompts object, or to the built-in silent one, and knows
 * which answers each button set offers. The installed pointer is shared by the whole process and
 * not owned, so it must be reset before its object is destroyed.
 */
#include "platform/prompts.h"

#include "platform/silentprompts.h"

namespace platform {

namespace {

struct PromptsState {
    SilentPrompts silent;
    Prompts *installed = nullptr;
};

PromptsState &state()
{
    static PromptsState s;
    return s;
}

} // namespace

Prompts &prompts()
{
    PromptsState &s = state();
    return s.installed ? *s.installed : s.silent;
}

void setPrompts(Prompts *prompts)
{
    state().installed = prompts;
}

QList<Answer> answersOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return {Answer::Ok};
    case Buttons::OkCancel:
        return {Answer::Ok, Answer::Cancel};
    case Buttons::AbortRetryIgnore:
        return {Answer::Abort, Answer::Retry, Answer::Ignore};
    case Buttons::YesNoCancel:
        return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::YesNo:
        return {Answer::Yes, Answer::No};
    case Buttons::RetryCancel:
        return {Answer::Retry, Answer::Cancel};
    }
    // Reached only by a value outside the enumeration; it keeps the list non-empty, as first() in
    // defaultAnswer() needs.
    return {Answer::Ok};
}

Answer defaultAnswer(Buttons buttons, int defaultButton)
{
    const QList<Answer> answers = answersOf(buttons);
    // Button numbers count from 1: for YesNoCancel, 2 gives No. A number outside the set, such as
    // 3 for YesNo, gives the first answer, Yes.
    if (defaultButton < 1 || defaultButton > answers.size())
        return answers.first();
    return answers.at(defaultButton - 1);
}

Answer showMessage(const QString &text, const QString &caption, Icon icon, Buttons buttons, int defaultButton,
                   bool asksAction)
{
    MessageRequest request;
    request.text = text;
    request.caption = caption;
    request.icon = icon;
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    request.asksAction = asksAction;
    return prompts().message(request);
}

} // namespace platform
