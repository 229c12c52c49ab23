/*
 * Translates a filter text into an SQL condition with placeholders, the values bound to them, the
 * columns used and, where the text allows it, numeric bounds on one field. TranslateFilter() runs
 * a recursive-descent parser with one token of lookahead: parseOr() leads through parseAnd() and
 * parseNot() to parsePrimary(), which passes comparisons to parsePredicate(). Fragments are merged
 * on the way back up, with SQL and bindings kept in the same order. Field names go through the
 * caller's resolver, and literals reach the SQL only as bound values. A syntax or type error ends
 * the parse with an EFilterError that gives the position.
 */
#include "platform/clienttable/FilterExpression.h"

#include <cmath>
#include <vector>

namespace {

// Keywords have no kind of their own: they arrive as Name and are recognised by isKeyword() where
// the grammar expects them.
enum class Tok {
    End,
    Name,  // bare name or keyword
    Field, // [bracketed name]
    Number,
    String,
    Op, // = <> != < <= > >=
    LParen,
    RParen,
    Comma
};

struct Token
{
    // The default kind End is what advance() leaves behind when the text is used up.
    Tok kind = Tok::End;
    // Brackets and quotes are already stripped, and doubled quotes reduced to one.
    QString text;
    int pos = 0;
};

// A piece of SQL with its bound values, in text order.
struct Fragment
{
    QString sql;
    QVector<QVariant> bindings;
    std::optional<TFilterRange> range; // the fragment is bounds on one field
    std::optional<TFilterRangeAnd> rangeAnd; // the fragment is such bounds AND another condition
};

// Both bounds sets together (AND), on the same column only.
std::optional<TFilterRange> intersect(const std::optional<TFilterRange> &a,
                                      const std::optional<TFilterRange> &b)
{
    // A missing side means "not pure bounds" rather than "unbounded", so there is nothing to
    // intersect.
    if (!a || !b || a->column != b->column)
        return std::nullopt;
    // The tighter bound wins on each end: "ID > 2 AND ID >= 5" gives a low of 5, inclusive. At
    // equal values the exclusive one wins, so "ID >= 5 AND ID > 5" gives 5, exclusive.
    // Contradictory bounds such as "ID > 9 AND ID < 3" are returned as they are, low 9 and high 3.
    TFilterRange r = *a;
    if (b->low && (!r.low || *b->low > *r.low || (*b->low == *r.low && !b->lowInclusive))) {
        r.low = b->low;
        r.lowInclusive = b->lowInclusive;
    }
    if (b->high && (!r.high || *b->high < *r.high || (*b->high == *r.high && !b->highInclusive))) {
        r.high = b->high;
        r.highInclusive = b->highInclusive;
    }
    return r;
}

// Comparison rules work on these groups instead of the field types; compatible() lets Numeric and
// DateTime meet, while Text meets only Text.
enum class Category { Numeric, DateTime, Text, Blob };

struct Operand
{
    enum Kind { FieldRef, NumberLit, StringLit } kind;
    QString sql;       // column name of a field
    Category category; // of a field or literal
    double number = 0; // a number literal's value
    QString text;      // a string literal's value, or the field's name
    // 0-based offset in the filter text, kept so that an error found later can still point at the
    // operand.
    int pos = 0;
};

Category categoryOf(TFieldType type)
{
    // A type without a return of its own ends up as Blob, which parseOperand() refuses.
    switch (type) {
    case TFieldType::ftInteger:
    case TFieldType::ftSingle:
        return Category::Numeric;
    case TFieldType::ftDateTime:
        return Category::DateTime;
    case TFieldType::ftString:
        return Category::Text;
    case TFieldType::ftBlob:
        break;
    }
    return Category::Blob;
}

// Between calls m_tok holds the next token not yet consumed and m_pos the offset just behind it.
// Each parse method starts on its first token and leaves m_tok on the first one it did not use. An
// instance serves for a single parse.
class Parser
{
  public:
    Parser(const QString &text, const TFilterColumnResolver &resolve) : m_text(text), m_resolve(resolve)
    {
        // Loads the first token, so the constructor itself can already throw EFilterError, for
        // instance on an unterminated text.
        advance();
    }

