/*
 * Edits a filter tree as a table with one row per child of the root. The constructor turns the
 * request into rows through AddRow, and Filter reads the rows back into a new tree, so the table
 * itself is the state being edited. Conditions are shown as cell widgets, while nested groups are
 * kept unchanged in FGroups and shown as one read-only cell. FilterBuilder runs the dialog modally
 * and calls Filter only after OK.
 */
#include "platform/cardview/TFilterBuilderDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The operators offered in each condition row, in the order in which the list shows them.
constexpr TFilterOperator kOperators[] = {
    TFilterOperator::Equal,     TFilterOperator::NotEqual,   TFilterOperator::Less,
    TFilterOperator::LessEqual, TFilterOperator::Greater,    TFilterOperator::GreaterEqual,
    TFilterOperator::Between,   TFilterOperator::NotBetween, TFilterOperator::Like,
    TFilterOperator::NotLike,   TFilterOperator::InList,     TFilterOperator::NotInList,
    TFilterOperator::Null,      TFilterOperator::NotNull};

enum Column { ColItem, ColOperator, ColValue, ColValue2, ColCount };
// Data role that marks a row as a nested group; its value is the index of that group in FGroups.
constexpr int kGroupRole = Qt::UserRole + 1;
} // namespace

QVariant FilterValueFromText(const QString &text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (ok)
        return d;
    return text;
}

TFilterBuilderDialog::TFilterBuilderDialog(QWidget *parent, const TFilterBuilderRequest &request)
    : QDialog(parent), FItems(request.Items)
{
    setObjectName(QStringLiteral("FilterBuilderDialog"));
    setWindowTitle(QStringLiteral("Filter Builder"));
    auto *column = new QVBoxLayout(this);
    auto *matchRow = new QHBoxLayout;
    matchRow->addWidget(new QLabel(QStringLiteral("Match"), this));
    FMatch = new QComboBox(this);
    FMatch->addItems(
        {QStringLiteral("all of the conditions (AND)"), QStringLiteral("any of the conditions (OR)")});
    // Index 0 is AND and index 1 is OR; Filter maps them back the same way, so the order of the
    // two entries matters.
    FMatch->setCurrentIndex(request.Filter.BoolOperator == TFilterBoolOperator::Or ? 1 : 0);
    matchRow->addWidget(FMatch, 1);
    column->addLayout(matchRow);

    FRows = new QTableWidget(0, ColCount, this);
    FRows->setHorizontalHeaderLabels(
        {QStringLiteral("Item"), QStringLiteral("Operator"), QStringLiteral("Value"), QStringLiteral("And")});
    FRows->horizontalHeader()->setStretchLastSection(true);
    FRows->setSelectionBehavior(QAbstractItemView::SelectRows);
    column->addWidget(FRows, 1);
    for (const TFilterNode &n : request.Filter.Children)
        AddRow(n);

    auto *edit = new QHBoxLayout;
    auto *add = new QPushButton(QStringLiteral("Add Condition"), this);
    auto *remove = new QPushButton(QStringLiteral("Remove"), this);
    edit->addWidget(add);
    edit->addWidget(remove);
    edit->addStretch(1);
    column->addLayout(edit);
    connect(add, &QPushButton::clicked, this, [this] {
        // A condition needs an item to refer to, so without items the button does nothing. A new
        // row starts as the first item equal to 0.
        if (!FItems.isEmpty())
            AddRow(TFilterNode::Condition(FItems.first().ItemName, TFilterOperator::Equal, {QVariant(0.0)},
                                          {QStringLiteral("0")}));
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        // currentRow is -1 when no cell is current. Removing a group row leaves its entry in
        // FGroups, so the indexes stored in other rows stay valid.
        if (FRows->currentRow() >= 0)
            FRows->removeRow(FRows->currentRow());
    });

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    resize(640, 320);
}

