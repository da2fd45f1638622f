// The engine's file work next to the tools a person would use instead, on the same files in the
// same run: the integrity count of an installed tree against du -sb.
// Run without arguments (or: bench_engine [files] [runs]).

#include "bench/engine/benchhost.h"
#include "installer/engine/integritycheck.h"
#include "platform/drivemap.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// The drive map sees the host root as C:, so every host path has a Windows form.
void mapRoot()
{
    qputenv("TORVEX_DRIVES", "C:=/");
    platform::DriveMap::reload();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double timedProcess(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    process.waitForFinished(-1);
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "failed: %s %s\n", qPrintable(program), qPrintable(arguments.join(' ')));
        std::exit(1);
    }
    if (output)
        *output = process.readAllStandardOutput();
    return seconds;
}

// An installed scenery: files of small random sizes spread over nested folders, fixed seed.
// Returns the total of their sizes.
qint64 makeTree(const QString &root, int files)
{
    std::mt19937 random(20261221);
    qint64 total = 0;
    const int perFolder = 200;
    for (int i = 0; i < files; ++i) {
        const int folder = i / perFolder;
        const QString dir = QStringLiteral("%1/area%2/scenery/sub%3").arg(root).arg(folder % 10).arg(folder);
        if (i % perFolder == 0)
            QDir().mkpath(dir);
        const int size = std::uniform_int_distribution<int>(0, 4096)(random);
        QFile file(QStringLiteral("%1/f%2.bgl").arg(dir).arg(i));
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray(size, 'x'));
        total += size;
    }
    return total;
}

void benchCount(const QString &work, int files, int runs)
{
    const QString tree = work + QStringLiteral("/installed");
    const qint64 total = makeTree(tree, files);
    BenchHost host;
    std::vector<double> ours, du;
    for (int r = 0; r < runs + 1; ++r) {
        installer::InstalledFiles counted;
        counted.barMaximum = files;
        QElapsedTimer timer;
        timer.start();
        installer::CountInstalledFiles(platform::toWindows(tree), counted, host);
        const double seconds = timer.nsecsElapsed() / 1e9;
        QByteArray out;
        const double duSeconds = timedProcess(QStringLiteral("du"), {QStringLiteral("-sb"), tree}, &out);
        if (counted.count != files || qint64(counted.sum) != total) {
            std::fprintf(stderr, "count wrong: %lld files, %.0f bytes\n", counted.count, counted.sum);
            std::exit(1);
        }
        if (r == 0)   // the first run warms the page cache
            continue;
        ours.push_back(seconds);
        du.push_back(duSeconds);
    }
    const double a = median(ours), b = median(du);
    std::printf("integrity count of %d files, median of %d runs (cache warm)\n", files, runs);
    std::printf("  CountInstalledFiles %.4f s   du -sb %.4f s   ratio %.2f (goal <= 1.5)\n", a, b, a / b);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);   // so the per-file event pumping does its real work
    const QStringList args = app.arguments().mid(1);
    const int files = args.value(0, QStringLiteral("20000")).toInt();
    const int runs = args.value(1, QStringLiteral("7")).toInt();
    QTemporaryDir temp;
    if (files <= 0 || runs <= 0 || !temp.isValid()) {
        std::fprintf(stderr, "usage: bench_engine [files] [runs]\n");
        return 2;
    }
    mapRoot();
    benchCount(temp.path(), files, runs);
    return 0;
}
