#pragma once

#include <QString>

namespace installer::wizard {

// Numbers as the masks "###,###,###,##0" and "###,###,###,##0.00" show them: digits grouped in
// threes with the user's thousands separator, the user's decimal separator, at least one digit.
QString FormatWhole(double value);
QString FormatTwoDecimals(double value);

} // namespace installer::wizard
