#pragma once
// A user-manual tile of the backstage: a document picture whose hint holds the manual's full path, and
// the manual's name under it. A click on either opens the manual with the desktop's default action.
#include <QFrame>

class QLabel;

class TfrmUserManualIcon : public QFrame
{
    Q_OBJECT
  public:
    explicit TfrmUserManualIcon(QWidget *parent = nullptr);

    QLabel *imgUserManual;
    QLabel *lblFileName;

    void imgUserManualClick();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
