// How a read that did not take the whole file ends in the window: a file cut short shows what was read
// and says in the status bar where it stopped; a file that needs more memory than a read may use is
// refused with a message naming the file and the limit. The next file opens either way.
#include "app/MainFormFixture.h"

#include "datafile/uEvents.h"
#include "datafile/uReadFileThread.h"
#include "platform/ribbon/TRibbon.h"

#include <QFile>
#include <QStatusBar>

class TstLoadReadEnd : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    void init() { SetUp(); }
    void cleanup()
    {
        SetReadMemoryBudget(0);
        TearDown();
    }

    void cutFileSaysWhereItStopped();
    void memoryLimitIsNamed();

  private:
    static QString StatusText(TQelMainForm &Form)
    {
        QStatusBar *bar = Form.findChild<QStatusBar *>();
        return bar && bar->isVisible() ? bar->currentMessage() : QString();
    }
};

void TstLoadReadEnd::cutFileSaysWhereItStopped()
{
    const QString whole = WriteMission("whole.kvibex", 40, 200);
    QFile in(whole);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    const QString cut = FilePath("cut.kvibex");
    QFile out(cut);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bytes.left(bytes.size() / 2));
    out.close();

    TQelMainForm form;
    form.show();
    QVERIFY(OpenByButton(form, cut));
    QVERIFY(Dlg->Messages.isEmpty());
    QVERIFY(form.FrontClientPanel() == form.MainPanel);
    QVERIFY(gEventList.Count() > 0 && gEventList.Count() < 40);
    QVERIFY2(StatusText(form).contains(QStringLiteral("ended early")), qPrintable(StatusText(form)));

    // A whole file afterwards: loaded whole, and the status bar has nothing to say.
    QVERIFY(OpenByButton(form, whole));
    QVERIFY(Dlg->Messages.isEmpty());
    QCOMPARE(gEventList.Count(), 40);
    QVERIFY(StatusText(form).isEmpty());
}

void TstLoadReadEnd::memoryLimitIsNamed()
{
    const QString file = WriteMission("big.kvibex", 40, 200);
    TQelMainForm form;
    form.show();
    SetReadMemoryBudget(4096);
    QVERIFY(OpenByButton(form, file));
    QCOMPARE(Dlg->Messages.size(), 1);
    const QString text = Dlg->Messages.first().Text;
    QVERIFY2(text.contains(QStringLiteral("big.kvibex")) && text.contains(QStringLiteral("limit")), qPrintable(text));
    QVERIFY(form.FrontClientPanel() != form.MainPanel);
    QVERIFY(form.dxBarOpenNewFile->isEnabled());

    Dlg->Messages.clear();
    SetReadMemoryBudget(0);
    QVERIFY(OpenByButton(form, file));
    QVERIFY(Dlg->Messages.isEmpty());
    QCOMPARE(gEventList.Count(), 40);
}

QTEST_MAIN(TstLoadReadEnd)
#include "tst_load_read_end.moc"
