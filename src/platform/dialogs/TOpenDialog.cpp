/*
 * Hands the component's fields to the dialog service and takes over file name and filter index
 * only from an accepted answer, so cancelling leaves both unchanged.
 */
#include "platform/dialogs/TOpenDialog.h"

bool TOpenDialog::Execute(QWidget *parent)
{
    TOpenFileRequest request;
    request.Title = Title;
    request.InitialDir = InitialDir;
    request.Filters = Filter;
    request.FilterIndex = FilterIndex;
    const TOpenFileAnswer answer = Dialogs().OpenFile(parent, request);
    if (!answer.Accepted)
        return false;
    FileName = answer.FileName;
    FilterIndex = answer.FilterIndex;
    return true;
}
