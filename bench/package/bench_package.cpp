// Packing and unpacking a scenery-sized payload with the package code, next to tar on the same
// files in the same run. Run without arguments (or: bench_package [MB] [files] [runs]).
//   bench_package pack <host folder> <host package>     one packing, prints its peak memory
//   bench_package extract <host package> <host folder>  one extraction, prints its peak memory

#include "bench/support/benchtools.h"
#include "package/packagereader.h"
#include "package/packagewriter.h"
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

namespace {

using bench::clearFolder;
using bench::median;
using bench::peakKb;
using bench::Run;
using bench::timed;

// The drive map sees the host root as C:, so every host path has a Windows form.
void mapRoot()
{
    // The variable is set before the reload, because the reload is what makes this running process
    // take up the new mapping.
    qputenv("TORVEX_DRIVES", "C:=/");
    platform::DriveMap::reload();
}

// Runs in a child process that measure() starts. Exit status 1 makes timed() there end the whole
// bench, so a failed packing never enters the medians.
int pack(const QString &folder, const QString &package)
{
    mapRoot();
    QStringList files;
    const QDir dir(folder);
    // Only plain files directly inside the folder are listed, sorted by name. That suits the flat
    // folder generate() makes; a subfolder would be left out.
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
        files << platform::toWindows(dir.absoluteFilePath(name));
    QString error;
    if (!package::WritePackage(platform::toWindows(package), files, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    // timed() reads this number only when the child's standard output begins with "peak_kb ", so
    // nothing else may be printed there first. Messages go to standard error.
    std::printf("peak_kb %ld\n", peakKb());
    return 0;
}

// The other child mode. The index must be read before the extraction that uses it, and the ||
// skips the extraction when that reading fails.
int extract(const QString &package, const QString &folder)
{
    mapRoot();
    package::PackageIndex index;
    QString target = platform::toWindows(folder);
    if (!package::ReadPackageIndex(platform::toWindows(package), index)
        || !package::ExtractPackage(platform::toWindows(package), index, target))
        return 1;
    std::printf("peak_kb %ld\n", peakKb());
    return 0;
}

// Files of random-ish sizes adding up to exactly megabytes, random-ish bytes, fixed seed.
void generate(const QString &folder, int megabytes, int count)
{
    QDir().mkpath(folder);
    std::mt19937_64 random(20240611);
    const qint64 total = qint64(megabytes) * 1048576;
    std::vector<double> weights(count);
    // Weights run from 0.2 to 2.0, so before the last file takes its remainder the largest share
    // is at most about ten times the smallest.
    for (double &w : weights)
        w = 0.2 + std::uniform_real_distribution<double>(0.0, 1.8)(random);
    const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    qint64 written = 0;
    for (int i = 0; i < count; ++i) {
        // Each share is cut down to whole bytes and the last file takes what is left, which keeps
        // the sum exact. With 1048576 bytes and three equal weights the sizes are 349525, 349525
        // and 349526.
        const qint64 size = i == count - 1 ? total - written : qint64(total * weights[i] / sum);
        QFile file(QStringLiteral("%1/scenery%2.bgl").arg(folder).arg(i, 4, 10, QLatin1Char('0')));
        file.open(QIODevice::WriteOnly);
        // The buffer is refilled for every piece, so no block repeats within a file or between
        // files. A file of 2.5 MiB goes out as 1, 1 and 0.5 MiB.
        for (qint64 left = size; left > 0;) {
            auto *words = reinterpret_cast<quint64 *>(chunk.data());
            for (int w = 0; w < chunk.size() / 8; ++w)
                words[w] = random();
            const qint64 piece = std::min<qint64>(left, chunk.size());
            file.write(chunk.constData(), piece);
            left -= piece;
        }
        written += size;
    }
}

// Compares the sorted name lists first, so a missing or extra file fails before any content is
// read, then each pair of files byte for byte.
bool sameTrees(const QString &a, const QString &b)
{
    const QStringList names = QDir(a).entryList(QDir::Files, QDir::Name);
    if (names != QDir(b).entryList(QDir::Files, QDir::Name))
        return false;
    for (const QString &name : names) {
        QFile x(a + '/' + name), y(b + '/' + name);
        x.open(QIODevice::ReadOnly);
        y.open(QIODevice::ReadOnly);
        if (x.readAll() != y.readAll())
            return false;
    }
    return true;
}

// Times are medians in seconds; the peaks are the highest value of all runs, in kB.
struct Result {
    double pack, tarCreate, tarSync, extract, tarExtract;
    long packPeak = 0, extractPeak = 0;
};

// Packing and extracting run as child processes of this same program. Each then has a peak memory
// of its own, and its time includes process start just as tar's does.
Result measure(const QString &work, int megabytes, int files, int runs)
{
    const QString self = QCoreApplication::applicationFilePath();
    const QString src = work + QStringLiteral("/src"), package = work + QStringLiteral("/scenery.sif");
    const QString tarFile = work + QStringLiteral("/scenery.tar");
    const QString out = work + QStringLiteral("/out"), tarOut = work + QStringLiteral("/tarout");
    generate(src, megabytes, files);

    std::vector<double> packs, tarCreates, tarSyncs, extracts, tarExtracts;
    Result result{};
    for (int r = 0; r < runs; ++r) {
        // Every round starts without earlier output, so no run is timed overwriting or replacing
        // files that another run does not have.
        QFile::remove(package);
        QFile::remove(tarFile);
        clearFolder(out);
        clearFolder(tarOut);
        const Run p = timed(self, {QStringLiteral("pack"), src, package});
        const Run tc = timed(QStringLiteral("tar"),
                             {QStringLiteral("-cf"), tarFile, QStringLiteral("-C"), src, QStringLiteral(".")});
        // The writer makes its package durable before it replaces the old one; tar does not.
        QFile::remove(tarFile);
        // With sh -c the first argument after the script becomes $0 and the next $1, here the
        // archive and the source folder. The inner quotes keep paths with spaces whole, and &&
        // passes on a failure of tar.
        const Run ts = timed(QStringLiteral("sh"),
                             {QStringLiteral("-c"), QStringLiteral("tar -cf \"$0\" -C \"$1\" . && sync -d \"$0\""),
                              tarFile, src});
        const Run e = timed(self, {QStringLiteral("extract"), package, out});
        // Unpacks the archive the synced run has just written, so this must come after it.
        const Run tx = timed(QStringLiteral("tar"), {QStringLiteral("-xf"), tarFile, QStringLiteral("-C"), tarOut});
        packs.push_back(p.seconds);
        tarCreates.push_back(tc.seconds);
        tarSyncs.push_back(ts.seconds);
        extracts.push_back(e.seconds);
        tarExtracts.push_back(tx.seconds);
        result.packPeak = std::max(result.packPeak, p.peakKb);
        result.extractPeak = std::max(result.extractPeak, e.peakKb);
    }
    // Checked once, outside the timed part. The output folders are emptied each round, so this
    // compares what the last round extracted.
    if (!sameTrees(src, out) || !sameTrees(src, tarOut)) {
        std::fprintf(stderr, "extracted files differ from the originals\n");
        std::exit(1);
    }
    result.pack = median(packs);
    result.tarCreate = median(tarCreates);
    result.tarSync = median(tarSyncs);
    result.extract = median(extracts);
    result.tarExtract = median(tarExtracts);
    // Frees the disk space before the next measurement, so the small set does not lie beside the
    // big one.
    QDir(work).removeRecursively();
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // so the per-block event pumping does its real work
    const QStringList args = app.arguments().mid(1);
    // The child modes are told apart by their first word, so three numbers such as "200 2000 5"
    // fall through to the benchmark.
    if (args.size() == 3 && args[0] == QLatin1String("pack"))
        return pack(args[1], args[2]);
    if (args.size() == 3 && args[0] == QLatin1String("extract"))
        return extract(args[1], args[2]);

    // Text that is not a number becomes 0 here and is turned away by the check below, which also
    // keeps median() from indexing an empty list when runs is 0.
    const int megabytes = args.value(0, QStringLiteral("200")).toInt();
    const int files = args.value(1, QStringLiteral("2000")).toInt();
    const int runs = args.value(2, QStringLiteral("5")).toInt();
    QTemporaryDir temp;
    if (megabytes <= 0 || files <= 0 || runs <= 0 || !temp.isValid()) {
        std::fprintf(stderr, "usage: bench_package [MB] [files] [runs]\n");
        return 2;
    }

    // Same file count, a quarter of the bytes: only the data volume differs between the two.
    const int smallMb = std::max(1, megabytes / 4), smallFiles = files;
    // One run is enough, as only the peaks of the small set are printed. 200 MB gives a small set
    // of 50 MB; 3 MB would give 0 and is raised to 1.
    const Result small = measure(temp.path() + QStringLiteral("/small"), smallMb, smallFiles, 1);
    const Result big = measure(temp.path() + QStringLiteral("/big"), megabytes, files, runs);

    std::printf("%d MB in %d files, median of %d runs (page cache warm)\n", megabytes, files, runs);
    // A ratio above 1 means the package code took longer than tar.
    std::printf("  pack     WritePackage %.3f s   tar -cf %.3f s   ratio %.2f\n", big.pack, big.tarCreate,
                big.pack / big.tarCreate);
    std::printf("  pack     WritePackage %.3f s   tar -cf + sync -d %.3f s   ratio %.2f\n", big.pack, big.tarSync,
                big.pack / big.tarSync);
    std::printf("  extract  ExtractPackage %.3f s   tar -xf %.3f s   ratio %.2f\n", big.extract, big.tarExtract,
                big.extract / big.tarExtract);
    // Similar peaks at both sizes mean that memory use does not grow with the amount of data.
    std::printf("peak memory (VmHWM, %d files) pack: %ld kB at %d MB, %ld kB at %d MB\n", files, small.packPeak,
                smallMb, big.packPeak, megabytes);
    std::printf("peak memory (VmHWM, %d files) extract: %ld kB at %d MB, %ld kB at %d MB\n", files, small.extractPeak,
                smallMb, big.extractPeak, megabytes);
    return 0;
}
