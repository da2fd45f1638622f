// The wizard as torvex starts it (the same start-up and window), ending after its first frame.
#include "firstpaint.h"

#include "installer/wizard/view/mainfrm.h"
#include "installer/wizard/view/wizardwindow.h"
#include "platform/appnames.h"
#include "platform/programfolder.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(platform::kInstallerName);
    installer::wizard::WizardWindow wizard;
    wizard.useQtPrompts();
    new FirstPaint(wizard.window());
    if (!wizard.start(platform::programFolder(), QString()))
        return 1;
    return QApplication::exec();
}
