/*
 * Gives the program one shared dialog service, created on first use unless another was installed
 * before. The Qt version translates button bits, icons and filter entries to Qt's terms and the
 * user's answer back. Opening and saving each prepare a dialog and leave showing it and reading
 * the choice to RunFileDialog, while the folder picker uses Qt's ready-made call.
 */
#include "platform/dialogs/TDialogService.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {
std::unique_ptr<TDialogService> &Current()
{
    static std::unique_ptr<TDialogService> service;
    return service;
}
} // namespace

TDialogService &Dialogs()
{
    if (!Current())
        Current() = std::make_unique<TQtDialogService>();
    return *Current();
}

// The previous service is destroyed here, so a reference kept from an earlier Dialogs() call must
// not be used afterwards.
void SetDialogService(std::unique_ptr<TDialogService> service)
{
    Current() = std::move(service);
}

// The result keeps the order and count of the entries, because RunFileDialog turns list positions
// into filter indexes. Qt separates patterns by spaces, hence the replaced semicolons.
QStringList FileDialogNameFilters(const QVector<TFileFilter> &filters)
{
    QStringList out;
    for (const TFileFilter &f : filters) {
        QString patterns = f.Pattern;
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << QStringLiteral("%1 (%2)").arg(f.Name, patterns);
    }
    return out;
}

int TQtDialogService::MessageBox(QWidget *parent, const QString &text, const QString &caption, TMsgIcon icon,
                                 int buttons)
{
    QMessageBox box(parent);
    box.setText(text);
    box.setWindowTitle(caption);
    switch (icon) {
    case TMsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case TMsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case TMsgIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case TMsgIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case TMsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    // Read both ways: from our bits to Qt's buttons, then from Qt's answer to our bit. With
    // buttons = 3, Ok and Cancel are shown, and a click on Cancel returns 2.
    struct
    {
        int ours;
        QMessageBox::StandardButton qt;
    } const map[] = {{mbOK, QMessageBox::Ok},
                     {mbCancel, QMessageBox::Cancel},
                     {mbYes, QMessageBox::Yes},
                     {mbNo, QMessageBox::No}};
    QMessageBox::StandardButtons qtButtons;
    for (const auto &m : map)
        if (buttons & m.ours)
            qtButtons |= m.qt;
    // A value with none of the four bits still gets an OK button.
    box.setStandardButtons(qtButtons ? qtButtons : QMessageBox::Ok);
    const int answer = box.exec();
    for (const auto &m : map)
        if (answer == m.qt)
            return m.ours;
    return (buttons & mbCancel) ? mbCancel : mbOK;
}

namespace {
// The folder a file dialog opens in: an initial "folder" that is no folder (the program's own path stands
// in for a missing data folder) opens the folder it lies in, with nothing typed in the file-name box
// (the dialog would put the path's last part there).
QString StartFolder(const QString &initialDir)
{
    const QFileInfo info(initialDir);
    // A folder that doesn't exist is no folder either: "/data/missing" opens "/data". Empty text
    // stays empty, which leaves the choice to Qt.
    return initialDir.isEmpty() || info.isDir() ? initialDir : info.absolutePath();
}

// Sets the filters, shows the dialog and takes the chosen file and filter.
TOpenFileAnswer RunFileDialog(QFileDialog &dlg, const QVector<TFileFilter> &filterEntries, int filterIndex)
{
    const QStringList filters = FileDialogNameFilters(filterEntries);
    dlg.setNameFilters(filters);
    // The index counts from 1; one outside the list leaves the dialog's own initial filter.
    if (filterIndex >= 1 && filterIndex <= filters.size())
        dlg.selectNameFilter(filters[filterIndex - 1]);
    TOpenFileAnswer answer;
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return answer;
    answer.Accepted = true;
    answer.FileName = dlg.selectedFiles().first();
    // Back to counting from 1: the second filter is found at 1 and gives 2. A filter not in the
    // list gives 0, and of two identical entries the first is reported.
    answer.FilterIndex = static_cast<int>(filters.indexOf(dlg.selectedNameFilter())) + 1;
    return answer;
}
} // namespace

TOpenFileAnswer TQtDialogService::OpenFile(QWidget *parent, const TOpenFileRequest &request)
{
    QFileDialog dlg(parent, request.Title, StartFolder(request.InitialDir));
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    return RunFileDialog(dlg, request.Filters, request.FilterIndex);
}

TOpenFileAnswer TQtDialogService::SaveFile(QWidget *parent, const TSaveFileRequest &request)
{
    QFileDialog dlg(parent, request.Title, StartFolder(request.InitialDir));
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    // Qt's option is worded the other way round, hence the negation.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, !request.OverwritePrompt);
    dlg.setDefaultSuffix(request.DefaultExt);
    if (!request.FileName.isEmpty())
        dlg.selectFile(request.FileName);
    return RunFileDialog(dlg, request.Filters, request.FilterIndex);
}

TOpenFileAnswer TQtDialogService::SelectFolder(QWidget *parent, const QString &title,
                                               const QString &initialDir)
{
    TOpenFileAnswer answer;
    answer.FileName = QFileDialog::getExistingDirectory(parent, title, initialDir);
    // Qt returns an empty name when the user cancels.
    answer.Accepted = !answer.FileName.isEmpty();
    return answer;
}

int TDialogService::ExecDialog(QDialog *dialog)
{
    return dialog->exec();
}
