/*
 * Raises real signals in the test process itself and checks what a TerminationSignals object
 * reports and which handler it leaves installed. Handlers belong to the whole process, so a
 * catcher or handler left behind by one test would reach into the next.
 */
#include "platform/events.h"
#include "platform/terminationsignals.h"

#include <QSignalSpy>
#include <QtTest>

#include <csignal>

using platform::TerminationSignals;

namespace {

using Handler = void (*)(int);

// With a null new action, sigaction only reports the current one, so asking changes nothing.
Handler handlerOf(int signalNumber)
{
    struct sigaction current = {};
    ::sigaction(signalNumber, nullptr, &current);
    return current.sa_handler;
}

} // namespace

class TestTerminationSignals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void caughtOnceThenDefault_data();
    void caughtOnceThenDefault();
    void oneCatcherAtATime();
};

void TestTerminationSignals::caughtOnceThenDefault_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

// The signal arrives as `received` at the next yield, the process lives on, and a second one of
// the kind would end it; the handler the program had before comes back afterwards.
void TestTerminationSignals::caughtOnceThenDefault()
{
    QFETCH(int, signalNumber);
    // Ignoring the signal first gives a starting state that differs from the default, so SIG_DFL
    // after the catch and SIG_IGN after the scope can't be mistaken for each other.
    const Handler before = ::signal(signalNumber, SIG_IGN);
    {
        TerminationSignals catcher;
        QVERIFY(catcher.isCatching());
        QSignalSpy spy(&catcher, &TerminationSignals::received);
        QVERIFY(::raise(signalNumber) == 0);
        platform::pumpEvents();
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), signalNumber);
        QVERIFY(handlerOf(signalNumber) == SIG_DFL);
    }
    QVERIFY(handlerOf(signalNumber) == SIG_IGN);
    ::signal(signalNumber, before);
}

void TestTerminationSignals::oneCatcherAtATime()
{
    auto first = std::make_unique<TerminationSignals>();
    QVERIFY(first->isCatching());
    TerminationSignals second;
    QVERIFY(!second.isCatching());
    // Destroying the first catcher frees the place; `second`, refused earlier, is still alive here
    // and must not block the third.
    first.reset();
    TerminationSignals third;
    QVERIFY(third.isCatching());
    QSignalSpy spy(&third, &TerminationSignals::received);
    QVERIFY(::raise(SIGTERM) == 0);
    QTRY_COMPARE(spy.count(), 1);
}

QTEST_GUILESS_MAIN(TestTerminationSignals)
#include "test_terminationsignals.moc"
