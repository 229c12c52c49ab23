#pragma once
// Filter texts of the client tables ("ID >= 5 AND ID <= 9", "(Timestamp >= 45000.25) and
// (Timestamp <= 45001.5)", "[ToT total] > 3 OR NOT ([Light] BETWEEN 1 AND 2)") parsed into a
// checked expression over the table's fields and translated into an SQL condition whose values
// are all bound parameters: no text of the filter reaches the SQL text.
//
// Grammar (keywords in any case):
//   expr      := term { OR term }
//   term      := factor { AND factor }
//   factor    := NOT factor | '(' expr ')' | predicate
//   predicate := operand ( cmp operand | [NOT] BETWEEN operand AND operand
//                        | [NOT] IN '(' operand { ',' operand } ')' | [NOT] LIKE operand
//                        | IS [NOT] NULL )
//   cmp       := '=' | '<>' | '!=' | '<' | '<=' | '>' | '>='
//   operand   := field | number | string | '(' operand ')'
//   field     := name (letters, digits, '_') | '[' any text but ']' ']'
//   number    := ['+'|'-'] digits ['.' digits] [('e'|'E') ['+'|'-'] digits]
//   string    := '...' or "..." (the quote doubled inside stands for itself)
// Date-time fields compare with day numbers (days since 1899-12-30), to whole milliseconds; a day
// number beyond every representable date compares as such (above or below every stored date).
// Parentheses and NOTs nest at most kMaxFilterNesting levels deep; a text is parsed in one pass.
#include "platform/clienttable/ClientTableTypes.h"

#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

constexpr int kMaxFilterNesting = 100;

struct TFilterColumn
{
    QString sqlName; // column name in the storage table (a plain identifier)
    TFieldType type;
};

// Finds a field by its name (case-insensitively); nullopt for an unknown name.
using TFilterColumnResolver = std::function<std::optional<TFilterColumn>(const QString &fieldName)>;

// A filter that is nothing but bounds on one numeric or date-time field ("ID >= 5 AND ID <= 9",
// "Timestamp BETWEEN 45000 AND 45001"): the tightest bounds, in the column's stored units.
struct TFilterRange
{
    QString column;
    std::optional<double> low, high;
    bool lowInclusive = true, highInclusive = true;
};

// A filter that is such bounds AND another condition ("(ID >= 5 AND ID <= 9) AND (Peak > 2)"): the
// bounds, and the other condition with its own values (and as bounds of its own when it is bounds on
// another field, as "Peak > 2" is).
struct TFilterRangeAnd
{
    TFilterRange range;
    QString condition;
    QVector<QVariant> bindings;
    std::optional<TFilterRange> conditionRange;
};

struct TFilterSql
{
    QString condition;                 // SQL condition with '?' placeholders
    QVector<QVariant> bindings;        // values for the placeholders, in order
    QStringList columns;               // storage columns the condition reads
    std::optional<TFilterRange> range; // set when the whole filter is such a range
    std::optional<TFilterRangeAnd> rangeAnd; // set when the filter is such a range AND a condition
};

// Parses and checks `text` and gives the SQL condition; throws EFilterError with the reason and
// the position when the text is no valid filter over the resolver's fields.
TFilterSql TranslateFilter(const QString &text, const TFilterColumnResolver &resolve);
