// The engine's file work next to the tools a person would use instead, on the same files in the
// same run: the integrity count of an installed tree against du -sb, and a whole installation
// against a shell script doing the same with unzip, cp and mkdir.
// Run without arguments (or: bench_engine [files] [runs] [install files] [install MB]).

#include "bench/engine/benchhost.h"
#include "bench/support/benchtools.h"
#include "installer/engine/installationrun.h"
#include "installer/engine/integritycheck.h"
#include "platform/drivemap.h"

#include <zip.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

using bench::median;

namespace {

// The drive map sees the host root as C:, so every host path has a Windows form.
void mapRoot()
{
    // The variable has to be set before reload(), which makes the map take it up. The
    // platform::toWindows() calls in both benchmarks depend on this mapping, so main() calls
    // mapRoot() before either of them.
    qputenv("TORVEX_DRIVES", "C:=/");
    platform::DriveMap::reload();
}

// Returns the wall time from just before the start to the exit, so the program's start-up is part
// of the figure. A crash or a nonzero exit code ends the whole benchmark, because the time of a
// failed command must not reach a median.
double timedProcess(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    // Error text goes straight to the terminal, while standard output stays in the QProcess for
    // the caller.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    // -1 waits without a time limit; a large tree or archive may take longer than the default 30
    // seconds.
    process.waitForFinished(-1);
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "failed: %s %s\n", qPrintable(program), qPrintable(arguments.join(' ')));
        std::exit(1);
    }
    // Read after the clock has been stopped, so handing over the output costs the measured program
    // nothing.
    if (output)
        *output = process.readAllStandardOutput();
    return seconds;
}

// An installed scenery: files of small random sizes spread over nested folders, fixed seed.
// Returns the total of their sizes.
qint64 makeTree(const QString &root, int files)
{
    // The fixed seed gives the same sizes each time, so figures from separate runs can be
    // compared.
    std::mt19937 random(20261221);
    qint64 total = 0;
    const int perFolder = 200;
    for (int i = 0; i < files; ++i) {
        const int folder = i / perFolder;
        // 200 files share a folder, and the folders are spread over ten areas. File 2500 is in
        // folder 2500 / 200 = 12, so it goes to area2/scenery/sub12.
        const QString dir = QStringLiteral("%1/area%2/scenery/sub%3").arg(root).arg(folder % 10).arg(folder);
        if (i % perFolder == 0)
            QDir().mkpath(dir);
        // Both ends are included, so empty files can occur; they count as files and add nothing to
        // the total.
        const int size = std::uniform_int_distribution<int>(0, 4096)(random);
        QFile file(QStringLiteral("%1/f%2.bgl").arg(dir).arg(i));
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray(size, 'x'));
        total += size;
    }
    return total;
}

// Builds one tree, then lets the engine and du go over it in turn. The number of files and the
// total from makeTree() are the known answer that each of the engine's counts is checked against.
void benchCount(const QString &work, int files, int runs)
{
    const QString tree = work + QStringLiteral("/installed");
    const qint64 total = makeTree(tree, files);
    BenchHost host;
    std::vector<double> ours, du;
    // One round more than asked for: 7 runs make 8 rounds and leave 7 samples for the median.
    for (int r = 0; r < runs + 1; ++r) {
        // A new object each round, so that count and sum don't carry over from the round before.
        installer::InstalledFiles counted;
        counted.barMaximum = files;
        QElapsedTimer timer;
        timer.start();
        installer::CountInstalledFiles(platform::toWindows(tree), counted, host);
        const double seconds = timer.nsecsElapsed() / 1e9;
        QByteArray out;
        const double duSeconds = timedProcess(QStringLiteral("du"), {QStringLiteral("-sb"), tree}, &out);
        // sum is a floating-point value and is turned into an integer for an exact comparison. The
        // check comes before the warm-up round is skipped, so that round is verified too.
        if (counted.count != files || qint64(counted.sum) != total) {
            std::fprintf(stderr, "count wrong: %lld files, %.0f bytes\n", counted.count, counted.sum);
            std::exit(1);
        }
        if (r == 0) // the first run warms the page cache
            continue;
        ours.push_back(seconds);
        du.push_back(duSeconds);
    }
    // The ratio is ours divided by du's, so a value below 1 means the engine was quicker.
    const double a = median(ours), b = median(du);
    std::printf("integrity count of %d files, median of %d runs (cache warm)\n", files, runs);
    std::printf("  CountInstalledFiles %.4f s   du -sb %.4f s   ratio %.2f (goal <= 1.5)\n", a, b, a / b);
}

