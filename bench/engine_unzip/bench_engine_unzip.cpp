// The UNZIP command on a scenery-like archive, next to Info-ZIP unzip and bsdtar on the same
// archive in the same run. Run without arguments (or: bench_engine_unzip [MB] [members] [runs]).
//   bench_engine_unzip unzip <host archive> <host folder>   one extraction, prints its peak memory
//   bench_engine_unzip make <host archive> <MB> <members>   only writes the archive

#include "bench/support/benchtools.h"
#include "installer/engine/installerstate.h"
#include "installer/engine/installhost.h"
#include "installer/engine/unziparchive.h"
#include "installer/engine/unzipworkers.h"
#include "library/scenerylibrary.h"
#include "platform/drivemap.h"
#include "platform/events.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <random>

namespace {

using bench::clearFolder;
using bench::median;
using bench::peakKb;
using bench::Run;
using bench::timed;

// A wizard that only pumps events, as the real one does between members.
class PumpingHost : public installer::InstallHost {
public:
    installer::InstallerState values;
    library::SceneryLibrary model;
    qint64 steps = 0;
    installer::InstallerState &state() override { return values; }
    installer::InstallInputs inputs() const override { return {}; }
    void setEditLibraryManually(bool) override {}
    library::SceneryLibrary &library() override { return model; }
    void setPhaseRunning(installer::PhaseRow) override {}
    void setPhaseDone(installer::PhaseRow) override {}
    void setCurrentOperation(const QString &) override {}
    void setCurrentRange(qint64) override {}
    void setCurrentValue(qint64) override { ++steps; }
    void setOverallValue(float) override {}
    void setHelpEnabled(bool) override {}
    void repaint() override {}
    bool yield() override { return platform::pumpEvents(&values.Cancel); }
    void NextFrame() override {}
    void showLibraryPage(const QString &) override {}
    void showFailureEnding(const installer::FailureEnding &) override {}
};

// Runs as a process of its own, started by measure(), so the peak memory it prints belongs to a
// single extraction and not to the benchmark around it.
int unzipOne(const QString &archive, const QString &folder)
{
    qputenv("TORVEX_DRIVES", "C:=/");
    platform::DriveMap::reload();
    PumpingHost host;
    installer::UnzipArchive(platform::toWindows(archive), platform::toWindows(folder), host, {1, 1});
    // The peak is a high-water mark, so reading it after the extraction covers the whole of it.
    std::printf("peak_kb %ld\n", peakKb());
    return 0;
}

// Half the bytes in incompressible BGL-like members, half in texture-like ones (smooth rows with
// a little noise, deflating to about a third), in area and texture sub-folders.
bool generate(const QString &archive, int megabytes, int members)
{
    std::mt19937_64 random(20261221);
    const qint64 total = qint64(megabytes) * 1048576;
    // Each weight lies between 0.2 and 2.0, so the largest member is at most about ten times the
    // smallest. At 200 MB in 2000 members that means roughly 19 kB to 190 kB.
    std::vector<double> weights(static_cast<size_t>(members));
    for (double &w : weights)
        w = 0.2 + std::uniform_real_distribution<double>(0.0, 1.8)(random);
    const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);

    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return false;
    std::vector<QByteArray> data(static_cast<size_t>(members)); // libzip reads them at zip_close
    qint64 written = 0;
    for (int i = 0; i < members; ++i) {
        // Each share is rounded down and the last member takes what is left, so the sizes add up
        // to exactly the requested total. Three equal weights over 100 bytes would give 33, 33 and
        // 34.
        const qint64 size = i == members - 1 ? total - written : qint64(double(total) * weights[size_t(i)] / sum);
        written += size;
        QByteArray &bytes = data[size_t(i)];
        bytes.resize(size);
        const bool texture = i % 2 == 1;
        if (texture) {
            // The base value climbs from 0 to 63 along a 256-byte row, four equal bytes at a time;
            // byte 300 is at position 44 and gets 11. About one byte in four has 0 to 7 added, so
            // the highest value is 70 and fits a char.
            for (qint64 b = 0; b < size; ++b)
                bytes[b] = char((b % 256) / 4 + ((random() & 0x3) == 0 ? int(random() & 0x7) : 0));
        } else {
            // Random words leave deflate nothing to gain.
            for (qint64 b = 0; b + 8 <= size; b += 8) {
                const quint64 word = random();
                std::memcpy(bytes.data() + b, &word, 8);
            }
        }
        // The index keeps the names unique and picks one of 40 area numbers. Member 41 is odd, so
        // it becomes Texture/area1/t0041.bmp. Four digits are a minimum width; larger indexes are
        // written in full.
        const QString name = texture
                                 ? QStringLiteral("Texture/area%1/t%2.bmp").arg(i % 40).arg(i, 4, 10, QLatin1Char('0'))
                                 : QStringLiteral("Scenery/area%1/s%2.bgl").arg(i % 40).arg(i, 4, 10, QLatin1Char('0'));
        // libzip gets a pointer and, through the final 0, no ownership. The buffers in data must
        // neither move nor go away before zip_close(), so the vector is never resized.
        zip_source_t *source = zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        const zip_int64_t index = zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        // Incompressible members are stored, as zip tools do when deflate gains nothing.
        if (index < 0 || (!texture && zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_STORE, 0) != 0)) {
            // Drops the archive and its pending changes without writing anything.
            zip_discard(zip);
            return false;
        }
    }
    // The members are compressed and written here, while data is still alive, so write errors
    // appear in this result.
    return zip_close(zip) == 0;
}

