#pragma once
// A layout view of cards over a table: its items (each bound to a field) and the filter of its data
// controller. The filter is edited in the filter-builder dialog (through the dialog service) or from
// code between BeginFilterUpdate and EndFilterUpdate; every change that ends emits FilterChanged once.
#include "platform/cardview/TFilterCriteria.h"

#include <QObject>

class QWidget;

class TCardLayoutView : public QObject
{
    Q_OBJECT
  public:
    // How the view arranges its cards: turning past a centred card, or side by side in one row.
    enum class TViewMode { Carousel, SingleRow };

    explicit TCardLayoutView(const QString &name, QObject *parent = nullptr);

    TViewMode ViewMode() const { return FViewMode; }
    void SetViewMode(TViewMode mode);

    // Items of the cards.
    void AddItem(const QString &itemName, const QString &fieldName, const QString &caption);
    // Binds an item to another field and caption; false for an unknown item.
    bool SetItemField(const QString &itemName, const QString &fieldName, const QString &caption);
    const QList<TFilterItem> &Items() const { return FItems; }

    // The filter: its tree (the root is a group) and whether it applies.
    const TFilterNode &FilterRoot() const { return FRoot; }
    bool FilterActive() const { return FActive; }
    void SetFilterActive(bool on);
    // Replaces the whole tree (its root must be a group).
    void SetFilterRoot(const TFilterNode &root);
    // Empties the root group.
    void ClearFilter();
    // Adds a condition to the root group.
    void AddFilterCondition(const QString &itemName, TFilterOperator op, const QVariantList &values,
                            const QStringList &displayTexts = {});
    // Changes between these two are reported once, at the outermost EndFilterUpdate.
    void BeginFilterUpdate();
    void EndFilterUpdate();

    // The filter in the tables' filter language and in readable form; empty while inactive or empty.
    QString FilterText() const;
    QString FilterCaption() const;

    // Opens the filter builder over the items; on OK the edited filter becomes the view's filter and is
    // activated. True when the user confirmed.
    bool ShowFilterBuilder(QWidget *parent);

  signals:
    void FilterChanged();
    void ViewModeChanged();

  private:
    void Changed();

    TViewMode FViewMode = TViewMode::Carousel;
    QList<TFilterItem> FItems;
    TFilterNode FRoot = TFilterNode::Group();
    bool FActive = false;
    int FUpdates = 0;
    bool FPendingChange = false;
};
