// Stored docking layouts the window cannot take: a damaged user layout at start is noted (naming the
// file and why) and the window keeps its default arrangement; the "Layout" group's load buttons say
// why a damaged file was not taken and leave the panels as they were; a layout that cannot be saved is
// reported.
#include "app/MainFormFixture.h"

#include "platform/dock/TDockPanel.h"
#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QFile>
#include <QRegularExpression>

namespace {
// A layout file whose checksum no longer matches its arrangement, as a bit flip on disk leaves it.
bool DamageChecksum(const QString &FileName)
{
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = f.readAll();
    f.close();
    const qsizetype at = bytes.indexOf("Checksum=");
    if (at < 0)
        return false;
    const qsizetype digit = at + qsizetype(qstrlen("Checksum="));
    bytes[digit] = bytes[digit] == '0' ? '1' : '0';
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

bool WriteText(const QString &FileName, const QByteArray &Bytes)
{
    QFile f(FileName);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(Bytes) == Bytes.size();
}
} // namespace

class TstSettingsLayoutRefusals : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void damagedUserLayoutAtStartIsNoted_data();
    void damagedUserLayoutAtStartIsNoted();
    void loadButtonsSayWhyAFileIsRefused();
    void failedSaveIsReported();

  private:
    // Opens a mission with the open button and shows its Overview: the "Layout" group shows with it.
    void OpenMission(TQelMainForm &Form)
    {
        QVERIFY(OpenByButton(Form, WriteMission("m.kvibex", 3, 20)));
        QVERIFY(Click(Form.dxBarOverview));
        QVERIFY(Form.btngrpLayout->isVisible());
        Dlg->Messages.clear();
    }
};

void TstSettingsLayoutRefusals::damagedUserLayoutAtStartIsNoted_data()
{
    QTest::addColumn<QByteArray>("damage"); // empty: flip the checksum of a real layout
    QTest::addColumn<QString>("reason");
    QTest::newRow("checksum") << QByteArray() << "checksum does not match";
    QTest::newRow("other version") << QByteArray("[Docking]\r\nVersion=7\r\nState=AAAA\r\n") << "version";
    QTest::newRow("no state") << QByteArray("[Docking]\r\nVersion=1\r\nState=%%%\r\n") << "holds no layout";
    QTest::newRow("garbage state") << QByteArray("[Docking]\r\nVersion=1\r\nState=AAECAwQFBgcICQoLDA0ODxAR\r\n")
                                   << "is damaged";
}

void TstSettingsLayoutRefusals::damagedUserLayoutAtStartIsNoted()
{
    QFETCH(QByteArray, damage);
    QFETCH(QString, reason);
    const QString file = SettingsFolder() + "user-layout.ini";
    {
        // A first start writes the default layout; the user then saves a layout of their own.
        TQelMainForm first;
        first.show();
        QVERIFY(first.dxDockingManager1->SaveLayoutToIniFile(SettingsFolder() + "user-layout"));
        first.close();
    }
    QVERIFY(damage.isEmpty() ? DamageChecksum(file) : WriteText(file, damage));
    Dlg->Messages.clear();

    TQelMainForm form;
    form.show();
    QCOMPARE(Dlg->Messages.size(), 1);
    const QString note = Dlg->Messages[0].Text;
    QCOMPARE(Dlg->Messages[0].Icon, TMsgIcon::Information);
    QVERIFY2(note.contains(QDir::toNativeSeparators(file)) && note.contains(reason), qPrintable(note));
    QVERIFY2(note.contains(QStringLiteral("default layout")), qPrintable(note));
    // The window is whole and usable: a mission opens and its panels follow the view.
    OpenMission(form);
    QVERIFY(form.dxDockPanelNavigator->Shown());
}

void TstSettingsLayoutRefusals::loadButtonsSayWhyAFileIsRefused()
{
    TQelMainForm form;
    form.show();
    OpenMission(form);
    const bool navigatorShown = form.dxDockPanelNavigator->Shown();
    const bool detailsShown = form.dxDockPanelMissionDetails->Shown();

    // "Load": a saved user layout that was damaged since.
    QVERIFY(Click(form.dxBarSaveUserLayout));
    QVERIFY(Dlg->Messages.isEmpty());
    QVERIFY(DamageChecksum(SettingsFolder() + "user-layout.ini"));
    QVERIFY(Click(form.dxBarLoadUserLayout));
    QCOMPARE(Dlg->Messages.size(), 1);
    QCOMPARE(Dlg->Messages[0].Icon, TMsgIcon::Error);
    QVERIFY2(Dlg->Messages[0].Text.contains(QDir::toNativeSeparators(SettingsFolder() + "user-layout.ini")) &&
                 Dlg->Messages[0].Text.contains(QStringLiteral("checksum does not match")),
             qPrintable(Dlg->Messages[0].Text));
    QCOMPARE(form.dxDockPanelNavigator->Shown(), navigatorShown);
    QCOMPARE(form.dxDockPanelMissionDetails->Shown(), detailsShown);

    // "Default": a default layout of another version.
    Dlg->Messages.clear();
    QVERIFY(WriteText(SettingsFolder() + "default-layout.ini", "[Docking]\r\nVersion=99\r\nState=AAAA\r\n"));
    QVERIFY(Click(form.dxBarLoadDefaultLayout));
    QCOMPARE(Dlg->Messages.size(), 1);
    QVERIFY2(Dlg->Messages[0].Text.contains(QStringLiteral("default-layout.ini")) &&
                 Dlg->Messages[0].Text.contains(QStringLiteral("version")),
             qPrintable(Dlg->Messages[0].Text));
    QCOMPARE(form.dxDockPanelNavigator->Shown(), navigatorShown);

    // A good layout saved again loads without a word.
    Dlg->Messages.clear();
    QVERIFY(Click(form.dxBarSaveUserLayout));
    QVERIFY(Click(form.dxBarLoadUserLayout));
    QVERIFY(Dlg->Messages.isEmpty());
}

void TstSettingsLayoutRefusals::failedSaveIsReported()
{
    TQelMainForm form;
    form.show();
    OpenMission(form);
    // A folder where the layout file goes.
    QVERIFY(QDir().mkpath(SettingsFolder() + "user-layout.ini"));
    QVERIFY(Click(form.dxBarSaveUserLayout));
    QCOMPARE(Dlg->Messages.size(), 1);
    QCOMPARE(Dlg->Messages[0].Icon, TMsgIcon::Error);
    QVERIFY2(Dlg->Messages[0].Text.contains(QStringLiteral("user-layout.ini")) &&
                 Dlg->Messages[0].Text.contains(QStringLiteral("cannot be written")),
             qPrintable(Dlg->Messages[0].Text));
}

QTEST_MAIN(TstSettingsLayoutRefusals)
#include "tst_settings_layout_refusals.moc"