// Relative path -> bytes of every file below a folder.
QMap<QString, QByteArray> treeBytes(const QString &folder)
{
    // Keyed by the path relative to the folder, so trees extracted to different places compare
    // equal when names and contents match.
    QMap<QString, QByteArray> files;
    // Only files are listed, so an empty folder makes no difference to the comparison.
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files.insert(QDir(folder).relativeFilePath(path), file.readAll());
    }
    return files;
}

// The times are medians over the runs, in seconds. peak is the highest value in kB that any of our
// own extractions reached, threaded or serial.
struct Result {
    double ours = 0, serial = 0, unzip = 0, bsdtar = 0;
    double oursCpu = 0, serialCpu = 0, unzipCpu = 0, bsdtarCpu = 0;
    long peak = 0;
    qint64 archiveBytes = 0;
};

// Writes one archive, then in each round extracts it four ways into separate folders. The trees
// are compared once after the last round, and the work folder is removed before returning.
Result measure(const QString &work, int megabytes, int members, int runs)
{
    // Our own extraction is started as a child process like the other tools, so start-up is
    // counted for all four.
    const QString self = QCoreApplication::applicationFilePath();
    const QString archive = work + QStringLiteral("/scenery.zip");
    const QString out = work + QStringLiteral("/ours"), unzipOut = work + QStringLiteral("/unzip");
    const QString serialOut = work + QStringLiteral("/serial");
    const QString tarOut = work + QStringLiteral("/bsdtar");
    QDir().mkpath(work);
    if (!generate(archive, megabytes, members)) {
        std::fprintf(stderr, "could not write the archive\n");
        std::exit(1);
    }
    Result result;
    result.archiveBytes = QFileInfo(archive).size();
    std::vector<double> ours, serials, unzips, tars, oursCpu, serialCpu, unzipCpu, tarCpu;
    for (int r = 0; r < runs; ++r) {
        // All four folders are emptied before the first extraction, so each tool creates new files
        // instead of overwriting, and the clearing stays outside the timed commands.
        clearFolder(out);
        clearFolder(serialOut);
        clearFolder(unzipOut);
        clearFolder(tarOut);
        const Run o = timed(self, {QStringLiteral("unzip"), archive, out});
        // The same command as above, with only this environment variable added; it gives the
        // figures printed as one thread.
        const Run s = timed(self, {QStringLiteral("unzip"), archive, serialOut},
                            {QStringLiteral("TORVEX_UNZIP_THREADS=0")});
        const Run u = timed(QStringLiteral("unzip"),
                            {QStringLiteral("-o"), QStringLiteral("-q"), archive, QStringLiteral("-d"), unzipOut});
        const Run t = timed(QStringLiteral("bsdtar"), {QStringLiteral("-xf"), archive, QStringLiteral("-C"), tarOut});
        ours.push_back(o.seconds);
        serials.push_back(s.seconds);
        unzips.push_back(u.seconds);
        tars.push_back(t.seconds);
        oursCpu.push_back(o.cpu);
        serialCpu.push_back(s.cpu);
        unzipCpu.push_back(u.cpu);
        tarCpu.push_back(t.cpu);
        result.peak = std::max({result.peak, o.peakKb, s.peakKb});
    }
    // The folders are cleared only at the start of a round, so the last round's trees are still
    // here. unzip's tree is the reference, and its size must equal the member count, so four
    // equally incomplete trees can't pass.
    const QMap<QString, QByteArray> expected = treeBytes(unzipOut);
    if (expected.size() != members || treeBytes(out) != expected || treeBytes(serialOut) != expected
        || treeBytes(tarOut) != expected) {
        std::fprintf(stderr, "extracted trees differ\n");
        std::exit(1);
    }
    result.ours = median(ours);
    result.serial = median(serials);
    result.unzip = median(unzips);
    result.bsdtar = median(tars);
    result.oursCpu = median(oursCpu);
    result.serialCpu = median(serialCpu);
    result.unzipCpu = median(unzipCpu);
    result.bsdtarCpu = median(tarCpu);
    // Frees the disk space before the next measurement; the archive's size has already been noted
    // in result.
    QDir(work).removeRecursively();
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // so the per-member event pumping does its real work
    const QStringList args = app.arguments().mid(1);
    // The two helper modes are handled before the numbers are parsed. measure() relies on this
    // one, since it starts the program again with these three arguments.
    if (args.size() == 3 && args[0] == QLatin1String("unzip"))
        return unzipOne(args[1], args[2]);
    if (args.size() == 4 && args[0] == QLatin1String("make"))
        return generate(args[1], args[2].toInt(), args[3].toInt()) ? 0 : 1;

    // Missing arguments take the defaults, and text that isn't a number becomes 0, which the check
    // below rejects.
    const int megabytes = args.value(0, QStringLiteral("200")).toInt();
    const int members = args.value(1, QStringLiteral("2000")).toInt();
    const int runs = args.value(2, QStringLiteral("5")).toInt();
    QTemporaryDir temp;
    if (megabytes <= 0 || members <= 0 || runs <= 0 || !temp.isValid()) {
        std::fprintf(stderr, "usage: bench_engine_unzip [MB] [members] [runs]\n");
        return 2;
    }
    // Looked up before any archive is generated, so a missing tool is reported at once.
    for (const char *tool : {"unzip", "bsdtar"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
            std::fprintf(stderr, "%s is missing (scripts/install-deps.sh installs it)\n", tool);
            return 2;
        }
    }

    // Same member count, a quarter of the bytes: memory must not grow with the data.
    const int smallMb = std::max(1, megabytes / 4);
    // One run is enough because only the peak memory of this result is printed. With the default
    // 200 MB it uses 50 MB.
    const Result small = measure(temp.path() + QStringLiteral("/small"), smallMb, members, 1);
    const Result big = measure(temp.path() + QStringLiteral("/big"), megabytes, members, runs);
    // The goal is measured against whichever of the two tools has the lower median.
    const double faster = std::min(big.unzip, big.bsdtar);

    double load[3] = {0, 0, 0};
    // The first entry is the one-minute average. It is printed so that a reader can tell whether
    // other work was disturbing the times; the zeros stay if the call fails.
    getloadavg(load, 3);
    std::printf("%d MB in %d members (archive %.1f MB), median of %d runs (page cache warm), into %s,"
                " load average %.1f\n",
                megabytes, members, double(big.archiveBytes) / 1048576.0, runs, qPrintable(QDir::tempPath()), load[0]);
    std::printf("  UnzipArchive %.3f s (cpu %.3f s, %d inflating threads)   on one thread %.3f s (cpu %.3f s)\n",
                big.ours, big.oursCpu, installer::UnzipWorkers::suitableThreads(), big.serial, big.serialCpu);
    std::printf("  unzip -o -q %.3f s (cpu %.3f s)   bsdtar -xf %.3f s (cpu %.3f s)\n", big.unzip, big.unzipCpu,
                big.bsdtar, big.bsdtarCpu);
    // Ours divided by theirs: 0.80 means four fifths of the other tool's time.
    std::printf("  ratio to unzip %.2f   to bsdtar %.2f   to the faster %.2f (goal <= 0.80); one thread: %.2f\n",
                big.ours / big.unzip, big.ours / big.bsdtar, big.ours / faster, big.serial / faster);
    std::printf("peak memory (VmHWM, %d members): %ld kB at %d MB, %ld kB at %d MB\n", members, small.peak, smallMb,
                big.peak, megabytes);
    return 0;
}
