/*
 * Holds the view mode, the items and the filter tree, and signals when they change. The filter
 * setters go through Changed, which emits FilterChanged at once or, inside an update block, only
 * marks a change as pending. The outermost EndFilterUpdate then emits it once. The filter texts
 * are built on request from the tree and the items.
 */
#include "platform/cardview/TCardLayoutView.h"

#include "platform/dialogs/TDialogService.h"

TCardLayoutView::TCardLayoutView(const QString &name, QObject *parent) : QObject(parent)
{
    setObjectName(name);
}

void TCardLayoutView::SetViewMode(TViewMode mode)
{
    if (FViewMode == mode)
        return;
    FViewMode = mode;
    emit ViewModeChanged();
}

void TCardLayoutView::AddItem(const QString &itemName, const QString &fieldName, const QString &caption)
{
    FItems.append(TFilterItem{itemName, fieldName, caption});
}

bool TCardLayoutView::SetItemField(const QString &itemName, const QString &fieldName, const QString &caption)
{
    for (TFilterItem &i : FItems)
        if (i.ItemName == itemName) {
            i.FieldName = fieldName;
            i.Caption = caption;
            if (FActive)
                Changed(); // the filter text names the field
            return true;
        }
    return false;
}

void TCardLayoutView::SetFilterActive(bool on)
{
    if (FActive == on)
        return;
    FActive = on;
    Changed();
}

void TCardLayoutView::SetFilterRoot(const TFilterNode &root)
{
    TFilterNode r = root;
    // The root is forced to be a group before the comparison, so an equal tree is recognised and
    // raises no signal.
    r.IsGroup = true;
    if (r == FRoot)
        return;
    FRoot = std::move(r);
    Changed();
}

void TCardLayoutView::ClearFilter()
{
    SetFilterRoot(TFilterNode::Group());
}

void TCardLayoutView::AddFilterCondition(const QString &itemName, TFilterOperator op,
                                         const QVariantList &values, const QStringList &displayTexts)
{
    // Nothing is compared here: adding the same condition twice stores it twice and reports both.
    FRoot.Children.push_back(TFilterNode::Condition(itemName, op, values, displayTexts));
    Changed();
}

void TCardLayoutView::BeginFilterUpdate()
{
    ++FUpdates;
}

void TCardLayoutView::EndFilterUpdate()
{
    // Blocks nest: after two Begin calls the first End lowers the count to 1 and stays silent, the
    // second reaches 0 and emits. An End without a Begin does nothing.
    if (FUpdates > 0 && --FUpdates == 0 && FPendingChange) {
        // Cleared before the signal, so a handler that opens its own update block starts without a
        // pending change.
        FPendingChange = false;
        emit FilterChanged();
    }
}

void TCardLayoutView::Changed()
{
    if (FUpdates > 0)
        FPendingChange = true;
    else
        emit FilterChanged();
}

QString TCardLayoutView::FilterText() const
{
    return FActive ? FilterTextOf(FRoot, FItems) : QString();
}

QString TCardLayoutView::FilterCaption() const
{
    return FActive ? FilterCaptionOf(FRoot, FItems) : QString();
}

bool TCardLayoutView::ShowFilterBuilder(QWidget *parent)
{
    TFilterBuilderRequest request;
    request.Items = FItems;
    request.Filter = FRoot;
    const TFilterBuilderAnswer answer = Dialogs().FilterBuilder(parent, request);
    if (!answer.Accepted)
        return false;
    // The new tree and the activation can each report a change; the block merges them into one
    // signal. If neither differs from before, none is emitted.
    BeginFilterUpdate();
    SetFilterRoot(answer.Filter);
    SetFilterActive(true);
    EndFilterUpdate();
    return true;
}
