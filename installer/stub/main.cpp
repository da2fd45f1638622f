#include "installer/stub/setuprun.h"
#include "platform/appnames.h"
#include "platform/gui/qtprompts.h"
#include "platform/silentprompts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

namespace {

// Messages go to standard error always, and to a window as well when there is a display.
class SetupPrompts : public platform::SilentPrompts {
public:
    explicit SetupPrompts(bool windows) : platform::SilentPrompts(stderr), m_windows(windows) {}
    platform::Answer message(const platform::MessageRequest &request) override
    {
        const platform::Answer answer = platform::SilentPrompts::message(request);
        return m_windows ? m_dialogs.message(request) : answer;
    }

private:
    bool m_windows;
    platform::QtPrompts m_dialogs;
};

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// A window only on a screen someone sees: a display that cannot be reached falls back to no
// window rather than ending the program, and a message box on an invisible screen would wait
// for ever.
std::unique_ptr<QCoreApplication> makeApplication(int &argc, char **argv, bool &windows)
{
    if (!windows)
        return std::make_unique<QCoreApplication>(argc, argv);
    const bool chosen = qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    if (!chosen)
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "wayland;offscreen" : "xcb;offscreen");
    auto app = std::make_unique<QApplication>(argc, argv);
    if (!chosen)
        qunsetenv("QT_QPA_PLATFORM"); // the installer chooses its own
    const QString platform = QGuiApplication::platformName();
    windows = platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
    return app;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    bool windows = hasDisplay() && !arguments.contains(QStringLiteral("--silent"));
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv, windows);
    QCoreApplication::setApplicationName(platform::kInstallerName);
    SetupPrompts prompts(windows);
    platform::setPrompts(&prompts);
    const int status = installer::stub::RunSetup(QCoreApplication::applicationFilePath(), arguments);
    platform::setPrompts(nullptr);
    return status;
}
