// Shared setup of the main-window tests: a fresh documents folder, an empty program folder, no registry
// value, scripted dialogs and a clean shared state for every test.
#pragma once

#include "app/form/uMain.h"
#include "datafile/uGlobalSharedVariables.h"
#include "platform/dialogs/TOpenDialog.h"
#include "platform/dialogs/TScriptedDialogs.h"
#include "platform/dock/TDockingManager.h"
#include "platform/ribbon/TRibbon.h"
#include "platform/system/uWinTools1V4.h"
#include "support/MissionFileBuilder.h"

#include <QSettings>
#include <QCheckBox>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

class MainFormFixture
{
  public:
    std::unique_ptr<QTemporaryDir> Docs, ProgramDir, Registry, Files;
    TScriptedDialogs *Dlg = nullptr;

    void SetUp()
    {
        Docs = std::make_unique<QTemporaryDir>();
        ProgramDir = std::make_unique<QTemporaryDir>();
        Registry = std::make_unique<QTemporaryDir>();
        Files = std::make_unique<QTemporaryDir>();
        SetDocumentsFolderOverride(Docs->path());
        SetExecutableFolderOverride(ProgramDir->path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Registry->path());
        auto d = std::make_unique<TScriptedDialogs>();
        Dlg = d.get();
        SetDialogService(std::move(d));
        gBusy = false;
        gCurrentFileName = QStringLiteral("None");
        gLastFolder.clear();
    }

    void TearDown()
    {
        SetDialogService(nullptr);
        SetDocumentsFolderOverride(QString());
        SetExecutableFolderOverride(QString());
    }

    QString SettingsFolder() const { return Docs->path() + QStringLiteral("/Qel/settings/"); }
    QString FilePath(const QString &name) const { return Files->filePath(name); }

    // A mission file with the three acceleration channels and a temperature channel: `events` events of
    // `samples` samples each, with or without a mission record.
    QString WriteMission(const QString &name, int events, int samples, bool withRecord = true,
                         const QString &creator = QStringLiteral("qel407_reader.exe"),
                         float levelOn = 4.0f) const
    {
        MissionFileBuilder b;
        b.Creator(creator).RecordingStart(9000.0).Channels({"ACC x", "ACC y", "ACC z", "T"});
        if (withRecord)
            b.Mission(MissionFileBuilder::SampleMission(levelOn, 1.0f));
        std::vector<SampleRecord> records;
        double t = 0.0;
        for (int e = 0; e < events; ++e) {
            for (int s = 0; s < samples; ++s) {
                records.push_back(MissionFileBuilder::Record(t, {0.5f, -1.0f, 2.0f, 21.5f}));
                t += 1e-7;
            }
            const quint32 sep = MissionFileBuilder::kSeparator;
            records.push_back(
                MissionFileBuilder::RawRecord(t, {sep, sep, sep, MissionFileBuilder::Value(21.5f)}));
            t += 1e-5;
        }
        // Sample-record blocks hold at most 65535 bytes: 24 bytes a record here.
        const size_t perBlock = 2000;
        for (size_t i = 0; i < records.size(); i += perBlock)
            b.Records(std::vector<SampleRecord>(records.begin() + qsizetype(i),
                                                records.begin() +
                                                    qsizetype(std::min(records.size(), i + perBlock))));
        return b.Save(FilePath(name));
    }

    // Clicks a control as a user does: only when it is shown and enabled (else false, with the reason).
    static bool Click(QWidget *control, Qt::MouseButton button = Qt::LeftButton)
    {
        if (!control || !control->isVisible() || !control->isEnabled()) {
            qWarning("%s cannot be clicked: %s", control ? qPrintable(control->objectName()) : "(none)",
                     !control ? "missing" : !control->isVisible() ? "not shown" : "disabled");
            return false;
        }
        QPoint at = control->rect().center();
        // A check box reacts to its box and caption only: click where the box is drawn.
        if (auto *box = qobject_cast<QCheckBox *>(control)) {
            QStyleOptionButton option;
            option.initFrom(box);
            at = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
        }
        QTest::mouseClick(control, button, Qt::NoModifier, at);
        return true;
    }

    // Chooses the entry of a shown drop-down button's menu, as a user does (false when the user could
    // not reach it).
    static bool Choose(QToolButton *dropDown, QAction *entry)
    {
        if (!dropDown || !dropDown->isVisible() || !dropDown->isEnabled() || !dropDown->menu() ||
            !dropDown->menu()->actions().contains(entry) || !entry->isVisible() || !entry->isEnabled()) {
            qWarning("%s cannot be chosen", entry ? qPrintable(entry->objectName()) : "(none)");
            return false;
        }
        entry->trigger();
        return true;
    }

    // Chooses the entry of a context menu the program pops up, from the menu as it is when shown.
    static bool ChooseFrom(QMenu *menu, QAction *entry)
    {
        if (!menu || !menu->actions().contains(entry) || !entry->isVisible() || !entry->isEnabled()) {
            qWarning("%s cannot be chosen", entry ? qPrintable(entry->objectName()) : "(none)");
            return false;
        }
        entry->trigger();
        return true;
    }

    // Opens a file through the ribbon's open button as a user does and waits for the load to end (false
    // when the button could not be clicked or the load did not end).
    bool OpenByButton(TQelMainForm &form, const QString &file)
    {
        Dlg->AnswerOpenWith(file);
        return Click(form.dxBarOpenNewFile) && WaitForLoad(form);
    }

    // The window shows a loaded mission and is idle again, ready for the next file.
    static bool MissionShown(TQelMainForm &form)
    {
        return !form.btngrpView->isHidden() && form.pnlLoading->isHidden() && !gBusy &&
               form.dxBarOpenNewFile->isEnabled() && form.FrontClientPanel() == form.MainPanel;
    }

    // Waits until the load that runs has ended (completed, refused or failed).
    static bool WaitForLoad(TQelMainForm &form)
    {
        return QTest::qWaitFor([&] { return !form.IsLoading(); }, 60000);
    }
};
