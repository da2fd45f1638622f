// Times the start of the wizard to its first painted frame against a minimal Qt Widgets
// program, both as whole processes on the same display, in alternating rounds, and prints the
// medians and their ratio. Needs a display: bench/wizard_startup/run.sh runs it under Xvfb.
// Usage: bench_wizard_startup [rounds]

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

QTextStream out(stdout);

// Milliseconds from starting the program to its "painted" line; -1 when it failed.
double timeToFirstPaint(const QString &program, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    if (!process.waitForStarted(10000))
        return -1;
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(20000))
            return -1;
    }
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (!process.readLine().startsWith("painted"))
        return -1;
    process.waitForFinished(10000);
    return ms;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20;
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        QTextStream(stderr) << "bench_wizard_startup: no DISPLAY (run it through bench/wizard_startup/run.sh)\n";
        return 2;
    }
    const QString bin = QCoreApplication::applicationDirPath();
    const QString wizard = bin + QStringLiteral("/bench_wizard_window");
    const QString minimal = bin + QStringLiteral("/bench_minimal_window");

    // The wizard keeps settings and registers its file type: give it a home of its own, with
    // one drive holding a folder it may look at.
    QTemporaryDir home;
    QDir().mkpath(home.path() + QStringLiteral("/c"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    environment.insert(QStringLiteral("WINEPREFIX"), home.path() + QStringLiteral("/no-prefix"));
    environment.insert(QStringLiteral("TORVEX_DRIVES"), QStringLiteral("C:=%1/c").arg(home.path()));
    environment.insert(QStringLiteral("TMPDIR"), home.path());
    // A first start of each, not counted: the wizard's one-time desktop registration, warm caches.
    if (timeToFirstPaint(wizard, environment) < 0 || timeToFirstPaint(minimal, environment) < 0) {
        QTextStream(stderr) << "bench_wizard_startup: a program did not paint\n";
        return 1;
    }
    QList<double> wizardTimes;
    QList<double> minimalTimes;
    for (int i = 0; i < rounds; ++i) {
        wizardTimes << timeToFirstPaint(wizard, environment);
        minimalTimes << timeToFirstPaint(minimal, environment);
    }
    if (wizardTimes.contains(-1) || minimalTimes.contains(-1)) {
        QTextStream(stderr) << "bench_wizard_startup: a program did not paint\n";
        return 1;
    }
    const double w = median(wizardTimes);
    const double m = median(minimalTimes);
    out << "Start to first painted frame, median of " << rounds << " rounds each:\n";
    out << QStringLiteral("  torvex wizard        %1 ms (min %2)\n")
               .arg(w, 0, 'f', 1)
               .arg(*std::min_element(wizardTimes.cbegin(), wizardTimes.cend()), 0, 'f', 1);
    out << QStringLiteral("  minimal Qt window    %1 ms (min %2)\n")
               .arg(m, 0, 'f', 1)
               .arg(*std::min_element(minimalTimes.cbegin(), minimalTimes.cend()), 0, 'f', 1);
    out << QStringLiteral("  ratio                %1x (goal: at most 1.5x)\n").arg(w / m, 0, 'f', 2);
    return 0;
}
