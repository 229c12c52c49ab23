// The main window from start to close: its designed state, the files of the settings folder, the demo
// button, and what close writes.
#include "app/MainFormFixture.h"

#include "app/settings/SettingsFolder.h"
#include "platform/backstage/TBackstageGallery.h"
#include "platform/backstage/TBackstageView.h"
#include "platform/dock/TDockPanel.h"
#include "platform/ribbon/TRibbon.h"
#include "platform/system/TTaskbarProgress.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QProgressBar>

// Runs the main window through start, use and close, and compares its widgets, its settings files
// and the recorded messages with fixed expectations. Each test first prepares the disk or the
// registry where it needs to and then builds its own window, because the window's construction is
// what reads them. Tests that need two starts put the first window in an inner block, so that it
// is destroyed before the next one is built. Message boxes and the open dialog go through Dlg,
// which takes answers in advance and records what was asked. Folders and global variables are
// shared with the window, so the order of preparing, building and checking matters.
class TstMainFormStartup : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    // Qt Test calls init before and cleanup after every test function, also after one that failed,
    // so each test begins with a new SetUp.
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void startsInItsDesignedState();
    void firstStartWritesLogosAndDefaultLayoutOnce();
    void storedLogosAndUserLayoutAreLoaded();
    void settingsFolderThatCannotBeMadeSkipsAllFiles();
    void settingsFolderKeepsOneDelimiter();
    void dataFolderComesFromTheRegistry();
    void demoButtonShowsOnlyWithTheDemoFile();
    void closeWritesTheLogos();
    void ribbonButtonsOpenTheBackstage();
};

