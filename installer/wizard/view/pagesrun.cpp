// The pages of the run and its end: progress and completion (the library page hosts the component).
#include "installer/wizard/view/pagebuilder.h"
#include "installer/wizard/view/pictures.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace installer::wizard {

namespace {

// Starts at zero on a scale of percent. Values set later must lie from 0 to 100, because
// QProgressBar ignores a value outside its range and would keep showing the old one.
QProgressBar *Bar(QWidget *parent, const QString &name)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

} // namespace

// Lays out the overall bar, the current operation with its own bar, and the list of phases. It
// only sets the starting state: both bars at zero, no operation text and all marks hidden.
// Progress is shown by changing the named controls afterwards.
QFrame *BuildF8(QWidget *parent)
{
    QFrame *page = PageFrame(parent, QStringLiteral("F8"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Overall installation:"), page));
    layout->addWidget(Bar(page, QStringLiteral("overallProg")));
    layout->addSpacing(8);
    auto *current = new QHBoxLayout;
    current->addWidget(new QLabel(QStringLiteral("Current operation:"), page));
    QLabel *curOpLbl = NamedLabel(page, QStringLiteral("curOpLbl"), QString());
    curOpLbl->setMinimumWidth(120);
    // Text set later is shown literally, so a file name with angle brackets is not taken for rich
    // text.
    curOpLbl->setTextFormat(Qt::PlainText);
    current->addWidget(curOpLbl, 1);
    layout->addLayout(current);
    layout->addWidget(Bar(page, QStringLiteral("currentProg")));
    layout->addSpacing(12);

    auto *phases = new QGridLayout;
    phases->setColumnMinimumWidth(0, 16);
    phases->setHorizontalSpacing(6);
    // Label, check mark and caption of each phase row, top to bottom.
    const QList<QStringList> rows = {
        {QStringLiteral("P1lbl"), QStringLiteral("P1pic"), QStringLiteral("- Prepare installation")},
        {QStringLiteral("P2lbl"), QStringLiteral("P2pic"), QStringLiteral("- File processing")},
        {QStringLiteral("P4Lbl"), QStringLiteral("P4Pic"), QStringLiteral("- Control file integrity ")},
        {QStringLiteral("P3lbl"), QStringLiteral("P3pic"), QStringLiteral("- Update Scenery Library")}};
    // Drawn once; the four labels share this one picture.
    const QPixmap mark = PhaseDoneMark();
    // The row on the page is the list index, not the digit in the name: i = 2 places P4Lbl, and i
    // = 3 places P3lbl. The names also differ in case, P4Lbl against P3lbl, and objectName lookups
    // are case-sensitive, so a name must not be put together from a number.
    for (int i = 0; i < rows.size(); ++i) {
        phases->addWidget(NamedLabel(page, rows[i][0], rows[i][2]), i, 1);
        QLabel *pic = NamedLabel(page, rows[i][1], QString());
        pic->setPixmap(mark);
        pic->setFixedSize(16, 16);
        // Made now but hidden, so that finishing a phase takes no more than showing its label.
        pic->setVisible(false);
        // The row keeps its height while the mark is hidden.
        QSizePolicy keep = pic->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        pic->setSizePolicy(keep);
        phases->addWidget(pic, i, 0);
    }
    // Column 2 is empty and takes all the spare width, which keeps the marks and captions together
    // at the left.
    phases->setColumnStretch(2, 1);
    layout->addLayout(phases);
    layout->addStretch();
    return page;
}

// Builds the closing page: a bold message, two buttons, the check box for another installation and
// the thanks. The message is empty until it is set through infoLbl1, and the check box starts
// unticked.
QFrame *BuildF10(QWidget *parent)
{
    QFrame *page = PageFrame(parent, QStringLiteral("F10"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel *info = NamedLabel(page, QStringLiteral("infoLbl1"), QString());
    info->setWordWrap(true);
    info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Keeps room for three lines while the label is still empty, so a message of one to three
    // lines does not push the buttons down. At a line spacing of 15 pixels this is 45.
    info->setMinimumHeight(info->fontMetrics().lineSpacing() * 3);
    SetBold(info);
    layout->addWidget(info);
    layout->addSpacing(6);
    for (const auto &[name, text] : {std::pair{QStringLiteral("readmeCmd"), QStringLiteral("&View Readme file")},
                                     std::pair{QStringLiteral("startFSCmd"), QStringLiteral("&Launch FS2002")}}) {
        auto *button = new QPushButton(text, page);
        button->setObjectName(name);
        button->setAutoDefault(false);
        button->setMinimumWidth(160);
        // With an alignment the button keeps its own width, at least 160 pixels; without one the
        // layout would stretch it across the page.
        layout->addWidget(button, 0, Qt::AlignLeft);
    }
    layout->addSpacing(6);
    auto *again = new QCheckBox(QStringLiteral("&Start new installation on exit"), page);
    again->setObjectName(QStringLiteral("newInstallChk"));
    layout->addWidget(again);
    layout->addStretch();
    layout->addWidget(TextLabel(
        page, QStringLiteral(
                  "Thank you for using Torvex. If you find this tool useful, please take your time to spread the news "
                  "about this program around the FS community.")));
    return page;
}

} // namespace installer::wizard
