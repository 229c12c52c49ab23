// The backstage's Open page: recent documents and folders with "recentdocuments.ini", the current
// folder, the entries' clicks and the locations; the layout buttons, help links and user manuals.
#include "app/MainFormFixture.h"

#include "app/settings/uFrmUserManualIcon.h"
#include "app/settings/uRecentDocuments.h"
#include "platform/backstage/TBackstageGallery.h"
#include "platform/backstage/TBackstageView.h"
#include "platform/dock/TDockPanel.h"
#include "platform/ribbon/TRibbon.h"
#include "platform/system/TShell.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

// Drives a real main form through the backstage's Open page and compares what its galleries,
// dialogs and settings files hold afterwards. The usual path is to build a form, feed it paths
// with Load, which waits until the load has ended, and read a gallery back through Hints. Checks
// of stored lists let one form close and go out of scope before a second one reads the same
// settings folder. Dialog answers are queued on Dlg before the click that needs them, and
// addresses passed to the shell are collected in Opened. Many loaded paths are missing or empty
// files, because the list entries matter here and not the loaded data.
class TstRecentDocuments : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    // Qt Test runs every test on the same object, so Opened has to be emptied before each one. The
    // handler captures this and is registered outside the object, which is why cleanup must take
    // it off again.
    void init()
    {
        SetUp();
        Opened.clear();
        SetShellOpenHandler([this](const QString &t) { Opened << t; });
    }
    // Runs after each test, also after a failed one, so no handler pointing at this object stays
    // registered.
    void cleanup()
    {
        SetShellOpenHandler({});
        TearDown();
    }

    void pathTexts();
    void openedFilesComeBackInOrder();
    void reopeningMovesToTheFrontIgnoringCase();
    void listsKeepFiftyOneEntries();
    void missingFileEntryIsRemovedOnly();
    void emptiedListLeavesTheFileAlone();
    void currentFolderFromTheDataFolder();
    void folderEntriesOpenTheDialogThere();
    void locationsShowTheirPanes();
    void layoutButtons();
    void userManualTiles();
    void helpLinks();

  private:
    // The targets passed to the shell, in the order they were requested.
    QStringList Opened;

    // In the document and folder galleries the hint is the full path while the caption is a short
    // name. Comparing the whole list therefore checks content, order and the absence of duplicates
    // in one step.
    QStringList Hints(const TBackstageGallery *g) const
    {
        QStringList out;
        for (int i = 0; i < g->ItemCount(); ++i)
            out << TBackstageGallery::Hint(g->Item(i));
        return out;
    }
    // Starts the load of path and waits until it has ended (a missing file fails quickly).
    static void Load(TQelMainForm &form, const QString &path)
    {
        // A QVERIFY that fails here returns from Load and not from the calling test, which records
        // the failure and goes on.
        QVERIFY(form.StartFileLoad(path));
        QVERIFY(WaitForLoad(form));
    }
    // Creates an empty file together with its folders, so that the path exists when an entry is
    // clicked. The returned text is built by Files->filePath, the same way as the expected values.
    QString Touch(const QString &relative) const
    {
        const QString path = Files->filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        return path;
    }
};

// Both kinds of separator are in one table, so the split may not depend on the platform the test
// runs on. The cut is at the last separator, which stays with a root: "D:\Data" gives "D:\" and
// "Data", whereas "D:\Data\" gives "D:\Data" and an empty last part.
void TstRecentDocuments::pathTexts()
{
    const struct
    {
        const char *path, *folder, *last;
    } cases[] = {{"D:\\Data", "D:\\", "Data"},
                 {"D:\\Data\\", "D:\\Data", ""},
                 {"C:\\m\\run.kvibex", "C:\\m", "run.kvibex"},
                 {"/home/u/a.kvibex", "/home/u", "a.kvibex"},
                 {"/a.kvibex", "/", "a.kvibex"}};
    for (const auto &c : cases) {
        QCOMPARE(PathFolder(c.path), QString(c.folder));
        QCOMPARE(PathLastComponent(c.path), QString(c.last));
    }
    // The description keeps every component and puts " » " in place of the separators.
    QCOMPARE(PathDescription("C:\\m\\run.kvibex"), QString("C: » m » run.kvibex"));
}

