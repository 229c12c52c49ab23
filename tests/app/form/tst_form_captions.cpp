// What the window says of itself: the version in its caption, the captions of the controls a user reads
// (options, ribbon, backstage), and the open dialog as it first shows.
#include "app/MainFormFixture.h"

#include "platform/backstage/TBackstageGallery.h"
#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

class TstFormCaptions : public QObject, public MainFormFixture
{
    Q_OBJECT

  private slots:
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void captionShowsTheProgramVersion();
    void controlCaptions();
    void filesPageIsTitledOpen();
    void openDialogStartsInTheFolderWithAnEmptyName();
};

void TstFormCaptions::captionShowsTheProgramVersion()
{
    TQelMainForm form;
    form.show();
    QCOMPARE(form.windowTitle(), QStringLiteral("QEL407 Quiverdeck v1.02.28"));
}

void TstFormCaptions::controlCaptions()
{
    TQelMainForm form;
    form.show();
    const QList<std::pair<QString, QString>> shown = {
        {form.chboxDialogConfirmationsSync->text(), QStringLiteral("Show sync dialog confirmations")},
        {form.actNavEnable->text(), QStringLiteral("Enable Disable")},
        {form.dxBarNavigatorShowHide->text(), QStringLiteral("Show Overview")},
        {form.dxBarSpinAlarmAccMin->Caption(), QStringLiteral("Acc. Min:")},
        {form.dxBarSpinAlarmAccMax->Caption(), QStringLiteral("Max:")},
        {form.actAlarmSet->text(), QStringLiteral("Set Alarms")},
        {form.actAlarmSet->property("category").toString(), QStringLiteral("Alarm")},
        {form.barbtnlrgAlarm->text(), QStringLiteral("Alarm Active")},
    };
    for (const auto &[actual, expected] : shown)
        QCOMPARE(actual, expected);
    // The buttons keep their own captions when their actions are switched.
    form.actNavEnable->trigger();
    form.barbtnlrgAlarm->click();
    QCOMPARE(form.dxBarNavigatorShowHide->text(), QStringLiteral("Show Overview"));
    QCOMPARE(form.barbtnlrgAlarm->text(), QStringLiteral("Alarm Active"));
}

void TstFormCaptions::filesPageIsTitledOpen()
{
    TQelMainForm form;
    form.show();
    auto *title = form.findChild<QLabel *>(QStringLiteral("lblFilesPageTitle"));
    QVERIFY(title);
    QCOMPARE(title->text(), QStringLiteral("Open"));
    // It heads the page of the galleries.
    QCOMPARE(title->parentWidget(), form.bvgcLocations->parentWidget());
    QVERIFY(title->font().pointSizeF() > form.bvgcLocations->font().pointSizeF());
}

void TstFormCaptions::openDialogStartsInTheFolderWithAnEmptyName()
{
    // The real dialogs: the data folder is missing, so the program's own path stands in for it.
    SetDialogService(nullptr);
    TQelMainForm form;
    form.show();
    const QString exe = GetExecutableFullPath();
    QCOMPARE(gLastFolder, exe);
    QString name = QStringLiteral("(no dialog)"), folder;
    QTimer::singleShot(0, &form, [&] {
        QFileDialog *dialog = nullptr;
        const bool shown = QTest::qWaitFor([&] {
            dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            return dialog != nullptr;
        });
        if (!shown)
            return;
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        name = edit ? edit->text() : QStringLiteral("(no name box)");
        folder = dialog->directory().absolutePath();
        dialog->reject();
    });
    form.actFileOpen->trigger();
    QCOMPARE(name, QString());
    QCOMPARE(folder, QFileInfo(exe).absolutePath());
}

QTEST_MAIN(TstFormCaptions)
#include "tst_form_captions.moc"
