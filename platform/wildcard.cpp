#include "platform/wildcard.h"

#include <QList>

namespace platform {

namespace {

// The pattern as the file search turns it before matching.
enum class Token : char {
    Literal,
    Star,    // "*": any text, dots included
    DosStar, // "*" before ".": any text, but the name's last dot only as the "." that follows
    DosQm,   // "?": one character; nothing at a dot or at the end
    DosDot   // "." before "*", "?" or the end: a dot, or nothing at the end
};

struct Step {
    Token token;
    QChar folded; // Literal only
};

QList<Step> compile(QStringView pattern)
{
    QList<Step> steps;
    steps.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        const QChar next = i + 1 < pattern.size() ? pattern.at(i + 1) : QChar();
        if (c == QLatin1Char('?'))
            steps.append({Token::DosQm, {}});
        else if (c == QLatin1Char('*'))
            steps.append({next == QLatin1Char('.') ? Token::DosStar : Token::Star, {}});
        else if (c == QLatin1Char('.') && (next.isNull() || next == QLatin1Char('*') || next == QLatin1Char('?')))
            steps.append({Token::DosDot, {}});
        else
            steps.append({Token::Literal, c.toCaseFolded()});
    }
    return steps;
}

// Adds the steps reachable without taking a character, at a name position whose character is c
// (null at the end of the name).
void close(const QList<Step> &steps, QList<bool> &states, QChar c)
{
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (!states.at(i))
            continue;
        const Token t = steps.at(i).token;
        const bool atEnd = c.isNull();
        if (t == Token::Star || t == Token::DosStar || (t == Token::DosQm && (atEnd || c == QLatin1Char('.')))
            || (t == Token::DosDot && atEnd))
            states[i + 1] = true;
    }
}

} // namespace

bool hasWildcard(const QString &text)
{
    return text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?'));
}

bool matchesWildcard(const QString &name, const QString &pattern)
{
    const QList<Step> steps = compile(pattern);
    const qsizetype lastDot = name.lastIndexOf(QLatin1Char('.'));
    // The steps that may stand before name position j; the last entry means "pattern done".
    QList<bool> states(steps.size() + 1, false);
    states[0] = true;
    for (qsizetype j = 0; j < name.size(); ++j) {
        const QChar c = name.at(j);
        close(steps, states, c);
        const QChar folded = c.toCaseFolded();
        QList<bool> next(states.size(), false);
        for (qsizetype i = 0; i < steps.size(); ++i) {
            if (!states.at(i))
                continue;
            const Step &s = steps.at(i);
            switch (s.token) {
            case Token::Star:
                next[i] = true;
                break;
            case Token::DosStar:
                if (c != QLatin1Char('.') || j < lastDot)
                    next[i] = true;
                break;
            case Token::DosQm:
                if (c != QLatin1Char('.'))
                    next[i + 1] = true;
                break;
            case Token::DosDot:
                if (c == QLatin1Char('.'))
                    next[i + 1] = true;
                break;
            case Token::Literal:
                if (s.folded == folded)
                    next[i + 1] = true;
                break;
            }
        }
        states = next;
    }
    close(steps, states, QChar());
    return states.last();
}

} // namespace platform
