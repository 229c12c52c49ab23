// The load's work on several threads: every item is worked on exactly once, whatever the count and the
// size of the ranges, and a failure on any thread reaches the window thread after all threads stopped.
#include "app/load/ParallelLoad.h"

#include <QTest>
#include <QThread>

#include <atomic>
#include <stdexcept>
#include <vector>

class TstLoadParallel : public QObject
{
    Q_OBJECT
  private slots:
    void everyItemIsWorkedOnOnce_data();
    void everyItemIsWorkedOnOnce();
    void aFailureReachesTheCallerAfterAllThreadsStopped();
    void backgroundWorkIsWaitedForAndReportsItsFailure();
};

void TstLoadParallel::everyItemIsWorkedOnOnce_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("grain");
    QTest::newRow("none") << 0 << 10;
    QTest::newRow("one") << 1 << 10;
    QTest::newRow("fewer than a range") << 7 << 10;
    QTest::newRow("ranges of one") << 37 << 1;
    QTest::newRow("a last short range") << 10001 << 100;
    QTest::newRow("grain 0 taken as 1") << 5 << 0;
    QTest::newRow("many ranges") << 200000 << 2048;
}

void TstLoadParallel::everyItemIsWorkedOnOnce()
{
    QFETCH(int, count);
    QFETCH(int, grain);
    std::vector<std::atomic<int>> visits(static_cast<size_t>(count));
    std::atomic<bool> badRange{false};
    qel::load::ForEachRange(size_t(count), size_t(grain), [&](size_t Begin, size_t End) {
        if (Begin >= End || End > size_t(count) || End - Begin > size_t(std::max(grain, 1)))
            badRange = true;
        for (size_t i = Begin; i < End; ++i)
            ++visits[i];
    });
    QVERIFY(!badRange);
    for (int i = 0; i < count; ++i)
        QCOMPARE(visits[size_t(i)].load(), 1);
    std::vector<std::atomic<int>> items(static_cast<size_t>(count));
    qel::load::ForEachItem(size_t(count), size_t(grain), [&](size_t i) { ++items[i]; });
    for (int i = 0; i < count; ++i)
        QCOMPARE(items[size_t(i)].load(), 1);
}

void TstLoadParallel::aFailureReachesTheCallerAfterAllThreadsStopped()
{
    std::atomic<int> running{0}, runningAtEnd{-1};
    bool caught = false;
    try {
        qel::load::ForEachRange(100000, 100, [&](size_t Begin, size_t) {
            ++running;
            if (Begin == 5000)
                throw std::runtime_error("range 50 failed");
            --running;
        });
    } catch (const std::runtime_error &e) {
        caught = QByteArray(e.what()) == "range 50 failed";
        runningAtEnd = running.load();
    }
    QVERIFY(caught);
    // Only the failed range never ended: every other thread had finished its range.
    QCOMPARE(runningAtEnd.load(), 1);
}

void TstLoadParallel::backgroundWorkIsWaitedForAndReportsItsFailure()
{
    std::vector<int> squares(1000);
    {
        qel::load::TBackgroundWork work([&] {
            for (size_t i = 0; i < squares.size(); ++i)
                squares[i] = int(i * i);
        });
        work.Wait();
        QCOMPARE(squares[999], 999 * 999);
        work.Wait(); // a second wait returns at once
    }
    qel::load::TBackgroundWork failing([] { throw std::length_error("too long"); });
    QVERIFY_THROWS_EXCEPTION(std::length_error, failing.Wait());
    failing.Wait(); // reported once
    // Not waited for: the owner's end waits.
    std::atomic<bool> done{false};
    {
        qel::load::TBackgroundWork slow([&] {
            QThread::msleep(50);
            done = true;
        });
    }
    QVERIFY(done);
}

QTEST_MAIN(TstLoadParallel)
#include "tst_load_parallel.moc"
