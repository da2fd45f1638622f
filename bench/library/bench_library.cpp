// Times the scenery library against what a user would use instead, on the same input, in one
// run, and prints the ratios:
//  - load + save of a generated scenery.cfg (1,000 and 10,000 areas) against a Python
//    configparser script that loads it, orders the areas by layer and writes them back: the
//    work alone (the interpreter's start-up not counted), and whole processes (start-up counted
//    for both);
//  - peak memory of a load + save of 10,000 areas (in a child process);
//  - GetSceneryPath for a BGL no area holds, on 5,000 areas whose folders exist, against find
//    listing the same 5,000 scenery folders.
// Usage: bench_library [--areas N]   |   bench_library --loadsave CFG   (one round, prints KiB)

#include "cfggenerator.h"

#include "library/scenerylibrary.h"
#include "platform/drivemap.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

#include <algorithm>
#include <functional>

namespace {

QTextStream out(stdout);

long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void useDrive(const QString &hostRoot)
{
    qputenv("TORVEX_DRIVES", QStringLiteral("C:=%1").arg(hostRoot).toLocal8Bit());
    platform::DriveMap::reload();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// One load and save of C:\FS\scenery.cfg into C:\FS\out.cfg; seconds.
double ourRound()
{
    QElapsedTimer timer;
    timer.start();
    library::SceneryLibrary library;
    library.LoadSceneryCFG(QStringLiteral("C:\\FS\\scenery.cfg"));
    library.SaveSceneryCFG(false, QStringLiteral("C:\\FS\\out.cfg"));
    return timer.nsecsElapsed() / 1e9;
}

double best(int rounds, const std::function<double()> &round)
{
    double result = 1e9;
    for (int i = 0; i < rounds; ++i)
        result = std::min(result, round());
    return result;
}

struct Timing {
    double inside = -1;  // the work itself, start-up not counted
    double process = -1; // the whole process, start-up included
};

// The script's own time for load, order and write, and the wall time of its process.
Timing pythonRound(const QString &in, const QString &outFile)
{
    QElapsedTimer timer;
    timer.start();
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral(TORVEX_BENCH_SCRIPT), in, outFile});
    if (!python.waitForFinished(600000) || python.exitCode() != 0) {
        QTextStream(stderr) << "python3 failed: " << python.readAllStandardError() << "\n";
        return {};
    }
    const double process = timer.nsecsElapsed() / 1e9;
    return {python.readAllStandardOutput().trimmed().toDouble(), process};
}

// One load + save in a child process of our own (the --loadsave mode): its output (peak KiB)
// and the wall time of the process.
struct Child {
    long peakKiB = 0;
    double seconds = -1;
};

Child childLoadSave(const QString &cfgHost)
{
    QElapsedTimer timer;
    timer.start();
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--loadsave"), cfgHost});
    child.waitForFinished(600000);
    const double seconds = timer.nsecsElapsed() / 1e9;
    return {child.readAllStandardOutput().trimmed().toLong(), seconds};
}

QString ms(double seconds)
{
    return QString::number(seconds * 1000, 'f', 2);
}

