#include "installer/stub/setuprun.h"
#include "platform/appnames.h"
#include "platform/gui/qtprompts.h"
#include "platform/silentprompts.h"

#include <QApplication>
#include <QCoreApplication>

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

} // namespace

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const bool windows = hasDisplay() && !arguments.contains(QStringLiteral("--silent"));
    std::unique_ptr<QCoreApplication> app;
    if (windows)
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(platform::kInstallerName);
    SetupPrompts prompts(windows);
    platform::setPrompts(&prompts);
    const int status = installer::stub::RunSetup(QCoreApplication::applicationFilePath(), arguments);
    platform::setPrompts(nullptr);
    return status;
}