// Checks the window before any mission is loaded. The window is shown but no action is triggered,
// so every value here comes from the construction or the first show.
void TstMainFormStartup::startsInItsDesignedState()
{
    TQelMainForm form;
    form.show();
    QCOMPARE(form.windowTitle(),
             QStringLiteral("QEL407 Quiverdeck v") + GetFileVersionText(GetExecutableFullPath()));
    // The second and third part of the version need at least two digits: "v2.05.01" matches,
    // "v2.5.1" does not. The closing $ also proves that no file name follows while nothing is
    // loaded.
    QVERIFY(form.windowTitle().contains(QRegularExpression(QStringLiteral("v\\d+\\.\\d\\d+\\.\\d\\d+$"))));
    // The application name ends in a blank, and the comparison is exact, so trimming it would fail
    // here.
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("QEL407 Quiverdeck "));

    // Every named component is reachable by its name.
    for (const char *name : {"dxRibbon1",
                             "btngrpNavigator",
                             "btngrpView",
                             "btngrpLayout",
                             "btngrpShock",
                             "btngrpFilter",
                             "btngrpAlarm",
                             "btngrpFiltering",
                             "dxBarOpenNewFile",
                             "barbtnlrgOpenDemoFile",
                             "barbtnlrgPrint",
                             "barbtnlrgExport",
                             "barbtnlrgPrintOnly",
                             "barbtnlrgExportOnly",
                             "dxBarOverview",
                             "dxBarLargeShockView",
                             "dxBarReport",
                             "dxRibbonBackstageView1",
                             "WellcomePanel",
                             "pnlLoading",
                             "PnlLoadingMsg",
                             "cxProgressBar1",
                             "MainPanel",
                             "MainOverviewPanel",
                             "MainShockPanel",
                             "ReportPanel",
                             "dxDockPanelNavigator",
                             "dxDockPanelMissionDetails",
                             "dxDockPanelSensorGridTemp",
                             "dxDockPanelSensorGridBattery",
                             "OpenDialog1",
                             "dxTaskbarProgress1",
                             "actFileOpen",
                             "actFileClose",
                             "cmbSettingsDefFileFilter",
                             "chboxShockChartPointAbsorption"})
        QVERIFY2(form.findChild<QObject *>(QLatin1String(name)), name);

    // The expected caption and visibility of each ribbon group; File is the one group shown before
    // a load.
    struct
    {
        TRibbonGroup *group;
        const char *caption;
        bool shown;
    } const groups[] = {{form.btngrpFile, "File", true},    {form.btngrpNavigator, "Navigation", false},
                        {form.btngrpView, "View", false},   {form.btngrpLayout, "Layout", false},
                        {form.btngrpShock, "Shock", false}, {form.btngrpFilter, "Filter", false},
                        {form.btngrpAlarm, "Alarm", false}, {form.btngrpFiltering, "Report", false}};
    for (const auto &g : groups) {
        QCOMPARE(g.group->Caption(), QLatin1String(g.caption));
        // isHidden() reads the group's own hidden state, whereas isVisible() would also depend on
        // its parents being shown.
        QVERIFY2(g.group->isHidden() == !g.shown, g.caption);
    }
    QCOMPARE(form.dxRibbon1->Tabs().first()->Caption(), QStringLiteral("Home"));
    // The index of a context is fixed: 0 is Overview Tools and 1 is Shock Tools. Code that shows a
    // context by its number relies on this order.
    QCOMPARE(form.dxRibbon1->ContextCount(), 2);
    QCOMPARE(form.dxRibbon1->Context(0)->Caption(), QStringLiteral("Overview Tools"));
    QCOMPARE(form.dxRibbon1->Context(1)->Caption(), QStringLiteral("Shock Tools"));
    QVERIFY(!form.dxRibbon1->Context(0)->Visible() && !form.dxRibbon1->Context(1)->Visible());
    QCOMPARE(form.dxBarOverview->text(), QStringLiteral("Sensors"));
    // Without a mission there is nothing to view, so the three view buttons are disabled while
    // opening a file stays possible.
    QVERIFY(!form.dxBarOverview->isEnabled() && !form.dxBarLargeShockView->isEnabled() &&
            !form.dxBarReport->isEnabled());
    QVERIFY(form.dxBarOpenNewFile->isEnabled());

    // Collecting the captions in a list checks their number and their order in one comparison.
    QStringList tabs;
    for (TBackstageTab *t : form.dxRibbonBackstageView1->Tabs())
        tabs << t->Caption();
    QCOMPARE(tabs, QStringList({"Files", "Options", "About Quiverdeck", "Help", "User manuals"}));
    // The numbers in the sheet names do not follow the tab order: sheet 3 is the fourth tab, sheet
    // 5 the fifth.
    QCOMPARE(form.dxRibbonBackstageViewTabSheet3->Caption(), QStringLiteral("Help"));
    QCOMPARE(form.dxRibbonBackstageViewTabSheet5->Caption(), QStringLiteral("User manuals"));
    QVERIFY(!form.dxRibbonBackstageView1->IsShown());

    // The four dock panels are closed and their toggles say so.
    struct
    {
        TDockPanel *panel;
        QAction *toggle;
        const char *caption;
    } const docks[] = {{form.dxDockPanelNavigator, form.actNavEnable, "Overview"},
                       {form.dxDockPanelMissionDetails, form.actNavShocksEnable, "Shocks"},
                       {form.dxDockPanelSensorGridTemp, form.actNavSensorsEnable, "Sensors"},
                       {form.dxDockPanelSensorGridBattery, form.actNavBatteryEnable, "Battery"}};
    // Panel and toggle are checked together, since a toggle out of step with its panel would need
    // two clicks to have an effect.
    for (const auto &d : docks) {
        QCOMPARE(d.panel->Caption(), QLatin1String(d.caption));
        QVERIFY2(!d.panel->Shown() && !d.toggle->isChecked(), d.caption);
    }

    QCOMPARE(form.FrontClientPanel(), form.WellcomePanel);
    QVERIFY(form.pnlLoading->isHidden());
    QVERIFY(!form.dxTaskbarProgress1->Active());
    // With no file open the global holds the word "None", not an empty string.
    QCOMPARE(gCurrentFileName, QStringLiteral("None"));
    QVERIFY(!form.IsLoading());
    QVERIFY(Dlg->Messages.isEmpty());

    const TOpenDialog &dlg = *form.OpenDialog1;
    // The order of the filters counts, as they are compared by index. The second one joins two
    // patterns with a semicolon, so it lists both kinds of file at once.
    QCOMPARE(dlg.Filter.size(), 2);
    QCOMPARE(dlg.Filter[0].Name, QStringLiteral("QEL Quiverdeck File"));
    QCOMPARE(dlg.Filter[0].Pattern, QStringLiteral("*.kvibex"));
    QCOMPARE(dlg.Filter[1].Name, QStringLiteral("QEL Data File"));
    QCOMPARE(dlg.Filter[1].Pattern, QStringLiteral("*.kvibex;*.qel"));
    QVERIFY(dlg.Title.isEmpty());
}