// Creates the parent folders as needed and replaces an existing file. The result is false when the
// file can't be opened or takes fewer bytes than given.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A scenery-like archive: BGL-like members of random bytes stored, texture-like members of
// repeating rows deflated, in sub-folders. Returns the total of the member sizes.
qint64 makeArchive(const QString &path, int members, int megabytes)
{
    std::mt19937_64 random(20261221);
    // The mean member size: 100 MB in 2000 members gives 104857600 / 2000 = 52428 bytes.
    const qint64 average = qint64(megabytes) * 1048576 / members;
    int error = 0;
    QDir().mkpath(QFileInfo(path).absolutePath());
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(path));
        std::exit(1);
    }
    std::vector<QByteArray> data(members); // libzip reads the buffers when it closes
    qint64 total = 0;
    for (int i = 0; i < members; ++i) {
        const bool bgl = i % 2 == 0;
        // Sizes run from half the average to just under one and a half times it, here 26214 to
        // 78641 bytes. The archive therefore only comes near the requested megabytes, which is why
        // the true total is added up and returned.
        const qint64 size = average / 2 + qint64(random() % quint64(average));
        QByteArray &bytes = data[i];
        bytes.resize(size);
        if (bgl) {
            for (qint64 k = 0; k + 8 <= size; k += 8) {
                const quint64 word = random();
                std::memcpy(bytes.data() + k, &word, 8);
            }
        } else {
            // Rows of 256 rising values, changed by an XOR with a number that grows every 4096
            // bytes, so deflate finds repeats but not one endless pattern. Byte 4097 is 1 ^ 1 = 0.
            for (qint64 k = 0; k < size; ++k)
                bytes[k] = char((k % 256) ^ (k / 4096));
        }
        const QByteArray name = bgl ? QByteArray("scenery/obj") + QByteArray::number(i) + ".bgl"
                                    : QByteArray("texture/tex") + QByteArray::number(i) + ".bmp";
        // The final 0 leaves ownership of the bytes with data: libzip won't free them, and they
        // must stay in place until zip_close() returns. That is why the vector gets its full size
        // before the loop.
        zip_source_t *source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(size), 0);
        const zip_int64_t index = zip_file_add(archive, name.constData(), source, ZIP_FL_OVERWRITE);
        if (index < 0) {
            std::fprintf(stderr, "cannot add a member\n");
            std::exit(1);
        }
        // Stored and deflated members alternate, so an extraction has to do both plain copying and
        // inflating.
        zip_set_file_compression(archive, zip_uint64_t(index), bgl ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        total += size;
    }
    // Compressing and writing happen in this call, so a full disk or a bad source shows up here
    // and not in the loop.
    if (zip_close(archive) != 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    return total;
}

// Under sh -c the first argument after the script is $0, here the work folder, and the next is $1,
// the expected file count. set -e turns a failing step into a nonzero exit, which timedProcess()
// treats as fatal. The plain mkdir "$scen" fails if the folder exists, so it has to be removed
// before each run. The raw string passes \r\n on unchanged for the shell's printf to interpret.
const char *kScript = R"sh(set -e
work=$0
rm -rf "$work/tmp/Torvex_Temp"
mkdir -p "$work/tmp/Torvex_Temp"
cp "$work/dl/scenery.zip" "$work/dl/readme.txt" "$work/dl/extra.bmp" "$work/tmp/Torvex_Temp"
scen="$work/FS2002/Addon Scenery/Bench"
mkdir "$scen"
mkdir "$scen/scenery"
mkdir "$scen/texture"
unzip -o -q "$work/tmp/Torvex_Temp/scenery.zip" -d "$scen"
cp "$work/tmp/Torvex_Temp/readme.txt" "$scen"
cp "$work/tmp/Torvex_Temp/extra.bmp" "$scen/texture"
test "$(find "$scen" -type f | wc -l)" = "$1"
test "$(du -sb --apparent-size "$scen" | cut -f1)" -gt 0
cp "$work/FS2002/Scenery.cfg" "$work/FS2002/Scenery.cfg.bak"
printf '[Area.002]\r\nTitle=Bench\r\nLocal=Addon Scenery\\Bench\r\nLayer=2\r\nActive=TRUE\r\n' \
    >> "$work/FS2002/Scenery.cfg"
)sh";

