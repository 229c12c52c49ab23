#pragma once
// A dialog service for tests: it records every request and answers from a script instead of showing a
// window. Message boxes without a scripted answer get their first offered button; open dialogs without
// a scripted answer are cancelled.
#include "platform/dialogs/TDialogService.h"

#include <QQueue>
#include <functional>

class TScriptedDialogs : public TDialogService
{
  public:
    struct TShownMessage
    {
        QString Text;
        QString Caption;
        TMsgIcon Icon;
        int Buttons;
    };

    QVector<TShownMessage> Messages;
    QVector<TOpenFileRequest> OpenRequests;
    QQueue<int> MessageAnswers;
    QQueue<TOpenFileAnswer> OpenAnswers;
    // Filter builders: requests seen and the answers to give (none left: cancelled).
    QVector<TFilterBuilderRequest> FilterRequests;
    QQueue<TFilterBuilderAnswer> FilterAnswers;
    QVector<TSaveFileRequest> SaveRequests;
    QQueue<TOpenFileAnswer> SaveAnswers;
    int FolderRequests = 0;
    QQueue<TOpenFileAnswer> FolderAnswers;
    // The user's actions on the program's own modal dialogs, one per shown dialog: the dialog is
    // shown (not modally), the action runs on it (setting values, clicking buttons), then it is
    // hidden and its result answered. A dialog without a scripted action is cancelled.
    QQueue<std::function<void(QDialog *)>> DialogActions;
    QStringList ShownDialogs; // objectName() of every dialog shown

    void AnswerOpenWith(const QString &fileName, int filterIndex = 1)
    {
        OpenAnswers.enqueue(TOpenFileAnswer{true, fileName, filterIndex});
    }
    void AnswerOpenCancel() { OpenAnswers.enqueue(TOpenFileAnswer{}); }
    void AnswerSaveWith(const QString &fileName) { SaveAnswers.enqueue(TOpenFileAnswer{true, fileName, 1}); }
    void AnswerSaveCancel() { SaveAnswers.enqueue(TOpenFileAnswer{}); }
    void AnswerFolderWith(const QString &folder) { FolderAnswers.enqueue(TOpenFileAnswer{true, folder, 1}); }
    void AnswerFolderCancel() { FolderAnswers.enqueue(TOpenFileAnswer{}); }

    int MessageBox(QWidget *parent, const QString &text, const QString &caption, TMsgIcon icon,
                   int buttons) override;
    TOpenFileAnswer OpenFile(QWidget *parent, const TOpenFileRequest &request) override;
    TFilterBuilderAnswer FilterBuilder(QWidget *parent, const TFilterBuilderRequest &request) override;
    // Save and folder dialogs without a scripted answer are cancelled.
    TOpenFileAnswer SaveFile(QWidget *parent, const TSaveFileRequest &request) override;
    TOpenFileAnswer SelectFolder(QWidget *parent, const QString &title, const QString &initialDir) override;
    int ExecDialog(QDialog *dialog) override;
};
