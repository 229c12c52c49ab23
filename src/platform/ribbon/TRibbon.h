#pragma once
// A ribbon bar: an application button that opens the backstage, tabs of captioned groups holding large
// and small buttons bound to actions, drop-down buttons, spin edits, and contexts (captioned markers
// that the program shows and hides). TBarManager runs bulk updates so a series of changes redraws once.
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QToolButton>

class QAction;
class QDoubleSpinBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;

// A ribbon button. Bound to an action it shows the action's caption, check state and icon; it can still
// be disabled or hidden on its own. A button with a menu is a drop-down (sub-menu) button.
class TRibbonButton : public QToolButton
{
    Q_OBJECT
  public:
    enum TSize { Large, Small };
    TRibbonButton(const QString &name, TSize size, QWidget *parent = nullptr);
    TSize Size() const { return FSize; }
    // A caption of the button's own, kept when its action changes (empty: the action's caption).
    void SetCaption(const QString &caption);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The caption as the button draws it: a large button's caption of several words on two lines.
    QString ShownCaption() const;

  protected:
    void actionEvent(QActionEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

  private:
    TSize FSize;
    QString FCaption;
};

// A caption and a number field, as the ribbon's spin-edit items.
class TRibbonSpinEdit : public QWidget
{
    Q_OBJECT
  public:
    TRibbonSpinEdit(const QString &name, const QString &caption, QWidget *parent = nullptr);
    QString Caption() const;
    double Value() const;
    void SetValue(double v);
    QDoubleSpinBox *Spin() const { return FSpin; }

  signals:
    void valueChanged(double v);

  private:
    QLabel *FCaption;
    QDoubleSpinBox *FSpin;
    // The value exactly as set or entered; the box shows it, its own value is rounded to its decimals.
    double FValue = 0;
};

class TRibbonGroup : public QFrame
{
    Q_OBJECT
  public:
    TRibbonGroup(const QString &name, const QString &caption, QWidget *parent = nullptr);
    QString Caption() const;

    TRibbonButton *AddLargeButton(const QString &name, QAction *action);
    TRibbonButton *AddSmallButton(const QString &name, QAction *action);
    // A button whose click opens a menu of further items.
    TRibbonButton *AddSubMenu(const QString &name, const QString &caption, TRibbonButton::TSize size);
    TRibbonSpinEdit *AddSpinEdit(const QString &name, const QString &caption);
    // Any other widget, in a column of small items.
    void AddSmallWidget(QWidget *w);
    // Compact: the small buttons that have an icon show only the icon (their caption stays as the hint),
    // so the group takes less room when the ribbon is narrow.
    void SetCompact(bool compact);
    bool Compact() const { return FCompact; }
    // Collapsed: when even compact groups do not fit, the group shows one large button with its caption,
    // which opens the group's items in a drop-down panel, whole, as ribbons do.
    void SetCollapsed(bool collapsed);
    bool Collapsed() const { return FCollapsed; }
    // Folding makes the group narrower (a group of one large button gains nothing by it).
    bool FoldSavesRoom() const;
    TRibbonButton *CollapsedButton() const { return FCollapsedButton; }
    QWidget *DropDownPanel() const { return FDropDown; }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void AddLarge(QWidget *w);
    void Watch(QWidget *item);
    void ShowDropDown();
    void TakeBodyBack();
    QWidget *FBody;
    QHBoxLayout *FItems;
    QVBoxLayout *FColumn = nullptr;
    int FColumnCount = 0;
    QLabel *FCaption;
    bool FCompact = false;
    bool FCollapsed = false;
    TRibbonButton *FCollapsedButton;
    QFrame *FDropDown;
};

class TRibbonTab : public QWidget
{
    Q_OBJECT
  public:
    TRibbonTab(const QString &name, const QString &caption, QWidget *parent = nullptr);
    QString Caption() const { return FCaption; }
    TRibbonGroup *AddGroup(const QString &name, const QString &caption);
    QList<TRibbonGroup *> Groups() const { return FGroups; }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

  public:
    // Fits the groups again once the current events are handled (an item shown or hidden, a resize).
    void RequestFit();

  private:
    // Makes the shown groups compact from the right until they fit the tab's width, then collapses them
    // from the right, so no caption or value is cut short; groups go back to their full form when the
    // room is there.
    void FitGroups();
    bool FFitting = false;
    bool FFitPending = false;
    QWidget *FWatchedWindow = nullptr;
    QString FCaption;
    QHBoxLayout *FLayout;
    QList<TRibbonGroup *> FGroups;
};

// A ribbon context: a captioned, coloured marker in the ribbon's title row. Hidden by default.
class TRibbonContext : public QObject
{
    Q_OBJECT
  public:
    TRibbonContext(const QString &caption, const QColor &color, QObject *parent);
    QString Caption() const { return FCaption; }
    QColor Color() const { return FColor; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v);

  signals:
    void changed();

  private:
    QString FCaption;
    QColor FColor;
    bool FVisible = false;
};

class TRibbon : public QWidget
{
    Q_OBJECT
  public:
    TRibbon(const QString &name, QWidget *parent = nullptr);

    TRibbonTab *AddTab(const QString &name, const QString &caption);
    QList<TRibbonTab *> Tabs() const { return FTabs; }
    TRibbonTab *ActiveTab() const;
    void SetActiveTab(TRibbonTab *tab);

    TRibbonContext *AddContext(const QString &caption, const QColor &color);
    int ContextCount() const { return static_cast<int>(FContexts.size()); }
    TRibbonContext *Context(int index) const { return FContexts.value(index); }

    QToolButton *ApplicationButton() const { return FAppButton; }
    // A widget placed at the right end of the tab row (for example a link field).
    void SetTabRowWidget(QWidget *w);

  signals:
    void applicationButtonClicked();

  private:
    void UpdateContextLabels();
    QToolButton *FAppButton;
    QTabBar *FTabBar;
    QHBoxLayout *FTabRow;
    QHBoxLayout *FContextRow;
    QStackedWidget *FPages;
    QList<TRibbonTab *> FTabs;
    QList<TRibbonContext *> FContexts;
    QList<QLabel *> FContextLabels;
};

// Bulk updates of the bars: between BeginUpdate and the matching EndUpdate the registered widgets do
// not repaint. Calls nest.
class TBarManager : public QObject
{
    Q_OBJECT
  public:
    explicit TBarManager(QObject *parent = nullptr) : QObject(parent) {}
    void AddWidget(QWidget *w) { FWidgets.append(w); }
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return FLockCount > 0; }

  private:
    QList<QPointer<QWidget>> FWidgets;
    int FLockCount = 0;
};

// Ends a bulk update when leaving the scope, also on an exception.
class TBarUpdateGuard
{
  public:
    explicit TBarUpdateGuard(TBarManager *m) : FManager(m) { FManager->BeginUpdate(); }
    ~TBarUpdateGuard() { FManager->EndUpdate(); }
    TBarUpdateGuard(const TBarUpdateGuard &) = delete;
    TBarUpdateGuard &operator=(const TBarUpdateGuard &) = delete;

  private:
    TBarManager *FManager;
};