void TstRecentDocuments::openedFilesComeBackInOrder()
{
    const QString a = Touch("one/a.kvibex"), b = Touch("two/b.kvibex"), c = Touch("one/c.kvibex");
    {
        TQelMainForm form;
        for (const QString &f : {a, b, c})
            Load(form, f);
        // The newest entry comes first: loading a, b and c leaves c, b, a.
        QCOMPARE(Hints(form.bvgcRecentDocuments), QStringList({c, b, a}));
        // Two files of one folder give one folder entry.
        QCOMPARE(Hints(form.bvgcRecentPaths), QStringList({Files->filePath("one"), Files->filePath("two")}));
        // The current folder follows the file opened last; c lies in "one".
        QCOMPARE(Hints(form.bvgcCurrentFolder), QStringList({Files->filePath("one")}));
        QCOMPARE(TBackstageGallery::Caption(form.bvgcRecentDocuments->Item(0)), QString("c.kvibex"));
        // Row 1 is b in the documents and "two" in the folders. The stored pin flags below must be
        // set at exactly these positions.
        TBackstageGallery::SetPinned(form.bvgcRecentDocuments->Item(1), true);
        TBackstageGallery::SetPinned(form.bvgcRecentPaths->Item(1), true);
        // gFileList runs the other way round from the gallery: its newest file is at the end.
        QCOMPARE(gFileList.GetItem(gFileList.Count() - 1)->FullPath, c);
        form.close();
    }
    QFile file(SettingsFolder() + "recentdocuments.ini");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The keys are the gallery rows counted from 0, and the same numbers tie a path to its flag in
    // the pin sections: "1=" is b here and "1=1" marks it pinned. The text also fixes the section
    // order at the start and the CRLF line ends.
    QVERIFY(text.startsWith("[FullPath]\r\n0=" + c.toUtf8() + "\r\n1=" + b.toUtf8() + "\r\n2=" + a.toUtf8() +
                            "\r\n"));
    QVERIFY(text.contains("[Pinned]\r\n0=0\r\n1=1\r\n2=0\r\n"));
    QVERIFY(text.contains("[PinnedFolder]\r\n0=0\r\n1=1\r\n"));
    TQelMainForm again;
    // The lists are read while the form is being built; it is not shown here.
    QCOMPARE(Hints(again.bvgcRecentDocuments), QStringList({c, b, a}));
    QVERIFY(TBackstageGallery::Pinned(again.bvgcRecentDocuments->Item(1)));
    QVERIFY(!TBackstageGallery::Pinned(again.bvgcRecentDocuments->Item(0)));
    QCOMPARE(Hints(again.bvgcRecentPaths), QStringList({Files->filePath("one"), Files->filePath("two")}));
    QVERIFY(TBackstageGallery::Pinned(again.bvgcRecentPaths->Item(1)));
}

void TstRecentDocuments::reopeningMovesToTheFrontIgnoringCase()
{
    // Neither file is created: a path gets its entry even when there is nothing to load.
    const QString a = Files->filePath("a.kvibex"), b = Files->filePath("b.kvibex");
    TQelMainForm form;
    Load(form, a);
    Load(form, b);
    // After a and b the rows are b, a, so row 1 is a.
    TBackstageGallery::SetPinned(form.bvgcRecentDocuments->Item(1), true);
    const QString shouted = Files->filePath("A.KVIBEX");
    Load(form, shouted);
    // "A.KVIBEX" is taken as the entry a, which moves to the front with its first spelling and its
    // pin. A plain remove and add would lose both.
    QCOMPARE(Hints(form.bvgcRecentDocuments), QStringList({a, b}));
    QVERIFY(TBackstageGallery::Pinned(form.bvgcRecentDocuments->Item(0)));
    // The gallery look-up ignores letter case; an unknown path finds nothing.
    QCOMPARE(TFileList::GetItemByStr(form.bvgcRecentDocuments, b.toUpper()),
             form.bvgcRecentDocuments->Item(1));
    QCOMPARE(TFileList::GetItemByStr(form.bvgcRecentDocuments, Files->filePath("c.kvibex")), nullptr);
}

