#pragma once
// A read-only field that shows a web address as a link and opens it with the desktop's default action
// (ShellOpen) on a single left click. Clicked is emitted after the address was handed over.
#include <QLineEdit>

class THyperLinkEdit : public QLineEdit
{
    Q_OBJECT
  public:
    THyperLinkEdit(const QString &name, const QString &address, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    void Clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
