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

    int MessageBox(QWidget *parent, const QString &text, const QString &caption, TMsgIcon icon,
                   int buttons) override;
    TOpenFileAnswer OpenFile(QWidget *parent, const TOpenFileRequest &request) override;
    int ExecDialog(QDialog *dialog) override;
};
