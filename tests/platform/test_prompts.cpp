/*
 * Checks two ways of answering prompts without a window: SilentPrompts, which picks an answer by
 * rule and writes a line to a file, and ScriptedPrompts, which hands out queued answers and
 * records what was asked. Table tests first pin down which button counts as the default, since
 * both fall back on it. The later tests send requests through message(), input() and the file
 * calls, then compare the return values with the expected answers, the written text or the
 * records. One test covers the shared prompts object that setPrompts() swaps.
 */
#include "platform/prompts.h"
#include "platform/scriptedprompts.h"
#include "platform/silentprompts.h"

#include <QtTest>

#include <cstdio>

using namespace platform;

namespace {

// What a SilentPrompts wrote, read back from its file.
class Capture {
public:
    // A temporary file has no name to clean up; it disappears when the destructor closes it.
    Capture() : m_file(std::tmpfile()) {}
    ~Capture() { std::fclose(m_file); }
    FILE *file() const { return m_file; }
    QString text() const
    {
        // The stream switches from writing to reading, and C wants a flush or a reposition between
        // the two. Reading starts at the front, so a call returns the whole output so far.
        std::fflush(m_file);
        std::rewind(m_file);
        QByteArray bytes;
        char buffer[512];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0)
            bytes.append(buffer, static_cast<qsizetype>(n));
        return QString::fromLocal8Bit(bytes);
    }

private:
    FILE *m_file;
};

// Text and caption are fixed, so only the fields that decide the answer vary. scriptedQueue()
// relies on the word "Text" when it checks messageTexts().
MessageRequest request(Buttons buttons, int defaultButton, bool asksAction = false)
{
    MessageRequest r;
    r.text = "Text";
    r.caption = "Caption";
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    r.asksAction = asksAction;
    return r;
}

} // namespace

class TestPrompts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaults_data();
    void defaults();
    void silentAnswers_data();
    void silentAnswers();
    void silentOutput();
    void installedPrompts();
    void scriptedQueue();
    void scriptedWrongKind();
};

// Buttons count from 1 in the order of the set's name: for YesNo, 2 is No. A number outside the
// set falls back to the first button, so YesNo with 3 gives Yes and RetryCancel with 0 gives
// Retry.
void TestPrompts::defaults_data()
{
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<Answer>("expected");
    QTest::newRow("ok") << Buttons::Ok << 1 << Answer::Ok;
    QTest::newRow("ok, button 2 out of range") << Buttons::Ok << 2 << Answer::Ok;
    QTest::newRow("okcancel 2") << Buttons::OkCancel << 2 << Answer::Cancel;
    QTest::newRow("abort retry ignore 1") << Buttons::AbortRetryIgnore << 1 << Answer::Abort;
    QTest::newRow("abort retry ignore 2") << Buttons::AbortRetryIgnore << 2 << Answer::Retry;
    QTest::newRow("abort retry ignore 3") << Buttons::AbortRetryIgnore << 3 << Answer::Ignore;
    QTest::newRow("yes no cancel 3") << Buttons::YesNoCancel << 3 << Answer::Cancel;
    QTest::newRow("yes no 2") << Buttons::YesNo << 2 << Answer::No;
    QTest::newRow("yes no 3 out of range") << Buttons::YesNo << 3 << Answer::Yes;
    QTest::newRow("retry cancel 0") << Buttons::RetryCancel << 0 << Answer::Retry;
}

void TestPrompts::defaults()
{
    QFETCH(Buttons, buttons);
    QFETCH(int, defaultButton);
    QFETCH(Answer, expected);
    QCOMPARE(defaultAnswer(buttons, defaultButton), expected);
    // The default must also be an answer the button set can give, which ties defaultAnswer() to
    // answersOf().
    QVERIFY(answersOf(buttons).contains(expected));
}

// With asksAction set, the default button no longer counts and the last button wins.
// AbortRetryIgnore with default 2 would otherwise give Retry, but gives Ignore here. Ok has a
// single button, which is first and last at once.
void TestPrompts::silentAnswers_data()
{
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<bool>("asksAction");
    QTest::addColumn<Answer>("expected");
    QTest::newRow("default yes") << Buttons::YesNo << 1 << false << Answer::Yes;
    QTest::newRow("default no") << Buttons::YesNo << 2 << false << Answer::No;
    QTest::newRow("insert disc: cancel") << Buttons::OkCancel << 1 << true << Answer::Cancel;
    QTest::newRow("insert disc: retry/cancel") << Buttons::RetryCancel << 1 << true << Answer::Cancel;
    QTest::newRow("act, yes/no: no") << Buttons::YesNo << 1 << true << Answer::No;
    QTest::newRow("act, abort/retry/ignore: last") << Buttons::AbortRetryIgnore << 2 << true << Answer::Ignore;
    QTest::newRow("act, ok only") << Buttons::Ok << 1 << true << Answer::Ok;
}

void TestPrompts::silentAnswers()
{
    QFETCH(Buttons, buttons);
    QFETCH(int, defaultButton);
    QFETCH(bool, asksAction);
    QFETCH(Answer, expected);
    Capture out;
    // Declared after out, so it is destroyed before the file it writes to is closed.
    SilentPrompts silent(out.file());
    QCOMPARE(silent.message(request(buttons, defaultButton, asksAction)), expected);
}

