/*
 * Builds filter trees and turns a finished tree into one of two strings, the filter language's
 * text or a readable caption. Both strings come from Walk, which recurses through the groups and
 * hands each condition to a leaf function that formats it. The leaf functions first check the
 * number of values against FilterOperatorArity, then use the same arity to choose the layout. A
 * bad condition throws std::invalid_argument out of the whole walk, so the caller gets no partial
 * text. No state is kept between calls.
 */
#include "platform/cardview/TFilterCriteria.h"

#include <stdexcept>

TFilterNode TFilterNode::Group(TFilterBoolOperator op)
{
    TFilterNode n;
    n.IsGroup = true;
    n.BoolOperator = op;
    return n;
}

// Nothing is checked here: an unknown item or a wrong number of values shows up only when the text
// or caption is built.
TFilterNode TFilterNode::Condition(const QString &itemName, TFilterOperator op, const QVariantList &values,
                                   const QStringList &displayTexts)
{
    TFilterNode n;
    n.ItemName = itemName;
    n.Operator = op;
    n.Values = values;
    n.DisplayTexts = displayTexts;
    return n;
}

// Compares only the fields that belong to the node's kind, so leftovers of the other kind don't
// matter. The order of children counts, and so do the display texts: the same values with
// different texts are unequal.
bool TFilterNode::operator==(const TFilterNode &o) const
{
    if (IsGroup != o.IsGroup)
        return false;
    if (IsGroup)
        return BoolOperator == o.BoolOperator && Not == o.Not && Children == o.Children;
    return ItemName == o.ItemName && Operator == o.Operator && Values == o.Values &&
           DisplayTexts == o.DisplayTexts;
}

// A condition counts as content even with no values. A group holding nothing but empty groups is
// itself empty.
bool TFilterNode::IsEmpty() const
{
    if (!IsGroup)
        return false;
    for (const TFilterNode &c : Children)
        if (!c.IsEmpty())
            return false;
    return true;
}

QString FilterOperatorText(TFilterOperator op)
{
    switch (op) {
    case TFilterOperator::Equal:
        return QStringLiteral("=");
    case TFilterOperator::NotEqual:
        return QStringLiteral("<>");
    case TFilterOperator::Less:
        return QStringLiteral("<");
    case TFilterOperator::LessEqual:
        return QStringLiteral("<=");
    case TFilterOperator::Greater:
        return QStringLiteral(">");
    case TFilterOperator::GreaterEqual:
        return QStringLiteral(">=");
    case TFilterOperator::Between:
        return QStringLiteral("BETWEEN");
    case TFilterOperator::NotBetween:
        return QStringLiteral("NOT BETWEEN");
    case TFilterOperator::Like:
        return QStringLiteral("LIKE");
    case TFilterOperator::NotLike:
        return QStringLiteral("NOT LIKE");
    case TFilterOperator::InList:
        return QStringLiteral("IN");
    case TFilterOperator::NotInList:
        return QStringLiteral("NOT IN");
    case TFilterOperator::Null:
        return QStringLiteral("IS NULL");
    case TFilterOperator::NotNull:
        return QStringLiteral("IS NOT NULL");
    }
    return QString();
}

QString FilterOperatorCaption(TFilterOperator op)
{
    // Operators without a case of their own, such as <=, read the same in the caption as in the
    // filter text.
    switch (op) {
    case TFilterOperator::Between:
        return QStringLiteral("between");
    case TFilterOperator::NotBetween:
        return QStringLiteral("not between");
    case TFilterOperator::Like:
        return QStringLiteral("like");
    case TFilterOperator::NotLike:
        return QStringLiteral("not like");
    case TFilterOperator::InList:
        return QStringLiteral("in");
    case TFilterOperator::NotInList:
        return QStringLiteral("not in");
    case TFilterOperator::Null:
        return QStringLiteral("is blank");
    case TFilterOperator::NotNull:
        return QStringLiteral("is not blank");
    default:
        return FilterOperatorText(op);
    }
}

// The result drives both CheckArity and the layout of the two leaf functions. An operator not
// listed here is taken to need exactly one value.
int FilterOperatorArity(TFilterOperator op)
{
    switch (op) {
    case TFilterOperator::Between:
    case TFilterOperator::NotBetween:
        return 2;
    case TFilterOperator::InList:
    case TFilterOperator::NotInList:
        return -1;
    case TFilterOperator::Null:
    case TFilterOperator::NotNull:
        return 0;
    default:
        return 1;
    }
}

