// The pages before the simulator is chosen: welcome, the SIF, licence and notes.
#include "installer/wizard/view/clicklabel.h"
#include "installer/wizard/view/pagebuilder.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace installer::wizard {

// Stacks the paragraphs from top to bottom. The stretch before the last label takes up the spare
// height and so holds the closing line at the bottom edge. The labels get no objectName, as their
// text is fixed here.
QFrame *BuildF1(QWidget *parent)
{
    QFrame *page = PageFrame(parent, QStringLiteral("F1"));
    auto *layout = new QVBoxLayout(page);
    // The page adds no margin of its own, so the space around it is up to the container that holds
    // it.
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel *welcome = TextLabel(
        page,
        QStringLiteral(
            "Welcome to Torvex for Microsoft  Flight Simulator 2000/2002! This program is made to do easy scenery "
            "installations. The wizard will take you through the installation step by step until the scenery is "
            "successfully installed."));
    SetBold(welcome);
    layout->addWidget(welcome);
    layout->addWidget(TextLabel(page, QStringLiteral("Torvex v2.0 is fully compatible with both FS2000 and FS2002!")));
    layout->addWidget(TextLabel(
        page,
        QStringLiteral("It is recommended that you exit all Windows programs before running this Setup Program.")));
    layout->addWidget(TextLabel(
        page,
        QStringLiteral(
            "Click Cancel to quit Setup and close any programs you have running. Click Next to continue the Setup "
            "program.")));
    layout->addWidget(TextLabel(
        page, QStringLiteral(
                  "NOTE: The next time you want to install a scenery, you may do so by double-clicking at the SIF-file "
                  "directly.")));
    layout->addStretch();
    QLabel *luck = TextLabel(page, QStringLiteral("Good luck with your Scenery Installation!"));
    SetBold(luck);
    layout->addWidget(luck);
    return page;
}

// Puts the path row at the top and the help link at the bottom, with a stretch between them. No
// signal is connected here: code that reacts to sifTxt, findSIFCmd or lblSifInfo has to find them
// by these names, so a renamed control loses its behaviour without a compile error.
QFrame *BuildF2(QWidget *parent)
{
    QFrame *page = PageFrame(parent, QStringLiteral("F2"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel *intro = TextLabel(page,
                              QStringLiteral("Select the setup file for the Scenery would like to install.  (*.SIF)"));
    layout->addWidget(intro);
    auto *row = new QHBoxLayout;
    auto *sifTxt = new QLineEdit(QStringLiteral("C:\\"), page);
    sifTxt->setObjectName(QStringLiteral("sifTxt"));
    auto *findSIFCmd = new QPushButton(QStringLiteral("..."), page);
    findSIFCmd->setObjectName(QStringLiteral("findSIFCmd"));
    findSIFCmd->setFixedWidth(32);
    // In a QDialog a push button is auto-default, and Enter typed in sifTxt could then press this
    // button.
    findSIFCmd->setAutoDefault(false);
    intro->setBuddy(sifTxt);
    row->addWidget(sifTxt);
    row->addWidget(findSIFCmd);
    layout->addLayout(row);
    layout->addStretch();
    auto *info = new QHBoxLayout;
    info->setSpacing(4);
    info->addWidget(new QLabel(QStringLiteral("What is a SIF-file? To find out,"), page));
    auto *link = new ClickLabel(QStringLiteral("click here!"), page);
    link->setObjectName(QStringLiteral("lblSifInfo"));
    info->addWidget(link);
    // Takes the rest of the row, so that the question and its link stay side by side instead of
    // spreading over the width.
    info->addStretch();
    layout->addLayout(info);
    return page;
}

// Builds a page that is one read-only text field filling the frame. Both names come from the
// caller, so the same builder can serve several pages as long as each call gets its own pair of
// names. The field starts empty.
QFrame *BuildTextPage(QWidget *parent, const QString &name, const QString &textName)
{
    QFrame *page = PageFrame(parent, name);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *text = new QPlainTextEdit(page);
    text->setObjectName(textName);
    text->setReadOnly(true);
    // A bar that is there for short texts too keeps the wrap width the same whatever the length of
    // the text.
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Licences are laid out for a fixed width; a wrapped line reads better than a scroll sideways.
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves on to the next control instead of being kept by the text field.
    text->setTabChangesFocus(true);
    // Licences and readmes come laid out for about 75 columns: a point smaller keeps their lines whole.
    QFont font = text->font();
    // Relative to the font the field already has: 9 points become 8.
    font.setPointSizeF(font.pointSizeF() - 1);
    text->setFont(font);
    layout->addWidget(text);
    return page;
}

} // namespace installer::wizard
