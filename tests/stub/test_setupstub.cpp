/*
 * Tests the stub that turns a scenery package into a program of its own, first its parsing
 * functions in memory, then whole programs started as child processes. Such a program is the stub,
 * an outer package and a trailer, one after the other. A shell script plays the installer and
 * writes down how it was called, and the tests compare that record, the exit status and the
 * temporary folder. Most of the process tests build their program anew in a fresh sandbox, so no
 * state passes between them.
 */
#include "installer/stub/handover.h"
#include "installer/stub/selfimage.h"
#include "package/packagewriter.h"
#include "platform/settings.h"
#include "tests/support/foldertree.h"
#include "tests/support/testsandbox.h"

#include <QBuffer>
#include <QProcess>
#include <QtTest>

using namespace installer::stub;

namespace {

// A small scenery package as literal bytes; it becomes the setup.sif entry of the outer package.
const QByteArray kScenery = "SIF    1         17 5|a.sif|abcde ";

// Pads a text with zero bytes to the trailer's field width of 50: "Korven Lake" has 11 bytes and
// gets 39 more. Longer text is not cut, so callers must stay within 50 bytes.
QByteArray field(const QByteArray &text)
{
    return text + QByteArray(50 - text.size(), '\0');
}

QByteArray stubBytes()
{
    return TestSandbox::readFile(TestSandbox::binFolder() + QStringLiteral("/torvex-setup-stub"));
}

// A fake installer: records its arguments, the hand-over setting and the package it was given,
// and exits with the status in its first line.
QByteArray fakeInstaller(int status, const QString &record)
{
    // The script writes one "arg:" line per argument, in order, then one line listing the folder
    // it lies in. The record path stands in single quotes, so it must not contain one itself.
    return QStringLiteral("#!/bin/sh\n"
                          "{ for a in \"$@\"; do echo \"arg:$a\"; done\n"
                          "  echo \"cwd-folder:$(ls \"$(dirname \"$0\")\" | tr '\\n' ' ')\"\n"
                          "} > '%1'\n"
                          "exit %2\n")
        .arg(record)
        .arg(status)
        .toUtf8();
}

} // namespace

class TestSetupStub : public QObject {
    Q_OBJECT

private:
    // stub + outer package (setup files, then the scenery package as setup.sif) + trailer.
    static QByteArray program(TestSandbox &sandbox, const QStringList &setupFiles, const QByteArray &trailer)
    {
        const QString outer = QStringLiteral("C:\\build\\setup.cab");
        QStringList entries = setupFiles;
        entries << QStringLiteral("C:\\build\\setup.sif");
        // Yields an empty array when either file can't be written.
        if (!sandbox.writeWin(entries.last(), kScenery) || !package::WritePackage(outer, entries))
            return {};
        // The stub has to come first, because the system starts the file by the header at its
        // beginning.
        return stubBytes() + sandbox.readWin(outer) + trailer;
    }

    // A status of -1 stands for a program that did not start or finish in time, -2 for a crash;
    // both lie outside the range of real exit codes.
    struct Run {
        int status = -1;
        QByteArray errors;
    };
    static Run run(const QString &hostProgram, const QStringList &arguments, const QString &path = QString())
    {
        // The program was written as plain data, so the right to execute it is added to the rights
        // it has.
        QFile::setPermissions(hostProgram, QFile::permissions(hostProgram) | QFileDevice::ExeOwner);
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (!path.isNull())
            env.insert(QStringLiteral("PATH"), path);
        process.setProcessEnvironment(env);
        process.start(hostProgram, arguments);
        if (!process.waitForFinished(60000))
            return {};
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2, process.readAllStandardError()};
    }

