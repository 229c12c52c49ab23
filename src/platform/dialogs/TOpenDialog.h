#pragma once
// A file-open dialog component: initial folder, filter entries with a 1-based filter index, the chosen
// file name. Execute shows it through the dialog service.
#include "platform/dialogs/TDialogService.h"

#include <QObject>

class TOpenDialog : public QObject
{
    Q_OBJECT
  public:
    explicit TOpenDialog(QObject *parent = nullptr) : QObject(parent) {}

    QString InitialDir;
    QString Title;
    QVector<TFileFilter> Filter;
    int FilterIndex = 1;
    QString FileName;

    // Shows the dialog; true when the user chose a file (FileName and FilterIndex then hold the choice).
    bool Execute(QWidget *parent);
};
