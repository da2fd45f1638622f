/*
 * Checks one name component in steps from cheap to specific: its characters, its last character,
 * then the part before the first dot against the device names.
 */
#include "platform/windowsnames.h"

#include <QStringList>

namespace platform {

bool isValidWindowsName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        // Backslash and slash are refused too, so a whole path never passes.
        if (c.unicode() < 0x20 || QStringLiteral("<>:\"/\\|?*").contains(c))
            return false;
    }
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        return false;
    // Device names are reserved with any extension: "nul.txt" is NUL too.
    const QString base = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList devices = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                        QStringLiteral("NUL")};
    if (devices.contains(base))
        return false;
    // Exactly four characters: "com1.txt" is refused, while "COM10" and "COM0" pass.
    if (base.size() == 4 && (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT")))
        && base.at(3) >= QLatin1Char('1') && base.at(3) <= QLatin1Char('9'))
        return false;
    return true;
}

} // namespace platform
