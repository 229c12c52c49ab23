#pragma once
// The filter of a layout view as a tree: groups joined by AND or OR (optionally negated) whose leaves
// are conditions on the view's items. The tree gives the filter text in the client tables' filter
// language (fields in [brackets]) and a readable caption built from the items' captions.
#include <QList>
#include <QString>
#include <QVariant>

#include <vector>

// An item of a layout view: its component name, the table field it is bound to and its caption.
struct TFilterItem
{
    QString ItemName;
    QString FieldName;
    QString Caption;
};

enum class TFilterOperator {
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    Between,
    NotBetween,
    Like,
    NotLike,
    InList,
    NotInList,
    Null,
    NotNull
};

enum class TFilterBoolOperator { And, Or };

// A node of the tree: a condition (IsGroup false) or a group of nodes.
struct TFilterNode
{
    bool IsGroup = false;

    // Condition: item, operator, values (two for BETWEEN, any number for IN, none for NULL) and
    // the texts the caption shows for them.
    QString ItemName;
    TFilterOperator Operator = TFilterOperator::Equal;
    QVariantList Values;
    QStringList DisplayTexts;

    // Group.
    TFilterBoolOperator BoolOperator = TFilterBoolOperator::And;
    bool Not = false;
    std::vector<TFilterNode> Children;

    static TFilterNode Group(TFilterBoolOperator op = TFilterBoolOperator::And);
    static TFilterNode Condition(const QString &itemName, TFilterOperator op, const QVariantList &values,
                                 const QStringList &displayTexts = {});

    bool operator==(const TFilterNode &other) const;
    // True for a group without any condition below it.
    bool IsEmpty() const;
};

// The operator as the filter language writes it and as the caption reads it.
QString FilterOperatorText(TFilterOperator op);
QString FilterOperatorCaption(TFilterOperator op);
// How many values the operator takes: 0, 1, 2, or -1 for a list.
int FilterOperatorArity(TFilterOperator op);

// The filter text of a tree over the items; empty for an empty tree. Throws std::invalid_argument for a
// condition on an item that is not in the list or with the wrong number of values.
QString FilterTextOf(const TFilterNode &root, const QList<TFilterItem> &items);
// The readable form of the tree ("Acceleration max >= 6 and ToT max < 3"); empty for an empty tree.
QString FilterCaptionOf(const TFilterNode &root, const QList<TFilterItem> &items);
