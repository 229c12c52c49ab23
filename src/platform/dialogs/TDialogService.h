#pragma once
// Every message box and file dialog of the program goes through one replaceable service, so tests can
// script the user's answers and never block on a modal window.
#include "platform/cardview/TFilterCriteria.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

class QDialog;
class QWidget;

enum class TMsgIcon { None, Information, Warning, Error, Question };

// Buttons of a message box, combinable; MessageBox answers with one of them.
enum TMsgButton : int { mbOK = 1, mbCancel = 2, mbYes = 4, mbNo = 8 };

struct TFileFilter
{
    QString Name;    // "QEL Quiverdeck File"
    QString Pattern; // "*.kvibex;*.qel"
};

struct TOpenFileRequest
{
    QString Title; // empty: the dialog's default title
    QString InitialDir;
    QVector<TFileFilter> Filters;
    int FilterIndex = 1; // counts from 1
};

struct TOpenFileAnswer
{
    bool Accepted = false;
    QString FileName;
    int FilterIndex = 1;
};

// The filter builder: the items a condition may name and the filter to start from.
struct TFilterBuilderRequest
{
    QList<TFilterItem> Items;
    TFilterNode Filter = TFilterNode::Group();
};

struct TFilterBuilderAnswer
{
    bool Accepted = false;
    TFilterNode Filter = TFilterNode::Group();
};

// A save dialog: FileName is the name it starts with; DefaultExt (without the dot) is added to a chosen
// name that has no extension of its own.
struct TSaveFileRequest
{
    QString Title;
    QString InitialDir;
    QString FileName;
    QVector<TFileFilter> Filters;
    int FilterIndex = 1;
    QString DefaultExt;
    bool OverwritePrompt = false;
};

class TDialogService
{
  public:
    virtual ~TDialogService() = default;
    virtual int MessageBox(QWidget *parent, const QString &text, const QString &caption, TMsgIcon icon,
                           int buttons) = 0;
    virtual TOpenFileAnswer OpenFile(QWidget *parent, const TOpenFileRequest &request) = 0;
    // The filter-builder dialog, modal; by default the real one (TFilterBuilderDialog).
    virtual TFilterBuilderAnswer FilterBuilder(QWidget *parent, const TFilterBuilderRequest &request);
    virtual TOpenFileAnswer SaveFile(QWidget *parent, const TSaveFileRequest &request) = 0;
    // A folder picker; the answer's FileName is the chosen folder.
    virtual TOpenFileAnswer SelectFolder(QWidget *parent, const QString &title,
                                         const QString &initialDir) = 0;
    // Shows one of the program's own dialogs modally; answers its result (QDialog::Accepted or
    // Rejected).
    virtual int ExecDialog(QDialog *dialog);
};

// The service in use (the real dialogs unless a test installed another).
TDialogService &Dialogs();
// Installs a service for the rest of the run or until the next call; nullptr restores the real one.
void SetDialogService(std::unique_ptr<TDialogService> service);

// The real dialogs: QMessageBox and QFileDialog.
class TQtDialogService : public TDialogService
{
  public:
    int MessageBox(QWidget *parent, const QString &text, const QString &caption, TMsgIcon icon,
                   int buttons) override;
    TOpenFileAnswer OpenFile(QWidget *parent, const TOpenFileRequest &request) override;
    TOpenFileAnswer SaveFile(QWidget *parent, const TSaveFileRequest &request) override;
    TOpenFileAnswer SelectFolder(QWidget *parent, const QString &title, const QString &initialDir) override;
};

// Name filters of a file dialog made from filter entries: "Name (*.a *.b)".
QStringList FileDialogNameFilters(const QVector<TFileFilter> &filters);