// Appends one row for a child of the root. Filter later tells the two kinds apart by the item in
// the first column: a group row has one with kGroupRole set, a condition row has only cell
// widgets.
void TFilterBuilderDialog::AddRow(const TFilterNode &node)
{
    const int row = FRows->rowCount();
    FRows->insertRow(row);
    if (node.IsGroup) {
        // A nested group stays as it is; its row shows its readable form.
        auto *cell = new QTableWidgetItem(FilterCaptionOf(node, FItems));
        cell->setData(kGroupRole, int(FGroups.size()));
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        FGroups.push_back(node);
        FRows->setItem(row, ColItem, cell);
        FRows->setSpan(row, ColItem, 1, ColCount);
        return;
    }
    auto *item = new QComboBox(FRows);
    for (const TFilterItem &i : FItems)
        item->addItem(i.Caption.isEmpty() ? i.FieldName : i.Caption, i.ItemName);
    // findData gives -1 for an item name not in FItems; the list then shows no selection and
    // Filter leaves the row out unless the user picks an item.
    item->setCurrentIndex(item->findData(node.ItemName));
    auto *op = new QComboBox(FRows);
    for (TFilterOperator o : kOperators)
        op->addItem(FilterOperatorCaption(o), int(o));
    op->setCurrentIndex(op->findData(int(node.Operator)));
    // Prefers the display text at position i, then the value as text, then an empty string, so a
    // condition may have fewer display texts than values.
    const auto text = [&](int i) {
        return i < node.DisplayTexts.size() ? node.DisplayTexts[i]
               : i < node.Values.size()     ? node.Values[i].toString()
                                            : QString();
    };
    QString first = text(0);
    // A negative arity means a list of any length, shown in the first value field: the values 1, 2
    // and 3 appear as "1, 2, 3".
    if (FilterOperatorArity(node.Operator) < 0) {
        QStringList all;
        for (int i = 0; i < node.Values.size(); ++i)
            all << text(i);
        first = all.join(QStringLiteral(", "));
    }
    FRows->setCellWidget(row, ColItem, item);
    FRows->setCellWidget(row, ColOperator, op);
    FRows->setCellWidget(row, ColValue, new QLineEdit(first, FRows));
    FRows->setCellWidget(row, ColValue2, new QLineEdit(text(1), FRows));
}

// Rebuilds the tree from what the table shows now, in row order. Rows without a selected item are
// skipped, so the result can have fewer children than the table has rows, or none.
TFilterNode TFilterBuilderDialog::Filter() const
{
    TFilterNode root =
        TFilterNode::Group(FMatch->currentIndex() == 1 ? TFilterBoolOperator::Or : TFilterBoolOperator::And);
    for (int row = 0; row < FRows->rowCount(); ++row) {
        if (const QTableWidgetItem *cell = FRows->item(row, ColItem);
            cell && cell->data(kGroupRole).isValid()) {
            // The group goes back as it was received, including its own children.
            root.Children.push_back(FGroups.at(size_t(cell->data(kGroupRole).toInt())));
            continue;
        }
        const auto *item = qobject_cast<QComboBox *>(FRows->cellWidget(row, ColItem));
        const auto *op = qobject_cast<QComboBox *>(FRows->cellWidget(row, ColOperator));
        const auto *v1 = qobject_cast<QLineEdit *>(FRows->cellWidget(row, ColValue));
        const auto *v2 = qobject_cast<QLineEdit *>(FRows->cellWidget(row, ColValue2));
        if (!item || !op || !v1 || !v2 || item->currentIndex() < 0)
            continue;
        const auto oper = TFilterOperator(op->currentData().toInt());
        QStringList texts;
        // The arity decides which fields count: 0 reads neither, 2 reads both, -1 splits the first
        // at commas, and otherwise only the first is read. Text left in an unused field is
        // ignored.
        switch (FilterOperatorArity(oper)) {
        case 0:
            break;
        case 2:
            texts << v1->text().trimmed() << v2->text().trimmed();
            break;
        case -1:
            // Empty parts are dropped and blanks trimmed: "1, 2,,3" gives the texts 1, 2 and 3. An
            // empty field gives an empty list.
            for (const QString &t : v1->text().split(QLatin1Char(','), Qt::SkipEmptyParts))
                texts << t.trimmed();
            break;
        default:
            texts << v1->text().trimmed();
        }
        QVariantList values;
        // Each value is derived from its text, so values and texts have the same length and order.
        for (const QString &t : texts)
            values << FilterValueFromText(t);
        root.Children.push_back(TFilterNode::Condition(item->currentData().toString(), oper, values, texts));
    }
    return root;
}

TFilterBuilderAnswer TDialogService::FilterBuilder(QWidget *parent, const TFilterBuilderRequest &request)
{
    TFilterBuilderDialog dialog(parent, request);
    // Cancel or closing the window returns a default answer without reading the table, so edits
    // are dropped.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return TFilterBuilderAnswer{true, dialog.Filter()};
}
