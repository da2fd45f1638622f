#pragma once

#include <QValidator>

namespace library::view {

// Refuses typing that would make a box longer than a number of characters. Unlike a maximum
// length, it leaves longer texts that the program puts into the box whole.
class TypedLengthValidator : public QValidator {
public:
    TypedLengthValidator(int maxTyped, QObject *parent) : QValidator(parent), m_max(maxTyped) {}
    State validate(QString &input, int &) const override { return input.size() <= m_max ? Acceptable : Invalid; }

private:
    int m_max;
};

} // namespace library::view