// Installs the same package with the engine and with kScript in each round, starting both from the
// same folder state. The .sif written here lists the same MD, UNZIP and COPY steps that the script
// carries out by hand.
void benchInstall(const QString &work, int members, int megabytes, int runs)
{
    const QString dl = work + QStringLiteral("/dl");
    const qint64 zipped = makeArchive(dl + QStringLiteral("/scenery.zip"), members, megabytes);
    const QByteArray readme(3000, 'r'), extra(70000, 'e');
    writeFile(dl + QStringLiteral("/readme.txt"), readme);
    writeFile(dl + QStringLiteral("/extra.bmp"), extra);
    // The archive's members plus readme.txt and extra.bmp: 2000 members make 2002 files. The .sif
    // and the script both check against this number.
    const qint64 files = members + 2;
    const qint64 bytes = zipped + readme.size() + extra.size();
    const QString sif = dl + QStringLiteral("/bench.sif");
    writeFile(sif, QStringLiteral("[General]\r\nfiletype=Scenery Install File\r\ntitle=Bench\r\n"
                                  "RequiredDiskSpace=%1\r\nFileNumberCheck=%2\r\n\r\n[processfiles]\r\n"
                                  "MD <scenpath>\r\nMD <scenpath>\\scenery\r\nMD <scenpath>\\texture\r\n"
                                  "UNZIP <filepath>\\scenery.zip:<scenpath>\r\n"
                                  "COPY <filepath>\\readme.txt:<scenpath>\r\n"
                                  "COPY <filepath>\\extra.bmp:<scenpath>\\texture\r\n---eos---\r\n\r\n"
                                  "[Area.1]\r\nTitle=Bench\r\nPath=<scenpath>\r\n")
                       .arg(bytes)
                       .arg(files)
                       .toLatin1());
    // One area with layer 1 is already there, which is why the script appends its own as Area.002
    // with layer 2.
    const QByteArray cfg = "[General]\r\nTitle=FS2002 World Scenery\r\n\r\n[Area.001]\r\nTitle=World\r\n"
                           "Local=Scenery\\World\r\nLayer=1\r\nActive=TRUE\r\n";
    const QString sim = work + QStringLiteral("/FS2002");
    const QString scen = sim + QStringLiteral("/Addon Scenery/Bench");
    writeFile(sim + QStringLiteral("/Scenery/World/scenery/world.bgl"), QByteArray(10, 'w'));

    std::vector<double> ours, shell;
    for (int r = 0; r < runs + 1; ++r) {
        // Both sides add a folder and change Scenery.cfg, so both are put back before each side's
        // turn. Otherwise the second one would start from the first one's result.
        QDir(scen).removeRecursively();
        writeFile(sim + QStringLiteral("/Scenery.cfg"), cfg);
        // A new host per round brings new installer state, an empty library and cleared end
        // markers.
        BenchHost host;
        host.values.WizardState = 8;
        host.pages.sifPath = platform::toWindows(sif);
        host.pages.simFolderText = platform::toWindows(sim);
        host.pages.scenFolderText = QStringLiteral("Addon Scenery\\Bench");
        host.pages.sceneryName = QStringLiteral("Bench");
        for (const char *name : {"scenery.zip", "readme.txt", "extra.bmp"})
            host.pages.addedFiles << platform::toWindows(dl + QLatin1Char('/') + QLatin1String(name));
        QElapsedTimer timer;
        timer.start();
        installer::RunInstallation(host);
        // Inside the timed part because the script also backs up and extends Scenery.cfg.
        host.model.SaveSceneryCFG(true); // the wizard's finish step
        const double seconds = timer.nsecsElapsed() / 1e9;
        // Success means that no failure ending was shown, the wizard was moved on exactly once,
        // and the scenery folder came out as the expected path.
        if (host.failed || host.nextFrames != 1 || host.values.ScenFolder != platform::toWindows(scen)) {
            std::fprintf(stderr, "the installation did not succeed\n");
            std::exit(1);
        }

        QDir(scen).removeRecursively();
        writeFile(sim + QStringLiteral("/Scenery.cfg"), cfg);
        const double shellSeconds = timedProcess(
            QStringLiteral("sh"), {QStringLiteral("-c"), QString::fromLatin1(kScript), work, QString::number(files)});
        if (r == 0) // the first run warms the page cache
            continue;
        ours.push_back(seconds);
        shell.push_back(shellSeconds);
    }
    const double a = median(ours), b = median(shell);
    std::printf("whole installation of %lld files (%.1f MB, one UNZIP, 3 MD, 2 COPY, verification, one area), "
                "median of %d runs\n",
                files, bytes / 1048576.0, runs);
    std::printf("  RunInstallation %.3f s   sh with unzip, cp, mkdir %.3f s   ratio %.2f (goal <= 1)\n", a, b, a / b);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // so the per-file event pumping does its real work
    const QStringList args = app.arguments().mid(1);
    // A missing argument takes the default, while text that isn't a number becomes 0 and ends in
    // the usage message below.
    const int files = args.value(0, QStringLiteral("20000")).toInt();
    const int runs = args.value(1, QStringLiteral("7")).toInt();
    QTemporaryDir temp;
    if (files <= 0 || runs <= 0 || !temp.isValid()) {
        std::fprintf(stderr, "usage: bench_engine [files] [runs]\n");
        return 2;
    }
    const int installFiles = args.value(2, QStringLiteral("2000")).toInt();
    const int installMb = args.value(3, QStringLiteral("100")).toInt();
    if (installFiles <= 0 || installMb <= 0) {
        std::fprintf(stderr, "usage: bench_engine [files] [runs] [install files] [install MB]\n");
        return 2;
    }
    // Points temporary files into the install work folder, at the same tmp folder that kScript
    // uses, so both sides copy within one place. It is set before the engine runs, and the folder
    // must exist by then.
    qputenv("TMPDIR", QFile::encodeName(temp.path() + QStringLiteral("/install/tmp")));
    QDir().mkpath(temp.path() + QStringLiteral("/install/tmp"));
    mapRoot();
    benchCount(temp.path() + QStringLiteral("/count"), files, runs);
    benchInstall(temp.path() + QStringLiteral("/install"), installFiles, installMb, runs);
    return 0;
}
