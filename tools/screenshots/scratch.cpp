/*
 * Shows the wizard's main form once, then switches it through eleven named pages and grabs a PNG
 * of each.
 */
#include "installer/wizard/view/mainfrm.h"
#include <QApplication>
#include <QFrame>
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    installer::wizard::mainFrm w;
    w.show();
    for (const char *p : {"F1","F2","F3","F31","F4","F5","F6","F7","F8","F9","F10"}) {
        w.showPage(p);
        app.processEvents();
        w.grab().save(QStringLiteral("/tmp/wvscratch/%1.png").arg(p));
    }
}