void TstRecentDocuments::listsKeepFiftyOneEntries()
{
    TQelMainForm form;
    // Each path has a folder of its own, so the folder list reaches its limit along with the
    // document list.
    for (int i = 0; i < 52; ++i)
        Load(form, Files->filePath(QString("f%1/m%1.kvibex").arg(i)));
    QCOMPARE(form.bvgcRecentDocuments->ItemCount(), 51);
    QCOMPARE(TBackstageGallery::Hint(form.bvgcRecentDocuments->Item(0)), Files->filePath("f51/m51.kvibex"));
    // Of the runs 0 to 51, row r holds number 51 - r: row 0 is f51, row 50 is f1, and f0 has
    // dropped out.
    QCOMPARE(TBackstageGallery::Hint(form.bvgcRecentDocuments->Item(50)), Files->filePath("f1/m1.kvibex"));
    QCOMPARE(form.bvgcRecentPaths->ItemCount(), 51);
    QCOMPARE(form.bvgcRecentDocuments->FindByHint(Files->filePath("f0/m0.kvibex")), nullptr);
}

void TstRecentDocuments::missingFileEntryIsRemovedOnly()
{
    const QString kept = Touch("kept.kvibex"), gone = Touch("gone.kvibex");
    TQelMainForm form;
    Load(form, kept);
    Load(form, gone);
    // The file is removed after its load, so its entry is in row 0 when the click finds nothing on
    // disk.
    QFile::remove(gone);
    Dlg->Messages.clear();
    form.bvgcRecentDocumentsItemClick(form.bvgcRecentDocuments, form.bvgcRecentDocuments->Item(0));
    QCOMPARE(Dlg->Messages.size(), 1);
    QCOMPARE(Dlg->Messages[0].Text, QString("File no longer exists at that location!"));
    QCOMPARE(Dlg->Messages[0].Icon, TMsgIcon::Error);
    QCOMPARE(Hints(form.bvgcRecentDocuments), QStringList({kept}));
    // The entry goes without a load being started for it.
    QVERIFY(!form.IsLoading());

    // A folder entry whose folder vanished goes the same way.
    QDir(Files->filePath("")).mkpath("vanishing");
    Load(form, Files->filePath("vanishing/x.kvibex"));
    QDir(Files->filePath("vanishing")).removeRecursively();
    // The same handler takes clicks from the current folder and from the recent folders; the
    // gallery passed first is the one that loses the entry.
    form.bvgcCurrentFolderItemClick(form.bvgcRecentPaths, form.bvgcRecentPaths->Item(0));
    QCOMPARE(Dlg->Messages.last().Text, QString("Folder no longer exists at that location!"));
    QCOMPARE(form.bvgcRecentPaths->FindByHint(Files->filePath("vanishing")), nullptr);
    // The missing folder is found out before a dialog is asked for.
    QVERIFY(Dlg->OpenRequests.isEmpty());
}

