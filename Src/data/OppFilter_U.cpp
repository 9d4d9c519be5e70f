/*
 * Turns the organisation-list condition texts from the program options into a parameterised SQL
 * fragment and its bound values, refusing anything outside a small grammar. A Parser first
 * tokenizes the whole text and then parses it by recursive descent: expr handles or, conjunction
 * handles and, unary handles not and brackets, and comparison handles one column test. It builds
 * the SQL with a '?' for each value and appends the values in the same left-to-right order. Column
 * names are checked against a fixed list and written in its spelling. The KRS-list mode allows
 * only KRS compared by = or in, joined by or, and the first problem found becomes the error
 * message.
 */
#include "OppFilter_U.h"

#include <QStringList>

namespace {

// Columns a condition may name. comparison matches the upper-cased name against this list and
// emits the entry from here, so only these spellings reach the SQL.
const QStringList& oppColumns()
{
    static const QStringList columns{ QStringLiteral("ID"),          QStringLiteral("NAZWA"),  QStringLiteral("KRS"),
                                      QStringLiteral("ADRES"),       QStringLiteral("KOD_POCZT"),
                                      QStringLiteral("WOJEWODZTWO"), QStringLiteral("POWIAT"), QStringLiteral("GMINA"),
                                      QStringLiteral("MIASTO"),      QStringLiteral("RACHUNEK") };
    return columns;
}

// One lexical unit. text holds a word without its brackets, a number as written, a quoted value
// without its quotes, or an operator, with "!=" stored as "<>".
struct Token {
    enum Kind { End, Word, Text, Number, Op, Open, Close, Comma } kind = End;
    QString text;
};

// Single use: tokens, position, depth and collected values live in the object, so each public call
// builds a new one.
class Parser {
public:
    Parser(const QString& text, bool krsListOnly) : m_text(text), m_krsOnly(krsListOnly) {}

    bool parse(TOppFilter& out, QString* error)
    {
        // The whole text is tokenized before parsing, so a stray character anywhere fails even
        // where the grammar would have stopped earlier.
        if (!tokenize()) {
            setError(error);
            return false;
        }
        // Empty or whitespace-only text yields just End and gives an empty filter, which counts as
        // success.
        if (m_tokens.size() == 1) { // only End: no condition
            out = {};
            return true;
        }
        QString sql;
        // expr stops at the first token it cannot use, and anything left before End is an error.
        // Example: "KRS = '1' KRS = '2'" stops at the second KRS and reports it as the unexpected
        // fragment.
        if (!expr(sql) || !at(Token::End)) {
            // Used only when no more specific problem was recorded.
            if (m_problem.isEmpty())
                m_problem = QStringLiteral("nieoczekiwany fragment \"%1\"").arg(current().text);
            setError(error);
            return false;
        }
        out.sql = sql;
        out.values = m_values;
        return true;
    }

private:
    void setError(QString* error) const
    {
        // Nothing is written when the caller passed no pointer. The message holds the recorded
        // problem and the whole condition text.
        if (error)
            *error = QStringLiteral("Warunek listy organizacji pożytku publicznego w opcjach programu jest niepoprawny "
                                    "(%1): %2")
                         .arg(m_problem, m_text);
    }

