// The memory limit for reading a file, on the backstage's Options page: a file that needs more than the
// limit is refused with a message naming the file and the limit, and the window is ready for the next
// file; "Automatic" (0) is the program's own limit. The limit is kept in settings.ini, and a stored
// value the control cannot take is noted at start and not used.
#include "app/MainFormFixture.h"

#include "datafile/uEvents.h"
#include "datafile/uReadFileThread.h"
#include "platform/backstage/TBackstageView.h"
#include "platform/ribbon/TRibbon.h"

#include <QFile>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {
QByteArray ReadAll(const QString &FileName)
{
    QFile f(FileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TstSettingsReadLimit : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    void init()
    {
        SetUp();
        QVERIFY(QDir().mkpath(SettingsFolder()));
    }
    void cleanup() { TearDown(); }

    void limitFromTheOptionsPageRefusesALargerFile();
    void limitIsStoredAndReadBack();
    void unusableStoredLimitIsNoted_data();
    void unusableStoredLimitIsNoted();

  private:
    // Types a value into the limit field of the Options page as a user does.
    static void EnterLimit(TQelMainForm &Form, const QString &Text)
    {
        // The backstage through the application button, then its "Options" tab.
        QVERIFY(Click(Form.dxRibbon1->ApplicationButton()));
        QVERIFY(Click(Form.dxRibbonBackstageView1->findChild<QWidget *>(
            QStringLiteral("dxRibbonBackstageViewTabSheet2Button"))));
        QSpinBox *spin = Form.spnSettingsReadMemoryLimit;
        QVERIFY(spin->isVisible() && spin->isEnabled());
        spin->setFocus();
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(spin, Text);
        QTest::keyClick(spin, Qt::Key_Return);
        Form.dxRibbonBackstageView1->HideView();
    }
};

void TstSettingsReadLimit::limitFromTheOptionsPageRefusesALargerFile()
{
    // 40 events of 2000 samples with a temperature each: about 5 MB once read; two short events fit
    // in 2 MB.
    const QString file = WriteMission("large.kvibex", 40, 2000);
    const QString small = WriteMission("small.kvibex", 2, 50);
    TQelMainForm form;
    form.show();
    QCOMPARE(form.spnSettingsReadMemoryLimit->value(), 0);
    QVERIFY(form.spnSettingsReadMemoryLimit->text().startsWith(QStringLiteral("Automatic")));

    EnterLimit(form, QStringLiteral("2"));
    QCOMPARE(form.spnSettingsReadMemoryLimit->value(), 2);
    QVERIFY(OpenByButton(form, file));
    QCOMPARE(Dlg->Messages.size(), 1);
    QCOMPARE(Dlg->Messages[0].Icon, TMsgIcon::Error);
    const QString text = Dlg->Messages[0].Text;
    QVERIFY2(text.contains(QDir::toNativeSeparators(file)), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("(2 MB)")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Memory limit for reading a file")), qPrintable(text));
    // Back at rest: the start screen, nothing loaded, the open buttons ready.
    QVERIFY(form.FrontClientPanel() == form.WellcomePanel);
    QVERIFY(!form.pnlLoading->isVisible());
    QVERIFY(form.dxBarOpenNewFile->isEnabled());
    QCOMPARE(form.windowTitle(), TQelMainForm::StartCaption());

    // A file within the limit loads under it.
    Dlg->Messages.clear();
    QVERIFY(OpenByButton(form, small));
    QVERIFY(Dlg->Messages.isEmpty());
    QCOMPARE(gEventList.Count(), 2);

    // A limit above what the file needs, then "Automatic": the large file loads whole.
    EnterLimit(form, QStringLiteral("64"));
    QVERIFY(OpenByButton(form, file));
    QVERIFY(Dlg->Messages.isEmpty());
    QCOMPARE(gEventList.Count(), 40);
    EnterLimit(form, QStringLiteral("0"));
    QCOMPARE(form.spnSettingsReadMemoryLimit->value(), 0);
    QVERIFY(OpenByButton(form, file));
    QVERIFY(Dlg->Messages.isEmpty());
    QCOMPARE(gEventList.Count(), 40);
    QVERIFY(MissionShown(form));
}

void TstSettingsReadLimit::limitIsStoredAndReadBack()
{
    {
        TQelMainForm form;
        form.show();
        EnterLimit(form, QStringLiteral("250"));
        form.close();
    }
    QVERIFY(ReadAll(SettingsFolder() + "settings.ini").contains("\r\nRead Memory Limit MB=250\r\n"));
    {
        TQelMainForm again;
        again.show();
        QVERIFY(Dlg->Messages.isEmpty());
        QCOMPARE(again.spnSettingsReadMemoryLimit->value(), 250);
        // The stored limit applies: a file needing more is refused naming it.
        const QString file = WriteMission("large.kvibex", 40, 2000);
        EnterLimit(again, QStringLiteral("2"));
        QVERIFY(OpenByButton(again, file));
        QCOMPARE(Dlg->Messages.size(), 1);
        QVERIFY(Dlg->Messages[0].Text.contains(QStringLiteral("(2 MB)")));
        again.close();
    }
    QVERIFY(ReadAll(SettingsFolder() + "settings.ini").contains("\r\nRead Memory Limit MB=2\r\n"));
}

void TstSettingsReadLimit::unusableStoredLimitIsNoted_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("negative") << QByteArray("-5");
    QTest::newRow("not a number") << QByteArray("lots");
    QTest::newRow("beyond the control") << QByteArray("99999999999");
}

void TstSettingsReadLimit::unusableStoredLimitIsNoted()
{
    QFETCH(QByteArray, stored);
    QFile ini(SettingsFolder() + "settings.ini");
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[File&Folder]\r\nDefault File Filter=1\r\nRead Memory Limit MB=" + stored + "\r\n");
    ini.close();
    TQelMainForm form;
    form.show();
    QCOMPARE(Dlg->Messages.size(), 1);
    QVERIFY2(Dlg->Messages[0].Text.contains(QString::fromLatin1(stored)) &&
                 Dlg->Messages[0].Text.contains(QStringLiteral("Read Memory Limit MB")),
             qPrintable(Dlg->Messages[0].Text));
    QCOMPARE(form.spnSettingsReadMemoryLimit->value(), 0);
    // The other key of the section was read.
    QCOMPARE(form.cmbSettingsDefFileFilter->currentIndex(), 1);
}

QTEST_MAIN(TstSettingsReadLimit)
#include "tst_settings_read_limit.moc"
