#pragma once

#include "installer/engine/installerstate.h"
#include "installer/engine/installhost.h"
#include "installer/engine/libraryupdate.h"
#include "library/scenerylibrary.h"

#include <QStringList>

#include <functional>

// The wizard as the engine tests see it: the pages' inputs set by the test, every call on the
// progress page and every ending recorded as a line of text, a real library model, and a person
// who may confirm Cancel at a given yield.
class RecordingHost : public installer::InstallHost {
public:
    installer::InstallerState values;
    installer::InstallInputs pages;
    library::SceneryLibrary model;
    QStringList events;
    int yields = 0;
    int cancelAtYield = 0;             // 0: never
    qsizetype eventsAtCancel = -1;     // how many lines were recorded when Cancel was confirmed
    bool recordYields = false;         // a line "yield" for each
    std::function<void()> onYield;     // runs at each yield, before the answer
    std::function<void()> onNextFrame; // the wizard's finish step, when a test needs one
    installer::FailureEnding failure;

    installer::InstallerState &state() override { return values; }
    installer::InstallInputs inputs() const override { return pages; }
    void setEditLibraryManually(bool ticked) override
    {
        pages.editLibraryManually = ticked;
        events << QStringLiteral("editScenOpt %1").arg(ticked);
    }
    library::SceneryLibrary &library() override { return model; }

    void setPhaseRunning(installer::PhaseRow row) override { events << QStringLiteral("bold ") + rowName(row); }
    void setPhaseDone(installer::PhaseRow row) override { events << QStringLiteral("done ") + rowName(row); }
    void setCurrentOperation(const QString &text) override { events << QStringLiteral("op ") + text; }
    void setCurrentRange(qint64 maximum) override { events << QStringLiteral("range %1").arg(maximum); }
    void setCurrentValue(qint64 value) override { events << QStringLiteral("value %1").arg(value); }
    // Nine digits tell every two floats apart.
    void setOverallValue(float value) override
    {
        events << QStringLiteral("overall ") + QString::number(value, 'g', 9);
    }
    void setHelpEnabled(bool enabled) override { events << QStringLiteral("help %1").arg(enabled); }
    void repaint() override { events << QStringLiteral("repaint"); }

    bool yield() override
    {
        ++yields;
        if (recordYields)
            events << QStringLiteral("yield");
        if (onYield)
            onYield();
        if (yields == cancelAtYield) {
            values.Cancel.request();
            eventsAtCancel = events.size();
        }
        return !values.Cancel.isRequested();
    }

    void NextFrame() override
    {
        events << QStringLiteral("NextFrame %1").arg(values.WizardState);
        if (onNextFrame)
            onNextFrame();
    }
    void showLibraryPage(const QString &caption) override
    {
        events << QStringLiteral("libraryPage %1 ").arg(values.WizardState) + caption;
    }
    void showFailureEnding(const installer::FailureEnding &ending) override
    {
        failure = ending;
        events << QStringLiteral("failure %1").arg(values.WizardState);
    }

    // The wizard's finish step as far as the library goes: saved with its backup when the run
    // changed it, else discarded.
    void finishStep() { installer::FinishLibraryUpdate(values, model); }

    // The recorded lines that begin with one of the prefixes, in order.
    QStringList eventsStartingWith(const QStringList &prefixes) const
    {
        QStringList picked;
        for (const QString &event : events) {
            for (const QString &prefix : prefixes) {
                if (event.startsWith(prefix)) {
                    picked << event;
                    break;
                }
            }
        }
        return picked;
    }

    static QString rowName(installer::PhaseRow row)
    {
        switch (row) {
        case installer::PhaseRow::P1Prepare:
            return QStringLiteral("P1");
        case installer::PhaseRow::P2FileProcessing:
            return QStringLiteral("P2");
        case installer::PhaseRow::P4Integrity:
            return QStringLiteral("P4");
        case installer::PhaseRow::P3Library:
            return QStringLiteral("P3");
        }
        return QString();
    }
};