    bool tokenize()
    {
        const QString& s = m_text;
        qsizetype i = 0;
        while (i < s.size()) {
            const QChar c = s.at(i);
            if (c.isSpace()) {
                ++i;
            } else if (c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('[')) {
                const bool bracket = c == QLatin1Char('[');
                qsizetype j = bracket ? i + 1 : i;
                while (j < s.size() && (s.at(j).isLetterOrNumber() || s.at(j) == QLatin1Char('_') || s.at(j) == QLatin1Char('.')))
                    ++j;
                QString word = s.mid(bracket ? i + 1 : i, j - (bracket ? i + 1 : i));
                if (bracket) {
                    if (j >= s.size() || s.at(j) != QLatin1Char(']'))
                        return problem(QStringLiteral("niezamknięty nawias kwadratowy"));
                    ++j;
                }
                m_tokens.push_back({ Token::Word, word });
                i = j;
            } else if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('+')) && i + 1 < s.size() && s.at(i + 1).isDigit())) {
                qsizetype j = i + 1;
                while (j < s.size() && (s.at(j).isDigit() || s.at(j) == QLatin1Char('.')))
                    ++j;
                m_tokens.push_back({ Token::Number, s.mid(i, j - i) });
                i = j;
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                QString value;
                qsizetype j = i + 1;
                bool closed = false;
                while (j < s.size()) {
                    if (s.at(j) == c) {
                        if (j + 1 < s.size() && s.at(j + 1) == c) { // doubled quote
                            value += c;
                            j += 2;
                            continue;
                        }
                        closed = true;
                        ++j;
                        break;
                    }
                    value += s.at(j++);
                }
                if (!closed)
                    return problem(QStringLiteral("niezamknięty cudzysłów"));
                m_tokens.push_back({ Token::Text, value });
                i = j;
            } else if (c == QLatin1Char('(')) {
                m_tokens.push_back({ Token::Open, QStringLiteral("(") });
                ++i;
            } else if (c == QLatin1Char(')')) {
                m_tokens.push_back({ Token::Close, QStringLiteral(")") });
                ++i;
            } else if (c == QLatin1Char(',')) {
                m_tokens.push_back({ Token::Comma, QStringLiteral(",") });
                ++i;
            } else if (QStringLiteral("=<>!").contains(c)) {
                QString op(c);
                if (i + 1 < s.size() && QStringLiteral("=<>").contains(s.at(i + 1)))
                    op += s.at(i + 1);
                static const QStringList ops{ QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("!="),
                                              QStringLiteral("<"),  QStringLiteral(">"),  QStringLiteral("<="),
                                              QStringLiteral(">=") };
                if (!ops.contains(op))
                    return problem(QStringLiteral("nieznany operator \"%1\"").arg(op));
                m_tokens.push_back({ Token::Op, op == QLatin1String("!=") ? QStringLiteral("<>") : op });
                // Advances by the operator as written, so "!=" moves two characters even though it
                // is stored as "<>".
                i += op.size();
            } else {
                return problem(QStringLiteral("niedozwolony znak \"%1\"").arg(c));
            }
        }
        // End is appended last and is never consumed by the parser, so current() has a token to
        // read throughout the parse.
        m_tokens.push_back({ Token::End, QString() });
        return true;
    }

    // Keeps only the first message, so an error raised deep in the parse is not replaced by the
    // callers' later ones. It returns false so callers can return its result directly.
    bool problem(const QString& text)
    {
        if (m_problem.isEmpty())
            m_problem = text;
        return false;
    }

    const Token& current() const { return m_tokens.at(m_pos); }
    bool at(Token::Kind kind) const { return current().kind == kind; }
    // Keywords are words compared case-insensitively, so "OR", "Or" and "or" are alike.
    bool atWord(const char* word) const
    {
        return at(Token::Word) && current().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool acceptWord(const char* word)
    {
        if (!atWord(word))
            return false;
        ++m_pos;
        return true;
    }

    // or has the lowest precedence: "a and b or c" groups the conjunction first, and the output
    // adds no brackets that were not written.
    bool expr(QString& sql)
    {
        if (!conjunction(sql))
            return false;
        while (acceptWord("or")) {
            QString right;
            if (!conjunction(right))
                return false;
            sql = sql + QStringLiteral(" OR ") + right;
        }
        return true;
    }

    bool conjunction(QString& sql)
    {
        if (!unary(sql))
            return false;
        while (atWord("and")) {
            // In the KRS-list mode "and" is refused outright, so only terms joined by or get
            // through.
            if (m_krsOnly)
                return problem(QStringLiteral("lista numerów KRS łączy warunki tylko słowem or"));
            ++m_pos;
            QString right;
            if (!unary(right))
                return false;
            sql = sql + QStringLiteral(" AND ") + right;
        }
        return true;
    }

    bool unary(QString& sql)
    {
        // Each "not" and each bracket nests the parse one level deeper.
        const bool nests = atWord("not") || at(Token::Open);
        // TNesting adds one to m_depth for the rest of this call when this level opens a not or a
        // bracket, and undoes it on every return, errors included. The depth therefore counts only
        // the current chain: "(a) or (b)" reaches 1, while twenty-one opening brackets in a row
        // reach 21 and fail.
        const TNesting nesting(m_depth, nests);
        if (m_depth > MaxNesting)
            return problem(QStringLiteral("warunek jest zagnieżdżony głębiej niż na %1 poziomów nawiasów i słów not")
                               .arg(MaxNesting));
        if (atWord("not")) {
            if (m_krsOnly)
                return problem(QStringLiteral("lista numerów KRS nie dopuszcza słowa not"));
            ++m_pos;
            QString inner;
            if (!unary(inner))
                return false;
            // not binds only to the next unary, so "not a or b" gives "NOT a OR b".
            sql = QStringLiteral("NOT ") + inner;
            return true;
        }
        if (at(Token::Open)) {
            ++m_pos;
            QString inner;
            // The bracketed part is a full expr, so an or inside brackets groups as written, and
            // the brackets are copied into the SQL.
            if (!expr(inner))
                return false;
            if (!at(Token::Close))
                return problem(QStringLiteral("brak nawiasu zamykającego"));
            ++m_pos;
            sql = QLatin1Char('(') + inner + QLatin1Char(')');
            return true;
        }
        return comparison(sql);
    }

    bool value()
    {
        if (!at(Token::Text) && !at(Token::Number))
            return problem(QStringLiteral("oczekiwano wartości w miejscu \"%1\"").arg(current().text));
        // Values are bound as the text written: a number compared with a text
        // column keeps its leading zeros.
        m_values << current().text;
        ++m_pos;
        return true;
    }

    bool comparison(QString& sql)
    {
        if (!at(Token::Word))
            return problem(QStringLiteral("oczekiwano nazwy kolumny w miejscu \"%1\"").arg(current().text));
        QString name = current().text;
        // The table prefix "SLOW_OPP." (nine characters, any case) is dropped before the lookup,
        // so "slow_opp.krs" and "KRS" name the same column.
        if (name.startsWith(QLatin1String("SLOW_OPP."), Qt::CaseInsensitive))
            name = name.mid(9);
        const qsizetype index = oppColumns().indexOf(name.toUpper());
        // In the KRS-list mode every column but KRS is refused; the message shows the name as
        // written.
        if (index < 0 || (m_krsOnly && name.toUpper() != QLatin1String("KRS")))
            return problem(QStringLiteral("nieznana kolumna \"%1\"").arg(current().text));
        const QString column = oppColumns().at(index);
        ++m_pos;

        // An operator takes exactly one value: "KRS = '123'" yields "KRS = ?" with the value
        // "123". In the KRS-list mode only = passes.
        if (at(Token::Op)) {
            const QString op = current().text;
            if (m_krsOnly && op != QLatin1String("="))
                return problem(QStringLiteral("lista numerów KRS dopuszcza tylko porównanie ="));
            ++m_pos;
            if (!value())
                return false;
            sql = column + QLatin1Char(' ') + op + QStringLiteral(" ?");
            return true;
        }
        bool negated = false;
        // is [not] null binds no value. It and like are refused in the KRS-list mode, where
        // negated stays false.
        if (!m_krsOnly && atWord("is")) {
            ++m_pos;
            negated = acceptWord("not");
            if (!acceptWord("null"))
                return problem(QStringLiteral("po słowie is oczekiwano null"));
            sql = column + (negated ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL"));
            return true;
        }
        // A not after the column may only precede like or in, so "NAZWA not = 'x'" ends in the
        // error at the bottom.
        if (!m_krsOnly)
            negated = acceptWord("not");
        if (!m_krsOnly && acceptWord("like")) {
            if (!value())
                return false;
            sql = column + (negated ? QStringLiteral(" NOT LIKE ?") : QStringLiteral(" LIKE ?"));
            return true;
        }
        // in is allowed in both modes: "KRS in ('1', '2')" yields "KRS IN (?, ?)" with two values.
        // An empty "()" fails because value() finds the closing bracket.
        if (acceptWord("in")) {
            if (!at(Token::Open))
                return problem(QStringLiteral("po słowie in oczekiwano nawiasu"));
            ++m_pos;
            QStringList marks;
            for (;;) {
                if (!value())
                    return false;
                marks << QStringLiteral("?");
                if (!at(Token::Comma))
                    break;
                ++m_pos;
            }
            if (!at(Token::Close))
                return problem(QStringLiteral("brak nawiasu zamykającego"));
            ++m_pos;
            sql = column + (negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) + marks.join(QStringLiteral(", "))
                  + QLatin1Char(')');
            return true;
        }
        return problem(QStringLiteral("oczekiwano porównania po kolumnie %1").arg(column));
    }

    // More than any condition written by hand needs, and less than would
    // exhaust the stack here or SQLite's parser stack with the query made of
    // it (which gives out after some 30 levels).
    static constexpr int MaxNesting = 20;
    // Scope guard for m_depth. It holds a reference, so it lives only within the unary call that
    // made it.
    struct TNesting {
        TNesting(int& depth, bool nests) : m_depth(depth), m_nests(nests) { m_depth += m_nests ? 1 : 0; }
        ~TNesting() { m_depth -= m_nests ? 1 : 0; }
        int& m_depth;
        const bool m_nests;
    };

    QString m_text;
    bool m_krsOnly;
    int m_depth = 0;
    std::vector<Token> m_tokens;
    // Index of the current token; it never moves past End.
    std::size_t m_pos = 0;
    // Values in the order of the '?' marks, each one the token's text.
    QVariantList m_values;
    QString m_problem;
};

} // namespace

bool ParseOppKrsListCondition(const QString& text, TOppFilter& out, QString* error)
{
    // KRS-list mode: only KRS = value or KRS in (...), joined by or, with brackets allowed.
    return Parser(text, true).parse(out, error);
}

bool ParseOppGeneralCondition(const QString& text, TOppFilter& out, QString* error)
{
    // General mode: any listed column with =, <>, <, >, <=, >=, like, in or is null, combined with
    // and, or, not and brackets.
    return Parser(text, false).parse(out, error);
}
