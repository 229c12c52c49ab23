#pragma once
// A backstage view: a full-window page over its parent window with a column of tabs on the left and the
// active tab's page on the right. The "back" button and Esc hide it again.
#include <QList>
#include <QWidget>

class QButtonGroup;
class QLabel;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

class TBackstageTab : public QWidget
{
    Q_OBJECT
  public:
    TBackstageTab(const QString &name, const QString &caption, QWidget *parent = nullptr);
    QString Caption() const { return FCaption; }
    // The page's area below its title.
    QWidget *Body() const { return FBody; }

  private:
    QString FCaption;
    QWidget *FBody;
};

class TBackstageView : public QWidget
{
    Q_OBJECT
  public:
    // Covers the whole of coverWidget (usually the main window) while shown.
    TBackstageView(const QString &name, QWidget *coverWidget);

    TBackstageTab *AddTab(const QString &name, const QString &caption);
    QList<TBackstageTab *> Tabs() const { return FTabs; }
    TBackstageTab *ActiveTab() const { return FActive; }
    void SetActiveTab(TBackstageTab *tab);

    void ShowView();
    void HideView();
    bool IsShown() const { return !isHidden(); }

  signals:
    void shownChanged(bool shown);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    QWidget *FCover;
    QVBoxLayout *FTabColumn;
    QStackedWidget *FPages;
    QButtonGroup *FTabButtons;
    QList<TBackstageTab *> FTabs;
    TBackstageTab *FActive = nullptr;
};