private Q_SLOTS:
    void stubLengthIsItsFile()
    {
        const QByteArray stub = stubBytes();
        // Stops here if the stub could not be read; the cut by 100 bytes below also needs a file
        // of some size.
        QVERIFY(stub.size() > 1000);
        QBuffer buffer;
        buffer.setData(stub + QByteArray(5000, 'x'));
        buffer.open(QIODevice::ReadOnly);
        // The length must come from the image itself: the 5000 bytes appended after it, where the
        // package would lie, are not counted.
        QCOMPARE(ElfImageLength(buffer), std::optional<qint64>(stub.size()));

        QBuffer cut;
        cut.setData(stub.left(stub.size() - 100));
        cut.open(QIODevice::ReadOnly);
        // With its last 100 bytes missing, the image gives no length at all, not a shorter one.
        QCOMPARE(ElfImageLength(cut), std::nullopt);
        QBuffer text;
        text.setData("#!/bin/sh\necho not a program\n");
        text.open(QIODevice::ReadOnly);
        QCOMPARE(ElfImageLength(text), std::nullopt);
    }

    void trailerForms_data()
    {
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<bool>("picture");
        const QByteArray texts = field("Korven Lake") + field("A. Author");
        // A picture block of 32278 bytes, 2 for the mark and 32276 of filling.
        const QByteArray bmp = QByteArray("BM") + QByteArray(32276, '\0');
        QTest::newRow("no picture") << texts << false;
        QTest::newRow("picture") << bmp + texts << true;
        // Bytes left behind the fields must not shift them, so the trailer has to be read from its
        // front and not from the end of the file.
        QTest::newRow("picture over a longer old file") << bmp + texts + QByteArray(40000, 'o') << true;
        // At 40100 bytes this tail is longer than a picture with its texts (32378), so length
        // alone can't tell whether there is a picture.
        QTest::newRow("no picture over a longer old file") << texts + QByteArray(40000, 'o') << false;
    }
    void trailerForms()
    {
        QFETCH(QByteArray, tail);
        QFETCH(bool, picture);
        const std::optional<SetupTrailerFields> fields = ParseSetupTrailer(tail);
        QVERIFY(fields);
        QCOMPARE(fields->title, QStringLiteral("Korven Lake"));
        QCOMPARE(fields->author, QStringLiteral("A. Author"));
        QCOMPARE(fields->picture.size(), picture ? 32278 : 0);
        // One byte short of the two 50-byte fields, so there is no trailer to read.
        QVERIFY(!ParseSetupTrailer(QByteArray(99, 'x')));
    }

    void argumentsPassThrough()
    {
        // The package path goes in directly after --silent, ahead of the other arguments, which
        // keep their order.
        QCOMPARE(InstallerArguments({"--silent", "--sim", "/fs"}, "/t/setup.sif"),
                 QStringList({"--silent", "/t/setup.sif", "--sim", "/fs"}));
        // With no arguments the path isn't passed either; the installer then learns of the package
        // through the settings.
        QCOMPARE(InstallerArguments({}, "/t/setup.sif"), QStringList());
    }

    // The installer among the setup files gets the scenery package; its status comes back, and
    // the stub's folder is gone afterwards.
    void unattendedRunWithSetupFiles()
    {
        TestSandbox sandbox;
        const QString record = sandbox.root() + QStringLiteral("/record.txt");
        // Status 7 is neither success nor the stub's own error status 1, so seeing it again proves
        // that it came from the installer.
        QVERIFY(sandbox.writeWin(QStringLiteral("C:\\build\\torvex"), fakeInstaller(7, record)));
        QVERIFY(sandbox.writeWin(QStringLiteral("C:\\build\\torvex.hlp"), "help"));
        const QString exe = sandbox.root() + QStringLiteral("/scenery.exe");
        const QByteArray trailer = field("Korven Lake") + field("A. Author");
        QVERIFY(TestSandbox::writeFile(
            exe,
            program(sandbox, {QStringLiteral("C:\\build\\torvex"), QStringLiteral("C:\\build\\torvex.hlp")}, trailer)));
        const QStringList tempBefore = treeOf(sandbox.root() + QStringLiteral("/tmp"));

        const Run result = run(exe, {QStringLiteral("--silent"), QStringLiteral("--sim"), QStringLiteral("/fs")});
        QCOMPARE(result.status, 7);
        const QStringList lines = QString::fromUtf8(TestSandbox::readFile(record)).split(QLatin1Char('\n'));
        QCOMPARE(lines.at(0), QStringLiteral("arg:--silent"));
        // The folder's name differs from run to run, so only the end of the path is compared.
        QVERIFY2(lines.at(1).startsWith(QStringLiteral("arg:")) && lines.at(1).endsWith(QStringLiteral("/setup.sif")),
                 qPrintable(lines.at(1)));
        QCOMPARE(lines.mid(2, 2), QStringList({"arg:--sim", "arg:/fs"}));
        // Everything was unpacked into one folder beside the installer. The blank at the end
        // belongs to the expected text, since tr turns the line end after the last name into a
        // blank too.
        QVERIFY(lines.contains(QStringLiteral("cwd-folder:setup.sif torvex torvex.hlp ")));
        // The whole tree is compared, so a single file left by the stub would fail the test.
        QCOMPARE(treeOf(sandbox.root() + QStringLiteral("/tmp")), tempBefore);
    }

    // Without the setup files, the installer of "App Path" is started and finds the package
    // through "FZ Start".
    void handOverThroughTheSettings()
    {
        TestSandbox sandbox;
        const QString record = sandbox.root() + QStringLiteral("/record.txt");
        QVERIFY(sandbox.writeWin(QStringLiteral("D:\\Torvex\\torvex"), fakeInstaller(0, record)));
        // A script needs the read right as well as the execute right, because the shell opens the
        // file to run it.
        QFile::setPermissions(sandbox.host(QStringLiteral("D:\\Torvex\\torvex")), QFile::ReadOwner | QFile::ExeOwner);
        platform::SettingsStore settings(QStringLiteral("Torvex"));
        // The folder is given with its trailing backslash, and the stub has to find the
        // installer's file in it.
        settings.setValue(QStringLiteral("App Path"), QStringLiteral("D:\\Torvex\\"));
        const QString exe = sandbox.root() + QStringLiteral("/scenery.exe");
        // No setup files are packed, so setup.sif is the only entry and the installer must be
        // found through the settings.
        QVERIFY(TestSandbox::writeFile(exe, program(sandbox, {}, field("T") + field("A"))));

        const Run result = run(exe, {});
        QVERIFY2(result.status == 0, result.errors.constData());
        // Arguments would be recorded before the folder line, so a record that begins with that
        // line shows that none were passed.
        QVERIFY(TestSandbox::readFile(record).startsWith("cwd-folder:"));
        // The fake installer does not take the hand-over, so it is still there to see.
        const QString handOver = settings.value(QStringLiteral("FZ Start"));
        // The hand-over is a Windows path on drive T, not a host path; the \w+ stands for the part
        // of the folder name that varies.
        QVERIFY2(
            QRegularExpression(QStringLiteral("^T:\\\\Torvex_Setup_\\w+\\\\setup.sif$")).match(handOver).hasMatch(),
            qPrintable(handOver));
    }

    void noInstallerToBeHad()
    {
        TestSandbox sandbox;
        const QString exe = sandbox.root() + QStringLiteral("/scenery.exe");
        QVERIFY(TestSandbox::writeFile(exe, program(sandbox, {}, field("T") + field("A"))));
        // All ways to an installer are closed: none is packed, this test sets no "App Path", and
        // PATH names a folder where the test puts nothing.
        const Run result = run(exe, {QStringLiteral("--silent")}, sandbox.root() + QStringLiteral("/no-bin"));
        QCOMPARE(result.status, 1);
        QVERIFY2(result.errors.contains("is not installed"), result.errors.constData());
        // The stub must remove its folder on this failure too, though no installer ever ran.
        QCOMPARE(treeOf(sandbox.root() + QStringLiteral("/tmp")).filter(QStringLiteral("Torvex_Setup")), QStringList());
    }

    void damagedPrograms_data()
    {
        QTest::addColumn<int>("keep"); // bytes kept after the stub; negative: bytes cut from the end
        QTest::addColumn<QByteArray>("message");
        // Keeping 0 bytes after the stub leaves neither package nor trailer.
        QTest::newRow("stub alone") << 0 << QByteArray("no scenery package follows");
        QTest::newRow("cut inside the package") << 30 << QByteArray("The SIF file is corrupted!");
        // Cutting 60 of the trailer's 100 bytes leaves 40, less than one field, while the package
        // before it stays whole.
        QTest::newRow("cut inside the trailer") << -60 << QByteArray("title and author");
    }
    void damagedPrograms()
    {
        QFETCH(int, keep);
        QFETCH(QByteArray, message);
        TestSandbox sandbox;
        const QByteArray stub = stubBytes();
        const QByteArray whole = program(sandbox, {}, field("T") + field("A"));
        // A negative `keep` counts from the end of the program, otherwise from the end of the
        // stub: 30 keeps the stub and the first 30 bytes of the package.
        const QByteArray cut = keep < 0 ? whole.left(whole.size() + keep) : whole.left(stub.size() + keep);
        const QString exe = sandbox.root() + QStringLiteral("/scenery.exe");
        QVERIFY(TestSandbox::writeFile(exe, cut));
        const Run result = run(exe, {QStringLiteral("--silent")});
        QCOMPARE(result.status, 1);
        QVERIFY2(result.errors.contains(message), result.errors.constData());
        // Whatever part was damaged, no unpacking folder may remain.
        QCOMPARE(treeOf(sandbox.root() + QStringLiteral("/tmp")).filter(QStringLiteral("Torvex_Setup")), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestSetupStub)
#include "test_setupstub.moc"
