/*
 * Stands in for the user: a call is recorded first, then answered from the front of the queue for
 * its kind. Answers must therefore be queued before the tested code runs, in the order it will
 * ask. Empty queues fall back to fixed answers, so no call waits for input.
 */
#include "platform/dialogs/TScriptedDialogs.h"

#include <QDialog>

int TScriptedDialogs::MessageBox(QWidget *, const QString &text, const QString &caption, TMsgIcon icon,
                                 int buttons)
{
    Messages.append(TShownMessage{text, caption, icon, buttons});
    if (!MessageAnswers.isEmpty())
        return MessageAnswers.dequeue();
    // This order decides which button counts as first, not the bit values: No with Cancel answers
    // No.
    for (int b : {mbOK, mbYes, mbNo, mbCancel})
        if (buttons & b)
            return b;
    return mbOK;
}

TOpenFileAnswer TScriptedDialogs::OpenFile(QWidget *, const TOpenFileRequest &request)
{
    OpenRequests.append(request);
    if (OpenAnswers.isEmpty())
        return TOpenFileAnswer{};
    return OpenAnswers.dequeue();
}

TFilterBuilderAnswer TScriptedDialogs::FilterBuilder(QWidget *, const TFilterBuilderRequest &request)
{
    FilterRequests.append(request);
    if (FilterAnswers.isEmpty())
        return TFilterBuilderAnswer{};
    return FilterAnswers.dequeue();
}

TOpenFileAnswer TScriptedDialogs::SaveFile(QWidget *, const TSaveFileRequest &request)
{
    SaveRequests.append(request);
    return SaveAnswers.isEmpty() ? TOpenFileAnswer{} : SaveAnswers.dequeue();
}

TOpenFileAnswer TScriptedDialogs::SelectFolder(QWidget *, const QString &, const QString &)
{
    ++FolderRequests;
    return FolderAnswers.isEmpty() ? TOpenFileAnswer{} : FolderAnswers.dequeue();
}

int TScriptedDialogs::ExecDialog(QDialog *dialog)
{
    ShownDialogs.append(dialog->objectName());
    // Set before the action runs, so a dialog the action doesn't finish counts as cancelled.
    dialog->setResult(QDialog::Rejected);
    dialog->show();
    if (!DialogActions.isEmpty())
        DialogActions.dequeue()(dialog);
    dialog->hide();
    return dialog->result();
}