void benchLoadSave(const QString &root)
{
    out << "scenery.cfg load + save (best of 5) vs configparser load + order + write (best of 3)\n";
    out << "areas\tbytes\tours_ms\tpython_ms\tratio\tprocess: ours_ms\tpython_ms\tratio\n";
    double ours1k = 0;
    for (const int areas : {1000, 10000}) {
        const QString folder = root + QStringLiteral("/c%1").arg(areas);
        const QString cfg = folder + QStringLiteral("/FS/scenery.cfg");
        const QByteArray text = generateSceneryCfg(areas);
        writeFile(cfg, text);
        useDrive(folder);
        const double ours = best(5, ourRound);
        Timing python{1e9, 1e9};
        for (int i = 0; i < 3; ++i) {
            const Timing t = pythonRound(cfg, folder + QStringLiteral("/FS/python.cfg"));
            python.inside = std::min(python.inside, t.inside);
            python.process = std::min(python.process, t.process);
        }
        // Start-up included for both: each side as a process of its own.
        const double oursProcess = best(3, [&] { return childLoadSave(cfg).seconds; });
        out << areas << '\t' << text.size() << '\t' << ms(ours) << '\t' << ms(python.inside) << '\t'
            << QString::number(python.inside / ours, 'f', 1) << "x\t" << ms(oursProcess) << '\t' << ms(python.process)
            << '\t' << QString::number(python.process / oursProcess, 'f', 1) << "x\n";
        if (areas == 1000)
            ours1k = ours;
        else
            out << "1,000 -> 10,000 areas costs " << QString::number(ours / ours1k, 'f', 1) << "x (linear: <= 12x)\n";
    }
    out << "peak memory, load + save of 10,000 areas: "
        << childLoadSave(root + QStringLiteral("/c10000/FS/scenery.cfg")).peakKiB << " KiB (process total)\n";
    out.flush();
}

void benchSearch(const QString &root, int areas)
{
    const QString folder = root + QStringLiteral("/search");
    QStringList lines;
    QStringList sceneryFolders;
    QByteArray cfg;
    for (int n = 1; n <= areas; ++n) {
        const QString area = QStringLiteral("Addon Scenery/Area%1/scenery").arg(n);
        const QString host = folder + QStringLiteral("/FS/") + area;
        QDir().mkpath(host);
        for (int b = 0; b < 3; ++b)
            writeFile(host + QStringLiteral("/obj%1.bgl").arg(b), QByteArray(16, 'x'));
        writeFile(host + QStringLiteral("/readme.txt"), "x");
        sceneryFolders << host;
        cfg += "[Area." + QByteArray::number(n) + "]\r\nTitle=A\r\nLayer=" + QByteArray::number(n)
               + "\r\nLocal=Addon Scenery\\Area" + QByteArray::number(n) + "\r\n";
    }
    writeFile(folder + QStringLiteral("/FS/scenery.cfg"), cfg);
    useDrive(folder);
    library::SceneryLibrary library;
    library.LoadSceneryCFG(QStringLiteral("C:\\FS\\scenery.cfg"));

    const double ours = best(5, [&] {
        QElapsedTimer timer;
        timer.start();
        const QString found = library.GetSceneryPath(QStringLiteral("none.bgl"), 0);
        Q_ASSERT(found.isEmpty());
        return timer.nsecsElapsed() / 1e9;
    });
    QStringList findArgs = sceneryFolders;
    findArgs << QStringLiteral("-maxdepth") << QStringLiteral("1") << QStringLiteral("-iname")
             << QStringLiteral("*.bgl");
    const double find = best(5, [&] {
        QElapsedTimer timer;
        timer.start();
        QProcess process;
        process.start(QStringLiteral("find"), findArgs);
        process.waitForFinished(600000);
        process.readAllStandardOutput();
        return timer.nsecsElapsed() / 1e9;
    });
    out << "GetSceneryPath (no area holds the BGL) on " << areas << " areas: " << QString::number(ours * 1000, 'f', 2)
        << " ms; find listing the same folders: " << QString::number(find * 1000, 'f', 2)
        << " ms; ours / find = " << QString::number(ours / find, 'f', 2) << " (goal <= 2)\n";
    out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--loadsave")) {
        useDrive(QFileInfo(QFileInfo(args[2]).absolutePath()).absolutePath());
        ourRound();
        out << peakKiB() << "\n";
        return 0;
    }
    if (args.contains(QLatin1String("--help"))) {
        out << "usage: bench_library [--areas N]\n";
        return 0;
    }
    int searchAreas = 5000;
    const int at = static_cast<int>(args.indexOf(QLatin1String("--areas")));
    if (at > 0 && at + 1 < args.size())
        searchAreas = args[at + 1].toInt();

    QTemporaryDir dir;
    benchLoadSave(dir.path());
    benchSearch(dir.path(), searchAreas);
    return 0;
}