    Fragment parseAll()
    {
        if (m_tok.kind == Tok::End)
            fail(m_tok.pos, QStringLiteral("the filter is empty"));
        // parseOr() stops quietly at a token it cannot use. Without the End check below, a stray
        // ")" after "ID > 3" would be accepted and the rest of the text ignored.
        Fragment f = requireCondition(parseOr());
        if (m_tok.kind != Tok::End)
            fail(m_tok.pos, QStringLiteral("unexpected '%1'").arg(m_tok.text));
        return f;
    }

  private:
    [[noreturn]] void fail(int pos, const QString &why) const
    {
        // Offsets are 0-based inside the parser and 1-based in the message. The reason is inserted
        // last, so a "%1" quoted from the filter text is not taken for a placeholder.
        throw EFilterError(QStringLiteral("Invalid filter at position %1: %2").arg(pos + 1).arg(why));
    }

    bool isKeyword(const char *word) const
    {
        // Only bare names count: [NOT] is a field and 'NOT' a text, whatever their spelling.
        return m_tok.kind == Tok::Name && m_tok.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    void expectKeyword(const char *word)
    {
        if (!isKeyword(word))
            fail(m_tok.pos, QStringLiteral("%1 expected").arg(QLatin1String(word)));
        advance();
    }

    static bool isReserved(const QString &name)
    {
        static const char *const words[] = {"AND", "OR", "NOT", "BETWEEN", "IN", "LIKE", "IS", "NULL"};
        for (const char *w : words)
            if (name.compare(QLatin1String(w), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }

    void advance()
    {
        const int n = static_cast<int>(m_text.size());
        while (m_pos < n && m_text[m_pos].isSpace())
            ++m_pos;
        // At the end of the text this fresh token stays, with kind End and the text length as its
        // position for error messages.
        m_tok = Token{};
        m_tok.pos = m_pos;
        if (m_pos >= n)
            return;
        const QChar c = m_text[m_pos];
        if (c.isLetter() || c == '_') {
            int end = m_pos;
            while (end < n && (m_text[end].isLetterOrNumber() || m_text[end] == '_'))
                ++end;
            m_tok = {Tok::Name, m_text.mid(m_pos, end - m_pos), m_pos};
            m_pos = end;
        } else if (c == '[') {
            // The name runs to the first "]", so it cannot contain that character itself. Spaces
            // and keywords are allowed inside, which makes [Order No] or [AND] usable as fields.
            const int end = static_cast<int>(m_text.indexOf(']', m_pos + 1));
            if (end < 0)
                fail(m_pos, QStringLiteral("']' missing"));
            m_tok = {Tok::Field, m_text.mid(m_pos + 1, end - m_pos - 1), m_pos};
            m_pos = end + 1;
        } else if (c == '\'' || c == '"') {
            QString value;
            int i = m_pos + 1;
            for (;; ++i) {
                if (i >= n)
                    fail(m_pos, QStringLiteral("unterminated text"));
                if (m_text[i] == c) {
                    // A doubled quote stands for one quote character: 'it''s' reads as it's. The
                    // other kind of quote needs no doubling, so "it's" gives the same value.
                    if (i + 1 < n && m_text[i + 1] == c) {
                        value += c;
                        ++i;
                        continue;
                    }
                    break;
                }
                value += m_text[i];
            }
            m_tok = {Tok::String, value, m_pos};
            m_pos = i + 1;
        } else if (c.isDigit() || c == '.' || ((c == '-' || c == '+') && startsNumber(m_pos + 1))) {
            // The sign is part of the literal because the grammar has no arithmetic; a sign
            // without a number behind it is refused as an unexpected character.
            int i = m_pos;
            if (c == '-' || c == '+')
                ++i;
            while (i < n && m_text[i].isDigit())
                ++i;
            if (i < n && m_text[i] == '.') {
                ++i;
                while (i < n && m_text[i].isDigit())
                    ++i;
            }
            if (i < n && (m_text[i] == 'e' || m_text[i] == 'E')) {
                int j = i + 1;
                if (j < n && (m_text[j] == '+' || m_text[j] == '-'))
                    ++j;
                // The exponent is taken only when a digit follows. "1e5" is read whole, while "1e"
                // stops before the "e" and the next check refuses it.
                if (j < n && m_text[j].isDigit()) {
                    while (j < n && m_text[j].isDigit())
                        ++j;
                    i = j;
                }
            }
            // Keeps "12abc" from being split into the number 12 and a name.
            if (i < n && (m_text[i].isLetter() || m_text[i] == '_'))
                fail(i, QStringLiteral("malformed number"));
            m_tok = {Tok::Number, m_text.mid(m_pos, i - m_pos), m_pos};
            m_pos = i;
        } else if (c == '(' || c == ')' || c == ',') {
            m_tok = {c == '(' ? Tok::LParen : c == ')' ? Tok::RParen : Tok::Comma, QString(c), m_pos};
            ++m_pos;
        } else if (c == '=' || c == '<' || c == '>' || c == '!') {
            QString op(c);
            if (m_pos + 1 < n) {
                const QChar d = m_text[m_pos + 1];
                // Takes the longer operator first, so "<=" is not split into "<" and "=". "==" is
                // no operator: it becomes two "=" tokens, and parseOperand() refuses the second.
                if ((c == '<' && (d == '=' || d == '>')) || (c == '>' && d == '=') || (c == '!' && d == '='))
                    op += d;
            }
            if (op == QLatin1String("!"))
                fail(m_pos, QStringLiteral("unexpected '!'"));
            m_tok = {Tok::Op, op, m_pos};
            m_pos += static_cast<int>(op.size());
        } else {
            fail(m_pos, QStringLiteral("unexpected '%1'").arg(c));
        }
    }

    bool startsNumber(int i) const
    {
        return i < m_text.size() && (m_text[i].isDigit() ||
                                     (m_text[i] == '.' && i + 1 < m_text.size() && m_text[i + 1].isDigit()));
    }

    // What a piece of the text turned out to be: a condition, or an operand that still waits for its
    // comparison ("(ID)" in "(ID) > 3").
    struct Parsed
    {
        bool isOperand = false;
        Operand operand{};
        Fragment condition;
    };

    static Parsed conditionOf(Fragment f)
    {
        Parsed p;
        p.condition = std::move(f);
        return p;
    }

    Fragment requireCondition(Parsed p) const
    {
        // Catches an operand that got no comparison, such as the whole filter "ID" or the left
        // side of "ID AND Qty > 1".
        if (p.isOperand)
            fail(p.operand.pos, QStringLiteral("a comparison expected after '%1'").arg(describe(p.operand)));
        return std::move(p.condition);
    }

    static QString describe(const Operand &o)
    {
        switch (o.kind) {
        case Operand::FieldRef:
        case Operand::StringLit:
            return o.text;
        case Operand::NumberLit:
            break;
        }
        return QString::number(o.number);
    }

    // Parentheses and NOTs open a level each; deeper texts are refused before they can exhaust the
    // stack (and SQLite's own expression depth).
    void enterLevel(int pos)
    {
        // One counter serves parsePrimary(), parseOperand() and parseNot(), so mixed nesting adds
        // up. An error thrown in between skips leaveLevel(), which does no harm because the parser
        // is given up with it.
        if (++m_depth > kMaxFilterNesting)
            fail(pos, QStringLiteral("parentheses and NOTs nested deeper than %1 levels").arg(kMaxFilterNesting));
    }
    void leaveLevel() { --m_depth; }

    // operand { keyword operand }: a chain of one operator, combined as a balanced tree so that long
    // chains stay shallow for SQLite, with the text's left-to-right order kept.
    Parsed parseChain(const char *keyword, Parsed (Parser::*operand)())
    {
        Parsed first = (this->*operand)();
        // Without the keyword the result passes through untouched, even a bare operand. That is
        // how the "ID" of "(ID) > 3" travels up through parseAnd() and parseOr() to the
        // parsePrimary() that opened the parenthesis.
        if (!isKeyword(keyword))
            return first;
        std::vector<Fragment> items;
        // Once the keyword is there, both of its sides must be complete conditions.
        items.push_back(requireCondition(std::move(first)));
        while (isKeyword(keyword)) {
            advance();
            items.push_back(requireCondition((this->*operand)()));
        }
        const QString op = QLatin1Char(' ') + QLatin1String(keyword) + QLatin1Char(' ');
        return conditionOf(balanced(items, 0, items.size(), op));
    }

    static Fragment balanced(std::vector<Fragment> &items, size_t from, size_t to, const QString &op)
    {
        // The range from..to is half-open and must hold at least one item; parseChain() passes two
        // or more. Items are moved out, so each can be used only once.
        if (to - from == 1)
            return std::move(items[from]);
        // An odd item goes to the left half: five conditions a to e become (((a b) c) (d e)). The
        // depth grows with the logarithm of the count, about 10 levels for 1000 conditions.
        const size_t mid = from + (to - from + 1) / 2;
        const Fragment a = balanced(items, from, mid, op);
        const Fragment b = balanced(items, mid, to, op);
        return combine(a, op, b);
    }

    Parsed parseOr() { return parseChain("OR", &Parser::parseAnd); }
    Parsed parseAnd() { return parseChain("AND", &Parser::parseNot); }

    static Fragment combine(const Fragment &a, const QString &op, const Fragment &b)
    {
        // Only AND can keep bounds. With OR, a row outside the bounds may still match the other
        // side.
        const bool both = op == QLatin1String(" AND ");
        Fragment f;
        f.sql.reserve(a.sql.size() + op.size() + b.sql.size() + 2);
        f.sql += QLatin1Char('(');
        f.sql += a.sql;
        f.sql += op;
        f.sql += b.sql;
        f.sql += QLatin1Char(')');
        // The bindings of a must come before those of b, as its placeholders do in the SQL,
        // because they are matched by position.
        f.bindings.reserve(a.bindings.size() + b.bindings.size());
        f.bindings += a.bindings;
        f.bindings += b.bindings;
        f.range = both ? intersect(a.range, b.range) : std::nullopt;
        // For "ID > 3 AND Name = 'x'" the left side gives the bounds and the right side's SQL and
        // bindings the condition. If neither side is pure bounds, no rangeAnd is set, even when
        // one side has a rangeAnd of its own; the SQL still holds the full condition.
        if (both && !f.range) {
            // Bounds on one side and any other condition on the other: a table can take the rows of
            // that condition and keep those within the bounds.
            // Bounds on two fields: the first ones are the bounds, the others the condition.
            if (a.range)
                f.rangeAnd = TFilterRangeAnd{*a.range, b.sql, b.bindings, b.range};
            else if (b.range)
                f.rangeAnd = TFilterRangeAnd{*b.range, a.sql, a.bindings, std::nullopt};
        }
        return f;
    }

    // A day number as whole milliseconds, in a value SQLite compares exactly: an integer where it
    // fits one, else the (huge or infinite) real, which lies beyond every stored date either way.
    static QVariant dateTimeBinding(double days)
    {
        // 1.5 days become 129600000 milliseconds. The limit of 9.2e18 lies just below the largest
        // 64-bit integer, about 9.22e18; converting a larger real to an integer would be
        // undefined.
        const double ms = std::round(days * 86400000.0);
        if (ms >= -9.2e18 && ms <= 9.2e18)
            return QVariant(static_cast<qlonglong>(ms));
        return QVariant(ms);
    }

    // The bound that `field op value` puts on a numeric or date-time field; nullopt for others.
    static std::optional<TFilterRange> boundOf(const Operand &field, QString op, const Operand &value,
                                               bool fieldOnLeft)
    {
        if (field.kind != Operand::FieldRef || value.kind != Operand::NumberLit ||
            (field.category != Category::Numeric && field.category != Category::DateTime))
            return std::nullopt;
        if (!fieldOnLeft) { // "5 <= ID" is "ID >= 5"
            // Only the direction is mirrored; "=" stays as it is. "<>" turns into ">>", which
            // matches none of the tests below and so gives no bounds, just as "<>" does.
            if (op.startsWith('<'))
                op.replace(0, 1, '>');
            else if (op.startsWith('>'))
                op.replace(0, 1, '<');
        }
        // Date-time bounds use the column's unit, milliseconds, and the same rounding as the value
        // bound in the SQL, so that both describe the same rows.
        const double v = field.category == Category::DateTime ? dateTimeBinding(value.number).toDouble()
                                                              : value.number;
        TFilterRange r;
        r.column = field.sql;
        // "=" passes this test and the next, so "ID = 5" becomes the range from 5 to 5 with both
        // ends included.
        if (op == QLatin1String(">=") || op == QLatin1String(">") || op == QLatin1String("=")) {
            r.low = v;
            r.lowInclusive = op != QLatin1String(">");
        }
        if (op == QLatin1String("<=") || op == QLatin1String("<") || op == QLatin1String("=")) {
            r.high = v;
            r.highInclusive = op != QLatin1String("<");
        }
        // Reached without a bound for "<>", which excludes a value and cannot be written as one
        // range.
        if (!r.low && !r.high)
            return std::nullopt;
        return r;
    }

    Parsed parseNot()
    {
        if (isKeyword("NOT")) {
            enterLevel(m_tok.pos);
            advance();
            // The recursion allows "NOT NOT a". Since it does not go through parseAnd(), NOT binds
            // tighter than AND: "NOT a AND b" means "(NOT a) AND b".
            Fragment inner = requireCondition(parseNot());
            leaveLevel();
            // Only SQL and bindings are taken over. The inner range describes the rows that NOT
            // turns away, so passing it on would select the wrong ones.
            Fragment f;
            f.sql = QStringLiteral("(NOT ") + inner.sql + QLatin1Char(')');
            f.bindings = std::move(inner.bindings);
            return conditionOf(std::move(f));
        }
        return parsePrimary();
    }

    // A parenthesised condition, or a predicate whose left operand may itself be in parentheses:
    // what the parentheses hold decides, read once from left to right.
    Parsed parsePrimary()
    {
        Operand left{};
        if (m_tok.kind == Tok::LParen) {
            enterLevel(m_tok.pos);
            advance();
            // The content is parsed once without knowing what it is: "(ID > 3)" comes back as a
            // condition, "(ID)" as an operand. As nothing is read twice, deep nesting does not
            // multiply the work.
            Parsed inner = parseOr();
            if (m_tok.kind != Tok::RParen)
                fail(m_tok.pos, QStringLiteral("')' expected"));
            advance();
            leaveLevel();
            // A finished condition cannot be compared further. In "(ID > 3) > 5" the second ">"
            // stays unread and a caller reports it.
            if (!inner.isOperand)
                return inner;
            left = inner.operand;
        } else {
            left = parseOperand();
        }
        if (startsComparison())
            return conditionOf(parsePredicate(left));
        // No comparison follows yet; an enclosing parenthesis may still bring one, otherwise
        // requireCondition() refuses the operand.
        Parsed p;
        p.isOperand = true;
        p.operand = left;
        return p;
    }

    bool startsComparison() const
    {
        // NOT is listed for "ID NOT IN (...)", where it comes after the operand; parseNot()
        // handles the leading one.
        return m_tok.kind == Tok::Op || isKeyword("BETWEEN") || isKeyword("IN") || isKeyword("LIKE") ||
               isKeyword("IS") || isKeyword("NOT");
    }

    Operand parseOperand()
    {
        Operand o{};
        o.pos = m_tok.pos;
        switch (m_tok.kind) {
        case Tok::LParen: {
            // Serves right-hand operands and list items in parentheses, since parsePrimary()
            // unwraps only those on the left.
            enterLevel(m_tok.pos);
            advance();
            o = parseOperand();
            if (m_tok.kind != Tok::RParen)
                fail(m_tok.pos, QStringLiteral("')' expected"));
            advance();
            leaveLevel();
            // The nested call has stepped past the operand and the ")" is consumed too, so the
            // shared advance() at the end must be skipped.
            return o;
        }
        case Tok::Name:
            // A bare keyword is refused here; written in brackets it arrives as Field and skips
            // this check.
            if (isReserved(m_tok.text))
                fail(m_tok.pos, QStringLiteral("a field or value expected, found '%1'").arg(m_tok.text));
            [[fallthrough]];
        case Tok::Field: {
            const std::optional<TFilterColumn> col = m_resolve(m_tok.text);
            if (!col)
                fail(m_tok.pos, QStringLiteral("unknown field '%1'").arg(m_tok.text));
            o.kind = Operand::FieldRef;
            o.sql = col->sqlName;
            // Lists each column once, in the order of first appearance.
            if (!columns.contains(col->sqlName))
                columns << col->sqlName;
            o.category = categoryOf(col->type);
            o.text = m_tok.text;
            // This holds for every use of the field, so even an IS NULL test on a blob is refused.
            if (o.category == Category::Blob)
                fail(m_tok.pos, QStringLiteral("the field '%1' cannot be filtered").arg(m_tok.text));
            break;
        }
        case Tok::Number: {
            bool ok = false;
            o.kind = Operand::NumberLit;
            o.category = Category::Numeric;
            o.number = m_tok.text.toDouble(&ok);
            // The scanner lets through texts that are no usable number, such as a lone "." or the
            // overflowing "1e999".
            if (!ok || !std::isfinite(o.number))
                fail(m_tok.pos, QStringLiteral("malformed number '%1'").arg(m_tok.text));
            break;
        }
        case Tok::String:
            o.kind = Operand::StringLit;
            o.category = Category::Text;
            o.text = m_tok.text;
            break;
        default:
            fail(m_tok.pos, m_tok.kind == Tok::End ? QStringLiteral("unexpected end of the filter")
                                                   : QStringLiteral("unexpected '%1'").arg(m_tok.text));
        }
        // Comes last because the cases above, and their error messages, still read the current
        // token.
        advance();
        return o;
    }

    // Whether two operands can be compared; a number literal matches a date-time field.
    static bool compatible(const Operand &a, const Operand &b)
    {
        auto numeric = [](const Operand &o) {
            return o.category == Category::Numeric || o.category == Category::DateTime;
        };
        // Text goes only with text, so a date-time field compared with a quoted text is refused.
        if (a.category == Category::Text || b.category == Category::Text)
            return a.category == b.category;
        return numeric(a) && numeric(b);
    }

    // SQL of an operand next to `other`: date-time columns hold milliseconds, so a day number
    // compared with one is bound as milliseconds; other numbers meet it as days.
    static void emitOperand(const Operand &o, const Operand &other, Fragment &f)
    {
        if (o.kind == Operand::FieldRef) {
            // Against a numeric field the column is converted to days: 129600000 becomes 1.5.
            // Against a number literal or another date-time field it stays in milliseconds.
            if (o.category == Category::DateTime && other.category != Category::DateTime &&
                other.kind == Operand::FieldRef)
                f.sql += QStringLiteral("(%1 / 86400000.0)").arg(o.sql);
            else
                f.sql += o.sql;
            return;
        }
        f.sql += QLatin1Char('?');
        if (o.kind == Operand::StringLit)
            f.bindings << QVariant(o.text);
        else if (other.kind == Operand::FieldRef && other.category == Category::DateTime)
            f.bindings << dateTimeBinding(o.number);
        else
            f.bindings << QVariant(o.number);
    }

    void checkCompatible(const Operand &a, const Operand &b)
    {
        // The error points at the second operand, the place where the mismatch shows.
        if (!compatible(a, b))
            fail(b.pos, QStringLiteral("the values compared are of different kinds"));
    }

    // "(a op b" of a predicate; the caller closes it.
    static void openPair(Fragment &f, const Operand &a, const QString &op, const Operand &b)
    {
        f.sql += QLatin1Char('(');
        // Emitted in the order of the text, so that bindings and placeholders stay paired.
        emitOperand(a, b, f);
        f.sql += QLatin1Char(' ') + op + QLatin1Char(' ');
        emitOperand(b, a, f);
    }

    // Called with the left operand consumed and m_tok on a token accepted by startsComparison().
    // Each branch closes the parenthesis it opens, so the results can be joined without regard to
    // operator precedence.
    Fragment parsePredicate(const Operand &left)
    {
        Fragment f;
        if (m_tok.kind == Tok::Op) {
            // Both spellings of "not equal" become the SQL form "<>".
            QString op = m_tok.text == QLatin1String("!=") ? QStringLiteral("<>") : m_tok.text;
            advance();
            const Operand right = parseOperand();
            checkCompatible(left, right);
            openPair(f, left, op, right);
            f.sql += QLatin1Char(')');
            // The field is first looked for on the left, then on the right with the operator
            // mirrored. A comparison of two fields or two literals fails both attempts and gets no
            // range.
            f.range = boundOf(left, op, right, true);
            if (!f.range)
                f.range = boundOf(right, op, left, false);
            return f;
        }
        if (isKeyword("IS")) {
            advance();
            bool negated = false;
            if (isKeyword("NOT")) {
                negated = true;
                advance();
            }
            expectKeyword("NULL");
            // NULL is accepted only in this form; as a reserved word it cannot be an operand, so
            // "ID = NULL" is an error.
            if (left.kind != Operand::FieldRef)
                fail(left.pos, QStringLiteral("IS NULL needs a field"));
            f.sql =
                QStringLiteral("(%1 IS %2NULL)").arg(left.sql, negated ? QStringLiteral("NOT ") : QString());
            return f;
        }
        bool negated = false;
        if (isKeyword("NOT")) {
            negated = true;
            advance();
        }
        const QString notText = negated ? QStringLiteral("NOT ") : QString();
        if (isKeyword("BETWEEN")) {
            advance();
            const Operand low = parseOperand();
            // This AND belongs to BETWEEN. Consuming it here keeps parseAnd() from seeing it, so
            // "ID BETWEEN 1 AND 5 AND Qty > 2" splits at the second AND.
            expectKeyword("AND");
            const Operand high = parseOperand();
            checkCompatible(left, low);
            checkCompatible(left, high);
            openPair(f, left, notText + QStringLiteral("BETWEEN"), low);
            f.sql += QStringLiteral(" AND ");
            emitOperand(high, left, f);
            f.sql += QLatin1Char(')');
            // A range needs number literals at both ends, because intersect() gives nothing if one
            // bound is missing. NOT BETWEEN selects the rows on both sides of the interval, which
            // one range cannot express.
            if (!negated)
                f.range = intersect(boundOf(left, QStringLiteral(">="), low, true),
                                    boundOf(left, QStringLiteral("<="), high, true));
            return f;
        }
        if (isKeyword("IN")) {
            advance();
            if (m_tok.kind != Tok::LParen)
                fail(m_tok.pos, QStringLiteral("'(' expected after IN"));
            advance();
            QVector<Operand> items;
            for (;;) {
                // Parsing an item before looking for ")" refuses an empty list and a trailing
                // comma, and ensures that items.front() exists below.
                items << parseOperand();
                checkCompatible(left, items.back());
                if (m_tok.kind == Tok::Comma) {
                    advance();
                    continue;
                }
                if (m_tok.kind != Tok::RParen)
                    fail(m_tok.pos, QStringLiteral("')' expected"));
                advance();
                break;
            }
            f.sql += QLatin1Char('(');
            emitOperand(left, items.front(), f);
            f.sql += QLatin1Char(' ') + notText + QStringLiteral("IN (");
            for (int i = 0; i < items.size(); ++i) {
                if (i > 0)
                    f.sql += QStringLiteral(", ");
                emitOperand(items[i], left, f);
            }
            f.sql += QStringLiteral("))");
            return f;
        }
        if (isKeyword("LIKE")) {
            advance();
            const Operand pattern = parseOperand();
            // The pattern may be a literal or a text field. It is passed on unchanged, so its
            // wildcards are those of SQLite's LIKE.
            if (left.category != Category::Text || pattern.category != Category::Text)
                fail(pattern.pos, QStringLiteral("LIKE compares texts"));
            openPair(f, left, notText + QStringLiteral("LIKE"), pattern);
            f.sql += QLatin1Char(')');
            return f;
        }
        // Reached only after a NOT that is not followed by BETWEEN, IN or LIKE, as in "ID NOT >
        // 3".
        if (m_tok.kind == Tok::End)
            fail(m_tok.pos, QStringLiteral("a comparison expected at the end of the filter"));
        fail(m_tok.pos, QStringLiteral("a comparison expected, found '%1'").arg(m_tok.text));
    }

  public:
    QStringList columns;

  private:
    // Text and resolver are held by reference and must outlive the parser; in TranslateFilter()
    // both last for the whole call.
    const QString &m_text;
    const TFilterColumnResolver &m_resolve;
    int m_pos = 0;
    int m_depth = 0;
    Token m_tok;
};

} // namespace

TFilterSql TranslateFilter(const QString &text, const TFilterColumnResolver &resolve)
{
    Parser parser(text, resolve);
    // Must run before parser.columns is read, since parsing fills it. If the resolver keeps the
    // names, "ID >= 2 AND Name = 'x'" yields "((ID >= ?) AND (Name = ?))" with 2 and x bound, no
    // range, and a rangeAnd with a low of 2 on ID.
    Fragment f = parser.parseAll();
    return {f.sql, f.bindings, parser.columns, f.range, f.rangeAnd};
}
