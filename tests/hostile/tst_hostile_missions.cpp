// The main window opening missions a damaged card, a faulty sensor or a hostile sender can produce
// (tests/hostile/HostileMissions.h): each is opened with the open button's action as a user would,
// the read runs to its end, and the window then draws every view. Under the sanitizers (scripts/test's
// second build) any memory error or undefined behaviour on these paths ends the test.
#include "HostileMissions.h"
#include "app/MainFormFixture.h"

#include <QAction>

class TstHostileMissions : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void openingEndsAndEveryViewDraws_data();
    void openingEndsAndEveryViewDraws();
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

    // The read ends, whatever the file holds; then the mission shows, or the user is told why not.
    QVERIFY(QTest::qWaitFor([&] { return form.ReadFileThread() == nullptr; }, 60000));
    QVERIFY(QTest::qWaitFor([&] { return !form.IsLoading() || !Dlg->Messages.isEmpty(); }, 60000));
    for (const auto &m : std::as_const(Dlg->Messages))
        QCOMPARE(m.Icon, TMsgIcon::Error);

    // Every view the window offers is drawn with what was loaded.
    for (QAction *view : {form.actSetViewShock, form.actSetViewOverview, form.actSetViewReport}) {
        if (!view->isEnabled() || !view->isVisible())
            continue;
        view->trigger();
        QCoreApplication::processEvents();
        QVERIFY(!form.grab().isNull());
    }
}

QTEST_MAIN(TstHostileMissions)
#include "tst_hostile_missions.moc"
