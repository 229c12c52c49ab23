// The main window opening missions a damaged card, a faulty sensor or a hostile sender can produce
// (tests/hostile/HostileMissions.h): each is opened with the open button's action as a user would,
// the read runs to its end, and the window then draws every view. Under the sanitizers (scripts/test's
// second build) any memory error or undefined behaviour on these paths ends the test.
// Also: a window closed while its read is stalled in the system (a terminal that never sends) returns,
// and the read, released later, touches nothing of the closed window nor of the next one.
#include "HostileMissions.h"
#include "app/MainFormFixture.h"

#include "datafile/uEvents.h"
#include "datafile/uGlobalSharedVariables.h"
#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QFile>
#include <QPointer>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

class TstHostileMissions : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void openingEndsAndEveryViewDraws_data();
    void openingEndsAndEveryViewDraws();
    void closingDuringAStalledReadReturnsAndLosesNothing();
};

void TstHostileMissions::openingEndsAndEveryViewDraws_data()
{
    QTest::addColumn<QByteArray>("bytes");
    for (const hostile::Mission &m : hostile::Missions())
        QTest::newRow(m.Name.toUtf8().constData()) << m.FileBytes;
}

void TstHostileMissions::openingEndsAndEveryViewDraws()
{
    QFETCH(QByteArray, bytes);
    const QString file = FilePath(QStringLiteral("hostile.kvibex"));
    MissionFileBuilder::WriteFile(file, bytes);
    TQelMainForm form;
    form.resize(1400, 900);
    form.show();
    Dlg->AnswerOpenWith(file);
    QVERIFY(form.actFileOpen->isEnabled());
    form.actFileOpen->trigger();

    // The read ends, whatever the file holds, and the window comes back to rest: the mission shows, or
    // an error box said why not and the start screen is back. Either way nothing is left loading and
    // the next file can be opened.
    QVERIFY(QTest::qWaitFor([&] { return form.ReadFileThread() == nullptr; }, 60000));
    QVERIFY(WaitForLoad(form));
    for (const auto &m : std::as_const(Dlg->Messages))
        QCOMPARE(m.Icon, TMsgIcon::Error);
    QVERIFY(!form.pnlLoading->isVisible());
    QVERIFY(form.dxBarOpenNewFile->isVisible() && form.dxBarOpenNewFile->isEnabled());
    QVERIFY(form.actFileOpen->isEnabled());
    QVERIFY(form.barbtnlrgOpenDemoFile->isEnabled());
    if (Dlg->Messages.isEmpty()) {
        QVERIFY(MissionShown(form));
        QVERIFY(form.windowTitle().endsWith(QStringLiteral("[hostile.kvibex]")));
    } else {
        QCOMPARE(Dlg->Messages.size(), 1);
        QVERIFY(form.FrontClientPanel() == form.WellcomePanel);
        QCOMPARE(form.windowTitle(), TQelMainForm::StartCaption());
    }

    // Every view the window offers is drawn with what was loaded.
    for (QAction *view : {form.actSetViewShock, form.actSetViewOverview, form.actSetViewReport}) {
        if (!view->isEnabled() || !view->isVisible())
            continue;
        view->trigger();
        QCoreApplication::processEvents();
        QVERIFY(!form.grab().isNull());
    }

    // The next file opens with the open button, as after any other file.
    const QString next = FilePath(QStringLiteral("next.kvibex"));
    MissionFileBuilder::WriteFile(next, hostile::Build(6000.0, [](int, std::vector<float> &, double &) {}).FileBytes());
    Dlg->Messages.clear();
    QVERIFY(OpenByButton(form, next));
    QVERIFY(Dlg->Messages.isEmpty());
    QVERIFY(MissionShown(form));
    QVERIFY(gEventList.Count() > 0);
}

void TstHostileMissions::closingDuringAStalledReadReturnsAndLosesNothing()
{
    // A pseudo-terminal stands in for a stalled drive: opening it succeeds, and a read waits until the
    // test writes to its other end. Raw mode passes the bytes unchanged.
    std::signal(SIGHUP, SIG_IGN);
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    QVERIFY(::grantpt(master) == 0 && ::unlockpt(master) == 0);
    const QString terminal = QString::fromLocal8Bit(::ptsname(master));
    const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    QVERIFY(slave >= 0);
    termios raw = {};
    QVERIFY(::tcgetattr(slave, &raw) == 0);
    ::cfmakeraw(&raw);
    QVERIFY(::tcsetattr(slave, TCSANOW, &raw) == 0);

    auto form = std::make_unique<TQelMainForm>();
    form->show();
    Dlg->AnswerOpenWith(terminal);
    QVERIFY(Click(form->dxBarOpenNewFile));
    QPointer<TReadFileThread> stalled = form->ReadFileThread();
    QVERIFY(stalled && form->IsLoading());
    QVERIFY(form->pnlLoading->isVisible());

    // The close returns although the read does not; the settings are saved as at any close.
    form->close();
    QVERIFY(stalled && stalled->isRunning());
    QVERIFY(QFile::exists(SettingsFolder() + "settings.ini"));
    QVERIFY(Dlg->Messages.isEmpty());
    form.reset();

    // A new window opens a mission while the old read still waits.
    const QString next = FilePath(QStringLiteral("next.kvibex"));
    MissionFileBuilder::WriteFile(next, hostile::Build(6000.0, [](int, std::vector<float> &, double &) {}).FileBytes());
    TQelMainForm second;
    second.show();
    QVERIFY(OpenByButton(second, next));
    QVERIFY(Dlg->Messages.isEmpty());
    QVERIFY(MissionShown(second));
    const int events = gEventList.Count();
    QVERIFY(events > 0);
    QVERIFY(stalled && stalled->isRunning());

    // The stalled read is released with a whole mission of another size: it reads it into a model of
    // its own, reports to nobody and frees itself. The shown mission is untouched.
    QFile otherFile(WriteMission("other.kvibex", events + 5, 30));
    QVERIFY(otherFile.open(QIODevice::ReadOnly));
    const QByteArray other = otherFile.readAll();
    QVERIFY(!other.isEmpty());
    QCOMPARE(::write(master, other.constData(), size_t(other.size())), ssize_t(other.size()));
    ::close(slave);
    ::close(master);
    QVERIFY(QTest::qWaitFor(
        [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return stalled.isNull();
        },
        60000));
    QCoreApplication::processEvents();
    QVERIFY(Dlg->Messages.isEmpty());
    QCOMPARE(gEventList.Count(), events);
    QVERIFY(MissionShown(second));
    QVERIFY(second.windowTitle().endsWith(QStringLiteral("[next.kvibex]")));
}

QTEST_MAIN(TstHostileMissions)
#include "tst_hostile_missions.moc"