// Starts the window twice on the same settings folder. The first start has to create the files,
// the second has to leave the layout as it finds it.
void TstMainFormStartup::firstStartWritesLogosAndDefaultLayoutOnce()
{
    {
        TQelMainForm form;
        for (const char *name : {"Company-Logo.png", "Report-Logo.png"}) {
            // format() shows that the file is a PNG, and read() decodes it; an empty or broken
            // file would give a null image.
            QImageReader reader(SettingsFolder() + QLatin1String(name));
            QCOMPARE(reader.format(), QByteArray("png"));
            QVERIFY(!reader.read().isNull());
        }
        QVERIFY(QFile::exists(SettingsFolder() + "default-layout.ini"));
        // A start writes neither a user layout nor a list of recent documents.
        QVERIFY(!QFile::exists(SettingsFolder() + "user-layout.ini"));
        QVERIFY(!QFile::exists(SettingsFolder() + "recentdocuments.ini"));
        QVERIFY(!form.cxImageCompanyLogo->pixmap().isNull());
        QVERIFY(!form.cxImage2->pixmap().isNull());
    }
    // The default layout is written only when missing.
    QFile layout(SettingsFolder() + "default-layout.ini");
    // Append keeps the written layout and adds a section at its end. A second start that wrote the
    // file anew would lose this marker.
    QVERIFY(layout.open(QIODevice::Append));
    layout.write("[Marker]\r\nKept=1\r\n");
    layout.close();
    TQelMainForm again;
    // The same QFile object is opened again for reading, which works because it was closed after
    // the marker was written.
    QVERIFY(layout.open(QIODevice::ReadOnly));
    QVERIFY(layout.readAll().contains("[Marker]"));
}

// Covers stored files that the window must take over, and then one that it cannot use. The three
// windows build on each other's files, so the order of the steps matters.
void TstMainFormStartup::storedLogosAndUserLayoutAreLoaded()
{
    // No window has been built yet in this test, so the folder has to be made before the logo can
    // be saved into it.
    QVERIFY(ForceFolder(SettingsFolder()));
    // The odd size and the plain colour make the stored logo easy to tell from the built-in one.
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(SettingsFolder() + "Company-Logo.png", "png"));

    // A user layout with the "Battery" panel open: no view is on at start, so every panel ends closed.
    {
        // A window is used to write the layout, so the file has the format that the docking
        // manager itself produces.
        TQelMainForm maker;
        maker.dxDockPanelSensorGridBattery->Show();
        QVERIFY(maker.dxDockingManager1->SaveLayoutToIniFile(SettingsFolder() + "user-layout"));
    }
    TQelMainForm form;
    // Item 0 of the collection holds the company logo and item 1 the report logo. No report logo
    // was stored by the test, yet item 1 must hold a picture too.
    const QImage held = form.cxImageCollection1->Items[0].Image;
    QCOMPARE(held.size(), QSize(40, 20));
    QCOMPARE(held.pixelColor(5, 5), QColor(Qt::red));
    QCOMPARE(form.cxImageCollection1->Items[1].Image.isNull(), false);
    QVERIFY(!form.dxDockPanelSensorGridBattery->Shown());
    QVERIFY(!form.actNavBatteryEnable->isChecked());

    // A logo file that cannot be decoded gives the built-in logo and a note once the window shows; the
    // rest of the start-up still runs (the other logo is the stored one).
    QFile bad(SettingsFolder() + "Report-Logo.png");
    // WriteOnly empties the file first, so nothing of an earlier picture is left before the text.
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    // Clearing the messages makes the count of one below belong to the window built next.
    Dlg->Messages.clear();
    TQelMainForm broken;
    // The constructor must stay silent; the message may appear only when the window is shown.
    QVERIFY(Dlg->Messages.isEmpty());
    broken.show();
    QCOMPARE(Dlg->Messages.size(), 1);
    QCOMPARE(Dlg->Messages[0].Icon, TMsgIcon::Information);
    QVERIFY(Dlg->Messages[0].Text.contains("Report-Logo.png"));
    QCOMPARE(broken.cxImageCollection1->Items[0].Image.pixelColor(5, 5), QColor(Qt::red));
    QVERIFY(!broken.cxImageCollection1->Items[1].Image.isNull());
    QCOMPARE(broken.bvgcCurrentFolder->ItemCount(), 1); // the last step of the start-up ran
}

