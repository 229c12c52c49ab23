/*
 * Passes the fields to the dialog service and changes them only when an accepted answer carries a
 * name.
 */
#include "platform/dialogs/TSaveDialog.h"

#include <QFileInfo>

bool TSaveDialog::Execute(QWidget *parent)
{
    TSaveFileRequest request;
    request.Title = Title;
    request.InitialDir = InitialDir;
    request.FileName = FileName;
    request.Filters = Filter;
    request.FilterIndex = FilterIndex;
    request.DefaultExt = DefaultExt;
    request.OverwritePrompt = OverwritePrompt;
    const TOpenFileAnswer answer = Dialogs().SaveFile(parent, request);
    if (!answer.Accepted || answer.FileName.isEmpty())
        return false;
    FileName = answer.FileName;
    // Covers services that return the name as typed: with DefaultExt "txt", "a" becomes "a.txt"
    // and "a.dat" stays.
    if (!DefaultExt.isEmpty() && QFileInfo(FileName).suffix().isEmpty())
        FileName += QLatin1Char('.') + DefaultExt;
    FilterIndex = answer.FilterIndex;
    return true;
}