namespace {
// Returns a reference into the list, so it is valid only while the list lives unchanged. The name
// must match exactly, case included, and the first of two equal names wins.
const TFilterItem &ItemOf(const QList<TFilterItem> &items, const QString &name)
{
    for (const TFilterItem &i : items)
        if (i.ItemName == name)
            return i;
    throw std::invalid_argument("filter condition on an unknown item: " + name.toStdString());
}

void CheckArity(const TFilterNode &n)
{
    const int arity = FilterOperatorArity(n.Operator);
    // A list needs at least one value, so an empty IN () is never written. BETWEEN with one value
    // fails, as 1 is not 2. The leaf functions index Values without further tests and rely on this
    // check.
    const bool ok = arity < 0 ? !n.Values.isEmpty() : n.Values.size() == arity;
    if (!ok)
        throw std::invalid_argument("filter condition with a wrong number of values on " +
                                    n.ItemName.toStdString());
}

// A value as a literal of the filter language: numbers as numbers, everything else quoted.
QString Literal(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(v.toLongLong());
    case QMetaType::Float:
    case QMetaType::Double:
        // 17 significant digits are enough to read the same double back, at the price of 0.1 being
        // written as 0.10000000000000001.
        return QString::number(v.toDouble(), 'g', 17);
    default: {
        QString s = v.toString();
        // A quote inside the text is doubled so that it doesn't end the literal early: O'Neil
        // becomes 'O''Neil'.
        s.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    }
}

QString ConditionText(const TFilterNode &n, const QList<TFilterItem> &items)
{
    CheckArity(n);
    const QString field = QLatin1Char('[') + ItemOf(items, n.ItemName).FieldName + QLatin1Char(']');
    const QString op = FilterOperatorText(n.Operator);
    switch (FilterOperatorArity(n.Operator)) {
    case 0:
        return field + QLatin1Char(' ') + op;
    case 2:
        // One arg call with all the strings replaces the markers in a single pass. Chained calls
        // would also replace a %1 that happens to stand inside a user's value, as in a LIKE
        // pattern.
        return QStringLiteral("%1 %2 %3 AND %4").arg(field, op, Literal(n.Values[0]), Literal(n.Values[1]));
    case -1: {
        QStringList values;
        for (const QVariant &v : n.Values)
            values << Literal(v);
        return QStringLiteral("%1 %2 (%3)").arg(field, op, values.join(QStringLiteral(", ")));
    }
    default:
        return QStringLiteral("%1 %2 %3").arg(field, op, Literal(n.Values[0]));
    }
}

QString ConditionCaption(const TFilterNode &n, const QList<TFilterItem> &items)
{
    CheckArity(n);
    const TFilterItem &item = ItemOf(items, n.ItemName);
    const QString caption = item.Caption.isEmpty() ? item.FieldName : item.Caption;
    QStringList values;
    // Display texts may be fewer than the values: 3 and 5 with the single text "three" give
    // "three, 5". Surplus texts are ignored.
    for (int i = 0; i < n.Values.size(); ++i)
        values << (i < n.DisplayTexts.size() ? n.DisplayTexts[i] : n.Values[i].toString());
    const QString op = FilterOperatorCaption(n.Operator);
    switch (FilterOperatorArity(n.Operator)) {
    case 0:
        return caption + QLatin1Char(' ') + op;
    case 2:
        return QStringLiteral("%1 %2 %3 and %4").arg(caption, op, values[0], values[1]);
    case -1:
        return QStringLiteral("%1 %2 (%3)").arg(caption, op, values.join(QStringLiteral(", ")));
    default:
        return QStringLiteral("%1 %2 %3").arg(caption, op, values[0]);
    }
}

// Both forms share the walk over the tree: groups below the root are parenthesised, a negated group
// is written NOT (...), empty groups are left out.
template <class F> QString Walk(const TFilterNode &n, const F &leaf, bool textForm, bool nested)
{
    if (!n.IsGroup)
        return leaf(n);
    QStringList parts;
    // Skipping empty children keeps the join from leaving an AND or OR with nothing beside it.
    for (const TFilterNode &c : n.Children)
        if (!c.IsEmpty())
            parts << Walk(c, leaf, textForm, true);
    // Tested before the negation, so a negated group without conditions gives no text instead of
    // NOT ().
    if (parts.isEmpty())
        return QString();
    const bool orGroup = n.BoolOperator == TFilterBoolOperator::Or;
    const QString join = textForm ? (orGroup ? QStringLiteral(" OR ") : QStringLiteral(" AND "))
                                  : (orGroup ? QStringLiteral(" or ") : QStringLiteral(" and "));
    QString s = parts.join(join);
    // The brackets of NOT (...) already enclose the group, so a nested one needs no second pair.
    if (n.Not)
        return (textForm ? QStringLiteral("NOT (") : QStringLiteral("not (")) + s + QLatin1Char(')');
    // Brackets keep an OR group together inside an AND group: a AND (b OR c). With b alone there
    // is nothing to keep together, and the result is a AND b.
    if (nested && parts.size() > 1)
        return QLatin1Char('(') + s + QLatin1Char(')');
    return s;
}
} // namespace

QString FilterTextOf(const TFilterNode &root, const QList<TFilterItem> &items)
{
    // The root is passed as not nested, so it gets no outer brackets. A root that is a single
    // condition goes straight to the leaf function.
    return Walk(
        root, [&](const TFilterNode &n) { return ConditionText(n, items); }, true, false);
}

QString FilterCaptionOf(const TFilterNode &root, const QList<TFilterItem> &items)
{
    return Walk(
        root, [&](const TFilterNode &n) { return ConditionCaption(n, items); }, false, false);
}