void TstRecentDocuments::emptiedListLeavesTheFileAlone()
{
    const QString a = Touch("a.kvibex");
    {
        TQelMainForm form;
        Load(form, a);
        form.close();
    }
    QFile file(SettingsFolder() + "recentdocuments.ini");
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The first form has stored one entry; these bytes are the reference for the comparison at the
    // end.
    const QByteArray before = file.readAll();
    // QFile refuses to open while it is already open, so it is closed before it is used again
    // below.
    file.close();
    {
        TQelMainForm form;
        QFile::remove(a);
        // Nothing was loaded into this form, so row 0 is the entry read back from the file. Its
        // file is gone, and the click leaves the list empty.
        form.bvgcRecentDocumentsItemClick(form.bvgcRecentDocuments, form.bvgcRecentDocuments->Item(0));
        QCOMPARE(form.bvgcRecentDocuments->ItemCount(), 0);
        form.close();
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    // An empty list is not written at close, so the entry removed above is still in the file.
    QCOMPARE(file.readAll(), before);
}

void TstRecentDocuments::currentFolderFromTheDataFolder()
{
    // No registry value: the executable's full path is the data folder; the entry shows the executable's
    // name and stands for its folder.
    TQelMainForm form;
    // Until something is loaded, gLastFolder holds the path of a file, which is why the caption
    // and the folder are both cut from it.
    QCOMPARE(gLastFolder, GetExecutableFullPath());
    QCOMPARE(form.bvgcCurrentFolder->ItemCount(), 1);
    QCOMPARE(TBackstageGallery::Caption(form.bvgcCurrentFolder->Item(0)), QFileInfo(gLastFolder).fileName());
    QCOMPARE(TBackstageGallery::Hint(form.bvgcCurrentFolder->Item(0)), QFileInfo(gLastFolder).path());

    // "Browse" opens the dialog in the current folder; cancelled, nothing changes.
    const QString data = Files->filePath("Data");
    QVERIFY(QDir().mkpath(data));
    // Swaps the start entry for a folder made by the test, so that InitialDir can be traced to the
    // gallery entry.
    form.bvgcCurrentFolder->clear();
    form.bvgcCurrentFolder->AddItem(data, "Data", QString(), 5, false);
    // The answer is queued first because the click asks for it before it returns.
    Dlg->AnswerOpenCancel();
    form.btnBrowsePath->click();
    QCOMPARE(Dlg->OpenRequests.size(), 1);
    QCOMPARE(Dlg->OpenRequests[0].InitialDir, data);
    QCOMPARE(form.bvgcRecentDocuments->ItemCount(), 0);
    QVERIFY(!form.IsLoading());
}

void TstRecentDocuments::folderEntriesOpenTheDialogThere()
{
    const QString mission = WriteMission("there.kvibex", 2, 10);
    TQelMainForm form;
    form.show();
    // This failed load puts the folder of Files in row 0 of the recent folders.
    Load(form, Files->filePath("first.kvibex"));
    form.cmbSettingsDefFileFilter->setCurrentIndex(1);
    form.dxRibbonBackstageView1->ShowView();

    Dlg->AnswerOpenCancel();
    form.bvgcCurrentFolderItemClick(form.bvgcRecentPaths, form.bvgcRecentPaths->Item(0));
    QCOMPARE(Dlg->OpenRequests.last().InitialDir, Files->path());
    // The combo counts its filters from 0 and the dialog from 1, so index 1 arrives as 2.
    QCOMPARE(Dlg->OpenRequests.last().FilterIndex, 2);
    // Cancelling keeps the backstage open and adds no document; choosing a file below hides it.
    QVERIFY(form.dxRibbonBackstageView1->IsShown());
    QCOMPARE(form.bvgcRecentDocuments->ItemCount(), 1);

    Dlg->AnswerOpenWith(mission);
    form.btnBrowsePath->click();
    // Checked before the wait, since the backstage must give way as soon as the load starts and
    // not when it ends.
    QVERIFY(!form.dxRibbonBackstageView1->IsShown());
    QVERIFY(WaitForLoad(form));
    QCOMPARE(gCurrentFileName, QFileInfo(mission).fileName());
    QCOMPARE(Hints(form.bvgcRecentDocuments).first(), mission);

    // A document entry opens its file at once.
    form.dxRibbonBackstageView1->ShowView();
    Load(form, Files->filePath("other.kvibex"));
    // Loading "other" has pushed the mission down to row 1, so this click reopens the mission.
    form.bvgcRecentDocumentsItemClick(form.bvgcRecentDocuments, form.bvgcRecentDocuments->Item(1));
    QVERIFY(WaitForLoad(form));
    QCOMPARE(gCurrentFileName, QFileInfo(mission).fileName());
    QVERIFY(!form.dxRibbonBackstageView1->IsShown());
}

void TstRecentDocuments::locationsShowTheirPanes()
{
    TQelMainForm form;
    QVERIFY(form.bvgcLocationsRecentFiles->isSelected());
    // The form is not shown, so isVisible would be false for both panes; isHidden tells which one
    // was switched off.
    QVERIFY(!form.gbRecentDocumentsPane->isHidden());
    QVERIFY(form.gbRecentPathsPane->isHidden());
    // A click by the user selects the item and then calls the handler; the test takes both steps
    // itself.
    form.bvgcLocations->setCurrentItem(form.bvgcLocationsComputer);
    form.bvgcLocationsItemClick(form.bvgcLocations, form.bvgcLocationsComputer);
    QVERIFY(form.gbRecentDocumentsPane->isHidden());
    QVERIFY(!form.gbRecentPathsPane->isHidden());
    QVERIFY(!form.bvgcLocationsRecentFiles->isSelected());
}

void TstRecentDocuments::layoutButtons()
{
    TQelMainForm form;
    form.show();
    form.dxBarLoadUserLayout->defaultAction()->trigger();
    QCOMPARE(Dlg->Messages.size(), 1);
    QCOMPARE(Dlg->Messages[0].Text, QString("Sorry but no user layout has been saved yet!"));

    // The panel is made visible before the save so that the stored layout includes it. Its absence
    // after the load in the Shock view is then due to the view and not to the layout.
    form.dxDockPanelSensorGridBattery->Show();
    form.dxBarSaveUserLayout->defaultAction()->trigger();
    QVERIFY(QFile::exists(SettingsFolder() + "user-layout.ini"));
    // Still the one message from the failed load: saving reports nothing.
    QCOMPARE(Dlg->Messages.size(), 1);

    // Loaded, the panels follow the view: the Shock view shows the navigator and the shocks only.
    form.actSetViewShock->setChecked(true);
    form.dxBarLoadUserLayout->defaultAction()->trigger();
    QCOMPARE(Dlg->Messages.size(), 1);
    QVERIFY(!form.dxDockPanelSensorGridBattery->Shown());
    QVERIFY(form.dxDockPanelNavigator->Shown());
    QVERIFY(form.dxDockPanelMissionDetails->Shown());
    form.actSetViewShock->setChecked(false);
    form.dxBarLoadDefaultLayout->defaultAction()->trigger();
    // With the view switched off again, the default layout hides the navigator, which the check
    // below relies on.
    QVERIFY(!form.dxDockPanelNavigator->Shown());

    // Without the default layout file "Default" does nothing and says nothing.
    form.dxDockPanelNavigator->Show();
    // Verifying the removal also proves that the default layout file was there until now.
    QVERIFY(QFile::remove(SettingsFolder() + "default-layout.ini"));
    form.dxBarLoadDefaultLayout->defaultAction()->trigger();
    // Had a layout been applied, the navigator would be hidden as it was above.
    QVERIFY(form.dxDockPanelNavigator->Shown());
    QCOMPARE(Dlg->Messages.size(), 1);
}

void TstRecentDocuments::userManualTiles()
{
    QDir program(ProgramDir->path());
    // The tiles are made while the form is built, so the folder is filled first. The subfolder and
    // the name starting with a dot must not get a tile, which leaves one.
    QVERIFY(program.mkpath("doc_shock/sub"));
    for (const char *name : {"doc_shock/User-Manual-EN.pdf", "doc_shock/.hidden.pdf"}) {
        QFile f(program.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    TQelMainForm form;
    const auto tiles = form.findChildren<TfrmUserManualIcon *>();
    QCOMPARE(tiles.size(), 1);
    QCOMPARE(tiles[0]->objectName(), QString("frmUserManualIcon_0"));
    // The caption shows blanks for the hyphens and keeps the extension; the click below must still
    // open the file under its real name.
    QCOMPARE(tiles[0]->lblFileName->text(), QString("User Manual EN.pdf"));
    QCOMPARE(tiles[0]->parentWidget(), form.flwPnlHelpPdfs);
    QTest::mouseClick(tiles[0]->lblFileName, Qt::LeftButton);
    QCOMPARE(Opened, QStringList({GetExecutableFolder() + "doc_shock/User-Manual-EN.pdf"}));
}

void TstRecentDocuments::helpLinks()
{
    TQelMainForm form;
    form.show();
    QTest::mouseClick(form.cxLabel2, Qt::LeftButton);
    QTest::mouseClick(form.Image12, Qt::LeftButton);
    QTest::mouseClick(form.cxLabel1, Qt::LeftButton);
    QCOMPARE(Opened.size(), 3);
    // The label and the picture lead to the same address, the other label to a different one.
    QCOMPARE(Opened[0], Opened[1]);
    QVERIFY(Opened[2] != Opened[0] && Opened[2].startsWith("https://"));
    // The signal is emitted by hand, so no news text has to be loaded to check that a link goes to
    // the shell.
    emit form.cxRichEdit1->anchorClicked(QUrl("https://news.example/item"));
    QCOMPARE(Opened.last(), QString("https://news.example/item"));
    // Digits and the decimal point pass; a minus sign and the Enter character are refused.
    QVERIFY(TQelMainForm::EditKeyPressNumberOnly('7') && TQelMainForm::EditKeyPressNumberOnly('.'));
    QVERIFY(!TQelMainForm::EditKeyPressNumberOnly('-') && !TQelMainForm::EditKeyPressNumberOnly('\r'));
}

// The moc include has to follow because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TstRecentDocuments)
#include "tst_settings_recent_documents.moc"
