/*
 * Drives the open, save, folder and message dialogs without showing a window. A ScriptedScope puts
 * a scripted service in place of the shared one that the dialogs and Dialogs() use. A test queues
 * answers, runs a dialog, then compares the dialog's fields with the requests the service
 * recorded. Answers must be queued before the call that takes them, and each serves one call.
 */
#include "platform/dialogs/TOpenDialog.h"
#include "platform/dialogs/TSaveDialog.h"
#include "platform/dialogs/TScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {
// Installs a scripted service for one test and restores the real one afterwards.
struct ScriptedScope
{
    // Borrowed: ownership goes to the dialog service, so this pointer is good only while the scope
    // lives and must not be deleted.
    TScriptedDialogs *d;
    ScriptedScope()
    {
        auto s = std::make_unique<TScriptedDialogs>();
        d = s.get();
        SetDialogService(std::move(s));
    }
    ~ScriptedScope() { SetDialogService(nullptr); }
};
} // namespace

TEST(UiDialogs, OpenDialogPassesItsSetupAndTakesTheChoice)
{
    ScriptedScope scope;
    TOpenDialog dlg;
    dlg.Filter = {{"QEL Quiverdeck File", "*.kvibex"}, {"QEL Data File", "*.kvibex;*.qel"}};
    dlg.InitialDir = "/data";
    dlg.FilterIndex = 2;
    scope.d->AnswerOpenWith("/data/m.kvibex", 2);
    ASSERT_TRUE(dlg.Execute(nullptr));
    EXPECT_EQ(dlg.FileName, "/data/m.kvibex");
    ASSERT_EQ(scope.d->OpenRequests.size(), 1);
    const TOpenFileRequest &r = scope.d->OpenRequests[0];
    EXPECT_EQ(r.InitialDir, "/data");
    EXPECT_EQ(r.FilterIndex, 2);
    ASSERT_EQ(r.Filters.size(), 2);
    EXPECT_EQ(r.Filters[1].Pattern, "*.kvibex;*.qel");
    EXPECT_TRUE(r.Title.isEmpty());

    // Cancelling keeps the previous choice; an unscripted dialog counts as cancelled.
    scope.d->AnswerOpenCancel();
    // The first call takes the queued cancel, the second finds the script empty.
    EXPECT_FALSE(dlg.Execute(nullptr));
    EXPECT_FALSE(dlg.Execute(nullptr));
    EXPECT_EQ(dlg.FileName, "/data/m.kvibex");
}

TEST(UiDialogs, MessageBoxesAreRecordedAndAnsweredFromTheScript)
{
    ScriptedScope scope;
    // Only the first box has an answer queued; the second falls back to mbOK, the one button it
    // offers.
    scope.d->MessageAnswers.enqueue(mbNo);
    EXPECT_EQ(Dialogs().MessageBox(nullptr, "Sure?", "Q", TMsgIcon::Question, mbYes | mbNo), mbNo);
    EXPECT_EQ(Dialogs().MessageBox(nullptr, "Failed", "E", TMsgIcon::Error, mbOK), mbOK);
    ASSERT_EQ(scope.d->Messages.size(), 2);
    EXPECT_EQ(scope.d->Messages[1].Text, "Failed");
    EXPECT_EQ(scope.d->Messages[1].Icon, TMsgIcon::Error);
}

TEST(UiDialogs, NameFiltersListEveryPatternOfAnEntry)
{
    // Patterns are separated by semicolons in an entry but by spaces in a Qt name filter.
    EXPECT_EQ(
        FileDialogNameFilters({{"QEL Quiverdeck File", "*.kvibex"}, {"QEL Data File", "*.kvibex;*.qel"}}),
        QStringList({"QEL Quiverdeck File (*.kvibex)", "QEL Data File (*.kvibex *.qel)"}));
}

TEST(UiDialogs, SaveDialogOffersItsNameAndAddsTheDefaultExtension)
{
    ScriptedScope scope;
    TSaveDialog dlg;
    dlg.Title = "Save";
    dlg.FileName = "Mission-12";
    dlg.DefaultExt = "csv";
    struct
    {
        const char *chosen;
        const char *result;
    } const cases[] = {{"/out/a", "/out/a.csv"}, {"/out/b.txt", "/out/b.txt"}, {"/out.d/c", "/out.d/c.csv"}};
    // Only a dot in the last part of the path counts as an extension: "/out.d/c" still gains
    // ".csv", while "/out/b.txt" keeps its own.
    for (const auto &c : cases) {
        scope.d->AnswerSaveWith(c.chosen);
        ASSERT_TRUE(dlg.Execute(nullptr));
        EXPECT_EQ(dlg.FileName, c.result);
    }
    ASSERT_EQ(scope.d->SaveRequests.size(), 3);
    // Only the first request can show the offered name, as each accepted run replaces FileName
    // with the choice.
    EXPECT_EQ(scope.d->SaveRequests[0].FileName, "Mission-12");
    EXPECT_EQ(scope.d->SaveRequests[0].Title, "Save");
    EXPECT_FALSE(scope.d->SaveRequests[0].OverwritePrompt);

    // Cancelled or unscripted save and folder dialogs answer no.
    scope.d->AnswerSaveCancel();
    EXPECT_FALSE(dlg.Execute(nullptr));
    EXPECT_FALSE(Dialogs().SelectFolder(nullptr, QString(), QString()).Accepted);
    scope.d->AnswerFolderWith("/picked");
    const TOpenFileAnswer folder = Dialogs().SelectFolder(nullptr, QString(), QString());
    EXPECT_TRUE(folder.Accepted);
    EXPECT_EQ(folder.FileName, "/picked");
    // The unanswered folder request is counted as well.
    EXPECT_EQ(scope.d->FolderRequests, 2);
}