// A plain file named like the folder makes creating the folder impossible. The window must still
// start, show and close, and write nothing.
void TstMainFormStartup::settingsFolderThatCannotBeMadeSkipsAllFiles()
{
    QFile blocker(Docs->filePath("Qel"));
    QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder would go
    blocker.close();
    // An empty string is the sign that there is no settings folder; callers have to test for it
    // before they append a file name.
    QCOMPARE(GetSettingsFolder(), QString());
    {
        TQelMainForm form;
        form.show();
        form.close();
    }
    // The blocking file is still the single entry, so nothing was written beside it in the
    // documents folder.
    QCOMPARE(QDir(Docs->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList({"Qel"}));
    // The user is told: at start that no settings were read, at close that none could be kept.
    QCOMPARE(Dlg->Messages.size(), 2);
    QCOMPARE(Dlg->Messages[0].Icon, TMsgIcon::Information);
    QCOMPARE(Dlg->Messages[1].Icon, TMsgIcon::Error);
    // Both messages must name the full folder in the platform's own separators, although that
    // folder does not exist.
    for (const auto &m : std::as_const(Dlg->Messages))
        QVERIFY2(m.Text.contains(QDir::toNativeSeparators(Docs->filePath("Qel/settings/"))), qPrintable(m.Text));
}

// The documents folder is given once with and once without a closing slash. Both must lead to the
// same path, without a doubled slash.
void TstMainFormStartup::settingsFolderKeepsOneDelimiter()
{
    SetDocumentsFolderOverride(Docs->path() + "/");
    QCOMPARE(GetSettingsFolder(), Docs->path() + "/Qel/settings/");
    // Asking for the folder also creates it.
    QVERIFY(QDir(Docs->path() + "/Qel/settings").exists());
    SetDocumentsFolderOverride(Docs->path());
    QCOMPARE(GetSettingsFolder(), Docs->path() + "/Qel/settings/");
}

// Goes through the three states of the registry value: missing, empty and set. Each needs a new
// window, because the value is read during construction.
void TstMainFormStartup::dataFolderComesFromTheRegistry()
{
    {
        TQelMainForm form;
        QCOMPARE(gLastFolder, GetExecutableFullPath()); // no key
    }
    QSettings reg(QSettings::NativeFormat, QSettings::UserScope, "Braxolite", "Qel");
    reg.setValue("FileDir", "");
    // sync() writes the value out at once, so the window built next finds it in its own reading of
    // the registry.
    reg.sync();
    {
        TQelMainForm form;
        QCOMPARE(gLastFolder, GetExecutableFullPath()); // empty value
    }
    reg.setValue("FileDir", Files->path());
    reg.sync();
    TQelMainForm form;
    QCOMPARE(gLastFolder, Files->path());
    // The folder from the registry also becomes the place where the open dialog starts.
    QCOMPARE(form.OpenDialog1->InitialDir, Files->path());
}

// Builds one window without and one with the demo file, then loads the mission through the demo
// button.
void TstMainFormStartup::demoButtonShowsOnlyWithTheDemoFile()
{
    // The folder exists but is empty, which shows that the button depends on the file and not on
    // the folder.
    QVERIFY(QDir(ProgramDir->path()).mkpath("data"));
    {
        TQelMainForm form;
        form.show();
        QVERIFY(form.barbtnlrgOpenDemoFile->isHidden());
    }
    const QString demo = WriteMission("demo.kvibex", 2, 10);
    QVERIFY(QFile::copy(demo, ProgramDir->path() + "/data/demo.kvibex"));
    TQelMainForm form;
    form.show();
    QVERIFY(!form.barbtnlrgOpenDemoFile->isHidden());

    // The demo button opens the dialog in the data folder and leaves the data folder alone.
    const QString before = gLastFolder;
    // The answer has to be set before the click, since the click opens the dialog.
    Dlg->AnswerOpenWith(ProgramDir->path() + "/data/demo.kvibex");
    form.barbtnlrgOpenDemoFile->click();
    QVERIFY(WaitForLoad(form));
    QCOMPARE(Dlg->OpenRequests.size(), 1);
    // The dialog starts in the program's data folder for this one request.
    QCOMPARE(Dlg->OpenRequests[0].InitialDir, GetExecutableFolder() + "data/");
    QCOMPARE(gLastFolder, before);
    // After a load the title gains the bare file name in brackets, without its folder.
    QCOMPARE(form.windowTitle(), QStringLiteral("QEL407 Quiverdeck v") +
                                     GetFileVersionText(GetExecutableFullPath()) + " [demo.kvibex]");
    QCOMPARE(form.FrontClientPanel(), form.MainPanel);
}

// The logos are deleted after the start, so the pictures found at the end can only have been
// written by the close.
void TstMainFormStartup::closeWritesTheLogos()
{
    TQelMainForm form;
    form.show();
    QFile::remove(SettingsFolder() + "Company-Logo.png");
    QFile::remove(SettingsFolder() + "Report-Logo.png");
    form.close();
    QVERIFY(!QImageReader(SettingsFolder() + "Company-Logo.png").read().isNull());
    QVERIFY(!QImageReader(SettingsFolder() + "Report-Logo.png").read().isNull());
    // No file was opened in this window, so closing it leaves no list of recent documents.
    QVERIFY(!QFile::exists(SettingsFolder() + "recentdocuments.ini"));
}

// Checks the ways from the ribbon into the backstage: the application button, and two buttons that
// go straight to a tab.
void TstMainFormStartup::ribbonButtonsOpenTheBackstage()
{
    TQelMainForm form;
    form.show();
    TBackstageView *view = form.dxRibbonBackstageView1;
    form.dxRibbon1->ApplicationButton()->click();
    QVERIFY(view->IsShown());
    // The backstage covers the whole client area of the window.
    QCOMPARE(view->geometry(), form.rect());
    view->HideView();
    struct
    {
        TRibbonButton *button;
        TBackstageTab *tab;
    } const cases[] = {{form.bbtnLHelpVideos, form.dxRibbonBackstageViewTabSheet3},
                       {form.bbtnLUserManuals, form.dxRibbonBackstageViewTabSheet5}};
    for (const auto &c : cases) {
        // Moving to another tab and hiding the view first means that neither check below can pass
        // on what the previous round left behind.
        view->SetActiveTab(form.dxRibbonBackstageViewTabSheet1);
        view->HideView();
        c.button->click();
        QVERIFY(view->IsShown());
        QCOMPARE(view->ActiveTab(), c.tab);
    }
}

// The macro supplies main(). The moc file included after it is needed because the Q_OBJECT class
// is declared in a source file and not in a header.
QTEST_MAIN(TstMainFormStartup)
#include "tst_form_startup.moc"