void TestPrompts::silentOutput()
{
    Capture out;
    SilentPrompts silent(out.file());
    MessageRequest m = request(Buttons::Ok, 1);
    m.caption = "Error";
    // The breaks \r\n, \n and \r each become one blank, with \r\n counted as a single break, so a
    // message takes one output line.
    m.text = "First line\r\nsecond\nthird\rfourth";
    silent.message(m);
    // The default is returned as the input, but the expected output below holds only the caption
    // and the prompt, so a preset password is not printed.
    InputRequest in{"Enter the password:", "Password", "secret default"};
    QCOMPARE(silent.input(in), QStringLiteral("secret default"));
    FileRequest f{"Open SIF", "SIF files (*.sif)|*.sif", "", ""};
    QCOMPARE(silent.openFile(f), QString());
    QCOMPARE(silent.saveFile(f), QString());
    QCOMPARE(silent.chooseFolder(FolderRequest{"Choose a folder", "C:\\"}), QString());
    QCOMPARE(out.text(), QStringLiteral("Error: First line second third fourth\n"
                                        "Password: Enter the password:\n"
                                        "Open SIF: \nOpen SIF: \nChoose a folder: \n"));
}

void TestPrompts::installedPrompts()
{
    ScriptedPrompts scripted;
    // prompts() hands back this very object, not a copy, so it has to be uninstalled before
    // scripted goes out of scope.
    setPrompts(&scripted);
    scripted.answer(Answer::No);
    QCOMPARE(showMessage("Replace?", "Torvex", Icon::Question, Buttons::YesNo, 1), Answer::No);
    QCOMPARE(&prompts(), static_cast<Prompts *>(&scripted));
    // Null puts a SilentPrompts in charge again. What scripted recorded stays readable afterwards.
    setPrompts(nullptr);
    QVERIFY(dynamic_cast<SilentPrompts *>(&prompts()));
    // value(0) gives a default request if nothing was recorded, so a lost record shows up as a
    // failed comparison and not as a crash.
    const MessageRequest seen = scripted.messages().value(0);
    QCOMPARE(seen.text, QStringLiteral("Replace?"));
    QCOMPARE(seen.caption, QStringLiteral("Torvex"));
    QCOMPARE(seen.icon, Icon::Question);
    QCOMPARE(seen.buttons, Buttons::YesNo);
    QCOMPARE(seen.defaultButton, 1);
}

void TestPrompts::scriptedQueue()
{
    ScriptedPrompts s;
    // Answers and texts share one queue and leave it in the order they came, so the calls below
    // must ask for the same kinds in the same order. The queued Retry beats default button 2,
    // which would be Cancel.
    s.answer(Answer::Retry);
    s.answerText("C:\\x.sif");
    s.answerText("typed");
    QCOMPARE(s.pendingAnswers(), 3);
    QCOMPARE(s.message(request(Buttons::RetryCancel, 2)), Answer::Retry);
    QCOMPARE(s.openFile(FileRequest{"Open", "", "", ""}), QStringLiteral("C:\\x.sif"));
    QCOMPARE(s.input(InputRequest{"Name?", "Title", "default"}), QStringLiteral("typed"));
    // Queue empty: default button, "" for the rest.
    QCOMPARE(s.message(request(Buttons::RetryCancel, 2)), Answer::Cancel);
    // SilentPrompts would return "default" here; the script returns an empty text instead.
    QCOMPARE(s.input(InputRequest{"Name?", "Title", "default"}), QString());
    QCOMPARE(s.chooseFolder(FolderRequest{"Where", ""}), QString());
    // Records count calls, not queued answers: six calls were made and three had an answer
    // waiting. Index 1 is therefore openFile() and index 5 chooseFolder().
    QCOMPARE(s.records().size(), 6);
    QCOMPARE(s.records().at(1).kind, ScriptedPrompts::Kind::OpenFile);
    QCOMPARE(s.records().at(5).kind, ScriptedPrompts::Kind::ChooseFolder);
    QCOMPARE(s.records().at(5).folder.title, QStringLiteral("Where"));
    QCOMPARE(s.messageTexts(), QStringList({"Text", "Text"}));
    s.clear();
    QVERIFY(s.records().isEmpty());
}

void TestPrompts::scriptedWrongKind()
{
    ScriptedPrompts s;
    s.answerText("not an answer");
    // The warning has to be announced before the call that raises it, and the test fails if it
    // never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ScriptedPrompts: a text was queued.*"));
    // The unsuitable entry is used up and the default button answers. Had the text stayed in the
    // queue, saveFile() below would return it.
    QCOMPARE(s.message(request(Buttons::YesNo, 2)), Answer::No);
    s.answer(Answer::Yes);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ScriptedPrompts: an answer was queued.*"));
    QCOMPARE(s.saveFile(FileRequest{}), QString());
    QCOMPARE(s.pendingAnswers(), 0);
}

QTEST_GUILESS_MAIN(TestPrompts)
#include "test_prompts.moc"
