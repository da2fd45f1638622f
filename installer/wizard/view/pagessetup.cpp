// The pages that settle the installation: required files, simulator, target and summary.
#include "installer/wizard/view/pagebuilder.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace installer::wizard {

namespace {

// Makes the named buttons of these pages. Auto-default is off, so that in a dialog Enter typed in
// a text field does not press one of them in place of the intended default button.
QPushButton *Button(QWidget *parent, const QString &name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QLineEdit *TextBox(QWidget *parent, const QString &name, const QString &text = QString())
{
    auto *box = new QLineEdit(text, parent);
    box->setObjectName(name);
    return box;
}

} // namespace

// Shows what is being installed and by whom, then two lists: the required files with their
// buttons, and the files added so far. Name, author and both lists start empty and are filled
// through their objectNames.
QFrame *BuildF4(QWidget *parent)
{
    QFrame *page = PageFrame(parent, QStringLiteral("F4"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    auto *who = new QGridLayout;
    who->addWidget(new QLabel(QStringLiteral("Install :"), page), 0, 0);
    QLabel *nameLbl = NamedLabel(page, QStringLiteral("nameLbl"), QString());
    SetBold(nameLbl);
    who->addWidget(nameLbl, 0, 1);
    who->addWidget(new QLabel(QStringLiteral("By:"), page), 1, 0);
    who->addWidget(NamedLabel(page, QStringLiteral("authorLbl"), QString()), 1, 1);
    // Gives the spare width to the values, so the captions stay as narrow as their text.
    who->setColumnStretch(1, 1);
    layout->addLayout(who);
    layout->addWidget(TextLabel(
        page,
        QStringLiteral(
            "The installation requires this/these file(s) to be located on your PC. If you don not have the file(s), "
            "you can download the required file(s) form the Internet.")));

    QLabel *reqCaption = new QLabel(QStringLiteral("Required file(s):"), page);
    layout->addWidget(reqCaption);
    auto *reqRow = new QHBoxLayout;
    QTreeWidget *reqLst = ReportList(page, QStringLiteral("reqLst"),
                                     {QStringLiteral("Filename"), QStringLiteral("URL")});
    // The buddy marks the caption as the label of the list, which is what accessibility tools
    // report for it. The list must exist first, so the call comes after both are made.
    reqCaption->setBuddy(reqLst);
    reqRow->addWidget(reqLst, 1);
    auto *reqButtons = new QVBoxLayout;
    reqButtons->addWidget(Button(page, QStringLiteral("findCmd"), QStringLiteral("Find on PC")));
    reqButtons->addWidget(Button(page, QStringLiteral("downloadCmd"), QStringLiteral("Download")));
    QLabel *image = NamedLabel(page, QStringLiteral("F3Img"), QString());
    // The size that StatusImage draws. Fixing it keeps the button column unchanged while no
    // picture is set.
    image->setFixedSize(32, 32);
    reqButtons->addWidget(image, 0, Qt::AlignHCenter);
    reqButtons->addStretch();
    reqRow->addLayout(reqButtons);
    // The same stretch factor as for addedLst below, so the two lists share the spare height and
    // the labels keep theirs.
    layout->addLayout(reqRow, 1);

    QLabel *addedCaption = new QLabel(QStringLiteral("Added file(s):"), page);
    layout->addWidget(addedCaption);
    QTreeWidget *addedLst = ReportList(page, QStringLiteral("addedLst"),
                                       {QStringLiteral("FileName"), QStringLiteral("FilePath")});
    addedCaption->setBuddy(addedLst);
    layout->addWidget(addedLst, 1);
    return page;
}

// Asks for the simulator version the scenery is made for and the folder of the simulator. Neither
// radio button is checked here and lblInfo1 has no text yet, so both must be set before the page
// makes sense to a user.
QFrame *BuildF5(QWidget *parent)
{
    QFrame *page = PageFrame(parent, QStringLiteral("F5"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *version = new QGroupBox(QStringLiteral("This scenery is made for"), page);
    auto *options = new QVBoxLayout(version);
    // Radio buttons with the same parent exclude each other. Both options must therefore stay
    // children of this group box.
    auto *optFS2000 = new QRadioButton(QStringLiteral("Flight Simulator 2000"), version);
    optFS2000->setObjectName(QStringLiteral("optFS2000"));
    auto *optFS2002 = new QRadioButton(QStringLiteral("Flight Simulator 2002"), version);
    optFS2002->setObjectName(QStringLiteral("optFS2002"));
    options->addWidget(optFS2000);
    options->addWidget(optFS2002);
    options->addWidget(TextLabel(version, QStringLiteral("and will be installed to the selected FS version.")));
    layout->addWidget(version);
    layout->addSpacing(8);

    QLabel *prompt = NamedLabel(page, QStringLiteral("lblInfo1"), QString());
    // The prompt is set later and may be longer than one line; wrapping keeps it from widening the
    // page.
    prompt->setWordWrap(true);
    layout->addWidget(prompt);
    auto *row = new QHBoxLayout;
    QLineEdit *path = TextBox(page, QStringLiteral("FSPathTxt"), QStringLiteral("C:\\"));
    prompt->setBuddy(path);
    row->addWidget(path);
    QPushButton *find = Button(page, QStringLiteral("findFSCmd"), QStringLiteral("..."));
    // Narrow and fixed, so that the path field gets the rest of the row.
    find->setFixedWidth(32);
    row->addWidget(find);
    layout->addLayout(row);
    layout->addStretch();
    return page;
}

// Offers the advanced options: a check box and, below it, a group with the scenery folder and the
// choice to edit the library by hand. Ticking advOpt changes nothing by itself, as no signal is
// connected here.
QFrame *BuildF6(QWidget *parent)
{
    QFrame *page = PageFrame(parent, QStringLiteral("F6"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TextLabel(
        page, QStringLiteral(
                  "You may choose advanced installation. That means you are able to edit several parameters yourself. "
                  "This option is recommended for expert users only.")));
    auto *advOpt = new QCheckBox(QStringLiteral("Advanced installation"), page);
    advOpt->setObjectName(QStringLiteral("advOpt"));
    layout->addWidget(advOpt);

    auto *advFra = new QGroupBox(page);
    advFra->setObjectName(QStringLiteral("advFra"));
    auto *grid = new QGridLayout(advFra);
    QLabel *scenLbl = NamedLabel(advFra, QStringLiteral("scenLbl"), QStringLiteral("Scenery install folder:"));
    // Spans both columns, because only the row below is split into the path field and its button.
    grid->addWidget(scenLbl, 0, 0, 1, 2);
    QLineEdit *folder = TextBox(advFra, QStringLiteral("scenFolderTxt"));
    scenLbl->setBuddy(folder);
    grid->addWidget(folder, 1, 0);
    QPushButton *find = Button(advFra, QStringLiteral("findScenCmd"), QStringLiteral("..."));
    find->setFixedWidth(32);
    grid->addWidget(find, 1, 1);
    auto *edit = new QCheckBox(QStringLiteral("Edit the Scenery Library manually"), advFra);
    edit->setObjectName(QStringLiteral("editScenOpt"));
    grid->addWidget(edit, 2, 0, 1, 2);
    // The four controls are disabled one by one while the group box stays enabled. Enabling advFra
    // would not bring them back, since Qt keeps a child disabled that was disabled explicitly;
    // each has to be enabled itself. The casts give the list one common element type.
    for (QWidget *control : {static_cast<QWidget *>(scenLbl), static_cast<QWidget *>(folder),
                             static_cast<QWidget *>(find), static_cast<QWidget *>(edit)})
        control->setEnabled(false);
    layout->addWidget(advFra);
    layout->addStretch();
    return page;
}

// Builds the summary shown before the run as a grid of captions and bold values under two
// underlined headings. The value labels start empty and are filled through their lblF7 names.
QFrame *BuildF7(QWidget *parent)
{
    QFrame *page = PageFrame(parent, QStringLiteral("F7"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(3);
    // The next free grid row, shared by both lambdas below. The first heading takes row 0, title
    // and author rows 1 and 2, the gap row 3, the second heading row 4, and the four values rows 5
    // to 8. The order of the calls is thus the order on the page.
    int row = 0;
    const auto heading = [&](const QString &text) {
        QLabel *label = new QLabel(text, page);
        SetUnderlined(label);
        grid->addWidget(label, row++, 0, 1, 2);
    };
    // Puts caption and value in the same row and moves on only with the second, so the increment
    // must stay in the last addWidget. Numbers are aligned right and text left, and the label is
    // returned for further settings such as wrapping.
    const auto value = [&](const QString &caption, const QString &name, bool number) {
        grid->addWidget(new QLabel(caption, page), row, 0, Qt::AlignTop);
        QLabel *label = NamedLabel(page, name, QString());
        SetBold(label);
        label->setAlignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
        grid->addWidget(label, row++, 1);
        return label;
    };
    heading(QStringLiteral("You are now ready for the installation of:"));
    value(QStringLiteral("Title:"), QStringLiteral("lblF7Title"), false)->setWordWrap(true);
    value(QStringLiteral("Author:"), QStringLiteral("lblF7Author"), false);
    // An empty row 8 pixels high separates the two blocks; it has to advance the counter as well,
    // or the next heading would land in it.
    grid->setRowMinimumHeight(row++, 8);
    heading(QStringLiteral("Installation information:"));
    value(QStringLiteral("Install to FS verion:"), QStringLiteral("lblF7Version"), true);
    value(QStringLiteral("Required disk space:"), QStringLiteral("lblF7Required"), true);
    value(QStringLiteral("Free disk space:"), QStringLiteral("lblF7Free"), true);
    QLabel *path = value(QStringLiteral("Installation path:"), QStringLiteral("lblF7Path"), false);
    path->setWordWrap(true);
    // Room for three lines, so a long path can wrap without moving what is below. A line spacing
    // of 15 pixels gives 45.
    path->setMinimumHeight(path->fontMetrics().lineSpacing() * 3);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addWidget(new QLabel(QStringLiteral("Click the Next button to start the installation."), page));
    return page;
}

} // namespace installer::wizard
